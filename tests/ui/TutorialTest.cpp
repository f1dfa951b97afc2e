// The stage tutorial in the game scene: holes placed through the real cameras, the page
// flow, Skip's teardown, seeded refills, booster unlocks, missing targets, and the dim that
// lets only its holes, Next and Skip take a touch.
#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/Camera.h"
#include "engine/HoleCollider2D.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ScriptedInput.h"
#include "engine/UILabel.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/screens/TutorialManager.h"
#include "ui/screens/TutorialScene.h"
#include "ui/screens/UIMask.h"
#include "engine/Resources.h"
#include "engine/UIRoot.h"

using engine::GameObject;
using engine::ScriptedInput;

namespace {

Item* PieceAt(MatchManager* mm, int x, int y) {
    Board* b = mm->GetBoard(x, y);
    return b ? b->m_Item : nullptr;
}

void DragPiece(MatchManager* mm, int x0, int y0, int x1, int y1) {
    ScriptedInput::Drag(ScriptedInput::ScreenPointOf(PieceAt(mm, x0, y0)->gameObject),
                        ScriptedInput::ScreenPointOf(PieceAt(mm, x1, y1)->gameObject));
}

// A first launch: start-up goes straight into stage 1, whose goal popup opens its tutorial.
class FirstLaunchTutorialTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        keepTutorials = true;
    }
};

TEST_F(FirstLaunchTutorialTest, PlaysStageOnesTutorialToItsEndThroughTouches) {
    auto audio = std::make_shared<engine::NullAudioBackend>();
    engine::Audio::SetBackend(audio);
    LoadGame();
    auto* gm = GameManager::Instance;
    ASSERT_TRUE(StepUntil([&] { return Popup_Manager::instance && Popup_Manager::instance->IsShowing(6); }, 600));
    auto* pm = Popup_Manager::instance;
    auto* mm = MatchManager::Instance;
    auto* tm = TutorialManager::Instance;
    ASSERT_TRUE(mm && tm);
    EXPECT_EQ(mm->m_StageIndex, 1);
    EXPECT_EQ(gm->GetGameState(), GAMESTATE::ThreeMatch);
    Step(20);
    ScriptedInput::Tap(ScriptedInput::ScreenPointOf(pm->popup_list[6]->transform()->Find("OKButton")->gameObject));
    ASSERT_TRUE(StepUntil([&] { return tm->isDirty && !pm->IsOpen(); }, 200));

    // page 0: the swap, the finger swiping from the red to the blue under it
    ASSERT_TRUE(tm->CurrentInfo);
    EXPECT_EQ(tm->CurrentInfo->m_Page, 0);
    EXPECT_EQ(tm->List_Mask.size(), 4u);
    ASSERT_EQ(tm->TouchPoints().size(), 2u);
    EXPECT_FALSE(tm->Btn_Next->activeSelf());
    EXPECT_TRUE(tm->Btn_Skip->activeSelf());
    EXPECT_TRUE(tm->Finger->gameObject->activeSelf());
    EXPECT_EQ(tm->TalkLabel()->text(), TableDataManager::Instance()->GetLocalizeText(2500));
    Item* red = PieceAt(mm, 4, 3);
    ASSERT_TRUE(red && PieceAt(mm, 4, 4));
    EXPECT_EQ(red->m_Color, ColorType::RED);
    EXPECT_EQ(PieceAt(mm, 4, 4)->m_Color, ColorType::BLUE);
    ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait; }, 300));
    const int moves = mm->m_CSD.limit_Move;
    DragPiece(mm, 4, 3, 4, 4);
    ASSERT_TRUE(StepUntil([&] { return tm->CurrentInfo && tm->CurrentInfo->m_Page == 1 && tm->isDirty; }, 600));
    EXPECT_EQ(mm->m_CSD.limit_Move, moves - 1);  // the swap was played
    EXPECT_EQ(mm->m_StepType, StepType::Wait);

    // page 1: the goals, with Next; page 2: the moves, with Done (once the talk box is in)
    Step(20);
    EXPECT_TRUE(tm->Btn_Next->activeSelf());
    EXPECT_EQ(tm->NextLabel()->text(), "NEXT");
    EXPECT_TRUE(tm->Arrow->activeSelf());
    ScriptedInput::Tap(ScriptedInput::ScreenPointOf(tm->Btn_Next));
    ASSERT_TRUE(StepUntil([&] { return tm->CurrentInfo && tm->CurrentInfo->m_Page == 2 && tm->isDirty; }, 120));
    EXPECT_EQ(tm->NextLabel()->text(), "DONE");
    Step(20);
    ScriptedInput::Tap(ScriptedInput::ScreenPointOf(tm->Btn_Next));
    ASSERT_TRUE(StepUntil([&] { return !tm->isTutorial; }, 120));
    EXPECT_FALSE(tm->Root->activeSelf());
    EXPECT_TRUE(tm->List_Mask.empty());

    // the stage plays on: any piece answers touch again
    ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait; }, 300));
    EXPECT_FALSE(mm->IsTutorial());
    engine::Audio::SetBackend(nullptr);
}


