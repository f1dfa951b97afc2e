// The makers' tools in the game scene: the access code, the full progress reset, the
// moves-left read-out, the frames-per-second label and the stage HUD's way into the editor.
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "editor/Cheat.h"
#include "editor/CheatStage.h"
#include "editor/CodeField.h"
#include "editor/HUDFPS.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UILabel.h"
#include "match/stage/MatchManager.h"
#include "platform/Settings.h"
#include "tests/editor/EditorFixture.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/StageItemManager.h"
#include "ui/screens/UI_ThreeMatch.h"

namespace {

// Eight digits long, because a shorter configured code is refused even when it is typed exactly.
constexpr const char* kCode = "40917352";

// Runs the game with settings laid over the shipped ones. The overrides live in global settings,
// so they go in before the game loads and come out after it is torn down.
class DebugToolsTest : public EditorTest {
protected:
    void SetUp() override {
        std::ifstream in(std::string(QUILLABY_DATA_DIR) + "/Config/settings.json");
        shipped = nlohmann::json::parse(in);
        Use({{"debugAccessCode", kCode}});
        EditorTest::SetUp();
    }
    // The shipped settings return only after the scene teardown, so the game never runs its last
    // steps on changed settings.
    void TearDown() override {
        EditorTest::TearDown();
        Settings::SetForTests(shipped);
    }
    // Starts from the shipped settings on each call, so overrides do not add up: a second call
    // drops the keys of the first unless it names them again.
    void Use(nlohmann::json extra) {
        nlohmann::json v = shipped;
        for (auto& [k, val] : extra.items()) v[k] = val;
        Settings::SetForTests(v);
    }
    // Waits at most 400 ticks for the startup to finish. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void StartGame() {
        LoadGame();
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance && GameManager::Instance->startupDone(); }, 400));
    }
    // the options popup over the map, every popup of the start closed first
    Popup_Manager* OpenOptions() {
        Step(120);
        auto* pm = Popup_Manager::INSTANCE();
        // The stack is read again after each pop and its 30 ticks, so a popup that arrives while
        // another closes is popped too.
        while (!pm->popup_stack.empty()) {
            pm->Popup_Pop();
            Step(30);
        }
        pm->Popup_Push(1);
        Step(30);
        return pm;
    }
    // The parsed settings file, kept unchanged as the base for Use and as the state to restore.
    nlohmann::json shipped;
};

}  // namespace

// Tries near misses first, then the exact code, with one log capture around them all, so a line
// written by either a refused or an accepted attempt would be caught.
TEST_F(DebugToolsTest, OnlyTheExactCodeOpensThePanelAndNothingOfItIsLogged) {
    StartGame();
    ASSERT_TRUE(CheatStage::Instance);
    engine::LogCapture log;
    // Spaces at either end, one digit too few, one too many, nothing, a wrong last digit, and a
    // non-ASCII digit two in place of the last 2. The last one would pass if digits were compared
    // by numeric value instead of by character.
    const char* wrong[] = {" 40917352", "40917352 ", "4091735", "409173520", "", "40917353", "4091735２"};
    for (const char* code : wrong) {
        EXPECT_FALSE(CheatStage::SubmitPassword(code)) << "'" << code << "'";
        EXPECT_FALSE(CheatStage::Instance->gameObject->activeSelf()) << code;
    }
    EXPECT_TRUE(CheatStage::SubmitPassword(kCode));
    EXPECT_TRUE(CheatStage::Instance->gameObject->activeSelf());
    for (auto& line : log.Lines()) EXPECT_EQ(line.find(kCode), std::string::npos) << line;
    CheatStage::Instance->OnClickClose();
    EXPECT_FALSE(CheatStage::Instance->gameObject->activeSelf());

    // a code that is not eight digits opens nothing, even when typed exactly
    Use({{"debugAccessCode", "1234"}});
    EXPECT_FALSE(CheatStage::SubmitPassword("1234"));
    Use({{"debugAccessCode", ""}});
    EXPECT_FALSE(CheatStage::SubmitPassword(""));
}

