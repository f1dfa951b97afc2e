#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/screens/StageData.h"

namespace engine {
class GameObject;
class ParticleSystem;
class UIPanel;
class UIScrollView;
class UIWidget;
class UIWrapContent;
}  // namespace engine
class StageItem;
class StageItemLien;

// The map's stage list: 300 records shown four to a row by a few reused rows, the progress
// numbers the rest of the game reads, and what the map does after a clear (stars appear, a
// gold box opens, the marker walks on and the next stage opens).
class StageItemManager : public engine::Behaviour {
public:
    static StageItemManager* Instance;

    std::vector<std::shared_ptr<StageData>> m_StageDatas;  // index = stage number - 1
    std::vector<StageItemLien*> m_NewStageItemLiens;        // the reused rows, in list order
    engine::UIScrollView* m_ScrollView = nullptr;
    engine::UIWrapContent* m_WrapContent = nullptr;
    engine::UIPanel* m_SpringPnael = nullptr;  // the scrolled panel
    engine::GameObject* m_MyCharacter = nullptr;  // the player's marker
    engine::UIWidget* m_Widget = nullptr;         // spans the whole list for the scroll bounds
    engine::ParticleSystem* arrivedeffect = nullptr;
    int CurrentPart = 0;
    int CurrentStage = 0;   // stages cleared (always equal to TotalnowStage)
    int TotalnowStage = 0;  // stages cleared; TotalnowStage + 1 is the next new stage
    int nowplaystage = 0;   // the stage being or last played, minus 1
    int LastStage = 300;
    int rewardstar = 0;     // stars of the stage just finished, left by the result popup

    bool isLastStage() const { return LastStage == TotalnowStage; }
    bool isNewStage() const { return TotalnowStage == nowplaystage; }
    engine::Vector3 StartPos() const;
    // the stage the marker stands on: the next new one, or the last stage once all are cleared
    int MarkerStage() const;

    void Init();
    void MyPostionSetting();
    void LayOutRows();  // MyPostionSetting and the wrapping list's pass
    void StageSartSetting(int cnt);
    void NextStageMove();
    void CharactermoveStart();
    void OpneStage(int n);
    void UpdateStageData(int n);
    StageItem* FindStageToStageIndex(int n) const;
    void OnInitailizeItem(engine::GameObject* row, int wrapIndex, int realIndex);
    int PostionToIndex(float y) const;
    void ItemAllRePostion();
    void ItemAllUpdata();
    void SetClipOffset();
    int GetGainedStarCount() const;
    // a gold box's gold, stored at once (paid when the box is marked collected)
    void PayGoldBox(int gold);

    // what the popups that land later do for the list; unset hooks do nothing
    struct Hooks {
        std::function<void(int index)> popupPush;  // Popup_Manager::Popup_Push
        std::function<void(int gold)> setGiftGold;  // the gold-box popup's Special_Gift::Gold
    };
    Hooks hooks;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Co_Start();
    void StartListRoutine();
    void PlaceMarker();
    int ItemSize() const;
    std::vector<std::shared_ptr<StageData>> RowRecords(int row) const;

    engine::Coroutine m_StartRoutine;
};
