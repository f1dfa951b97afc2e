/*
 * Runs whole stages in the game scene and checks what happens around play: bonus time, the stored
 * record, help after failures, continues, restarts and start-up from the command line. Most tests
 * lay a drawn board with Play, let it settle, make one known swap and then step frames until the
 * match state changes. Hooks on the match manager record what the stage announces, and they are
 * set before the swap that triggers it. Waits are bounded by a frame count, so a stage that hangs
 * fails its test instead of blocking the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "core/DataManager.h"
#include "core/JsonMapper.h"
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/ScriptedInput.h"
#include "engine/Time.h"
#include "tests/match/MatchProcess.h"
#include "tests/match/MatchStageFixture.h"

namespace {

// the swap of (2,3) and (2,4) lines up three reds, then three yellows fall into a column
const std::vector<std::string> kCascade = {"BGB", "YBG", "YGB", "RRG", "YBR"};

// Adds two readings to the stage fixture: the saved record of a stage, and the number of bonus
// pieces standing on the board.
class StageLifeTest : public MatchStageTest {
protected:
    SSD Record(int stage) const { return GameManager::Instance->m_GameData.SSD_GetData(stage); }
    // Cells without a piece are skipped, so this can be called while pieces are falling or
    // bursting.
    int Specials() const {
        int n = 0;
        for (Board* b : mm->m_ListBoard)
            if (b->m_Item && (b->m_Item->m_ItemType == ItemType::BonusBomb || b->m_Item->m_ItemType == ItemType::BonusCross))
                ++n;
        return n;
    }
};

}  // namespace

TEST_F(StageLifeTest, AClearRunsBonusTimeAndStoresScoreStarsAndTheRecord) {
    // Three reds are the whole goal, so the single swap of kCascade meets it and leaves 9 of the
    // 10 moves for bonus time.
    Play(Draw(kCascade, 10, {{MissionType::OrderN, MissionKind::Red, 3}}), 5);
    ASSERT_TRUE(Settle());
    std::vector<int> movesShown;
    std::map<std::string, std::vector<int64_t>> events;
    int banners = 0, clears = 0, mostBonus = 0;
    mm->hooks.moveLabel = [&](int left) { movesShown.push_back(left); };
    mm->hooks.bonusTime = [&] { ++banners; };
    mm->hooks.openStageClearPop = [&] { ++clears; };
    // Keeps the last values sent under each event name, so a repeated event overwrites the earlier
    // one.
    mm->hooks.analytics = [&](const std::string& e, const std::vector<int64_t>& v) { events[e] = v; };
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::BonusTime; }, 600));
    EXPECT_EQ(mm->m_StepType, StepType::Clear);
    // Stage 5 with 10 - 1 = 9 moves left.
    EXPECT_EQ(events["LogEvent_RemainMove"], (std::vector<int64_t>{5, 9}));
    ASSERT_TRUE(StepUntil([&] {
        // Sampled on each check, because the bonus pieces are made and burst before GameClear is
        // reached and could not be counted afterwards.
        mostBonus = std::max(mostBonus, Specials());
        return mm->m_MatchState == MatchState::GameClear;
    }, 3000));
    // every move left became a bonus piece, on a cell of its own, and all of them went
    EXPECT_EQ(movesShown, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // At least five have to stand together at some point, so they cannot be made and burst one at
    // a time.
    EXPECT_GE(mostBonus, 5);
    EXPECT_EQ(Specials(), 0);
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(clears, 1);
    const int stars = mm->GetStarCount();
    EXPECT_EQ(mm->m_ResultStars, stars);
    EXPECT_GE(stars, 2);  // the bonus bursts pass the second mark of 1000
    SSD r = Record(5);
    EXPECT_EQ(r.BestScore, mm->GameScore);
    EXPECT_EQ(r.BestStartCnt, stars);
    EXPECT_EQ(r.FailCount, 0);
    EXPECT_EQ(r.TotalPlayCnt, 1);
    EXPECT_EQ(r.TotalClearCnt, 1);
    // This was the first clear of the stage, so the record from before it is still the default
    // one.
    EXPECT_EQ(mm->m_BeforeSSD, SSD{});
    EXPECT_EQ(GameManager::Instance->m_GameData.GetBestStarCount(5), stars);
    EXPECT_EQ(events["LogEvent_Clear"], (std::vector<int64_t>{5, 1, 1}));
    EXPECT_EQ(events["LogEvent_Score"], (std::vector<int64_t>{5, mm->GameScore}));
    EXPECT_EQ(events["LogEvent_Star"], (std::vector<int64_t>{5, stars}));
    // the step machine is no longer driven and the score is settled
    int score = mm->GameScore;
    // More frames after the clear must not add points, or the stored best score would no longer
    // match the score shown.
    Step(120);
    EXPECT_EQ(mm->GameScore, score);

    // a later, poorer clear keeps the best score and stars
    Play(Draw(kCascade, 1, {{MissionType::OrderN, MissionKind::Red, 3}}), 5);
    ASSERT_TRUE(Settle());
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::GameClear; }, 3000));
    // With a limit of one move nothing is left over to become bonus pieces, hence the lower score.
    // m_BeforeSSD now holds what the first clear stored.
    EXPECT_EQ(mm->m_BeforeSSD.BestScore, score);
    EXPECT_LT(mm->GameScore, score);
    r = Record(5);
    EXPECT_EQ(r.BestScore, score);
    EXPECT_EQ(r.BestStartCnt, stars);
    // The best values stay, but the clear is still counted.
    EXPECT_EQ(r.TotalClearCnt, 2);
}

TEST_F(StageLifeTest, AClearOnTheLastMoveWaitsTwoSecondsThenBurstsTheSpecials) {
    // The only move is spent on the winning swap, so bonus time starts with no moves to turn into
    // pieces.
    Play(Draw(kCascade, 1, {{MissionType::OrderN, MissionKind::Red, 3}}), 6);
    ASSERT_TRUE(Settle());
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::BonusTime; }, 600));
    // a special piece left on the board goes in the last phase
    Board* cell = B(1, 1);
    cell->GenItem(ItemType::BonusBomb, ColorType::None, 0, false, false, false);
    int64_t start = engine::Time::frameCount, burst = -1;
    ASSERT_TRUE(StepUntil([&] {
        // Latches the first frame in which the cell bursts. If that is never seen, burst stays -1
        // and the lower bound below fails.
        if (burst < 0 && cell->m_ItemBrusting) burst = engine::Time::frameCount;
        return mm->m_MatchState == MatchState::GameClear;
    }, 1200));
    // 2 s, and 0.8 s more when the cascade's combo text was showing
    EXPECT_GE(burst - start, 120);
    // At 60 frames a second that is 120 for the wait, 48 for the combo text and 4 of slack, 172 at
    // most.
    EXPECT_LE(burst - start, 120 + 48 + 4);
}

TEST_F(StageLifeTest, BonusTimeEndsWhenNoPieceIsLeftToTurnAndNothingToBurst) {
    Play(Draw(kCascade, 10, {{MissionType::OrderN, MissionKind::Red, 3}}), 5);
    ASSERT_TRUE(Settle());
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::BonusTime; }, 600));
    // every piece becomes one that is neither ordinary nor special: moves are left over
    for (Board* b : mm->m_ListBoard)
        if (b->m_Item) b->GenItem(ItemType::Donut, ColorType::None, 0, false, false, false);
    // Moves remain but no piece can take them, so bonus time has to notice this and end instead of
    // waiting for a candidate.
    EXPECT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::GameClear; }, 600));
}

TEST_F(StageLifeTest, ATouchInTheLastPhaseOfBonusTimeEndsItAtOnce) {
    Play(Draw(kCascade, 3, {{MissionType::OrderN, MissionKind::Red, 3}}), 5);
    ASSERT_TRUE(Settle());
    bool skipShown = false;
    // The flag stays set once the label has been shown, even if a later call hides it again.
    mm->hooks.skipLabel = [&](bool show) { skipShown = skipShown || show; };
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(StepUntil([&] { return skipShown; }, 1200));
    // Makes sure that the stage has not already ended by itself, which would make the tap below
    // prove nothing.
    ASSERT_NE(mm->m_MatchState, MatchState::GameClear);
    engine::ScriptedInput::Tap({320, 568});  // anywhere: the middle of the board
    Step(2);
    EXPECT_EQ(mm->m_MatchState, MatchState::GameClear);
}

TEST_F(StageLifeTest, RepeatedFailuresBringExtraMovesAndFewerColours) {
    using C = ColorType;
    // One row of the table: the failures stored beforehand, the moves added to the limit, the
    // colours in their exact order, and the expected m_CrazyColorProb.
    struct Case {
        int fails;
        int extra;
        std::vector<C> colours;
        int rare;
    };
    // an OrderN goal on ORANGE keeps ORANGE in play
    const std::vector<C> all{C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE, C::ORANGE};
    // The colour being thinned moves to the back of the list. Purple goes there at 4 failures with
    // 7, drops to 3 at 6 failures and is gone at 7. Blue then follows the same path at 8, 10 and
    // 11, while orange is passed over because the goal needs it. The extra moves rise from 3 to 5
    // between 7 and 8 failures.
    const Case cases[] = {
        {0, 0, all, 0},
        {3, 3, all, 0},
        {4, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::ORANGE, C::PURPLE}, 7},
        {6, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::ORANGE, C::PURPLE}, 3},
        {7, 3, {C::RED, C::YELLOW, C::GREEN, C::BLUE, C::ORANGE}, 0},
        {8, 5, {C::RED, C::YELLOW, C::GREEN, C::ORANGE, C::BLUE}, 7},
        {10, 5, {C::RED, C::YELLOW, C::GREEN, C::ORANGE, C::BLUE}, 3},
        {11, 5, {C::RED, C::YELLOW, C::GREEN, C::ORANGE}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fails);
        SSD r;
        r.FailCount = c.fails;
        // The record has to be saved before Play, because the help is worked out from it when the
        // stage starts.
        GameManager::Instance->m_GameData.SSD_Save(9, r);
        Play(Draw(kCascade, 20, {{MissionType::OrderN, MissionKind::Orange, 50}}, 6), 9);
        EXPECT_EQ(mm->m_CSD.limit_Move, 20 + c.extra);
        EXPECT_EQ(mm->m_AppearColor, c.colours);
        EXPECT_EQ(mm->m_CrazyColorProb, c.rare);
    }
    // fewer than five colours in play are never thinned
    SSD r;
    r.FailCount = 11;
    GameManager::Instance->m_GameData.SSD_Save(9, r);
    // With four colours the list stays whole even at 11 failures, but the 5 extra moves are still
    // given: 20 + 5 = 25.
    Play(Draw(kCascade, 20, {{MissionType::OrderN, MissionKind::Red, 50}}, 4), 9);
    EXPECT_EQ(mm->m_AppearColor.size(), 4u);
    EXPECT_EQ(mm->m_CSD.limit_Move, 25);
}

TEST_F(StageLifeTest, TheContinueBonusPiecesGoOnOrdinaryCellsThenPlayResumes) {
    // Each type is paired with the pieces it should add. Type 5 adds none, yet its callback must
    // still arrive.
    const std::pair<int, std::vector<ItemType>> cases[] = {
        {0, {ItemType::Line_C}}, {1, {ItemType::Bomb}}, {2, {ItemType::Bomb, ItemType::Rainbow}}, {5, {}}};
    for (auto& [type, expect] : cases) {
        SCOPED_TRACE(type);
        Play(Draw(kCascade));
        ASSERT_TRUE(Settle());
        std::vector<ItemType> before;
        // Stored in list order and read back through Index() below, so the two orders have to
        // agree.
        for (Board* b : mm->m_ListBoard) before.push_back(b->m_Item ? b->m_Item->m_ItemType : ItemType::None);
        bool done = false;
        mm->Continue_BonusItem(type, [&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }, 60));
        std::vector<ItemType> made;
        for (Board* b : mm->m_ListBoard) {
            ItemType t = b->m_Item ? b->m_Item->m_ItemType : ItemType::None;
            if (t != before[b->Index()]) {
                made.push_back(t);
                // Only an ordinary piece may be replaced, so a continue never costs the player a
                // special one.
                EXPECT_EQ(before[b->Index()], ItemType::Normal);
                EXPECT_TRUE(b->m_MatchingCheck);
            }
        }
        // The cells are chosen by the game, so the pieces are compared in enum order and not in
        // board order. The expected lists must be written in that order too.
        std::sort(made.begin(), made.end());
        EXPECT_EQ(made, expect);
    }
}

TEST_F(StageLifeTest, AStageThatDoesNotLoadReturnsToTheMapWithOneLine) {
    Play(Draw(kCascade));
    ASSERT_TRUE(Settle());
    // Capturing starts after the good stage has settled, so the count covers the failed start
    // alone.
    engine::LogCapture log;
    mm->StartGame(99999);
    EXPECT_EQ(log.Count("did not load"), 1u);
    EXPECT_EQ(GameManager::Instance->GetGameState(), GAMESTATE::WorldMap);
    // No step may remain, or the machine of the stage that was running before would go on behind
    // the map.
    EXPECT_EQ(mm->m_Step, nullptr);
    EXPECT_FALSE(mm->GameField->activeSelf());
    Step(30);  // nothing of the old stage runs on
    EXPECT_EQ(mm->m_Step, nullptr);
}

TEST_F(StageLifeTest, StartingAStageStopsThePreviousStagesMachineFirst) {
    Play(Draw(kCascade));
    ASSERT_TRUE(Settle());
    Swap(2, 3, 2, 4);
    // Three frames are enough to begin the swap but not to finish it, which the next line
    // confirms.
    Step(3);
    ASSERT_TRUE(mm->isSwitching);
    // replayed mid-swap, before the old swap lands
    Play(Draw({"RGRB", "GBGR", "BRBG", "YYBY"}));
    // Checked before any further frame, so Play itself must have dropped the swap.
    EXPECT_FALSE(mm->isSwitching);
    ASSERT_TRUE(Settle());
    // The full limit of the new stage, with no move taken by the swap that was under way.
    EXPECT_EQ(mm->m_CSD.limit_Move, 20);
    for (Board* b : mm->m_ListBoard)
        if (b->m_Item) {
            // Piece and cell must point at each other, and the piece must stand on its cell. A
            // movement left over from the old stage would show up as an offset here.
            EXPECT_EQ(b->m_Item->m_Board, b);
            EXPECT_NEAR(b->m_Item->transform()->position().x, b->GetBoardPos().x, 1e-4);
        }
}

TEST_F(StageLifeTest, PlayStageOpensTheGameStraightIntoAStage) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::path(testing::TempDir()) / ("play-stage-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // a stage file of our own
    Stage s = Draw(kCascade);
    { std::ofstream(dir / "mine.txt") << JsonMapper::ToText(s); }
    // The option takes either a stage number or the path of a stage file, and both must lead to
    // the same log.
    for (const std::string& which : {std::string("3"), (dir / "mine.txt").string()}) {
        SCOPED_TRACE(which);
        ProcessResult r = RunProcess(QUILLABY_BIN, {"--headless", "--frames", "120", "--play-stage", which,
                                                    "--save-dir", (dir / "save").string()}, dir);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("게임 시작 버튼 클릭"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Current UI ::::::UI_ThreeMatch"), std::string::npos);
        // The map must not appear even briefly on the way into the stage.
        EXPECT_EQ(r.err.find("Current UI ::::::UI_WorldMap"), std::string::npos);
    }
    // a file that does not load: one line, and the map
    ProcessResult r = RunProcess(QUILLABY_BIN, {"--headless", "--frames", "60", "--play-stage",
                                                (dir / "none.txt").string(), "--save-dir", (dir / "save").string()}, dir);
    // A stage file that cannot be loaded is not an error of the process: the game carries on at
    // the map and exits normally.
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("did not load"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Current UI ::::::UI_WorldMap"), std::string::npos);
    // a stage number that is none
    r = RunProcess(QUILLABY_BIN, {"--play-stage", "0"}, dir);
    // No frame limit is passed here, so the argument has to be refused before the game starts
    // running. The refusal is exit code 2 and a single line.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    fs::remove_all(dir);
}

TEST_F(StageLifeTest, StageOnePlaysToItsEndThroughThePointer) {
    auto stage = DataManager::LoadStage(1, 0);
    ASSERT_TRUE(stage);
    Play(*stage, 1);
    ASSERT_TRUE(Settle());
    Step(40);  // the goal popup's close has run its course
    // Looks up the piece's screen position at the moment of the call. The cell must hold a piece.
    auto at = [&](Board* b) { return engine::ScriptedInput::ScreenPointOf(b->m_Item->gameObject); };
    int moves = 0;
    // The cap of 60 moves ends the loop even if the stage never reaches a result.
    while (mm->m_MatchState == MatchState::Playing && moves < 60) {
        ASSERT_TRUE(Settle()) << "move " << moves;
        // Settling can itself finish the stage, and then there is no move left to look for.
        if (mm->m_MatchState != MatchState::Playing) break;
        Board* from = nullptr;
        Board* to = nullptr;
        for (Board* b : mm->m_ListBoard)
            if (auto m = mm->GetCanSwitching(b); !m.empty()) {
                from = b;
                to = m.front();
                break;
            }
        ASSERT_TRUE(from) << "a waiting board always has a move";
        int before = mm->m_SwapCount;
        // Press, move and release each get a frame of their own, so the game sees a drag and not a
        // single jump.
        engine::ScriptedInput::Press(at(from));
        Step();
        engine::ScriptedInput::MoveTo(at(to));
        Step();
        engine::ScriptedInput::Release(at(to));
        Step();
        // Exactly one swap per drag: none means that the pointer missed the piece, two that the
        // drag was taken twice.
        ASSERT_EQ(mm->m_SwapCount, before + 1) << "the drag reached the stage at move " << moves;
        ++moves;
    }
    // Both endings count, since the simple choice of moves does not guarantee a win.
    ASSERT_TRUE(StepUntil([&] {
        return mm->m_MatchState == MatchState::GameClear || mm->m_MatchState == MatchState::GameFail;
    }, 3000));
    EXPECT_GT(moves, 3);
}

// Built on GameTest and not on the stage fixture, because the test loads the game itself and must
// see where it goes on its own.
class StageFirstLaunchTest : public GameTest {};

TEST_F(StageFirstLaunchTest, TheTitleGoesStraightIntoStageOne) {
    LoadGame();
    // The match manager does not exist until its scene is up, so the pointer is tested before it
    // is used.
    ASSERT_TRUE(StepUntil([] { return MatchManager::Instance && MatchManager::Instance->IsSetupDone(); }, 300));
    MatchManager* mm = MatchManager::Instance;
    EXPECT_EQ(mm->m_StageIndex, 1);
    EXPECT_EQ(GameManager::Instance->GetGameState(), GAMESTATE::ThreeMatch);
    EXPECT_EQ(mm->m_MatchState, MatchState::PrepareGame);  // behind the goal popup
    ASSERT_TRUE(Popup_Manager::instance);
    EXPECT_EQ(Popup_Manager::instance->Top(), 6);
}
