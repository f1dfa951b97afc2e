#pragma once
#include <string>
#include <vector>

#include "match/pieces/Item.h"
#include "match/steps/IEatingPiece.h"

namespace engine {
class GameObject;
}

// The eating piece: a match that holds it feeds it the other pieces of the match; after 11 it
// is full, and the player taps it and then a cell to drop it there, where it lands with a
// blast and stands again, hungry, in a new colour. It never falls and no hit reaches it: it
// leaves its cell only by its drop.
class JellyMon : public Item, public IEatingPiece {
public:
    static constexpr int FullAfter = 10;  // full once it has eaten more than this
    static constexpr float FrameTime = 0.05f;  // the eating frames play at 20 a second
    static constexpr float FlightTime = 1.f;

    // eating frames per colour, RED to ORANGE (filled when the object is made)
    std::vector<std::vector<std::string>> List_FrameInfo;
    engine::GameObject* TouchEffect = nullptr;     // the glow of a full piece
    engine::GameObject* TutorialEffect = nullptr;  // the pointing hand on the first full one
    int m_EatCnt = 0;
    bool animplay = true;  // an eating animation runs

    static inline JellyMon* m_BrustJellyMon = nullptr;  // the selected full piece
    static inline bool firstFullJellyMon = true;
    static inline bool JellyMon_Fly = false;
    static constexpr int TutorialStage = 96;  // the stage that shows the hint on the first full one

    bool m_IsFull() const { return m_EatCnt > FullAfter; }

    // ---- the match rules' side
    bool IsFull() const override { return m_IsFull(); }
    void EatCount() override { ++m_EatCnt; }
    void Animation_play() override;

    // a belt's copy: the eaten count of the piece it copies
    void CopyJellyMon(int eaten);
    // the full look when full
    void FullCheck();
    // the selected piece is dropped onto the cell
    static void JellyMonDrop(Board* target);

    void Init(Board* board, ItemType type, ColorType color, int val, bool copy) override;
    // index of the colour; the full look is six further
    void SetSprite(int index) override;
    void Brust(Complete complete) override;
    void OnPressRelease() override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowFull();
    void ShowEffects(bool touch, bool tutorial);
    engine::Routine Co_Frames(std::vector<std::string> frames);
    engine::Coroutine m_Anim;
    engine::Tween m_Glow;
    engine::Tween m_Hand;
};