// The game scene of a returning player in stage 1, with its shipped tutorial pages.
class TutorialTest : public StageHudFixture {
protected:
    void BeforeLoad() override { keepTutorials = true; }
    void SetUp() override {
        StageHudFixture::SetUp();
        tm = TutorialManager::Instance;
        ASSERT_TRUE(tm);
    }
    // stage n up to its first tutorial page, with the talk box in
    void ShowFirstPage(int n = 1) {
        StartStage(n);
        Play();
        ASSERT_TRUE(tm->isDirty);
        ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait; }, 300));
        Step(20);
    }
    // replaces the pages of a stage
    void Pages(std::vector<TutorialInfo> pages) {
        std::erase_if(tm->List_TutoInfo, [&](const TutorialInfo& p) { return p.m_Stage == pages[0].m_Stage; });
        for (auto& p : pages) tm->List_TutoInfo.push_back(p);
    }
    static TutorialInfo NextPage(int stage, int page, int row = 2501) {
        TutorialInfo p;
        p.m_Stage = stage;
        p.m_Page = page;
        p.m_TextTableIndex = row;
        p.m_TalkBox_Hight = -400;
        return p;
    }
    TutorialManager* tm = nullptr;
};

// Holes go where the board camera shows their cells: with the board camera at the origin,
// half height 5.817, on the 1136-unit canvas a cell is 70.3 units and the table follows
// ((fx / 0.72 + column) x 70.3 - 35.15 + addPos.x, (fy / 0.72 - row) x 70.3 - 35.15 - addPos.y).
TEST_F(TutorialTest, BoardHolesFollowTheFieldThroughTheCameras) {
    StartStage(1);
    auto* cam = gm->MatchCamera;
    cam->orthographicSize = 5.817f;
    cam->transform()->SetPosition({0, 0, cam->transform()->position().z});
    struct Case {
        float fx, fy;
        int col, row;
        float ax, ay;
    };
    for (Case c : {Case{0, 0, 0, 0, 0, 0}, Case{0, 0, 8, 8, 0, 0}, Case{0, 0, 8, 0, 0, 0}, Case{0, 0, 0, 8, 0, 0},
                   Case{1.44f, -0.72f, 3, 2, 0, 0}, Case{-2.88f, 2.88f, 4, 4, 0, 0}, Case{0, 0, 1, 1, 5, 7},
                   Case{-2.88f, 2.88f, 0, 8, -12, 3}}) {
        mm->GameField->transform()->SetPosition({c.fx, c.fy, 0});
        engine::Rect r = tm->BoardHoleRect(c.col, c.row, {c.ax, c.ay});
        float ex = (c.fx / 0.72f + c.col) * 70.3f - 35.15f + c.ax;
        float ey = (c.fy / 0.72f - c.row) * 70.3f - 35.15f - c.ay;
        SCOPED_TRACE(testing::Message() << "field " << c.fx << "," << c.fy << " cell " << c.col << "," << c.row);
        EXPECT_NEAR(r.x, ex, 0.05f);
        EXPECT_NEAR(r.y, ey, 0.05f);
        EXPECT_NEAR(r.width, 70.3f, 0.01f);
        EXPECT_NEAR(r.height, 70.3f, 0.01f);
    }
}

