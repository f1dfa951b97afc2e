#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Time.h"
#include "match/steps/WaitStep.h"
#include "tests/match/MatchStageFixture.h"

namespace {

// 9 x 9 in four colours with no line move and no line or square standing
const std::vector<std::string> kDead = {
    "GYRBGGRYB", "GGYRYBYRG", "RRBGBRGBG", "YBGGRRYBB", "GRYBYBGYR",
    "GYYRGYRGY", "RBRBGGYBR", "BBGYRRBGG", "GRGBYRYRG",
};

// a cascade: the swap of (2,3) and (2,4) lines up row 3 in red; when it goes, the two
// yellows above (0,3) fall onto the yellow at (0,4)
const std::vector<std::string> kCascade = {"BGB", "YBG", "YGB", "RRG", "YBR"};

class StepMachineTest : public MatchStageTest {
protected:
    void Trace() {
        steps.clear();
        mm->stepObserver = [this](StepType s) { steps.push_back(s); };
    }
    int Count(StepType s) const { return (int)std::count(steps.begin(), steps.end(), s); }
    void Paint(const std::vector<std::string>& rows) {
        for (int y = 0; y < (int)rows.size(); ++y)
            for (int x = 0; x < (int)rows[y].size(); ++x) B(x, y)->m_Item->SetColor(ColorOf(rows[y][x]));
    }
    std::vector<StepType> steps;
};

}  // namespace

TEST_F(StepMachineTest, TheStartRunsNoPerMoveStepsAndAMoveRunsThemOnce) {
    Stage s = Draw(kCascade);
    // a magic-colour cell: its piece changes after the move and is matched again
    s.panels[8].listinfo.push_back({PanelType::MagicColor, 1, 0, std::nullopt});
    s.colors[8] = ColorType::Rnd;
    s.items[8] = ItemType::Normal;
    s.panels[8].listinfo[0].paneltype = PanelType::Default_Full;
    mm->stepObserver = [this](StepType st) { steps.push_back(st); };
    Play(s);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(steps, (std::vector<StepType>{StepType::Matching, StepType::TimeBomb, StepType::Mission, StepType::Wait}));

    Trace();
    ColorType before = ColorAt(8, 0);
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(Settle());
    // every per-move step once, in order, the magic-colour cell's change matched again, and
    // after that cascade TimeBomb goes straight to Mission
    for (StepType st : {StepType::IceCream, StepType::ConveyerBelt, StepType::Chameleon, StepType::MagicColor,
                        StepType::BearJump, StepType::BearSpawn})
        EXPECT_EQ(Count(st), 1) << JsonMapper::EnumName(st);
    auto first = std::find(steps.begin(), steps.end(), StepType::TimeBomb);
    ASSERT_NE(first, steps.end());
    EXPECT_EQ(std::vector<StepType>(first, first + 9),
              (std::vector<StepType>{StepType::TimeBomb, StepType::IceCream, StepType::ConveyerBelt, StepType::Chameleon,
                                     StepType::MagicColor, StepType::BearJump, StepType::BearSpawn, StepType::Mission,
                                     StepType::Matching}));
    auto second = std::find(first + 1, steps.end(), StepType::TimeBomb);
    ASSERT_NE(second, steps.end());
    EXPECT_EQ(*(second + 1), StepType::Mission);
    EXPECT_EQ(steps.back(), StepType::Wait);
    EXPECT_NE(ColorAt(8, 0), before);
    EXPECT_FALSE(BaseStep::isItemStep);
}

TEST_F(StepMachineTest, ACascadeCountsOneComboPerFrameThatMatched) {
    Play(Draw(kCascade));
    ASSERT_TRUE(Settle());
    int most = 0, shown = 0;
    mm->hooks.comboText = [&](int combo) { shown = combo; };
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(StepUntil([&] {
        most = std::max(most, mm->ComboCnt);
        return Waiting() && mm->ComboCnt == 1;
    }, 1200));
    // the red row, then the yellow column: at least two frames matched
    EXPECT_GE(most, 3);
    EXPECT_EQ(shown, most > 3 ? most : 0);
    EXPECT_TRUE(NoMatchStanding());
}

