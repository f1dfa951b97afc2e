/*
 * Simulates and draws small sprites that are emitted, move, age and die. Update starts a pending
 * play and passes the frame time to Step, which ages the living particles first and emits new ones
 * after, so a newborn starts at age 0. Emission runs on the system's own clock, m_Time, while the
 * particles live on in m_Particles even after emission stops. Render builds one quad per visible
 * particle and draws them all in a single call. Where particles are kept in world space, their
 * positions are converted at birth, and later steps and drawing leave out the object's transform.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Matrix2D.h"
#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Shared by all systems and advanced whenever one seeds itself, so their random streams differ.
uint32_t g_Seed = 12345;
bool g_SleepWhenIdle = true;
}  // namespace

void ParticleSystem::SetSleepWhenIdle(bool on) { g_SleepWhenIdle = on; }

void ParticleSystem::SetSprite(const std::string& name) { m_Sprite = name.empty() ? nullptr : SpriteAtlas::Get(name); }

// Seeds itself while m_Rng is zero. The lowest bit is forced on because the shifts would turn zero
// into zero for good.
float ParticleSystem::Rand01() {
    // xorshift32: particles never touch the game's random stream
    if (!m_Rng) m_Rng = (g_Seed += 0x9E3779B9u) | 1;
    m_Rng ^= m_Rng << 13;
    m_Rng ^= m_Rng >> 17;
    m_Rng ^= m_Rng << 5;
    // The upper 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return (float)(m_Rng >> 8) / 16777216.f;
}

Color ParticleSystem::PickColor(const MinMaxGradient& g) {
    switch (g.mode) {
        case MinMaxGradient::Mode::Color: return g.colorMin;
        case MinMaxGradient::Mode::TwoColors: return Color::Lerp(g.colorMin, g.colorMax, Rand01());
        // Follows the system's time as a share of its duration; the small floor avoids dividing by
        // zero.
        case MinMaxGradient::Mode::Gradient: return g.gradient.Evaluate(time() / std::max(1e-4f, main.duration));
        case MinMaxGradient::Mode::RandomInGradient: return g.gradient.Evaluate(Rand01());
    }
    return Color::white();
}

int ParticleSystem::Tiles() const {
    int x = textureSheetAnimation.numTilesX, y = textureSheetAnimation.numTilesY;
    // If either count is unset, both come from the sprite's own grid.
    if ((x <= 0 || y <= 0) && m_Sprite) {
        x = m_Sprite->sheetColumns;
        y = m_Sprite->sheetRows;
    }
    return std::max(1, x) * std::max(1, y);
}

// The start delay counts as emitting, since m_Time is still negative then.
bool ParticleSystem::isEmitting() const { return isPlaying() && (main.loop || m_Time < main.duration); }

void ParticleSystem::OnEnable() {
    // started by the first Update, so settings made right after AddComponent or SetActive count
    m_PlayPending = main.playOnAwake;
    // An idle system gets no Update, and it is Update that acts on the pending flag.
    Wake();
}

void ParticleSystem::OnDisable() {
    m_PlayPending = false;
    m_Playing = m_Paused = false;
    // Nothing survives being switched off, so the next enable begins empty.
    m_Particles.clear();
}

// The children are called with false, so they do not walk their own subtrees again.
void ParticleSystem::Play(bool withChildren) {
    if (withChildren)
        for (auto* c : gameObject->GetComponentsInChildren<ParticleSystem>())
            if (c != this) c->Play(false);
    Wake();
    // Resuming keeps the clock, the accumulator and the burst counts, so emission goes on where it
    // paused.
    if (m_Paused) {
        m_Paused = false;
        m_Playing = true;
        return;
    }
    m_PlayPending = false;
    // Playing again while already running does not restart the system.
    if (m_Playing) return;
    m_Playing = true;
    // The delay is stored as negative time: with a delay of 0.5 the clock starts at -0.5 and
    // emission waits until it reaches 0.
    m_Time = -Pick(main.startDelay);
    m_EmitAccumulator = 0;
    m_BurstsDone.assign(emission.bursts.size(), 0);
}

// Without clear, living particles are left to run out, as Step ages them whether or not the system
// plays.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren)
        for (auto* c : gameObject->GetComponentsInChildren<ParticleSystem>(true))
            if (c != this) c->Stop(false, clear);
    m_PlayPending = false;
    m_Playing = m_Paused = false;
    if (clear) m_Particles.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    if (withChildren)
        for (auto* c : gameObject->GetComponentsInChildren<ParticleSystem>())
            if (c != this) c->Pause(false);
    // m_Playing stays set, and Step returns early while paused, so the particles freeze in place.
    if (m_Playing) m_Paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren)
        for (auto* c : gameObject->GetComponentsInChildren<ParticleSystem>(true))
            if (c != this) c->Clear(false);
    m_Particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped; no older one makes room for it.
    if ((int)m_Particles.size() >= main.maxParticles) return;
    Particle p;
    // Straight up from the origin, which still holds for a box or a disabled shape.
    Vector2 pos{0, 0}, dir{0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ShapeType::Point: {
                float a = Rand01() * 2 * Mathf::PI;
                dir = {std::cos(a), std::sin(a)};
                break;
            }
            case ShapeType::Circle: {
                float a = Rand01() * shape.arc * Mathf::Deg2Rad;
                // The square root spreads points evenly over the area: a random 0.25 gives half
                // the radius, and that inner disc is a quarter of the whole. Without it they would
                // crowd the centre.
                float r = shape.radius * std::sqrt(Rand01());
                dir = {std::cos(a), std::sin(a)};
                pos = dir * r;
                break;
            }
            case ShapeType::Cone: {
                float a = (Rand01() * 2 - 1) * shape.angle * Mathf::Deg2Rad;
                // The angle is measured from straight up, so sine gives x and cosine y; an angle
                // of 30 fans out from -30 to 30 degrees.
                dir = {std::sin(a), std::cos(a)};
                pos = {(Rand01() * 2 - 1) * shape.radius, 0};
                break;
            }
            case ShapeType::Box:
                pos = {(Rand01() - 0.5f) * shape.boxSize.x, (Rand01() - 0.5f) * shape.boxSize.y};
                break;
        }
    }
    float speed = Pick(main.startSpeed);
    p.vel = dir * speed;
    p.pos = pos;
    if (main.worldSpace) {
        Matrix2D m = Matrix2D::LocalToWorld(transform());
        p.pos = m.Apply(pos);
        // Velocity takes the rotation and scale but not the translation.
        p.vel = m.ApplyVector(p.vel);
    }
    // Kept above zero because Render divides the age by it.
    p.lifetime = std::max(1e-3f, Pick(main.startLifetime));
    p.size = Pick(main.startSize);
    p.rotation = Pick(main.startRotation);
    p.angularVelocity = rotationOverLifetime.enabled ? Pick(rotationOverLifetime.angularVelocity) : 0;
    p.color = PickColor(main.startColor);
    int tiles = Tiles();
    if (textureSheetAnimation.enabled) {
        // Random mode adds one so the last frame gets an equal share: frames 0 to 3 scale to 0 up
        // to just under 4, and rounding down gives each a quarter.
        float f = textureSheetAnimation.mode == SheetMode::Random
                      ? textureSheetAnimation.startFrame.min +
                            (textureSheetAnimation.startFrame.max - textureSheetAnimation.startFrame.min + 1) * Rand01()
                      : Pick(textureSheetAnimation.startFrame);
        p.frame = std::clamp((int)std::floor(f), 0, tiles - 1);
    }
    m_Particles.push_back(p);
    // Emit may be called on a sleeping system, whose new particles need Update to age.
    Wake();
}

void ParticleSystem::Update() {
    if (m_PlayPending) {
        m_PlayPending = false;
        // The setting is read again, as it may have been turned off since OnEnable.
        if (main.playOnAwake && !m_Playing) Play(false);
    }
    Step(main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    // nothing for Update to do until Play, OnEnable or an emit (each wakes it)
    if (g_SleepWhenIdle && !m_PlayPending && !m_Playing && !m_Paused && m_Particles.empty()) SetUpdateIdle(true);
}

void ParticleSystem::Step(float dt) {
    if (m_Paused || dt <= 0) return;
    // Bursts may be added after Play; new entries start with no cycles done.
    if (m_BurstsDone.size() != emission.bursts.size()) m_BurstsDone.resize(emission.bursts.size(), 0);
    // age what is alive
    if (!m_Particles.empty()) {
        Vector2 g{0, -9.81f * main.gravityModifier};
        if (!main.worldSpace && main.gravityModifier != 0) {
            // Gravity points down in the world, so local particles need it turned into the
            // object's space. Under a scale of 2 the local pull is halved, which looks the same
            // once drawn.
            Matrix2D inv = Matrix2D::LocalToWorld(transform()).Inverse();
            g = inv.ApplyVector(g);
        }
        // aged and moved, the dead dropped in the same pass (in order, as erase_if would)
        Particle* ps = m_Particles.data();
        const size_t n = m_Particles.size();
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            Particle& p = ps[i];
            p.age += dt;
            // Velocity changes before position, so this step's gravity already affects the move.
            p.vel = p.vel + g * dt;
            p.pos = p.pos + p.vel * dt;
            p.rotation += p.angularVelocity * dt;
            if (p.age >= p.lifetime) continue;
            if (kept != i) ps[kept] = p;
            ++kept;
        }
        m_Particles.resize(kept);
    }
    if (!m_Playing) return;
    float before = m_Time;
    m_Time += dt;
    if (m_Time >= 0 && (main.loop || before < main.duration)) {
        // Only the part of the step inside the emission window counts. From -0.1 with dt 0.3 the
        // clock reaches 0.2, and the span is 0 to 0.2; without looping it is also cut at the
        // duration.
        float from = std::max(0.f, before), to = main.loop ? m_Time : std::min(m_Time, main.duration);
        if (emission.enabled) {
            // The fraction carries over between steps: rate 10 over 0.25 seconds adds 2.5, which
            // emits two and keeps 0.5. Low rates thus work at high frame rates.
            m_EmitAccumulator += emission.rateOverTime * (to - from);
            while (m_EmitAccumulator >= 1) {
                m_EmitAccumulator -= 1;
                EmitOne();
            }
            for (size_t i = 0; i < emission.bursts.size(); ++i) {
                const Burst& b = emission.bursts[i];
                // Catches up on all cycles now due: time 1, interval 0.5 and three cycles fire at
                // 1, 1.5 and 2. The tiny margin absorbs rounding, and a cycle count below one
                // still fires once.
                while (m_BurstsDone[i] < std::max(1, b.cycles) && b.time + b.interval * (float)m_BurstsDone[i] <= to + 1e-6f) {
                    Emit(b.count);
                    ++m_BurstsDone[i];
                }
            }
        }
        if (main.loop && m_Time >= main.duration && main.duration > 0) {
            // The overshoot is kept to hold the rhythm: 2.1 with duration 2 becomes 0.1. Bursts
            // due within that 0.1 fire on the next step, as only the upper end is tested.
            m_Time = std::fmod(m_Time, main.duration);
            std::fill(m_BurstsDone.begin(), m_BurstsDone.end(), 0);
        }
    }
    // a finished system stops by itself once its last particle is gone
    if (!main.loop && m_Time >= main.duration && m_Particles.empty()) m_Playing = false;
}

Bounds ParticleSystem::bounds() const {
    Vector3 c = transform()->position();
    if (m_Particles.empty()) return {c, {0, 0, 0}};
    // World-space particles need no map, so the identity stands in.
    Matrix2D m = main.worldSpace ? Matrix2D{} : Matrix2D::LocalToWorld(transform());
    Vector2 first = m.Apply(m_Particles[0].pos);
    Bounds b{{first.x, first.y, c.z}, {0, 0, 0}};
    for (auto& p : m_Particles) {
        Vector2 q = m.Apply(p.pos);
        // The object's scale enlarges only particles kept in its local space.
        float h = p.size * 0.5f * (main.worldSpace ? 1.f : m.MaxScale());
        b.Encapsulate({q.x - h, q.y - h, c.z});
        b.Encapsulate({q.x + h, q.y + h, c.z});
    }
    return b;
}

void ParticleSystem::Render(RenderContext& ctx) {
    if (m_Particles.empty()) return;
    Matrix2D m = main.worldSpace ? ctx.worldToPixel : ctx.LocalToPixel(transform());
    TextureRegion tex;
    tex.texture = 0;
    int cols = 1, rows = 1;
    if (m_Sprite) {
        float biggest = 0;
        for (auto& p : m_Particles) biggest = std::max(biggest, p.size);
        cols = textureSheetAnimation.numTilesX > 0 ? textureSheetAnimation.numTilesX : m_Sprite->sheetColumns;
        rows = textureSheetAnimation.numTilesY > 0 ? textureSheetAnimation.numTilesY : m_Sprite->sheetRows;
        float tileW = m_Sprite->width / (float)std::max(1, cols);
        // One region serves all particles, so the largest sets its scale: size 2 at 50 pixels per
        // unit on a 100 pixel tile asks for 1.
        tex = ctx.renderer.SpriteRegion(*m_Sprite, std::max(0.05f, biggest * m.MaxScale() / std::max(1.f, tileW)));
        if (!tex.valid()) return;
    }
    int tiles = std::max(1, cols) * std::max(1, rows);
    m_P.clear();
    m_UV.clear();
    m_C.clear();
    m_I.clear();
    for (auto& p : m_Particles) {
        // Stays below 1, since Step has removed any particle that reached its lifetime.
        float t = p.age / p.lifetime;
        float size = p.size * (sizeOverLifetime.enabled ? sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t : 1.f);
        if (size <= 0) continue;
        Color c = p.color;
        if (colorOverLifetime.enabled) {
            Color k = colorOverLifetime.color.Evaluate(t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        if (c.a <= 0) continue;
        int frame = p.frame;
        if (textureSheetAnimation.enabled && textureSheetAnimation.mode == SheetMode::WholeSheet) {
            int count = textureSheetAnimation.frameCount > 0 ? textureSheetAnimation.frameCount : tiles;
            // The sheet plays over the particle's life, offset by its start frame: halfway through
            // one cycle of 8 frames adds 4. The clamp below holds the last tile if the sum runs
            // past it.
            frame = p.frame + (int)std::floor(t * (float)count * textureSheetAnimation.cycleCount) % std::max(1, count);
        }
        frame = std::clamp(frame, 0, tiles - 1);
        // Frames run left to right, then down: frame 5 on a 4 by 2 sheet is column 1, row 1, which
        // starts at 0.25, 0.5.
        float fu = (float)(frame % cols) / (float)cols, fv = (float)(frame / cols) / (float)rows;
        float du = 1.f / (float)cols, dv = 1.f / (float)rows;
        // Negated so that a positive rotation turns clockwise with y up.
        float h = size * 0.5f, r = -p.rotation * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        int base = (int)m_P.size();
        const float corners[4][2] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
        const float uvs[4][2] = {{fu, fv}, {fu + du, fv}, {fu + du, fv + dv}, {fu, fv + dv}};
        for (int k = 0; k < 4; ++k) {
            float x = corners[k][0], y = corners[k][1];
            m_P.push_back({p.pos.x + x * cs - y * sn, p.pos.y + x * sn + y * cs});
            m_UV.push_back({uvs[k][0], uvs[k][1]});
            m_C.push_back(c);
        }
        // Two triangles share the diagonal from the first corner to the third; with base 4 they
        // are 4, 5, 6 and 4, 6, 7.
        m_I.insert(m_I.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The tint is white because the vertices already carry the final colours.
    ctx.Triangles(tex, blend, m, m_P.data(), m_UV.data(), m_C.data(), (int)m_P.size(), m_I.data(), (int)m_I.size(),
                  Color::white());
}

}  // namespace engine