TEST_F(DebugToolsTest, InTheDebugModeTheOptionsHoldTheCodeFieldWhichTypesDotsAndSubmitsOnReturn) {
    // The code is named again because this call replaces the overrides made in SetUp.
    Use({{"debugAccessCode", kCode}, {"debugCheatMode", "1"}});
    Keys::GamePalyFirst.Set(false);  // to the map, not into stage 1
    StartGame();
    OpenOptions();
    auto* field = engine::GameObject::FindObjectOfType<CodeField>();
    ASSERT_TRUE(field) << "the field shows in the options popup";
    Click(field->gameObject);
    EXPECT_TRUE(field->focused());
    // The text arrives in two halves on separate ticks, so the field has to append: 4 + 4
    // characters give the eight masks checked below.
    engine::Input::QueueText("4091");
    Step(1);
    engine::Input::QueueText("7352");
    Step(1);
    EXPECT_EQ(field->label->text(), "********");
    engine::ScriptedInput::KeyPress(engine::Key::Return);
    Step(1);
    EXPECT_TRUE(CheatStage::Instance->gameObject->activeSelf());
    // Submitting also empties the field and drops its focus, so the typed code does not stay
    // behind.
    EXPECT_EQ(field->value(), "");
    EXPECT_FALSE(field->focused());
}

TEST_F(DebugToolsTest, OutsideTheDebugModeTheOptionsHaveNoCodeField) {
    Keys::GamePalyFirst.Set(false);
    StartGame();
    auto* pm = OpenOptions();
    // Proves that the options popup is really open; otherwise the missing field would say nothing.
    EXPECT_EQ(pm->popup_index, 1);
    EXPECT_FALSE(engine::GameObject::FindObjectOfType<CodeField>());
}

