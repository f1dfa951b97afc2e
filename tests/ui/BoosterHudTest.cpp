// The booster half of the stage HUD in the game scene: locks, counts, selection, use, the
// buy popup, the time machine, and the free special piece.
#include "engine/LegacyAnimation.h"
#include "engine/UIWidget.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "platform/AttributionSdk.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/popups/ItemBuyPop.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/screens/StageHUDScene.h"

using engine::GameObject;

namespace {

// Adds to the stage HUD fixture a record of the event tokens sent through AttributionSdk, and
// helpers that work the boosters by real taps. Boosters are indexed 0 to 3 throughout: hammer,
// cross bomb, lightning, time machine.
class BoosterHudTest : public StageHudFixture {
protected:
    void SetUp() override {
        StageHudFixture::SetUp();
        AttributionSdk::SetRecorder([this](const std::string& t) { tokens.push_back(t); });
    }
    void TearDown() override {
        // The recorder holds this fixture's pointer, so it is taken out before the fixture goes
        // away.
        AttributionSdk::SetRecorder(nullptr);
        StageHudFixture::TearDown();
    }
    GameObject* Button(int i) {
        // The scene counts its buttons from 1: index 0 is CashItem1. The result is null if the
        // node is not there.
        auto* t = hud->transform()->Find("Bottom_Anchor/CashItem" + std::to_string(i + 1));
        return t ? t->gameObject : nullptr;
    }
    // a stage in play with every booster unlocked and n of each owned
    void Playing(int owned = 2) {
        // 40 lies above the highest count in the unlock test, 30, where all four boosters are
        // open.
        Keys::CurrentStage.Set(40);
        for (int i = 0; i < 4; ++i) {
            gm->m_GameData.MyItemCnt[i] = owned;
            Keys::MyItem(i).Set(owned);
        }
        StartStage(1);
        Play();
        // A booster can be selected only while the board is at Wait, so the helper does not return
        // before that. As its ASSERTs leave only the helper, a failure here does not stop the
        // test.
        ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait; }, 600));
    }
    void TapCell(int x, int y) {
        engine::ScriptedInput::Tap(engine::ScriptedInput::ScreenPointOf(mm->GetBoard(x, y)->gameObject));
        Step();
    }
    // Counts inactive widgets too. It starts from 0, so depths below zero do not show in the
    // result.
    int MaxDepth(GameObject* g) {
        int d = 0;
        for (auto* w : g->GetComponentsInChildren<engine::UIWidget>(true)) d = std::max(d, w->depth);
        return d;
    }
    // True once the board rests and no booster is at work; false if that takes more than 1200
    // steps, so callers must check the result.
    bool Still() {
        return StepUntil([&] { return mm->m_StepType == StepType::Wait && !hud->BoosterBusy(); }, 1200);
    }

    std::vector<std::string> tokens;
};

TEST_F(BoosterHudTest, BoostersUnlockByStagesClearedAndStayUnlocked) {
    struct Case {
        int cleared;
        std::array<bool, 4> locked;
    };
    // The rows stand on both sides of the first two limits: 9 and 10 for the first booster, 14 and
    // 15 for the second. The third opens somewhere above 15 and by 24, the fourth above 24 and by
    // 30.
    const Case cases[] = {{9, {true, true, true, true}},    {10, {false, true, true, true}},
                          {14, {false, true, true, true}},  {15, {false, false, true, true}},
                          {24, {false, false, false, true}}, {30, {false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        // Covers are saved and an unlock stays, so each row begins with all four locked; otherwise
        // an earlier row's unlock could pass for this one's.
        for (int i = 0; i < 4; ++i) Keys::ItemCovers(i).Set(true);
        Keys::CurrentStage.Set(c.cleared);
        hud->UI_Init();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Keys::ItemCovers(i).Get(), c.locked[i]) << i;
            EXPECT_EQ(hud->CashItemCovers[i]->activeSelf(), c.locked[i]) << i;
            // a locked booster shows neither count nor "+"
            if (c.locked[i]) {
                EXPECT_FALSE(hud->List_CashItemLabel[i]->gameObject->activeSelf());
                EXPECT_FALSE(hud->List_CashItemPlus[i]->activeSelf());
            }
        }
    }
    // lower progress later never locks again
    Keys::CurrentStage.Set(3);
    hud->UI_Init();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(hud->CashItemCovers[i]->activeSelf()) << i;
}