TEST_F(TutorialTest, ASwapPageWaitsForTheSwapThenTheIdleBoard) {
    const int before = MatchManager::SwitchingApply.Count();
    ShowFirstPage();
    EXPECT_EQ(MatchManager::SwitchingApply.Count(), before + 1);
    // the finger swipes from the first touch point to the second
    auto p0 = tm->TouchPoints()[0], p1 = tm->TouchPoints()[1];
    EXPECT_NEAR(p0.x, p1.x, 0.01f);
    EXPECT_GT(p0.y, p1.y);
    float lowest = p0.y, highest = p1.y;
    for (int f = 0; f < 150; ++f) {  // over a whole loop
        Step();
        lowest = std::min(lowest, tm->Finger->transform()->localPosition.y);
        highest = std::max(highest, tm->Finger->transform()->localPosition.y);
    }
    EXPECT_NEAR(lowest, p1.y, 1.5f);
    EXPECT_NEAR(highest, p0.y, 1.5f);
    // waiting changes nothing: no Next on a swap page
    Step(600);
    EXPECT_TRUE(tm->isDirty);
    EXPECT_EQ(tm->CurrentInfo->m_Page, 0);
    EXPECT_FALSE(tm->Btn_Next->activeSelf());
    DragPiece(mm, 4, 3, 4, 4);
    std::vector<StepType> stepsWhenShown;
    ASSERT_TRUE(StepUntil([&] { return tm->isDirty && tm->CurrentInfo->m_Page == 1; }, 600));
    EXPECT_EQ(mm->m_StepType, StepType::Wait);  // shown once the board is still
    EXPECT_EQ(MatchManager::SwitchingApply.Count(), before);
}

TEST_F(TutorialTest, NextPagesEndOnlyByNextAndTheLastReadsDone) {
    Pages({NextPage(1, 0), NextPage(1, 1)});
    ShowFirstPage();
    EXPECT_EQ(tm->NextLabel()->text(), "NEXT");
    EXPECT_TRUE(tm->Btn_Next->activeSelf());
    EXPECT_TRUE(tm->TouchPoints().empty());
    EXPECT_FALSE(tm->Finger->gameObject->activeSelf());
    // Skip sits beside a shown Next
    EXPECT_FLOAT_EQ(tm->Btn_Next->transform()->localPosition.x, 120);
    EXPECT_FLOAT_EQ(tm->Btn_Skip->transform()->localPosition.x, -150);
    Step(300);
    EXPECT_EQ(tm->CurrentInfo->m_Page, 0);
    Tap(tm->Btn_Next);
    Tap(tm->Btn_Next);  // a second tap while the page leaves does not skip the next one
    ASSERT_TRUE(StepUntil([&] { return tm->isDirty && tm->CurrentInfo->m_Page == 1; }, 60));
    Step(30);
    EXPECT_TRUE(tm->isDirty);
    EXPECT_EQ(tm->CurrentInfo->m_Page, 1);
    EXPECT_EQ(tm->NextLabel()->text(), "DONE");
    Step(20);
    Tap(tm->Btn_Next);
    ASSERT_TRUE(StepUntil([&] { return !tm->isTutorial; }, 60));
    EXPECT_FALSE(tm->Root->activeSelf());
}

TEST_F(TutorialTest, PagesThatWouldFollowTheClearAreDropped) {
    Pages({NextPage(1, 0), NextPage(1, 1), NextPage(1, 2)});
    ShowFirstPage();
    tm->OnClick_Next();
    mm->m_StepType = StepType::Clear;  // the stage is cleared while the page leaves
    ASSERT_TRUE(StepUntil([&] { return !tm->isTutorial; }, 60));
    EXPECT_FALSE(tm->isDirty);
    EXPECT_EQ(tm->CurrentInfoIndex, 0);
    EXPECT_TRUE(tm->List_CurrentInfo.empty());
    mm->m_StepType = StepType::Wait;
}