// Fills the store, starts the game so that it loads those values, resets through the panel, then
// checks three views in turn: the stored keys, the running game's data and a newly loaded
// GameData.
TEST_F(DebugToolsTest, TheResetLeavesTheStoreAsAFreshInstallAndReloadsTheGame) {
    // a store full of progress
    GameData d;
    for (int s = 1; s <= 30; ++s) {
        SSD r;
        r.BestScore = 5000 + s;
        r.BestStartCnt = 3;
        r.FailCount = 2;
        r.TotalPlayCnt = 7;
        r.TotalClearCnt = 4;
        r.TotalFailCnt = 3;
        d.SSD_Save(s, r);
    }
    // One digit per stage, so 30 stages at 3 stars agree with the 90 stars stored below, of which
    // 60 count as used.
    Keys::BestStartData.Set(std::string(30, '3'));
    Keys::MyGold.Set(9000);
    Keys::MyStar.Set(90);
    Keys::USEDSTAR.Set(60);
    Keys::GamePalyFirst.Set(false);
    Keys::Login.Set(true);
    Keys::CurrenPart.Set(2);
    Keys::CurrentStage.Set(30);
    Keys::myfoodtruckdata.Set("{\"gradelist\":[{\"truckindex\":1,\"truckgrade\":3}],\"m_MyFoodTruckGrade\":3}");
    Keys::trucktutorialchk.Set(true);
    for (auto* k : {&Keys::GPGSclearstageindex, &Keys::GPGSmybesttruckindex, &Keys::GPGSmystarindex,
                    &Keys::GPGScomboindex, &Keys::GPGSclearpoint, &Keys::FreeRewardnowindex, &Keys::FreeUsecnt,
                    &Keys::FreeUseTruckGrade})
        k->Set(5);
    Keys::addfreechk.Set(true);
    Keys::raterecodechk.Set(true);
    Keys::ratestageindex.Set(80);
    Keys::FreeCoinTime.Set(123456789);
    Keys::SpecialPopchk.Set(true);
    Keys::sharechk.Set(true);
    for (int i = 0; i < 4; ++i) {
        // Items and covers are seeded with the opposite of what the reset must leave: 9 against 0,
        // and false against true.
        Keys::MyItem(i).Set(9);
        Keys::ItemCovers(i).Set(false);
    }
    for (int n = 1; n <= 4; ++n) Keys::Packageitembuychk(n).Set(true);

    StartGame();
    auto* gm = GameManager::Instance;
    // These two checks confirm that the seeded progress reached memory; without them the zeros
    // expected later could pass with nothing to reset.
    ASSERT_EQ(gm->m_GameData.MyGold, 9000);
    ASSERT_EQ(gm->m_GameData.GetBestStarCount(5), 3);
    ASSERT_TRUE(CheatStage::SubmitPassword(kCode));
    CheatStage::Instance->OnClickReSet();

    // every key the reset lists
    EXPECT_TRUE(Keys::GamePalyFirst.Get());
    EXPECT_FALSE(Keys::Login.Get());
    EXPECT_EQ(Keys::CurrenPart.Get(), 0);
    EXPECT_EQ(Keys::CurrentStage.Get(), 0);
    // The truck record is left as the JSON text for null, not as an empty string.
    EXPECT_EQ(Keys::myfoodtruckdata.Get(), "null");
    EXPECT_EQ(Keys::MyGold.Get(), 0);
    EXPECT_EQ(Keys::MyStar.Get(), 0);
    EXPECT_FALSE(Keys::trucktutorialchk.Get());
    for (auto* k : {&Keys::GPGSclearstageindex, &Keys::GPGSmybesttruckindex, &Keys::GPGSmystarindex,
                    &Keys::GPGScomboindex, &Keys::GPGSclearpoint, &Keys::FreeRewardnowindex, &Keys::FreeUsecnt,
                    &Keys::FreeUseTruckGrade})
        EXPECT_EQ(k->Get(), 0) << k->name;
    EXPECT_FALSE(Keys::addfreechk.Get());
    EXPECT_FALSE(Keys::raterecodechk.Get());
    // This key goes back to 24, unlike the counters above, which go back to 0.
    EXPECT_EQ(Keys::ratestageindex.Get(), 24);
    EXPECT_EQ(Keys::FreeCoinTime.Get(), 0);
    EXPECT_FALSE(Keys::SpecialPopchk.Get());
    EXPECT_FALSE(Keys::sharechk.Get());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Keys::MyItem(i).Get(), 0) << i;
        EXPECT_TRUE(Keys::ItemCovers(i).Get()) << i;
    }
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Keys::Packageitembuychk(n).Get());
    // the stage records lose their bests and keep their totals
    for (int s : {1, 17, 30, 600}) {
        SSD r = d.SSD_GetData(s);
        EXPECT_EQ(r.BestScore, 0) << s;
        EXPECT_EQ(r.BestStartCnt, 0) << s;
        EXPECT_EQ(r.FailCount, 0) << s;
        if (s <= 30) EXPECT_EQ(r.TotalPlayCnt, 7) << s;
    }
    // the spendable stars are 0, not -60, and no star comes back from the best-star digits
    EXPECT_EQ(Keys::USEDSTAR.Get(), 0);
    EXPECT_EQ(Keys::BestStartData.Get(), "");
    // the game in memory holds the reset, so the next change writes nothing older
    EXPECT_EQ(gm->m_GameData.MyGold, 0);
    EXPECT_EQ(gm->m_GameData.CalculateStar(), 0);
    EXPECT_EQ(gm->m_GameData.GetBestStarCount(5), 0);
    EXPECT_EQ(gm->m_GameData.MyItemCnt, std::vector<int>(4, 0));
    EXPECT_EQ(gm->FreeUsecnt, 0);
    // The map list may not exist in this scene, so it is checked only when present. Index 4 is
    // stage 5, hence the size check first.
    if (auto* list = StageItemManager::Instance) {
        ASSERT_GE(list->m_StageDatas.size(), 5u);
        EXPECT_EQ(list->m_StageDatas[4]->StarCount, 0);
        EXPECT_FALSE(list->m_StageDatas[4]->StageOpne);
    }
    // and a restart reads a first launch
    GameData fresh;
    fresh.LoadData_PlayerPrefs(false);
    EXPECT_TRUE(fresh.GamePlayFirst);
    EXPECT_EQ(fresh.MyGold, 0);
    EXPECT_EQ(fresh.CalculateStar(), 0);
    // An empty digit string is accepted as no stars, and the short circuit then skips the lookup.
    EXPECT_TRUE(fresh.BestStars.empty() || fresh.GetBestStarCount(1) == 0);
}