TEST_F(BoosterHudTest, CountsPlusAndTheTutorialUnlock) {
    Keys::CurrentStage.Set(15);
    // 15 cleared stages open only the first two boosters: one shows its count, the other has none
    // and shows the plus. The 5 owned of the third stay hidden behind its cover.
    gm->m_GameData.MyItemCnt = {3, 0, 5, 1};
    hud->UI_Init();
    EXPECT_EQ(Label(hud->List_CashItemLabel[0]), "3");
    EXPECT_TRUE(hud->List_CashItemLabel[0]->gameObject->activeSelf());
    EXPECT_TRUE(hud->List_CashItemPlus[1]->activeSelf());
    EXPECT_FALSE(hud->List_CashItemLabel[1]->gameObject->activeSelf());
    EXPECT_FALSE(hud->List_CashItemLabel[2]->gameObject->activeSelf());  // locked
    // Opens the third booster although the progress is too low for it, and its count of 5 appears
    // at once.
    hud->TutorialCashItemInit(2);
    EXPECT_FALSE(hud->CashItemCovers[2]->activeSelf());
    EXPECT_TRUE(hud->CashItemEffect[2]->activeSelf());
    EXPECT_EQ(Label(hud->List_CashItemLabel[2]), "5");
}

TEST_F(BoosterHudTest, SelectionStateMachine) {
    Playing();
    GameObject* hammer = Button(0);
    // Taken before the first tap, as the depth the button must return to when it is put away. If
    // it is 20, the selected button reads 1021.
    int depth = MaxDepth(hammer);
    // select: block up, button lifted above it, the board aims the booster
    Tap(hammer);
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::Hammer);
    EXPECT_TRUE(hud->UI_Block->activeSelf());
    EXPECT_EQ(mm->m_TouchState, TouchState::CashItemUse);
    EXPECT_EQ(MaxDepth(hammer), depth + 1001);
    // the block keeps the other boosters and the pause button away
    Tap(Button(1));
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::Hammer);
    // pressing it again puts it away
    Tap(hammer);
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::None);
    EXPECT_FALSE(hud->UI_Block->activeSelf());
    EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
    EXPECT_EQ(MaxDepth(hammer), depth);

    struct Case {
        const char* why;
        std::function<void()> arrange;
        int select;
        UI_ThreeMatch::CashItem selected;
        int popup;  // the popup asked for, -1 none
    };
    // Away from Wait, or with the time machine running, the choice is refused without a popup.
    // With none owned, popup 15 is asked for and nothing is selected, unless the booster was
    // granted. The time machine is selected and asks for popup 46 straight away.
    const Case cases[] = {
        {"not at Wait", [&] { hud->link.step = [] { return StepType::Matching; }; }, 1, UI_ThreeMatch::CashItem::None, -1},
        {"time machine running", [&] { hud->TimeMachineState = true; }, 1, UI_ThreeMatch::CashItem::None, -1},
        {"none owned", [&] { gm->m_GameData.MyItemCnt[2] = 0; }, 2, UI_ThreeMatch::CashItem::None, 15},
        {"none owned but granted", [&] {
             gm->m_GameData.MyItemCnt[2] = 0;
             hud->activatedBooster[2] = true;
         }, 2, UI_ThreeMatch::CashItem::Lightning, -1},
        {"time machine", [] {}, 3, UI_ThreeMatch::CashItem::TimeMachine, 46},
    };
    auto step = hud->link.step;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        // Called directly and not by a tap, so the refusal is that of CashItemSelect itself and
        // not of the block over the buttons.
        hud->CashItemSelect(c.select);
        EXPECT_EQ(hud->SelectCashItem, c.selected);
        if (c.popup >= 0) {
            ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(c.popup); }, 60));
            if (c.popup == 15)
                EXPECT_EQ(pm->popup_list[15]->GetComponent<ItemBuyPop>()->itemkind, c.select);
            // Closes the popup so that the next case does not begin with one open.
            BackKey();
            StepUntil([&] { return !pm->IsOpen(); }, 60);
        }
        // Puts back everything a case may have changed: step, running flag, grants, stock and
        // selection. The cases therefore do not depend on their order.
        hud->link.step = step;
        hud->TimeMachineState = false;
        hud->activatedBooster = {};
        gm->m_GameData.MyItemCnt = {2, 2, 2, 2};
        hud->ClearSelection();
        Step();
    }
}