TEST_F(TutorialTest, SkipTearsEverythingDownAndPutsThePiecesBack) {
    const int before = MatchManager::SwitchingApply.Count();
    Item* a = PieceAt(mm, 4, 3);
    Item* b = PieceAt(mm, 4, 4);
    float za = 0, zb = 0;
    StartStage(1);
    a = PieceAt(mm, 4, 3), b = PieceAt(mm, 4, 4);
    za = a->transform()->localPosition.z, zb = b->transform()->localPosition.z;
    Play();
    Step(20);
    ASSERT_TRUE(tm->isDirty);
    EXPECT_TRUE(a->isTutorialTarget && b->isTutorialTarget);
    EXPECT_LT(a->transform()->localPosition.z, za);  // raised in front
    std::vector<GameObject*> holes = tm->List_Mask;
    ASSERT_EQ(holes.size(), 4u);
    Tap(tm->Btn_Skip);
    EXPECT_FALSE(tm->isTutorial);
    EXPECT_FALSE(tm->isDirty);
    EXPECT_FALSE(mm->IsTutorial());
    EXPECT_FALSE(tm->Root->activeSelf());
    EXPECT_TRUE(tm->List_Mask.empty());
    for (GameObject* h : holes) EXPECT_FALSE(h->activeSelf());
    EXPECT_TRUE(tm->DimCollider->holes.empty());
    EXPECT_FALSE(tm->Finger->gameObject->activeSelf());
    EXPECT_FALSE(tm->Arrow->activeSelf());
    EXPECT_EQ(MatchManager::SwitchingApply.Count(), before);
    EXPECT_FALSE(a->isTutorialTarget || b->isTutorialTarget);
    EXPECT_FLOAT_EQ(a->transform()->localPosition.z, za);
    EXPECT_FLOAT_EQ(b->transform()->localPosition.z, zb);
    // the stage plays on with any piece
    ASSERT_TRUE(StepUntil([&] { return mm->m_StepType == StepType::Wait; }, 300));
    const int moves = mm->m_CSD.limit_Move;
    DragPiece(mm, 4, 3, 4, 4);
    ASSERT_TRUE(StepUntil([&] { return mm->m_CSD.limit_Move == moves - 1; }, 120));
    EXPECT_FALSE(tm->isTutorial);
}

TEST_F(TutorialTest, TheBackKeySkipsTheTutorial) {
    ShowFirstPage();
    BackKey();
    EXPECT_FALSE(tm->isTutorial);
    Step(30);
    EXPECT_FALSE(pm->IsOpen());  // and opens no pause popup
}

