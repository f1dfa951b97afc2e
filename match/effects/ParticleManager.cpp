/*
 * Runs a list of particle systems as one effect: stop and clear, place, set the look, start, and
 * time the return. The look is either a choice of sheet frames by index or a plain tint with the
 * sheet off. It is set between StopAll and PlayAll so that the first new particles already have
 * it. Null entries in the list are skipped throughout.
 */
#include "match/effects/ParticleManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"

using engine::ParticleSystem;

void ParticleManager::StopAll() {
    for (auto* ps : m_ListParticle)
        if (ps) ps->Stop(false, true);
}

void ParticleManager::PlayAll() {
    DestroyItem = 0;
    for (auto* ps : m_ListParticle) {
        if (!ps) continue;
        ps->Play(false);
        // A particle born at the very end of the duration still lives its whole lifetime: 1 s of
        // duration with lifetimes of 0.5 to 0.8 s needs 1.8 s. The longest such sum in the list
        // becomes the return time.
        particletime = ps->main.duration + std::max(ps->main.startLifetime.min, ps->main.startLifetime.max);
        DestroyItem = std::max(DestroyItem, particletime);
    }
    SetRestoreTime(DestroyItem);
}

// An empty list is logged but does not stop Play: PlayAll still runs, with a return time of 0 s.
bool ParticleManager::CheckList() {
    if (!m_ListParticle.empty()) return true;
    engine::Log::Error("EffectManager가 세팅되지 않았습니다. : " + gameObject->name);
    return false;
}

void ParticleManager::ChooseFrames(int k) {
    if (!CheckList()) return;
    if (m_ImageTotalCnt <= 0 || m_ImageBundleCnt <= 0) {
        engine::Log::Error("EffectManager가 세팅되지 않았습니다. : " + gameObject->name);
        return;
    }
    // k comes from a panel's defence, which a stage file sets: keep the sums below from
    // overflowing (any frame past the sheet shows its last one anyway)
    constexpr int64_t kFar = std::numeric_limits<int>::max() / 4;
    // The product is taken in 64 bits and held to a quarter of the int range, which leaves room
    // for adding the list index or m_ImageRandomCnt.
    const int a = (int)std::clamp<int64_t>((int64_t)k * m_ImageBundleCnt, -kFar, kFar), T = m_ImageTotalCnt;
    for (size_t i = 0; i < m_ListParticle.size(); ++i) {
        ParticleSystem* ps = m_ListParticle[i];
        if (!ps) continue;
        auto& sheet = ps->textureSheetAnimation;
        int frame = a + (int)i;
        if (m_ImageRandom) {
            // With 16 frames, bundles of 4 and a random count of 4, index 3 gives a = 12 and a
            // pick from 12 to 15. Index 4 gives a = 16, is logged, and falls through to the
            // constant frame, held to 15.
            if (a + m_ImageRandomCnt > T) {
                engine::Log::Error("이펙트 이미지의 갯수를 벗어난 범위가 입력됨." + gameObject->name);
                frame = a;
            } else {
                // the span of RandomCnt frames from a
                sheet.mode = engine::ParticleSystem::SheetMode::Random;
                sheet.startFrame = {(float)a, (float)std::max(a, a + m_ImageRandomCnt - 1)};
                continue;
            }
        } else if (frame > T) {
            engine::Log::Error("이펙트 index보다 이미지가 적다!" + gameObject->name);
        }
        constant = (float)frame / (float)T;
        // past the sheet: its last frame
        sheet.mode = engine::ParticleSystem::SheetMode::Constant;
        sheet.startFrame = (float)std::clamp(frame, 0, T - 1);
    }
}

void ParticleManager::Play(float x, float y, float z, int k, float dz) {
    StopAll();
    transform()->SetPosition({x, y, z + dz});
    if (m_One_MatSystem) ChooseFrames(k);
    PlayAll();
}

void ParticleManager::Play(float x, float y, float z, const engine::Color& color, float dz) {
    StopAll();
    transform()->SetPosition({x, y, z + dz});
    if (CheckList()) {
        for (auto* ps : m_ListParticle) {
            if (!ps) continue;
            ps->textureSheetAnimation.enabled = false;
            SetStartColorKeepAlpha(ps, color);
        }
    }
    PlayAll();
}

void ParticleManager::SetStartColorKeepAlpha(ParticleSystem* ps, const engine::Color& c) {
    auto& g = ps->main.startColor;
    using Mode = engine::MinMaxGradient::Mode;
    if (g.mode == Mode::Color || g.mode == Mode::TwoColors) {
        g.colorMin = {c.r, c.g, c.b, g.colorMin.a};
        g.colorMax = {c.r, c.g, c.b, g.colorMax.a};
    } else {
        // one colour key, the gradient's alpha kept
        auto& grad = g.gradient;
        // Alpha keys are copied from the colour keys before those are replaced below; afterwards
        // the system's own alpha would be lost.
        if (grad.alphaKeys.empty())
            for (auto& key : grad.colorKeys) grad.alphaKeys.push_back({key.time, key.color.a});
        grad.colorKeys = {{0, {c.r, c.g, c.b, 1}}};
    }
}
