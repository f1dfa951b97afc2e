/*
 * Draws a line or cross blast as one tween sequence for the beams and one for the projectiles,
 * both tagged with the gameObject. LineXEffect, LineYEffect and LineCEffect call Setup, place the
 * effect, cancel an older timed return, start the beams, then call LineShotEffect and schedule
 * Restore. m_Anim counts the running sequences; Restore only notes the request while it is above
 * zero, and the AnimEnded that brings it to zero carries the return out. OnDisable kills the
 * sequences and clears this state for the next use.
 */
#include "match/effects/TwinLineEffect.h"

#include <algorithm>
#include <cmath>

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/effects/EffectManager.h"

using namespace engine;

namespace {

// Order matters: entry i belongs to colour i + 1, both for the sprite names made in Build and for
// the comet sprite picked in LineShotEffect.
const char* kColours[] = {"red", "yellow", "green", "blue", "purple", "orange"};

// the trails take the piece colour washed out to this saturation
constexpr float kTrailSaturation = 0.359375f;

// Goes through hue, saturation and value: hue, value and alpha are kept and only the saturation is
// replaced. Pure red (1, 0, 0) gives C = 0.359, X = 0 and m = 0.641, so it comes out as (1, 0.641,
// 0.641).
Color Washed(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float h = 0, d = mx - mn;
    if (d > 0) {
        if (mx == c.r) h = std::fmod((c.g - c.b) / d + 6, 6.f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2;
        else h = (c.r - c.g) / d + 4;
    }
    float v = mx, s = kTrailSaturation;
    float C = v * s, X = C * (1 - std::fabs(std::fmod(h, 2.f) - 1)), m = v - C;
    float r = 0, g = 0, b = 0;
    switch ((int)h % 6) {
        case 0: r = C, g = X; break;
        case 1: r = X, g = C; break;
        case 2: g = C, b = X; break;
        case 3: g = X, b = C; break;
        case 4: r = X, b = C; break;
        default: r = C, b = X; break;
    }
    return {r + m, g + m, b + m, c.a};
}

SpriteRenderer* Strip(Transform* parent, const char* name, float rot = 0) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->localRotationZ = rot;
    // drawn over, not added: added light vanishes on the light board
    return go->AddComponent<SpriteRenderer>();
}

GameObject* Build(Transform* parent) {
    auto* go = GameObject::Create("PF_TwinLineEffect", parent);
    auto* fx = go->AddComponent<TwinLineEffect>();
    for (const char* c : kColours) {
        fx->m_ListLineSpr.push_back(std::string("fx_beam_") + c);
        fx->m_ListLineShotSpr.push_back(std::string("fx_shot_") + c);
    }
    Transform* t = go->transform();
    // a beam's length is its local y: the row beam is turned a quarter, the diagonals by 45
    SpriteRenderer** beams[] = {&fx->LineX, &fx->LineY, &fx->LineCL, &fx->LineCR};
    const char* names[] = {"LineX", "LineY", "LineCL", "LineCR"};
    const float turns[] = {90, 0, 45, -45};
    for (int i = 0; i < 4; ++i) {
        *beams[i] = Strip(t, names[i], turns[i]);
        // Setup finds the twins by child index, so Alpha must stay the first child and Beta the
        // second.
        Strip((*beams[i])->transform(), "Alpha");
        Strip((*beams[i])->transform(), "Beta");
        (*beams[i])->gameObject->SetActive(false);
    }
    for (int i = 0; i < 4; ++i) {
        fx->LineShot[i] = Strip(t, "LineShot");
        fx->LineShot[i]->gameObject->SetActive(false);
        auto* trail = GameObject::Create("LineFollow", fx->LineShot[i]->transform());
        auto* ps = trail->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = true;
        ps->main.loop = true;
        ps->main.duration = 1;
        ps->main.startLifetime = MinMaxFloat{0.2f, 0.3f};
        ps->main.startSize = MinMaxFloat{0.18f, 0.3f};
        ps->main.worldSpace = true;
        ps->emission.rateOverTime = 60;
        ps->shape.radius = 0.04f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = Gradient({{0, Color::white()}}, {{0, 1}, {1, 0}});
        ps->blend = BlendMode::Additive;
        ps->SetSprite("fx_comet_blue");
        fx->LineFollow[i] = ps;
    }
    return go;
}

}  // namespace

