#pragma once
#include <vector>

#include "engine/Math.h"
#include "match/effects/PooledEffect.h"

namespace engine {
class ParticleSystem;
}

// A pooled particle effect: its particle systems play once at a spot and the object goes
// back to the pool when the longest of them has ended.
//
// Texture sheets: with m_One_MatSystem the systems share one sheet of m_ImageTotalCnt frames,
// laid out in bundles of m_ImageBundleCnt frames per texture index. Texture index k starts
// at frame a = k * m_ImageBundleCnt; system i of the list shows frame a + i, or with
// m_ImageRandom a random frame among the m_ImageRandomCnt frames from a.
class ParticleManager : public PooledEffect {
public:
    std::vector<engine::ParticleSystem*> m_ListParticle;
    bool m_One_MatSystem = true;
    int m_ImageTotalCnt = 0;
    int m_ImageBundleCnt = 0;
    bool m_ImageRandom = false;
    int m_ImageRandomCnt = 0;
    float DestroyItem = 0;    // seconds from Play to the return
    float particletime = 0;   // duration + start lifetime of the last system looked at
    float constant = 0;       // the last frame value set, as a fraction of the sheet

    // plays at (x, y, z + dz) with the frames of texture index k
    void Play(float x, float y, float z, int k, float dz);
    void Play(const engine::Vector3& pos, int k, float dz) { Play(pos.x, pos.y, pos.z, k, dz); }
    // plays at (x, y, z + dz) without the sheet, every system tinted (their own alpha kept)
    void Play(float x, float y, float z, const engine::Color& color, float dz);
    void Play(const engine::Vector3& pos, const engine::Color& color, float dz) { Play(pos.x, pos.y, pos.z, color, dz); }

    // start colour = rgb of c, each key keeping the system's own start alpha
    static void SetStartColorKeepAlpha(engine::ParticleSystem* ps, const engine::Color& c);

private:
    void StopAll();
    void PlayAll();
    bool CheckList();
    void ChooseFrames(int k);
};