TEST_F(TutorialTest, ASeededPageMakesTheRefillsFollowItsColours) {
    ShowFirstPage();
    const std::vector<ColorType> seeds = tm->CurrentInfo->List_Seed;
    ASSERT_EQ(seeds.size(), 3u);
    EXPECT_TRUE(Board::isTutorialSeed);
    EXPECT_EQ(Board::List_Seed, seeds);
    DragPiece(mm, 4, 3, 4, 4);
    ASSERT_TRUE(StepUntil([&] { return tm->isDirty && tm->CurrentInfo->m_Page == 1; }, 600));
    // the line in row 4, columns 2 to 4, burst; the three new pieces came in at the top
    std::vector<ColorType> top{PieceAt(mm, 2, 1)->m_Color, PieceAt(mm, 3, 1)->m_Color, PieceAt(mm, 4, 1)->m_Color};
    std::vector<ColorType> want = seeds;
    std::sort(top.begin(), top.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(top, want);
    EXPECT_FALSE(Board::isTutorialSeed);
    EXPECT_TRUE(Board::List_Seed.empty());
}

TEST_F(TutorialTest, ABoosterStageStoresItsUnlockBeforeThePageAndLightsItAfter) {
    std::vector<int> lit;
    tm->hooks.cashItemInit = [&](int i) { lit.push_back(i); };
    tm->TutorialItemUnlockStage = {1, 9, 24, 30};
    ASSERT_TRUE(Keys::ItemCovers(0).Get());
    ShowFirstPage();
    EXPECT_FALSE(Keys::ItemCovers(0).Get());
    EXPECT_FALSE(gm->m_GameData.CashItemCover[0]);
    EXPECT_TRUE(Keys::ItemCovers(1).Get());
    EXPECT_TRUE(lit.empty());  // lit when the page goes
    tm->OnClick_Skip();
    EXPECT_EQ(lit, std::vector<int>{0});
    // a stage without pages only lights what it grants
    lit.clear();
    EXPECT_FALSE(tm->Tutorial_Start(9, 0, 10));
    EXPECT_FALSE(tm->isTutorial);
    EXPECT_EQ(lit, std::vector<int>{1});
    EXPECT_FALSE(Keys::ItemCovers(1).Get());
}

TEST_F(TutorialTest, AMissingTargetIsLoggedAndThePageStillShows) {
    TutorialInfo p = NextPage(1, 0);
    TargetInfo unknown;
    unknown.type = UIType::ThreeMatch;
    unknown.index = 7;
    unknown.bound = {80, 80};
    TargetInfo otherScreen = unknown;
    otherScreen.type = UIType::WorldMap;
    p.List_MaskTarget = {unknown, otherScreen};
    Pages({p});
    engine::LogCapture log;
    StartStage(1);
    Play();
    EXPECT_EQ(log.Count(TutorialManager::kTargetNotFound), 2u);
    EXPECT_TRUE(tm->isDirty);
    EXPECT_TRUE(tm->Root->activeSelf());
    EXPECT_TRUE(tm->List_Mask.empty());
    EXPECT_TRUE(tm->Btn_Next->activeSelf());
}

TEST_F(TutorialTest, OutsideItsHolesTheDimLetsOnlyNextAndSkipThrough) {
    ShowFirstPage();
    GameObject* dim = tm->Dim;
    // the pause button and a piece outside the holes: the dim takes the press
    GameObject* pause = hud->transform()->Find("Top_Anchor/AdsHight/Pause")->gameObject;
    for (GameObject* g : {pause, PieceAt(mm, 6, 6)->gameObject, PieceAt(mm, 1, 2)->gameObject}) {
        ScriptedInput::Press(ScriptedInput::ScreenPointOf(g));
        Step();
        EXPECT_EQ(engine::Input::pressedObject(), dim) << g->name;
        ScriptedInput::Release(ScriptedInput::ScreenPointOf(g));
        Step();
    }
    Step(30);
    EXPECT_FALSE(pm->IsOpen());
    EXPECT_TRUE(tm->isDirty);
    // inside a hole the press reaches the piece
    Item* target = PieceAt(mm, 4, 3);
    ScriptedInput::Press(ScriptedInput::ScreenPointOf(target->gameObject));
    Step();
    EXPECT_EQ(engine::Input::pressedObject(), target->gameObject);
    ScriptedInput::Release(ScriptedInput::ScreenPointOf(target->gameObject));
    Step();
    // Skip answers
    Tap(tm->Btn_Skip);
    EXPECT_FALSE(tm->isTutorial);
}


// What the page file promises the stages: every page's text in all eleven languages, holes on
// playable cells, and a shown swap that really matches on the stage file's fixed colours (so a
// regenerated stage set cannot break a tutorial unnoticed).
TEST(TutorialPages, ShippedPagesFitTheirStages) {
    engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    auto text = engine::Resources::LoadText(TutorialScene::kPageFile);
    ASSERT_TRUE(text);
    auto data = JsonMapper::FromText<TutorialData>(*text);
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->List_TutoInfo.empty());
    auto table = engine::Resources::LoadText("Table/Text");
    ASSERT_TRUE(table);
    std::map<int, std::vector<std::string>> rows;
    std::istringstream lines(*table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '|');) f.push_back(part);
        if (!f.empty()) rows[std::stoi(f[0])] = f;
    }
    for (const TutorialInfo& p : data->List_TutoInfo) {
        SCOPED_TRACE(testing::Message() << "stage " << p.m_Stage << " page " << p.m_Page);
        ASSERT_TRUE(rows.count(p.m_TextTableIndex)) << "row " << p.m_TextTableIndex;
        const auto& row = rows[p.m_TextTableIndex];
        ASSERT_EQ(row.size(), 12u);
        for (const std::string& t : row) EXPECT_FALSE(t.empty());
        std::string why;
        auto stage = DataManager::LoadStage(p.m_Stage, 0, why);
        ASSERT_TRUE(stage) << why;
        std::vector<std::pair<int, int>> touches;
        for (const BoardInfo& b : p.List_MaskBoard) {
            int x = (int)b.coordinate.x, y = (int)b.coordinate.y;
            ASSERT_TRUE(x >= 0 && x < 9 && y >= 0 && y < 9);
            const auto& layers = stage->panels[(size_t)(x + 9 * y)].listinfo;
            ASSERT_FALSE(layers.empty());
            EXPECT_NE(layers[0].paneltype, PanelType::Default_Empty) << "a hole over no cell at " << x << "," << y;
            if (b.touch) touches.push_back({x, y});
        }
        for (const TargetInfo& t : p.List_MaskTarget) {
            bool listed = false;
            for (const TutorialTargetData& d : data->List_Tutorial_Target)
                listed |= d.type == t.type && d.Stage == p.m_Stage && d.Page == p.m_Page && d.Index == t.index;
            EXPECT_TRUE(listed) << "widget hole " << t.index << " has no target entry";
        }
        if (touches.size() < 2) continue;
        auto [ax, ay] = touches[0];
        auto [bx, by] = touches[1];
        ASSERT_EQ(std::abs(ax - bx) + std::abs(ay - by), 1) << "the shown swap is not between side neighbours";
        std::vector<ColorType> c = stage->colors;
        auto at = [&](int x, int y) {
            return x < 0 || x > 8 || y < 0 || y > 8 || stage->items[(size_t)(x + 9 * y)] != ItemType::Normal
                       ? ColorType::None
                       : c[(size_t)(x + 9 * y)];
        };
        ASSERT_NE(at(ax, ay), ColorType::Rnd);
        ASSERT_NE(at(bx, by), ColorType::Rnd);
        std::swap(c[(size_t)(ax + 9 * ay)], c[(size_t)(bx + 9 * by)]);
        auto matches = [&](int x, int y) {
            ColorType k = at(x, y);
            auto run = [&](int dx, int dy) {
                int n = 0;
                while (at(x + dx * (n + 1), y + dy * (n + 1)) == k) ++n;
                return n;
            };
            bool square = false;
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) square |= at(x + sx, y) == k && at(x, y + sy) == k && at(x + sx, y + sy) == k;
            return run(-1, 0) + run(1, 0) >= 2 || run(0, -1) + run(0, 1) >= 2 || square;
        };
        EXPECT_TRUE(matches(ax, ay) || matches(bx, by)) << "the shown swap makes no match";
    }
}

}  // namespace

// "Tap it": the tap that ends a booster page also selects the booster, whose lock is off by then
TEST_F(TutorialTest, TheTapThatEndsABoosterPageSelectsTheBooster) {
    gm->m_GameData.MyItemCnt[0] = 2;
    ShowFirstPage(11);
    auto* hud = UI_ThreeMatch::Instance;
    ASSERT_TRUE(hud);
    ASSERT_EQ(tm->TouchPoints().size(), 1u);
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::None);
    engine::GameObject* hammer = hud->transform()->Find("Bottom_Anchor/CashItem1")->gameObject;
    ScriptedInput::Tap(ScriptedInput::ScreenPointOf(hammer));
    ASSERT_TRUE(StepUntil([&] { return !tm->isTutorial; }, 120));
    Step(2);
    EXPECT_FALSE(hud->CashItemCovers[0]->activeSelf());
    EXPECT_EQ(hud->SelectCashItem, UI_ThreeMatch::CashItem::Hammer);
}