TEST_F(BoosterHudTest, HammerSceneThenItsHitThenTheCountAndEvent) {
    Playing(2);
    Tap(Button(0));
    Board* cell = mm->GetBoard(4, 4);
    ASSERT_TRUE(cell->m_Item);
    TapCell(4, 4);
    // spent at once; the booster stays selected and the board off until the hit
    EXPECT_EQ(gm->m_GameData.MyItemCnt[0], 1);
    EXPECT_EQ(Keys::MyItem(0).Get(), 1);
    EXPECT_EQ(Label(hud->List_CashItemLabel[0]), "1");
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::Hammer);
    EXPECT_EQ(mm->m_TouchState, TouchState::NotTouch);
    ASSERT_TRUE(hud->m_SceneObject && hud->m_SceneObject->activeSelf());
    EXPECT_EQ(hud->m_SceneObject->name, "PF_Cash_Hammer");
    EXPECT_FALSE(cell->m_ItemBrusting);
    // a second tap during the scene does nothing
    TapCell(2, 2);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[0], 1);
    // The hit comes partway through the scene. Selection and touch are released with it, while the
    // use count and the event wait for the scene to end.
    ASSERT_TRUE(StepUntil([&] { return cell->m_ItemBrusting; }, 40));
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::None);
    EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
    EXPECT_FALSE(mm->GetBoard(2, 2)->m_ItemBrusting);
    EXPECT_EQ(hud->CashUseCnt[0], 0);  // counted once the scene is over
    // the hammer's scene lasts until its clip stops
    GameObject* scene = hud->m_SceneObject;
    // The scene object is switched off at the end and must still exist then, as this pointer is
    // read until activeSelf turns false.
    ASSERT_TRUE(StepUntil([&] { return !scene->activeSelf(); }, 120));
    EXPECT_EQ(hud->CashUseCnt[0], 1);
    EXPECT_EQ(tokens, (std::vector<std::string>{"q7hmmr"}));
}

TEST_F(BoosterHudTest, AGrantedBoosterIsSpentBeforeTheStock) {
    Playing(2);
    // The grant is set by hand, flag and badge together, since the HUD must clear both when the
    // booster is used.
    hud->activatedBooster[1] = true;
    hud->CashItemBooster[1]->SetActive(true);
    Tap(Button(1));
    TapCell(3, 3);
    // The stock stays at 2 because the grant paid for this use; the second use below brings it to
    // 1.
    EXPECT_EQ(gm->m_GameData.MyItemCnt[1], 2);
    EXPECT_FALSE(hud->activatedBooster[1]);
    EXPECT_FALSE(hud->CashItemBooster[1]->activeSelf());
    ASSERT_TRUE(Still());
    EXPECT_EQ(hud->CashUseCnt[1], 1);
    EXPECT_EQ(tokens, (std::vector<std::string>{"q7crbm"}));
    // the next use takes from the stock
    Tap(Button(1));
    TapCell(5, 5);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[1], 1);
}

TEST_F(BoosterHudTest, ThunderOnAColourlessCellStaysSelected) {
    Playing(2);
    Tap(Button(2));
    Board* cell = mm->GetBoard(4, 4);
    Item* piece = cell->m_Item;
    ASSERT_TRUE(piece);
    ColorType keep = piece->m_Color;
    // Lightning needs a colour to strike. Without one, CashItemUse must stop before it spends
    // anything or starts a scene, and the selection stays so that the player can pick another
    // cell.
    piece->m_Color = ColorType::None;
    hud->CashItemUse(cell);
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::Lightning);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[2], 2);
    EXPECT_FALSE(hud->BoosterBusy());
    piece->m_Color = keep;
    // The same selection is used again without a new tap on the button, which works only because
    // the refused try kept it.
    hud->CashItemUse(cell);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[2], 1);
    ASSERT_TRUE(Still());
    EXPECT_EQ(hud->CashUseCnt[2], 1);
    EXPECT_EQ(tokens, (std::vector<std::string>{"q7cthn"}));
}

