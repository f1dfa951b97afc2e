#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ColorType.h"
#include "core/DROP_DIR.h"
#include "core/ItemType.h"
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "match/pieces/ItemDrop.h"

namespace engine {
class SpriteRenderer;
}
class Board;
class EffectManager;
class IMatchStage;

// Base of every piece kind: its kind, colour and value, the rule flags the cell queries read,
// the burst, combination and goal hooks the kinds override, the touch input that starts a
// swap, a booster or an eating-piece drop, and the fall motion that moves it into its cell.
//
// The rule flags, scores and sprite list are the kind's template values (ItemRules.cpp) and
// never change at run time. A piece is a pooled object: ItemManager makes it, Init binds it to
// a cell, Destroy gives it back. Every Init starts a new use of the object (m_UseSerial), so a
// hit can tell the piece it hit from a later piece made from the same object.
class Item : public engine::Behaviour, public engine::IPointerHandler {
public:
    using Complete = std::function<void()>;

    // ---- template values
    std::vector<std::string> List_KindSprite;  // by colour - 1, or by state
    int CreateScore = 0;
    int DestoryScore = 0;
    bool Match = true;          // takes part in matches
    bool Switch = true;         // may be swapped
    bool Drop = true;           // may fall
    bool m_Brust = true;        // may be burst
    bool ArountBrust = false;   // hit by bursts on side neighbours
    bool HaveNextItem = false;  // followed by a piece of its own making when it goes
    bool isTutorialTarget = false;

    // ---- state
    IMatchStage* m_MatchMgr = nullptr;
    EffectManager* m_EffectMgr = nullptr;
    engine::SpriteRenderer* m_SpriteRender = nullptr;  // the first sprite renderer of the children
    Board* m_Board = nullptr;
    ItemType m_ItemType = ItemType::Normal;
    ColorType m_Color = ColorType::None;
    int m_Value = 0;
    ItemType m_Conbinetype = ItemType::None;  // partner of a running combination
    ItemDrop m_ItemDrop;
    // the next burst shows its effect, counts its score, hits the side neighbours, sounds
    bool m_BrustEffect = true;
    bool m_BrustScore = true;
    bool m_BrustArround = true;
    bool m_BrustSound = true;
    bool m_CreateAnim = false;  // the creation animation runs; a fall waits for it
    int m_WarpPassCount = 0;    // warps passed since Init
    float ItemDestoryTime = 0.25f;
    bool m_MissionApplied = false;
    bool IsDropAnimCheck = false;  // the side-drop streak watcher runs
    int permissibleFrame = 2;      // idle ticks the watcher still allows

    static constexpr float SerialBrustDelay = 0.05f;
    static constexpr int PermissibleFrames = 2;

    // ---- shared by all pieces of the stage
    // the pressed piece and the neighbour it was dragged onto; also the two partners of a
    // combination, read by the abilities
    static inline Item* Swap_A = nullptr;
    static inline Item* Swap_B = nullptr;
    static inline bool SwitchingTouch = false;  // a swap target has been reached
    static inline bool SwitchStart = false;     // a press on a piece is being dragged

    // raised with the pressed piece at every press that the stage lets through
    class ClickEvent {
    public:
        int Add(std::function<void(Item*)> fn);
        void Remove(int id);
        void Invoke(Item* item);
        void Clear() { m_List.clear(); }
        int Count() const { return (int)m_List.size(); }

    private:
        std::vector<std::pair<int, std::function<void(Item*)>>> m_List;
        int m_Next = 0;
    };
    static ClickEvent OnClickItem;

    // ---- the kinds' hooks
    // score of this burst
    virtual int GetDestoryScore(bool combo);
    // prepares a pooled piece for a cell
    virtual void Init(Board* board, ItemType type, ColorType color, int val, bool copy);
    // burst the piece; the kind calls Complete when its own part is done. A kind without a
    // burst of its own completes at once, so a hit never leaves its cell busy.
    virtual void Brust(Complete complete);
    // collect the piece whole (food, bears); at once unless the kind says otherwise
    virtual void Take(Complete complete);
    // whether swapping onto a piece of that kind combines
    virtual bool CheckCombine(ItemType partner);
    // run the combination as the partner of that kind: the partner is kept, then at once done
    virtual void CombineBrust(ItemType partner, Complete complete);
    // report the piece to the goals once (the base only marks it)
    virtual void MissionApply();
    // back to the pool
    virtual void Destroy();
    // shows List_KindSprite[index]; beyond the list it logs and keeps the sprite
    virtual void SetSprite(int index);
    // the player released a press that began on this piece
    virtual void OnPressRelease();

    // ---- colours, sprite, neighbours
    void SetVisible(bool on);
    void SetColor(ColorType color);
    void SetColorRandom();
    ColorType GetColorRandom(bool includecrazycolor) const;
    ColorType GetColorRandomOther(bool includecrazycolor) const;
    void SetColorRandomOther();
    void SetBrustSound(bool on) { m_BrustSound = on; }
    // other is the piece of this piece's top, bottom, left or right cell
    bool CheackNeighbor(const Item* other) const;
    // the stage in play now (m_MatchMgr is the one Init found)
    IMatchStage* Stage() const;

    // ---- uses of the pooled object
    uint64_t UseSerial() const { return m_UseSerial; }
    // the piece of that use: the object is still active and has not been set up again
    bool IsSameUse(uint64_t serial) const;

    // ---- fall motion
    // moves the piece to destination (see ItemDrop); the receiving cell runs it
    void DropAnim(engine::Vector3 destination, bool Create, bool side, Board* bd, std::function<void()> onComplete,
                  DROP_DIR drop_Dir);
    // the landing shake
    void ListDropAnima(DROP_DIR drop_Dir);
    // side-drop streak watcher
    void StartDropAnimCheck();
    void StopDropAnimCheck();
    bool IsFalling() const { return m_Fall.IsRunning(); }

    // ---- engine
    void Awake() override;      // the creation hook: finds the sprite renderer
    void OnDisable() override;  // the deactivation hook: the streak watcher stops
    void OnDestroy() override;
    void OnPress(bool pressed) override;
    void OnPointerEnter() override;

protected:
    // the stage lets the board answer touch
    bool TouchAllowed() const;
    // the kind's name for log lines
    std::string KindName() const;

private:
    engine::Routine Co_DropAnim(engine::Vector3 destination, bool Create, bool side, Board* bd,
                                std::function<void()> onComplete, DROP_DIR drop_Dir);
    engine::Routine Co_DropAnimCheck();

    uint64_t m_UseSerial = 0;
    engine::Coroutine m_Fall;
    engine::Coroutine m_Watcher;
    engine::Tween m_LandShake;
};