const Prefab& TwinLineEffect::Template() {
    static const Prefab prefab{"PF_TwinLineEffect", Build};
    return prefab;
}

void TwinLineEffect::Awake() { Setup(); }

// Does nothing once the groups exist or while LineX is still null, so a call that comes before
// Build has filled the fields leaves the work to a later one. Each group holds the beam first,
// then the twins it has.
void TwinLineEffect::Setup() {
    if (!SameSpritesDict.empty() || !LineX) return;
    for (SpriteRenderer* beam : {LineX, LineY, LineCL, LineCR}) {
        if (!beam) continue;
        Transform* bt = beam->transform();
        auto* a = bt->childCount() > 0 ? bt->GetChild(0)->gameObject->GetComponent<SpriteRenderer>() : nullptr;
        auto* b = bt->childCount() > 1 ? bt->GetChild(1)->gameObject->GetComponent<SpriteRenderer>() : nullptr;
        if (beam == LineX) LineX_Alpha = a, LineX_Beta = b;
        if (beam == LineY) LineY_Alpha = a, LineY_Beta = b;
        if (beam == LineCL) LineCL_Alpha = a, LineCL_Beta = b;
        if (beam == LineCR) LineCR_Alpha = a, LineCR_Beta = b;
        std::vector<SpriteRenderer*> group{beam};
        if (a) group.push_back(a);
        if (b) group.push_back(b);
        SameSpritesDict[beam] = group;
    }
}

// The kill finds the sequences by the target given in SetTarget. The counter and the pending flag
// are cleared with them, or the next use would wait for sequences that no longer exist.
void TwinLineEffect::OnDisable() {
    Tweens::Kill(gameObject);
    m_Anim = 0;
    m_RestorePending = false;
    PooledEffect::OnDisable();
}

// An index outside the list gives an empty name, which SetSprite turns into no sprite at all.
std::string TwinLineEffect::BeamSprite(ColorType color) const {
    int i = (int)color - 1;
    return i >= 0 && i < (int)m_ListLineSpr.size() ? m_ListLineSpr[i] : std::string();
}

std::string TwinLineEffect::ShotSprite(ColorType color) const {
    int i = (int)color - 1;
    return i >= 0 && i < (int)m_ListLineShotSpr.size() ? m_ListLineShotSpr[i] : std::string();
}

void TwinLineEffect::SetSprite(SpriteRenderer* beam, const std::string& sprite) {
    for (SpriteRenderer* sr : SameSpritesDict[beam])
        if (sprite.empty()) sr->SetSprite(static_cast<const Sprite*>(nullptr));
        else sr->SetSprite(sprite);
}

void TwinLineEffect::SetColor(SpriteRenderer* beam, const Color& c) {
    for (SpriteRenderer* sr : SameSpritesDict[beam]) sr->color = c;
}

bool TwinLineEffect::IsShown(const SpriteRenderer* beam) const {
    return beam && beam->gameObject->activeSelf() && beam->transform()->localScale.x > 0;
}

// Undoes what the last run left behind: alpha faded to 0, scale at zero, the object inactive and
// the twins moved aside.
void TwinLineEffect::ResetBeam(SpriteRenderer* beam) {
    SetColor(beam, InitializedColor);
    beam->transform()->localScale = {1, 1, 1};
    beam->gameObject->SetActive(true);
    for (SpriteRenderer* sr : SameSpritesDict[beam])
        if (sr != beam) sr->transform()->localPosition = {0, 0, 0};
}

void TwinLineEffect::AnimEnded() {
    if (m_Anim > 0) --m_Anim;
    if (m_Anim == 0 && m_RestorePending) {
        m_RestorePending = false;
        PooledEffect::Restore();
    }
}

// With the default values a straight beam runs 1.1 s and this is called at 1 s, so the return
// waits for the last 0.1 s. A bonus cross is over after 0.45 s and returns at once.
void TwinLineEffect::Restore() {
    if (m_Anim > 0) {
        m_RestorePending = true;
        return;
    }
    PooledEffect::Restore();
}

void TwinLineEffect::LineXEffect(Vector3 pos, ColorType color) { StraightEffect(LineX, pos, color, LineType::LineX); }

