#pragma once
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class SpriteRenderer;
}
class Board;

// The arrow of a cell that shows the way pieces flow into it. Played from the heads of the
// drop lines, each arrow slides and fades along its cell's direction and, a little way in,
// plays the arrows of the cells it feeds, so the flow ripples down every line. Any press on a
// piece fades the arrows out.
class GravityDisplayer : public engine::Behaviour {
public:
    static constexpr float PlayTime = 0.8f;
    static constexpr float RippleAt = 0.15f;  // of PlayTime: when the receivers start
    static constexpr float FadeTime = 0.3f;
    static constexpr float Travel = 0.52f;    // how far the arrow slides along the flow
    static constexpr float Size = 0.5f;       // the arrow's width in board units, inside its cell

    // the arrow sprites by DROP_DIR (U: pieces come from above, the arrow points down)
    std::array<std::string, 4> DropDirections{"fx_gravity_u", "fx_gravity_d", "fx_gravity_l", "fx_gravity_r"};
    engine::SpriteRenderer* target = nullptr;
    engine::Vector3 offset{0, 0, -10};
    Board* m_Board = nullptr;

    // no cell with a direction other than U has shown its arrow since the stage started
    static inline bool useDefaultGravity = true;

    // the animation curves over 0..1: how opaque the arrow is, how far along it has slid
    static float alphaCurve(float t);
    static float positionCurve(float t);

    // show this cell's arrow and pass it on downstream (a new ripple); a cell without a
    // floor shows none but passes the ripple on
    void Play();
    // fade out
    void Disable();
    bool IsPlaying() const { return m_Anim.IsRunning(); }

    // the arrow object under a cell, with its sprite
    static GravityDisplayer* AddTo(Board* cell);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(unsigned wave);
    engine::Routine Co_Play(unsigned wave);
    void SetAlpha(float a);
    engine::Coroutine m_Anim;
    engine::Tween m_Fade;
    int m_ClickListener = -1;
    // each ripple reaches a cell once, so a loop in the flow cannot ripple for ever
    static inline unsigned s_Wave = 0;
    unsigned m_Wave = 0;
};