TEST_F(StepMachineTest, ComboCountsAndTextFollowTheFramesOnlyInPlay) {
    Play(Draw(kCascade));
    ASSERT_TRUE(Settle());
    std::vector<int> shown, achieved;
    mm->hooks.comboText = [&](int combo) { shown.push_back(combo); };
    mm->hooks.achievementCompare = [&](int series, int value) { achieved.push_back(series * 100 + value); };
    // two frames that matched: a count of 3 shows no text
    for (int i = 0; i < 2; ++i) mm->ComboPlus(true);
    mm->ComboText();
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(mm->IsShowComboText);
    EXPECT_EQ(mm->ComboCnt, 1);
    for (int i = 0; i < 4; ++i) mm->ComboPlus(true);
    mm->ComboText();
    EXPECT_EQ(shown, (std::vector<int>{5}));
    EXPECT_EQ(achieved, (std::vector<int>{305}));
    EXPECT_TRUE(mm->IsShowComboText);
    mm->m_MatchState = MatchState::BonusTime;
    mm->ComboPlus(true);
    EXPECT_EQ(mm->ComboCnt, 1);
    mm->m_MatchState = MatchState::Playing;
}

TEST_F(StepMachineTest, OutOfMovesFailsWithLimitMoveAndOffersTheContinue) {
    Play(Draw(kCascade, 1), 7);
    ASSERT_TRUE(Settle());
    int continueType = -1, failCnt = -1;
    mm->hooks.openContinuePop = [&](int type, int cnt) {
        continueType = type;
        failCnt = cnt;
    };
    Swap(2, 3, 2, 4);
    ASSERT_TRUE(StepUntil([&] { return mm->m_MatchState == MatchState::GameFail; }, 1200));
    EXPECT_EQ(mission->m_FailType, FailType::Limit_Move);
    EXPECT_EQ(mm->m_StepType, StepType::Fail);
    EXPECT_EQ(continueType, 0);
    EXPECT_EQ(failCnt, 1);
    EXPECT_EQ(mm->CountineFail, 1);
    EXPECT_EQ(GameManager::Instance->m_GameData.SSD_GetData(7).FailCount, 1);
}

TEST_F(StepMachineTest, ADeadBoardIsReshuffledAtTheStartAndInPlay) {
    std::vector<std::string> rows = kDead;
    Play(Draw(rows));
    // the fixed colours had no move: they were recoloured before play
    int same = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) same += ColorAt(x, y) == ColorOf(rows[y][x]);
    EXPECT_LT(same, 81);
    EXPECT_FALSE(mm->ShufflingCheck());
    EXPECT_TRUE(NoMatchStanding());
    ASSERT_TRUE(Settle());

    // the board goes dead while the player waits: the next wait reshuffles it, with its text
    Paint(kDead);
    ASSERT_TRUE(mm->ShufflingCheck());
    int texts = 0;
    mm->hooks.shufflingText = [&] { ++texts; };
    Trace();
    mm->SetStep(StepType::Wait);
    EXPECT_EQ(mm->m_MatchState, MatchState::Shuffling);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(steps.front(), StepType::Wait);
    EXPECT_EQ(steps[1], StepType::Shuffling);
    EXPECT_FALSE(mm->ShufflingCheck());
    EXPECT_TRUE(NoMatchStanding());
    EXPECT_EQ(mm->m_CSD.limit_Move, 20);  // a reshuffle costs no move
}

TEST_F(StepMachineTest, ABoardThatNoReshuffleCanSaveFailsShufflingOver) {
    // pieces on every other cell only: no two ever touch
    std::vector<std::string> rows(9, std::string(9, '#'));
    for (int y = 0; y < 9; y += 2)
        for (int x = 0; x < 9; x += 2) rows[y][x] = '.';
    int gameOver = 0;
    mm->hooks.openGameOverPop = [&] { ++gameOver; };
    Play(Draw(rows));
    Step(2);
    EXPECT_EQ(mission->m_FailType, FailType::ShufflingOver);
    EXPECT_EQ(mm->m_MatchState, MatchState::GameFail);
    EXPECT_EQ(gameOver, 1);
    // the goal popup's close does not start a failed stage
    mm->MissionPopClosed();
    EXPECT_EQ(mm->m_MatchState, MatchState::GameFail);
}