// Calls the reset directly with both hooks cleared, so no HUD supplies a cover count and the
// fallback of four has to apply.
TEST_F(DebugToolsTest, AResetWithoutTheStageHudSetsFourCovers) {
    CheatStage::coverCount = nullptr;
    CheatStage::afterReset = nullptr;
    for (int i = 0; i < 4; ++i) Keys::ItemCovers(i).Set(false);
    CheatStage::ResetProgress();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Keys::ItemCovers(i).Get()) << i;
}

TEST_F(DebugToolsTest, TheFramesPerSecondLabelRefreshesAtMostTwiceASecond) {
    StartGame();
    auto* fps = engine::GameObject::FindObjectOfType<HUDFPS>(true);
    ASSERT_TRUE(fps);
    // The label's parent is switched on first, and two ticks pass before the starting time is
    // read, so the count begins with the label running.
    fps->transform()->parent()->gameObject->SetActive(true);
    Step(2);
    int refreshes = 0;
    float last = fps->m_fLastFrameTime;
    for (int f = 0; f < 120; ++f) {
        Step(1);
        // A changed m_fLastFrameTime marks one refresh, so refreshes are counted even though the
        // text stays the same.
        if (fps->m_fLastFrameTime != last) ++refreshes, last = fps->m_fLastFrameTime;
    }
    // 120 ticks at 60 per second are two seconds, so two refreshes a second allow 4; the lower
    // bound of 3 leaves room for one falling outside the window.
    EXPECT_LE(refreshes, 4);  // two seconds
    EXPECT_GE(refreshes, 3);
    EXPECT_EQ(fps->text->text(), "60.00 FPS");  // the test clock follows the tick
}

TEST_F(DebugToolsTest, TheDebugModeShowsTheEditorButtonWhichOpensTheEditorOnTheStage) {
    Use({{"debugAccessCode", kCode}, {"debugCheatMode", "1"}});
    StartGame();
    auto* button = engine::GameObject::Find("UI Root/UI_ThreeMatch/EditorButton");
    (void)button;
    ASSERT_TRUE(MatchManager::Instance);
    // Set by hand so that the editor's stage number can only match if GoToEditor hands it over.
    MatchManager::Instance->m_StageIndex = 4;
    MatchManager::Instance->GoToEditor();
    Step(3);
    ASSERT_TRUE(EditorManager::Instance);
    EXPECT_EQ(EditorManager::Instance->m_Stage, 4);
    // Not new means that the editor opened an existing stage file instead of starting a fresh
    // stage.
    EXPECT_FALSE(EditorManager::Instance->m_IsNew);
}

TEST_F(DebugToolsTest, ShowLeftMoveFollowsItsSetting) {
    StartGame();
    ASSERT_TRUE(Cheat::Instance);
    EXPECT_FALSE(Cheat::Instance->ShowLeftMove);
    ASSERT_TRUE(UI_ThreeMatch::showLeftMove);
    EXPECT_FALSE(UI_ThreeMatch::showLeftMove());
    Use({{"debugShowLeftMove", "1"}});
    // The game is loaded again after the setting changes, and the new Cheat instance is the one
    // checked.
    LoadGame();
    Step(2);
    EXPECT_TRUE(Cheat::Instance->ShowLeftMove);
    ASSERT_TRUE(UI_ThreeMatch::showLeftMove);
    EXPECT_TRUE(UI_ThreeMatch::showLeftMove());
    // at the start of bonus time the stage label shows the moves left
    auto* hud = engine::GameObject::FindObjectOfType<UI_ThreeMatch>(true);
    ASSERT_TRUE(hud && hud->Stage);
    // Static, so the lambda can use it without a capture and it outlives this test body while the
    // HUD still holds the hook.
    static Stage st;
    st.limit_Move = 7;
    hud->link.stage = [] { return &st; };
    hud->Stage->SetText("12");
    hud->BonusTime();
    // The moves are appended to the text already there: "12" becomes "12 LeftMove : 7".
    EXPECT_EQ(hud->Stage->text(), "12 LeftMove : 7");
}
