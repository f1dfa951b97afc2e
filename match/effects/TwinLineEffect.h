#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ColorType.h"
#include "core/Prefab.h"
#include "engine/Math.h"
#include "match/effects/LineType.h"
#include "match/effects/PooledEffect.h"

namespace engine {
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

// The beam of a line, cross or bomb ability: a strip stretched along the row, the column or
// both diagonals of a cell, two twin strips that slide away from it across the beam, and two
// or four projectiles with coloured trails. It goes back to its pool 1 s after it starts, or
// when its animation ends if that is later: a beam handed out again must never be hidden by
// the end of its previous use.
class TwinLineEffect : public PooledEffect {
public:
    static const Prefab& Template();

    std::vector<std::string> m_ListLineSpr;      // beams, by colour - 1
    std::vector<std::string> m_ListLineShotSpr;  // projectiles, by colour - 1
    engine::SpriteRenderer* LineX = nullptr;
    engine::SpriteRenderer* LineX_Alpha = nullptr;
    engine::SpriteRenderer* LineX_Beta = nullptr;
    engine::SpriteRenderer* LineY = nullptr;
    engine::SpriteRenderer* LineY_Alpha = nullptr;
    engine::SpriteRenderer* LineY_Beta = nullptr;
    engine::SpriteRenderer* LineCL = nullptr;
    engine::SpriteRenderer* LineCL_Alpha = nullptr;
    engine::SpriteRenderer* LineCL_Beta = nullptr;
    engine::SpriteRenderer* LineCR = nullptr;
    engine::SpriteRenderer* LineCR_Alpha = nullptr;
    engine::SpriteRenderer* LineCR_Beta = nullptr;
    engine::SpriteRenderer* LineShot[4] = {};
    engine::ParticleSystem* LineFollow[4] = {};
    engine::Color InitializedColor = engine::Color::white();
    float scale_x = 1.5f;
    float scale_y = 30;
    float scale_time = 1.1f;
    float scale_y_bonus = 5;
    float scale_time_bonus = 0.45f;
    float scale_up_time = 0.45f;
    float move_amount = 0.3f;
    float shotmove = 7, shottime = 0.6f;
    float shotmove_small = 1.4f, shottime_small = 0.15f;
    std::map<engine::SpriteRenderer*, std::vector<engine::SpriteRenderer*>> SameSpritesDict;

    static constexpr float kRestoreTime = 1;
    static constexpr float kDepth = -1.5f;

    void Awake() override;
    void OnDisable() override;

    void LineXEffect(engine::Vector3 pos, ColorType color);
    void LineYEffect(engine::Vector3 pos, ColorType color);
    void LineCEffect(engine::Vector3 pos, ColorType color, bool bonus);
    // back to the pool; waits for a beam animation still running
    void Restore() override;

    // ---- what tests and the sim read
    bool IsAnimating() const { return m_Anim > 0; }
    bool IsShown(const engine::SpriteRenderer* beam) const;
    ColorType LastColor() const { return m_LastColor; }

private:
    // the beam groups; the template fills the beams in after the component is added
    void Setup();
    void SetSprite(engine::SpriteRenderer* beam, const std::string& sprite);
    void SetColor(engine::SpriteRenderer* beam, const engine::Color& c);
    void ResetBeam(engine::SpriteRenderer* beam);
    void StraightEffect(engine::SpriteRenderer* beam, engine::Vector3 pos, ColorType color, LineType pattern);
    void LineShotEffect(ColorType color, LineType pattern, bool bonus);
    void AnimEnded();
    std::string BeamSprite(ColorType color) const;
    std::string ShotSprite(ColorType color) const;

    int m_Anim = 0;  // beam and projectile sequences still running
    bool m_RestorePending = false;
    ColorType m_LastColor = ColorType::None;
};