TEST_F(StepMachineTest, AHintPulsesAfterFiveIdleSecondsUntilTheBoardMoves) {
    Play(Draw(kCascade));
    ASSERT_TRUE(Settle());
    const int fiveSeconds = (int)(WaitStep::HintDelay / engine::Time::kFrameStep);
    Step(fiveSeconds - 2);
    EXPECT_FALSE(mm->m_HintOffer);
    Step(4);
    ASSERT_TRUE(mm->m_HintOffer);
    ASSERT_FALSE(mm->List_HintItem.empty());
    // the hint is a real move: the piece and the two it lines up with
    EXPECT_EQ(mm->List_HintItem.size(), 3u);
    Step(20);
    Item* pulsing = mm->List_HintItem.front();
    EXPECT_GT(pulsing->transform()->localScale.x, 1.01f);
    Swap(2, 3, 2, 4);
    Step(20);
    EXPECT_FALSE(mm->m_HintOffer);
    EXPECT_FLOAT_EQ(pulsing->transform()->localScale.x, 1.f);
}

TEST_F(StepMachineTest, NoHintWhileTheFocusCellsPulse) {
    Stage s = Draw(kCascade);
    s.focus = {0, 1};
    Play(s);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(mm->m_IsFocus);
    EXPECT_EQ(mm->List_FocusItem.size(), 2u);
    Step((int)(7 / engine::Time::kFrameStep));
    EXPECT_FALSE(mm->m_HintOffer);
    // the focus ends with the first move
    Swap(2, 3, 2, 4);
    EXPECT_TRUE(StepUntil([&] { return !mm->m_IsFocus; }, 60));
    EXPECT_EQ(mm->List_FocusItem.size(), 0u);
}

TEST_F(StepMachineTest, ABearReplacedAfterACascadeIsMatchedLikeAnyMovedPiece) {
    // no bear goal: the bear on (2,0) becomes an ordinary red at the first still board and
    // completes the red row it stands in
    Stage s = Draw({"RRB", "YBG", "YGB", "RRG", "YBR"});
    s.items[2] = ItemType::JellyBear;
    s.colors[2] = ColorType::RED;
    Play(s);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mm->LiveCount(ItemType::JellyBear), 0);
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Red), 999 - 3);
    EXPECT_TRUE(NoMatchStanding());
}

TEST_F(StepMachineTest, ThePossibleMoveCheckAgreesWithTheMovesOfEveryCell) {
    // the dead board with a few cells changed, busy cells and pieces that neither match nor
    // swap: the board-wide check is exactly "no cell has a move"
    Play(Draw(std::vector<std::string>(9, ".........")));
    ASSERT_TRUE(Settle());
    int withMove = 0, without = 0;
    for (int round = 0; round < 400; ++round) {
        for (Board* b : mm->m_ListBoard) {
            b->m_Item->m_Color = ColorOf(kDead[b->Y][b->X]);
            b->m_Item->Match = engine::Random::Range(0, 40) != 0;
            b->m_Item->Switch = engine::Random::Range(0, 40) != 0;
            b->m_DropAnim = engine::Random::Range(0, 60) == 0;
        }
        for (int k = round % 4; k > 0; --k)
            mm->m_ListBoard[engine::Random::Range(0, 81)]->m_Item->m_Color = (ColorType)(1 + engine::Random::Range(0, 4));
        bool none = true;
        for (Board* b : mm->m_ListBoard)
            if (!mm->GetCanSwitching(b).empty()) none = false;
        ASSERT_EQ(mm->ShufflingCheck(), none) << round;
        (none ? without : withMove)++;
    }
    EXPECT_GT(without, 0);
    EXPECT_GT(withMove, 0);
    for (Board* b : mm->m_ListBoard) {
        b->m_DropAnim = false;
        if (b->m_Item) b->m_Item->Match = b->m_Item->Switch = true;
    }
}