TEST_F(BoosterHudTest, TimeMachineThroughItsPopupAddsThreeMovesAndCountsWithoutAnEvent) {
    Playing(1);
    // The limit depends on the stage, so it is noted here and the gain of 3 is checked against it.
    int moves = mm->m_CSD.limit_Move;
    Tap(Button(3));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(46); }, 60));
    Step(20);
    Tap(pm->popup_list[46]->transform()->Find("UseButton")->gameObject);
    EXPECT_TRUE(hud->TimeMachineState);
    ASSERT_TRUE(hud->m_SceneObject);
    EXPECT_EQ(hud->m_SceneObject->name, "PF_TimeMachine");
    // the HUD waits while it runs
    Tap(Button(0));
    // The tap on the hammer must change nothing: the time machine stays selected until its run is
    // over.
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::TimeMachine);
    ASSERT_TRUE(StepUntil([&] { return !hud->TimeMachineState; }, 400));
    EXPECT_EQ(mm->m_CSD.limit_Move, moves + 3);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[3], 0);
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::None);
    EXPECT_EQ(hud->CashUseCnt[3], 1);
    EXPECT_TRUE(tokens.empty());
    // The only one owned was spent, so the button goes from a count to the plus.
    EXPECT_TRUE(hud->List_CashItemPlus[3]->activeSelf());
}

TEST_F(BoosterHudTest, TimeMachinePopupCancelPutsTheBoosterAway) {
    Playing(1);
    Tap(Button(3));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(46); }, 60));
    Step(20);
    Tap(pm->popup_list[46]->transform()->Find("CancelButton")->gameObject);
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 60));
    // Opening the popup had already selected the time machine, so cancelling must clear the
    // selection and give the board its touch back, with the stock left at 1.
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::None);
    EXPECT_EQ(mm->m_TouchState, TouchState::Switching);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[3], 1);
}

TEST_F(BoosterHudTest, BuyPopupSellsFourForTheTablePrice) {
    // None is owned, so tapping a booster asks for the buy popup instead of selecting it.
    Playing(0);
    gm->m_GameData.MyGold = 2000;
    Tap(Button(1));
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(15); }, 60));
    Step(20);
    auto* buy = pm->popup_list[15]->GetComponent<ItemBuyPop>();
    EXPECT_EQ(buy->itemprice, 1500);  // buy-price row 5
    EXPECT_TRUE(buy->itemeffectlist[1]->activeSelf());
    EXPECT_FALSE(buy->itemeffectlist[0]->activeSelf());
    EXPECT_EQ(Label(buy->itemname), "Cross Bomb");
    Tap(pm->popup_list[15]->transform()->Find("BuyButton")->gameObject);
    // 2000 less the price of 1500 leaves 500. Gold and stock are each checked in the live data and
    // in the saved key.
    EXPECT_EQ(gm->m_GameData.MyGold, 500);
    EXPECT_EQ(Keys::MyGold.Get(), 500);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[1], 4);
    EXPECT_EQ(Keys::MyItem(1).Get(), 4);
    EXPECT_EQ(Label(hud->List_CashItemLabel[1]), "4");
    ASSERT_TRUE(StepUntil([&] { return !pm->IsOpen(); }, 60));
    // too little gold: the coin shop is asked for and the popup stays
    Tap(Button(0));
    gm->m_GameData.MyItemCnt[0] = 0;
    hud->ClearSelection();
    hud->CashItemSelect(0);
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(15); }, 60));
    Step(20);
    Tap(pm->popup_list[15]->transform()->Find("BuyButton")->gameObject);
    // 500 gold does not cover this purchase, so neither gold nor stock may move.
    EXPECT_EQ(gm->m_GameData.MyGold, 500);
    EXPECT_EQ(gm->m_GameData.MyItemCnt[0], 0);
    EXPECT_TRUE(pm->IsShowing(15));
}