void TwinLineEffect::LineYEffect(Vector3 pos, ColorType color) { StraightEffect(LineY, pos, color, LineType::LineY); }

void TwinLineEffect::StraightEffect(SpriteRenderer* beam, Vector3 pos, ColorType color, LineType pattern) {
    Setup();
    transform()->SetPosition({pos.x, pos.y, kDepth});
    m_LastColor = color;
    // A timed return left from an earlier call would otherwise end this one too soon.
    CancelInvoke();
    if (color == ColorType::None) {
        Invoke("Restore", kRestoreTime);
        return;
    }
    SetSprite(beam, BeamSprite(color));
    ResetBeam(beam);
    const auto& group = SameSpritesDict[beam];
    Transform* bt = beam->transform();
    const float T = scale_time, up = scale_up_time;
    auto seq = Tweens::Sequence();
    // By default the length grows to 30 over the whole 1.1 s; the width swells to 1.5 in 0.45 s
    // and shrinks to 0 in the remaining 0.65 s; the fade covers the second half, from 0.55 s.
    seq.Insert(0, bt->DOScaleY(scale_y, T).SetEase(Ease::Linear));
    seq.Insert(0, bt->DOScaleX(scale_x, up).SetEase(Ease::InSine));
    seq.Insert(up, bt->DOScaleX(0, T - up).SetEase(Ease::Linear));
    // the twins slide across the beam (its local x), away from each other
    if (group.size() > 1) seq.Insert(0, group[1]->transform()->DOLocalMoveX(-move_amount, T).SetEase(Ease::Linear));
    if (group.size() > 2) seq.Insert(0, group[2]->transform()->DOLocalMoveX(move_amount, T).SetEase(Ease::Linear));
    // One tween reads the beam's alpha and writes it to the whole group, so beam and twins fade
    // together and keep their red, green and blue.
    seq.Insert(T / 2, Tweens::To([beam] { return beam->color.a; },
                                 [this, beam](float a) {
                                     for (SpriteRenderer* sr : SameSpritesDict[beam]) sr->color.a = a;
                                 },
                                 0.f, T / 2)
                          .SetEase(Ease::Linear));
    // The beam is hidden before AnimEnded, since that call may hand the effect back to the pool.
    seq.OnComplete([this, beam] {
        beam->transform()->localScale = {0, 0, 0};
        beam->gameObject->SetActive(false);
        AnimEnded();
    });
    seq.SetTarget(gameObject);
    ++m_Anim;
    LineShotEffect(color, pattern, false);
    Invoke("Restore", kRestoreTime);
}

void TwinLineEffect::LineCEffect(Vector3 pos, ColorType color, bool bonus) {
    Setup();
    transform()->SetPosition({pos.x, pos.y, kDepth});
    CancelInvoke();
    std::string sprite = BeamSprite(color);
    if (color == ColorType::None) {
        if (!bonus) {
            m_LastColor = color;
            Invoke("Restore", kRestoreTime);
            return;
        }
        // A bonus cross without a colour draws one at random. Index i and colour i + 1 name the
        // same entry: i = 2 takes fx_beam_green and colour 3, whose projectile is fx_shot_green.
        int i = Random::Range(0, 6);
        sprite = m_ListLineSpr.empty() ? std::string() : m_ListLineSpr[i % m_ListLineSpr.size()];
        color = (ColorType)(i + 1);
    }
    m_LastColor = color;
    // A diagonal is about 1.4 times as long as the side of its square, so 30 becomes 42 and the
    // bonus length 5 becomes 7.
    const float L = (bonus ? scale_y_bonus : scale_y) * 1.4f;
    const float T = bonus ? scale_time_bonus : scale_time;
    const float D = bonus ? move_amount / 2 : move_amount;
    // Capped at T so that T - up cannot go below zero; for a bonus both are 0.45 and the shrink
    // takes no time.
    const float up = std::min(scale_up_time, T);
    auto seq = Tweens::Sequence();
    for (SpriteRenderer* beam : {LineCL, LineCR}) {
        SetSprite(beam, sprite);
        ResetBeam(beam);
        const auto& group = SameSpritesDict[beam];
        Transform* bt = beam->transform();
        seq.Insert(0, bt->DOScaleY(L, T).SetEase(Ease::Linear));
        seq.Insert(0, bt->DOScaleX(scale_x, up).SetEase(Ease::InSine));
        seq.Insert(up, bt->DOScaleX(0, T - up).SetEase(Ease::Linear));
        if (group.size() > 1) seq.Insert(0, group[1]->transform()->DOLocalMoveX(-D, T).SetEase(Ease::Linear));
        if (group.size() > 2) seq.Insert(0, group[2]->transform()->DOLocalMoveX(D, T).SetEase(Ease::Linear));
        seq.Insert(T / 2, Tweens::To([beam] { return beam->color.a; },
                                     [this, beam](float a) {
                                         for (SpriteRenderer* sr : SameSpritesDict[beam]) sr->color.a = a;
                                     },
                                     0.f, T / 2)
                              .SetEase(Ease::Linear));
    }
    // Both diagonals share this sequence, so they count as one in m_Anim.
    seq.OnComplete([this] {
        for (SpriteRenderer* beam : {LineCL, LineCR}) {
            beam->transform()->localScale = {0, 0, 0};
            beam->gameObject->SetActive(false);
        }
        AnimEnded();
    });
    seq.SetTarget(gameObject);
    ++m_Anim;
    LineShotEffect(color, LineType::CrossLT, bonus);
    Invoke("Restore", kRestoreTime);
}

