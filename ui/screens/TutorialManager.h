#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "ui/screens/TutorialInfo.h"

namespace engine {
class GameObject;
class HoleCollider2D;
class Mesh;
class MeshRenderer;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine
struct Prefab;
class Item;
class MatchManager;

// The stage tutorial: pages that dim the screen, cut holes over board cells and widgets,
// talk, point with an arrow and a finger, and wait for the shown swap, a tap on the one
// target, or Next; Skip ends the whole tutorial. While it runs only the target pieces
// answer touch and the boosters and the free video are locked.
class TutorialManager : public engine::Behaviour {
public:
    static inline TutorialManager* Instance = nullptr;

    // the HUD's booster half (UI_ThreeMatch::TutorialCashItemInit) and the screens' target
    // lists; unset hooks do nothing
    struct Hooks {
        std::function<void(int booster)> cashItemInit;
        // the target lists of the HUD and of the popup framework
        std::function<const std::vector<TutorialTarget>*()> hudTargets;
        std::function<const std::vector<TutorialTarget>*()> popupTargets;
    };
    Hooks hooks;

    // ---- scene values
    MatchManager* MatchMgr = nullptr;
    std::vector<TutorialInfo> List_TutoInfo;
    std::optional<TutorialInfo> CurrentInfo;
    engine::GameObject* Root = nullptr;
    engine::UISprite* Finger = nullptr;
    engine::GameObject* Arrow = nullptr;
    engine::UISprite* TalkBox = nullptr;
    engine::GameObject* Btn_Next = nullptr;
    engine::GameObject* Btn_Skip = nullptr;
    engine::UISprite* Character = nullptr;
    engine::Transform* TextBox = nullptr;
    const Prefab* PF_Mask = nullptr;
    // the dim around the holes: tinted rectangles under this object, and the collider that
    // stops every touch but those in the holes
    engine::GameObject* Dim = nullptr;
    engine::Color DimColor{0.02f, 0.01f, 0.05f, 0.72f};
    engine::HoleCollider2D* DimCollider = nullptr;
    engine::Vector2 DimSize{720, 1300};
    // a page with one touch point: the catcher over its hole that ends the page
    engine::GameObject* TapCatcher = nullptr;

    bool isTutorial = false;
    std::vector<TutorialInfo> List_CurrentInfo;
    int32_t CurrentInfoIndex = 0;
    std::vector<engine::GameObject*> List_Mask;
    std::vector<int32_t> TutorialItemUnlockStage;
    bool isDirty = false;
    engine::Sequence Finger_Seq;

    // the talk box's label
    engine::UILabel* TalkLabel() const;
    // the Next button's label ("NEXT" or "DONE")
    engine::UILabel* NextLabel() const;

    static constexpr float kCell = 70.3f;  // a cell hole on a 1136-unit canvas seen at 5.817
    static constexpr const char* kTargetNotFound = "타겟을 찾지 못했습니다.!!";

    // ---- engine
    void Awake() override;
    void OnDestroy() override;

    // ---- the page file
    // reads the page file's text (pages, target entries, booster unlocks); false with a log
    // line when it does not parse (nothing changes then)
    bool LoadData(const std::string& text);
    const std::vector<TutorialTargetData>& TargetData() const { return m_TargetData; }

    // ---- interfaces
    bool Tutorial_Start(int stage, int firstPage, int lastPage);
    void Tutorial_Set(const std::vector<TutorialInfo>& pages);
    void Tutorial_End();
    void OnClick_Next();
    void OnClick_Skip();
    void Tutorial_Init(bool pageOnly);
    void ApplyItemCover(int stage, bool data, bool effect);
    const TutorialInfo* GetTutorialInfo(int stage, int page) const;
    void Tutorial_Stage_Init();
    void SetitemCoverEffect(int stage) { ApplyItemCover(stage, false, true); }
    void SetItemCoverData(int stage) { ApplyItemCover(stage, true, false); }
    void SetBtnPostion(engine::GameObject* button, int index);

    // ---- what a page shows, for the window and for tests
    // touch points of the page shown (Root's space)
    const std::vector<engine::Vector3>& TouchPoints() const { return m_TouchPoints; }
    // a tap on the one target of a page: the page ends, then the widget gets the tap (a booster
    // page's "tap it" selects the booster once its lock is off)
    void OnTapTarget();
    // the hole of board cell (x, y) as the current cameras place it (Root's space, lower left)
    engine::Rect BoardHoleRect(int x, int y, engine::Vector2 addPos) const;
    bool IsEnding() const { return m_Ending; }

private:
    engine::Routine Co_Tutorial_End();
    void ShowBoardHoles(const TutorialInfo& page);
    void ShowTargetHoles(const TutorialInfo& page);
    engine::GameObject* FindTarget(const TutorialInfo& page, const TargetInfo& target) const;
    engine::GameObject* AddHole(engine::Rect rect);
    void ShowArrow(engine::Rect hole, bool bottom);
    void ShowFinger();
    void RebuildDim();
    void Raise(engine::Transform* t);
    void RestoreRaised();
    void PlayClick(const char* clip);

    struct Raised {
        engine::Transform* t;
        float z;
    };
    std::vector<Raised> m_Raised;
    std::vector<Item*> m_TargetItems;
    std::vector<engine::Vector3> m_TouchPoints;
    // the widget under a one-touch page's hole: the tap that ends the page is passed on to it
    engine::GameObject* m_TapTarget = nullptr;
    engine::GameObject* m_ForwardTap = nullptr;
    std::vector<TutorialTargetData> m_TargetData;
    std::vector<engine::UISprite*> m_DimParts;
    engine::Tween m_ArrowTween;
    int m_SwitchingId = 0;
    bool m_Ending = false;
};
