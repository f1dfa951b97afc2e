/*
 * Builds the beam template in code and gives it two separate uses: a sprite that waits, grows and
 * hides, and a timed hold that ends in the pool. Hiding the sprite does not return the object; the
 * coroutine started by LineShotBigEffect does that.
 */
#include "match/effects/LineEffect.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

using namespace engine;

namespace {

GameObject* Build(Transform* parent) {
    auto* go = GameObject::Create("PF_LineEffect", parent);
    auto* fx = go->AddComponent<LineEffect>();
    auto* big = GameObject::Create("LineBig_Sprite", go->transform());
    auto* sr = big->AddComponent<SpriteRenderer>();
    sr->SetSprite("fx_line_big");
    sr->blend = BlendMode::Additive;
    big->SetActive(false);
    fx->LineBig_Sprite = big;
    return go;
}

}  // namespace

const Prefab& LineEffect::Template() {
    static const Prefab prefab{"PF_LineEffect", Build};
    return prefab;
}

void LineEffect::CombineBrust_Sprite(Vector3 pos, ColorType, bool cross) {
    transform()->SetPosition({pos.x, pos.y, kDepth});
    if (!LineBig_Sprite) return;
    Transform* t = LineBig_Sprite->transform();
    Tweens::Kill(t);
    LineBig_Sprite->SetActive(true);
    t->localRotationZ = cross ? 45.f : 0.f;
    t->localScale = {0.3f, 0.3f, 1};
    auto seq = Tweens::Sequence();
    // The sprite shows at scale 0.3 for 0.14 s, grows to 1 in 0.6 s and stays 0.3 s, so it goes
    // off 1.04 s after the call.
    seq.AppendInterval(0.14f);
    seq.Append(t->DOScale(1, 0.6f).SetEase(Ease::Linear));
    seq.AppendInterval(0.3f);
    seq.AppendCallback([this] { LineBig_Sprite->SetActive(false); });
    seq.SetTarget(gameObject);
}

void LineEffect::LineShotBigEffect(Vector3 pos, ColorType, LineType) {
    transform()->SetPosition({pos.x, pos.y, kDepth});
    StartCoroutine(Co_Hold());
}

Routine LineEffect::Co_Hold() {
    co_await WaitForSeconds{kHoldTime};
    ObjectPool::Return(gameObject);
}