namespace {
// The possible-move check as it was before it worked on bits: one snapshot of the cells, then
// the runs counted cell by cell. Kept as the reference the bit version must agree with.
bool ReferenceShufflingCheck(MatchManager* mm) {
    constexpr int N = 81;
    ColorType join[N];
    bool swappable[N];
    for (int i = 0; i < N; ++i) {
        Board* b = mm->m_ListBoard[i];
        swappable[i] = b->IsNowItemSwitch();
        join[i] = Board::FindMatches_Color_Check(b->m_Item ? b->m_Item->m_Color : ColorType::None, b)
                      ? b->m_Item->m_Color
                      : ColorType::None;
    }
    constexpr int dx[4] = {0, 0, -1, 1}, dy[4] = {-1, 1, 0, 0};
    auto run = [&](int x, int y, int d, ColorType c) {
        int n = 0;
        for (x += dx[d], y += dy[d]; x >= 0 && x < 9 && y >= 0 && y < 9 && join[x + 9 * y] == c; x += dx[d], y += dy[d])
            ++n;
        return n;
    };
    for (int i = 0; i < N; ++i) {
        if (!swappable[i]) continue;
        Board* b = mm->m_ListBoard[i];
        if (!b->IsNowItemMatch() || b->m_Item->m_Color == ColorType::None) continue;
        const ColorType c = b->m_Item->m_Color;
        const int x = i % 9, y = i / 9;
        for (int d = 0; d < 4; ++d) {
            int nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || nx >= 9 || ny < 0 || ny >= 9 || !swappable[nx + 9 * ny]) continue;
            const int back = d ^ 1;
            auto count = [&](int dd) { return dd == back ? 0 : run(nx, ny, dd, c); };
            if (count(2) + count(3) >= 2 || count(0) + count(1) >= 2) return false;
        }
    }
    for (int i = 0; i < N; ++i) {
        if (!swappable[i]) continue;
        const int x = i % 9, y = i / 9;
        Item* a = mm->m_ListBoard[i]->m_Item;
        for (int j : {x + 1 < 9 ? i + 1 : -1, y + 1 < 9 ? i + 9 : -1}) {
            if (j < 0 || !swappable[j]) continue;
            Item* b = mm->m_ListBoard[j]->m_Item;
            if (a->CheckCombine(b->m_ItemType) || b->CheckCombine(a->m_ItemType)) return false;
        }
    }
    return true;
}
}  // namespace

TEST_F(StepMachineTest, ThePossibleMoveCheckAgreesWithTheSnapshotCheckOnRandomBoards) {
    // specials scattered in (their combinations count), then thousands of boards: every other
    // one the dead board with a few cells changed, the rest random in a few colours, with
    // flags off here and there, so boards with and without a move both come up often
    Stage s = Draw(std::vector<std::string>(9, "........."));
    const ItemType specials[] = {ItemType::Line_X, ItemType::Line_Y, ItemType::Bomb, ItemType::Rainbow,
                                 ItemType::Butterfly, ItemType::Line_C};
    for (int k = 0; k < 6; ++k) s.items[7 + 13 * k] = specials[k];
    Play(s);
    ASSERT_TRUE(Settle());
    std::vector<Item*> pieces;
    for (Board* b : mm->m_ListBoard) pieces.push_back(b->m_Item);
    int withMove = 0, without = 0;
    for (int round = 0; round < 3000; ++round) {
        const int colours = 2 + round % 5, off = 4 + round % 30;
        for (int i = 0; i < 81; ++i) {
            Board* b = mm->m_ListBoard[i];
            b->m_Item = engine::Random::Range(0, 50) == 0 ? nullptr : pieces[i];
            if (Item* it = pieces[i]) {
                it->m_Color = engine::Random::Range(0, 40) == 0 ? ColorType::None
                              : round % 2 == 0 && engine::Random::Range(0, 30) != 0
                                  ? ColorOf(kDead[i / 9][i % 9])
                                  : (ColorType)(1 + engine::Random::Range(0, colours));
                it->Match = engine::Random::Range(0, off) != 0;
                it->Switch = engine::Random::Range(0, off) != 0;
            }
            b->m_DropAnim = engine::Random::Range(0, off * 2) == 0;
            b->m_ItemBrusting = engine::Random::Range(0, off * 2) == 0;
            for (Panel* p : b->m_ListPanel) {
                p->ItemMatch = engine::Random::Range(0, off * 3) != 0;
                p->ItemSwitch = engine::Random::Range(0, off * 3) != 0;
            }
        }
        const bool expected = ReferenceShufflingCheck(mm);
        ASSERT_EQ(mm->ShufflingCheck(), expected) << "round " << round;
        (expected ? without : withMove)++;
    }
    EXPECT_GT(without, 30);
    EXPECT_GT(withMove, 100);
    for (int i = 0; i < 81; ++i) {
        Board* b = mm->m_ListBoard[i];
        b->m_Item = pieces[i];
        b->m_DropAnim = b->m_ItemBrusting = false;
        if (b->m_Item) b->m_Item->Match = b->m_Item->Switch = true;
        for (Panel* p : b->m_ListPanel) p->ItemMatch = p->ItemSwitch = true;
    }
}