TEST_F(BoosterHudTest, FreePieceNamesAndFlow) {
    struct Name {
        ItemType type;
        ColorType color;
        const char* sprite;
    };
    // A coloured piece's sprite name holds a two-digit colour number: 01 red, 03 green, 04 blue,
    // 06 orange. The rainbow has no colour and so no number. Normal and Butterfly are not given as
    // free pieces and have no name here.
    for (Name n : {Name{ItemType::Line_X, ColorType::RED, "item_01_line_x"}, Name{ItemType::Line_Y, ColorType::BLUE, "item_04_line_y"},
                   Name{ItemType::Line_C, ColorType::ORANGE, "item_06_line_c"}, Name{ItemType::Bomb, ColorType::GREEN, "item_03_bomb"},
                   Name{ItemType::Rainbow, ColorType::None, "item_rainbow"}, Name{ItemType::Normal, ColorType::RED, ""},
                   Name{ItemType::Butterfly, ColorType::RED, ""}})
        EXPECT_EQ(UI_ThreeMatch::GetItemTypeToSpritName(n.type, n.color), n.sprite);

    Playing(2);
    // no ordinary piece to take: nothing placed, no popup
    auto normal = hud->link.normalItemBoards;
    hud->link.normalItemBoards = [](int) { return std::vector<Board*>{}; };
    hud->GetThreematchAdResult();
    Step(20);
    // The empty list must end the call before the reward state is set; otherwise the HUD would
    // wait for a piece that never lands.
    EXPECT_FALSE(pm->IsOpen());
    EXPECT_FALSE(hud->freeCoinRewardState);
    hud->link.normalItemBoards = normal;

    // The cell is picked beforehand and the link then answers with it each time, so the test knows
    // where the piece will land.
    std::vector<Board*> target = mm->GetNormalItemBoards(1);
    ASSERT_EQ(target.size(), 1u);
    hud->link.normalItemBoards = [&](int) { return target; };
    hud->GetThreematchAdResult();
    EXPECT_TRUE(hud->freeCoinRewardState);
    EXPECT_TRUE(target[0]->m_ItemBrusting);  // held for the piece
    ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(41); }, 60));
    Step(20);
    // closed by its cross rather than OK: the piece still lands
    pm->popup_list[41]->GetComponent<OneButtonPopup>()->ExitClick();
    ASSERT_TRUE(StepUntil([&] { return !hud->freeCoinRewardState; }, 200));
    // Read from the board again, because the cell may hold another Item once the piece has landed.
    ASSERT_TRUE(target[0]->m_Item);
    // The test does not fix which special piece comes, so it checks only that the type lies from 2
    // to 6.
    EXPECT_GE((int)target[0]->m_Item->m_ItemType, 2);
    EXPECT_LE((int)target[0]->m_Item->m_ItemType, 6);
}

TEST_F(BoosterHudTest, AStageStartResetsASelectionLeftOver) {
    Playing(2);
    Tap(Button(0));
    ASSERT_TRUE(hud->UI_Block->activeSelf());
    hud->freeCoinRewardState = true;
    hud->link.step = [] { return StepType::Matching; };  // the old CashItemSelect(-1) would be ignored
    hud->UI_Init();
    // The false step is taken away and BindMatch ties the HUD to the match again, so that it does
    // not keep the Matching answer.
    hud->link.step = nullptr;
    StageHUDScene::BindMatch(hud);
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::None);
    EXPECT_FALSE(hud->UI_Block->activeSelf());
    EXPECT_FALSE(hud->freeCoinRewardState);
    // Selecting raises the button's top depth by 1001, to at least 1001. With every widget at 1000
    // or less, inactive ones included, the button has been lowered again.
    for (auto* w : Button(0)->GetComponentsInChildren<engine::UIWidget>(true)) EXPECT_LE(w->depth, 1000);
}

}  // namespace