void TwinLineEffect::LineShotEffect(ColorType color, LineType pattern, bool bonus) {
    const std::string sprite = ShotSprite(color);
    for (SpriteRenderer* shot : LineShot)
        if (sprite.empty()) shot->SetSprite(static_cast<const Sprite*>(nullptr));
        else shot->SetSprite(sprite);
    const Color trail = Washed(EffectManager::GetColor(color));
    for (ParticleSystem* ps : LineFollow) {
        if (!ps) continue;
        ps->main.startColor = MinMaxGradient(trail);
        ps->SetSprite("fx_comet_" + std::string(kColours[std::clamp((int)color - 1, 0, 5)]));
    }
    // One flight: the slot in LineShot, then start, turn and end in the effect's local space. The
    // row uses slots 0 and 1, the column 2 and 3, a cross all four.
    struct Shot {
        int i;
        Vector3 from;
        float rot;
        Vector3 to;
    };
    std::vector<Shot> shots;
    float m = bonus ? shotmove_small : shotmove, t = bonus ? shottime_small : shottime;
    switch (pattern) {
        case LineType::CrossLT:
        case LineType::CrossRT:
            shots = {{0, {-0.15f, 0.15f, -0.5f}, 45, {-m, m, -1}},
                     {1, {0.15f, 0.15f, -0.5f}, -45, {m, m, -1}},
                     {2, {-0.15f, -0.15f, -0.5f}, 135, {-m, -m, -1}},
                     {3, {0.15f, -0.15f, -0.5f}, -135, {m, -m, -1}}};
            break;
        case LineType::LineY:
            m = shotmove, t = shottime;
            shots = {{2, {0, 0.15f, -0.5f}, 0, {0, m, -0.5f}}, {3, {0, -0.15f, -0.5f}, 180, {0, -m, -0.5f}}};
            break;
        case LineType::LineX:
            m = shotmove, t = shottime;
            shots = {{0, {-0.15f, 0, -0.5f}, 90, {-m, 0, -0.5f}}, {1, {0.15f, 0, -0.5f}, -90, {m, 0, -0.5f}}};
            break;
    }
    if (shots.empty()) return;
    auto seq = Tweens::Sequence();
    for (const Shot& s : shots) {
        Transform* st = LineShot[s.i]->transform();
        // Placed and turned before it is switched on, so the world-space trail does not begin
        // where the last flight ended.
        st->localPosition = s.from;
        st->localRotationZ = s.rot;
        LineShot[s.i]->gameObject->SetActive(true);
        seq.Insert(0, st->DOLocalMove(s.to, t).SetEase(Ease::Linear));
    }
    // shots is captured by value because the local list is gone when the sequence completes.
    seq.OnComplete([this, shots] {
        for (const Shot& s : shots) LineShot[s.i]->gameObject->SetActive(false);
        AnimEnded();
    });
    seq.SetTarget(gameObject);
    ++m_Anim;
}
