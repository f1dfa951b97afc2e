// The stage HUD in the game scene: moves, score gauge and stars, goal slots and their
// flights, floating scores, banners and the HUD's buttons.
#include <cmath>

#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/UISprite.h"
#include "match/board/Board.h"
#include "tests/ui/StageHudFixture.h"
#include "ui/screens/AdsHightController.h"
#include "match/board/Border.h"
#include "ui/screens/UIBlock.h"
#include "ui/widgets/ArchedText.h"

using engine::GameObject;

namespace {

// Adds nothing to the fixture and only groups the tests. The second unnamed namespace further down
// is the same one as this, so its test can use the class too.
class HudTest : public StageHudFixture {};

TEST_F(HudTest, AStageShowsItsMovesGoalsAndAnEmptyGauge) {
    StartStage(1);
    const Stage& st = mm->m_CSD;
    // Slot 0 is read without a check at the end of the test, so a stage without goals has to stop
    // here.
    ASSERT_FALSE(st.missionInfo.empty());
    Step(30);
    EXPECT_EQ(Label(hud->MoveLabel), std::to_string(st.limit_Move));
    EXPECT_EQ(Label(hud->Stage), "1");
    EXPECT_EQ(Label(hud->ScoreLabel), "0");
    EXPECT_FLOAT_EQ(hud->ScoreGauge->fillAmount, 0);
    EXPECT_FALSE(hud->Star1->activeSelf());
    size_t shown = 0;
    // Slot i shows goal i. Inactive slots are skipped before missionInfo[i] is read, which keeps
    // the index in range as long as the slots past the last goal are switched off.
    for (size_t i = 0; i < hud->m_ListGoalItem.size(); ++i) {
        GoalItem* g = hud->m_ListGoalItem[i];
        if (!g->gameObject->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(g->m_Sprite->spriteName(), GoalItem::GetMissionSpriteName(st.missionInfo[i].kind));
        EXPECT_EQ(Label(g->m_Label), std::to_string(st.missionInfo[i].count));
    }
    // The HUD shows at most four goals; a stage with five would still give four slots.
    EXPECT_EQ(shown, std::min<size_t>(st.missionInfo.size(), 4));
    // the slots slide to their places
    Step(60);
    GoalItem* first = hud->m_ListGoalItem[0];
    EXPECT_NEAR(first->transform()->localPosition.x, first->targetPos.x, 0.01f);
}

TEST_F(HudTest, StarsAndGaugeFollowTheScoreAgainstTheStarMarks) {
    Stage st;
    st.scoreStar1 = 1000, st.scoreStar2 = 2000, st.scoreStar3 = 4000;
    // The lambda holds st by reference, so st has to outlive every call that asks the HUD's link
    // for its stage.
    hud->link.stage = [&st] { return &st; };
    hud->link.matchState = [] { return MatchState::Playing; };
    hud->ScoreUIInit();
    // The gauge runs from x = -68 to 68, 136 long, so w is the distance from its left end to the
    // third mark. The other marks divide that distance by their score: 1000 of 4000 puts the first
    // at a quarter of w, 2000 of 4000 the second at half.
    float w = hud->Score3_trm->localPosition.x + 68;
    EXPECT_NEAR(hud->Score1_trm->localPosition.x, w * 0.25f - 68, 1e-4);
    EXPECT_NEAR(hud->Score2_trm->localPosition.x, w * 0.5f - 68, 1e-4);
    struct Case {
        int64_t score;
        bool s1, s2, s3;
    };
    // A mark counts as reached at its exact score: 999 lights nothing, 1000 lights the first star.
    // The scores between and beyond the marks check that earlier stars stay lit.
    for (Case c : {Case{999, false, false, false}, Case{1000, true, false, false}, Case{2000, true, true, false},
                   Case{3999, true, true, false}, Case{4000, true, true, true}, Case{9000, true, true, true}}) {
        hud->ScoreUpdate(c.score);
        Step(10);
        SCOPED_TRACE(c.score);
        EXPECT_EQ(Label(hud->ScoreLabel), std::to_string(c.score));
        EXPECT_EQ(hud->Star1->activeSelf(), c.s1);
        EXPECT_EQ(hud->Star2->activeSelf(), c.s2);
        EXPECT_EQ(hud->Star3->activeSelf(), c.s3);
        // The gauge is scaled so that 4000 points end at the third mark and not at the gauge's
        // end. 2000 points give 0.5 * w / 136, and the fill is capped at 1.
        float x = (float)c.score / 4000.f;
        EXPECT_NEAR(hud->ScoreGauge->fillAmount, std::min(1.f, x * w / 136), 1e-4);
    }
    // the third star mark is short of the end: the gauge goes on filling past it
    hud->ScoreUpdate(4200);
    Step(10);
    // The right side is the fill exactly at the third mark, w / 136. 4200 points are 1.05 times
    // that, so the comparison holds only while the mark stands left of the gauge's end.
    EXPECT_GT(hud->ScoreGauge->fillAmount, 4000.f / 4000 * w / 136);
    // after the clear the score stays as it was
    hud->link.matchState = [] { return MatchState::GameClear; };
    hud->ScoreUpdate(100);
    Step(10);
    EXPECT_EQ(Label(hud->ScoreLabel), "4200");
    // no third star score: marks stay, gauge empty
    Stage none;
    // With no third star score there is nothing to divide by, so the marks can't be placed. The
    // gauge was well filled by the 4200 points, so a fill of 0 shows that the init resets it.
    hud->link.stage = [&none] { return &none; };
    float before = hud->Score1_trm->localPosition.x;
    hud->ScoreUIInit();
    EXPECT_FLOAT_EQ(hud->Score1_trm->localPosition.x, before);
    EXPECT_FLOAT_EQ(hud->ScoreGauge->fillAmount, 0);
}

TEST_F(HudTest, LowMovesTurnTheLabelRedWarnOnceAndKeepTheNormalLookInBonusTime) {
    StartStage(1);
    Play();
    // Five is the limit: 6 moves keep the normal colour, 5 turn the label red.
    hud->MoveLimitSetting(6);
    Step(10);
    EXPECT_EQ(Label(hud->MoveLabel), "6");
    EXPECT_EQ(hud->MoveLabel->color(), hud->MovesColor);
    hud->MoveLimitSetting(5);
    Step(10);
    EXPECT_EQ(Label(hud->MoveLabel), "5");
    EXPECT_EQ(hud->MoveLabel->color(), UI_ThreeMatch::ColorsOf(ColorType::RED).text);

    // Play counts add up over the whole run, so the test compares with a count taken just before
    // the warning. The sound comes late: not yet after 20 frames, once by frame 40.
    int before = audio->playCount("5move_reminder");
    hud->MoveWarning();
    EXPECT_EQ(Active("PF_MoveWarning").size(), 1u);
    Step(20);
    EXPECT_EQ(audio->playCount("5move_reminder"), before);
    Step(20);
    EXPECT_EQ(audio->playCount("5move_reminder"), before + 1);
    Step(150);
    EXPECT_TRUE(Active("PF_MoveWarning").empty());  // it returns itself

    hud->link.matchState = [] { return MatchState::BonusTime; };
    // 3 is below the limit and the label is still red from before, so this checks that bonus time
    // brings the normal colour back and doesn't merely skip the change.
    hud->MoveLimitSetting(3);
    Step(10);
    EXPECT_EQ(hud->MoveLabel->color(), hud->MovesColor);
}

TEST_F(HudTest, AGoalFlightLowersTheShownCountOnlyWhenItLands) {
    StartStage(1);
    Play();
    // A copy, not a reference: the entry in List_MsInfo_UI goes down when the flight lands, and
    // the old count is still needed for comparison.
    const MissionInfo goal = mission->List_MsInfo_UI[0];
    ASSERT_GT(goal.count, 0);
    GoalItem* slot = hud->m_ListGoalItem[0];
    GameObject* piece = GameObject::Create("piece");
    piece->transform()->localPosition = {0.5f, -1.0f, 0};
    engine::Random::InitState(1);  // the flight's bend, whatever the stage's board drew before
    // The goal is counted in two lists. List_MsInfo_PC drops at once, while List_MsInfo_UI and the
    // slot's label wait for the landing, so during the flight the label still shows the old count.
    mission->MissionApply(piece, goal.type, goal.kind);
    EXPECT_EQ(mission->List_MsInfo_PC[0].count, goal.count - 1);
    Step(3);
    ASSERT_EQ(hud->LoadedMissionItemTemps.size(), 1u);
    // The pointer is kept because landing takes the sprite off the list. The object is switched
    // off but still exists, so its place can be read afterwards.
    engine::UISprite* flying = hud->LoadedMissionItemTemps[0];
    EXPECT_EQ(flying->spriteName(), GoalItem::GetMissionSpriteName(goal.kind));
    EXPECT_EQ(Label(slot->m_Label), std::to_string(goal.count));
    int frames = 0;
    // The cap of 200 frames makes a flight that never lands fail the test instead of hanging it.
    while (!hud->LoadedMissionItemTemps.empty() && frames < 200) {
        Step();
        ++frames;
    }
    ASSERT_LT(frames, 200);
    EXPECT_GT(frames, 10);  // it flies a while
    EXPECT_FALSE(flying->gameObject->activeSelf());
    EXPECT_NEAR(flying->transform()->position().x, slot->transform()->position().x, 10.f);  // it lands just past t = 1
    EXPECT_EQ(mission->List_MsInfo_UI[0].count, goal.count - 1);
    EXPECT_EQ(Label(slot->m_Label), std::to_string(goal.count - 1));
}

TEST_F(HudTest, ClearingTheHudStopsFlightsInTheAirAndTheirCountsStay) {
    StartStage(1);
    Play();
    int landed = 0;
    GameObject* piece = GameObject::Create("piece");
    // The flights are started directly, without MissionApply, so the callback alone tells whether
    // one has landed.
    for (int i = 0; i < 3; ++i) hud->StartCoroutine(hud->GetMissionItemAnim(piece, 0, MissionKind::Red, i, false, [&] { ++landed; }));
    Step(3);
    EXPECT_EQ(hud->LoadedMissionItemTemps.size(), 3u);
    hud->UI_Init();
    EXPECT_TRUE(hud->LoadedMissionItemTemps.empty());
    // 200 frames is as long as the single flight above is allowed to take, so a coroutine that
    // survived UI_Init would have landed and raised the counter.
    Step(200);
    EXPECT_EQ(landed, 0);
}

TEST_F(HudTest, GoalSlotsShowCountsTicksAndJamShares) {
    GoalItem* g = hud->m_ListGoalItem[0];
    g->gameObject->SetActive(true);
    struct Case {
        MissionInfo info;
        int jam;
        std::string label;  // "" : the tick instead
    };
    // A plain goal shows what is left and swaps to the tick at 0. A jam goal shows the share done
    // of the total passed as the last argument: 40 left of 50 is (50 - 40) / 50 = 20%. It keeps
    // its label even at 100%, and a total of 0 gives 0% instead of a division by zero.
    for (const Case& c : {Case{{MissionType::OrderN, MissionKind::Red, 12}, 0, "12"},
                          Case{{MissionType::OrderN, MissionKind::Red, 0}, 0, ""},
                          Case{{MissionType::Jam, MissionKind::Jam, 40}, 50, "20%"},
                          Case{{MissionType::Jam, MissionKind::Jam, 0}, 50, "100%"},
                          Case{{MissionType::Jam, MissionKind::Jam, 5}, 0, "0%"}}) {
        g->SetInfo(c.info, 0, 1, c.jam);
        SCOPED_TRACE(c.label);
        EXPECT_EQ(g->m_Label->gameObject->activeSelf(), !c.label.empty());
        EXPECT_EQ(g->m_Check->gameObject->activeSelf(), c.label.empty());
        if (!c.label.empty()) {
            EXPECT_EQ(g->m_Label->text(), c.label);
        }
    }
    struct Icon {
        int kind;
        const char* name;
    };
    // Kinds without a picture, including values past the last one and negative ones, must give an
    // empty name, so the lookup has to hold at both ends.
    for (Icon c : {Icon{0, ""}, Icon{1, "item_01"}, Icon{6, "item_06"}, Icon{8, "item_spiral"}, Icon{14, "panel_s_tree_03"},
                   Icon{24, "item_rainbow"}, Icon{28, "Mission_RR"}, Icon{31, "Food_01"}, Icon{36, "Food_06"},
                   Icon{40, "panel_candybar"}, Icon{41, ""}, Icon{42, ""}, Icon{-3, ""}})
        EXPECT_EQ(GoalItem::GetMissionSpriteName((MissionKind)c.kind), c.name) << c.kind;
}

TEST_F(HudTest, ASpecialStageIsLabelledByItsLevel) {
    hud->link.stageIndex = [] { return 10023; };
    // A single goal is passed, so the second slot has to be switched off. The label shows the
    // short level number after "S", not the raw stage index.
    hud->MissionInit({{MissionType::OrderN, MissionKind::Blue, 3}});
    EXPECT_EQ(Label(hud->Stage), "S 3");
    EXPECT_TRUE(hud->m_ListGoalItem[0]->gameObject->activeSelf());
    EXPECT_FALSE(hud->m_ListGoalItem[1]->gameObject->activeSelf());
}

// the word of the combo banner that is showing, -1 none
int ShownWord(GameObject* banner) {
    // i moves on for every child, with or without an ArchedText, so the result is the child's
    // place under the banner. If several words were active, the last would win.
    int shown = -1, i = 0;
    for (auto* c : banner->transform()->children()) {
        if (c->gameObject->activeSelf() && c->gameObject->GetComponent<ArchedText>()) shown = i;
        ++i;
    }
    return shown;
}

TEST_F(HudTest, CombosAboveThreeShowTheirBannerAndSound) {
    struct Case {
        int combo, word;
        const char* sound;
    };
    // The word is combo - 4, held at 5: combo 8 gives word 4, while 9 and 14 both give word 5. An
    // empty sound means that no banner is expected.
    for (Case c : {Case{3, -1, ""}, Case{4, 0, "compose_well_done"}, Case{5, 1, "compose_perfect"},
                   Case{8, 4, "compose_amazing"}, Case{9, 5, "compose_follow me"}, Case{14, 5, "compose_follow me"}}) {
        SCOPED_TRACE(c.combo);
        int before = *c.sound ? audio->playCount(c.sound) : 0;
        hud->ComboText(c.combo);
        auto shown = Active("PF_ComboText");
        if (c.word < 0) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(ShownWord(shown[0]), c.word);
        EXPECT_EQ(audio->playCount(c.sound), before + 1);
        // The banner must be gone before the next round, since each round expects to find exactly
        // one.
        Step(70);  // 1.03 s: back in the pool
        EXPECT_TRUE(Active("PF_ComboText").empty());
    }
}

TEST_F(HudTest, ShuffleAndBonusTimeBannersComeAndGo) {
    hud->ShufflingText();
    auto shuffle = Active("PF_ComboText");
    ASSERT_EQ(shuffle.size(), 1u);
    // The shuffle banner shares its prefab with the combo banner and uses the child after the six
    // combo words, 0 to 5.
    EXPECT_EQ(ShownWord(shuffle[0]), 6);
    hud->BonusTime();
    EXPECT_EQ(Active("PF_BonusTime").size(), 1u);
    Step(60);
    EXPECT_EQ(Active("PF_BonusTime").size(), 1u);
    Step(10);
    EXPECT_TRUE(Active("PF_BonusTime").empty());
    EXPECT_TRUE(Active("PF_ComboText").empty());
}

TEST_F(HudTest, FloatingScoreRisesFadesAndGoesBack) {
    StartStage(1);
    Play();
    // Score texts may still be in the air from the stage, so the test counts them first and takes
    // the last one listed as its own.
    size_t before = Active("PF_ScoreText").size();
    hud->ScoreText(120, {0, 0, 0}, ColorType::BLUE);
    auto labels = Active("PF_ScoreText");
    ASSERT_EQ(labels.size(), before + 1);
    GameObject* g = labels.back();
    auto* l = g->GetComponent<engine::UILabel>();
    EXPECT_EQ(l->text(), "120");
    EXPECT_EQ(l->color().b, UI_ThreeMatch::ColorsOf(ColorType::BLUE).text.b);
    float y0 = g->transform()->position().y;
    Step(60);
    // The text has risen and faded by frame 60, but its return to the pool is only checked 120
    // frames later.
    EXPECT_GT(g->transform()->position().y, y0 + 10);
    EXPECT_LT(l->alpha(), 0.01f);
    Step(120);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(HudTest, PauseOpensOnlyWhileTheBoardWaitsAndNoPopupIsUp) {
    auto* pause = Stub(17);
    StartStage(1);
    GameObject* button = hud->transform()->Find("Top_Anchor/AdsHight/Pause")->gameObject;
    // The handler is called directly, so the refusal has to come from the handler itself and not
    // from a popup catching the tap.
    hud->ButtonClick(button);  // the goal popup is up
    Step(20);
    EXPECT_EQ(pause->inits, 0);
    Play();
    // With the goal popup gone, the board's step is the one thing still holding the pause back;
    // switching it to Wait below lets the same tap through.
    hud->link.step = [] { return StepType::Matching; };
    Tap(button);
    Step(20);
    EXPECT_EQ(pause->inits, 0);
    hud->link.step = [] { return StepType::Wait; };
    Tap(button);
    Step(20);
    EXPECT_EQ(pause->inits, 1);
    EXPECT_TRUE(pm->IsShowing(17));
}

}  // namespace

namespace {

// The masks meet the board's first and last playable rows whatever stage is placed, the top
// bar sits under the top banner unless ads are removed, and the truck-ability banner shows
// its picture and goes back to the pool when its clip ends.
TEST_F(HudTest, MasksMeetTheBoardAndTheTopBarMakesRoomForTheBanner) {
    for (int stage : {1, 2}) {
        StartStage(stage);
        Play();
        auto* block = hud->GetComponentInChildren<UIBlock>();
        ASSERT_TRUE(block && block->Top_spr && block->Bottom_spr);
        // Gives the HUD height of a point dy above the centre of the cell in column 4 of the given
        // row. A negative dy goes below the centre.
        auto edge = [&](int row, float dy) {
            Board* cell = mm->GetBoard(4, row);
            return UI_ThreeMatch::BoardToHud(cell->transform()->position() + engine::Vector3{0, dy, 0}).y;
        };
        ASSERT_TRUE(mm->m_Border);
        // lineWidth is in hundredths of a board unit, so a width of 10 would give a band of 0.05.
        const float band = mm->m_Border->lineWidth * 0.01f / 2;  // the outline's outer half
        // Rows run from 0 at the top to 8 at the bottom. With two empty rows below, the last
        // playable one is 8 - 2 = 6.
        float topEdge = edge(mm->TopEmptyCnt, 0.36f + band), bottomEdge = edge(8 - mm->BottomEmptyCnt, -0.36f - band);
        auto* top = block->Top_spr->transform();
        auto* bottom = block->Bottom_spr->transform();
        EXPECT_NEAR(top->position().y - block->Top_spr->height() / 2, topEdge, 0.5f) << stage;
        EXPECT_NEAR(bottom->position().y + block->Bottom_spr->height() / 2, bottomEdge, 0.5f) << stage;
        EXPECT_LT(bottomEdge, topEdge);
        // The stage is ended and its popup taken down, so that the next round starts with no popup
        // up.
        hud->ButtonClick(hud->m_EndButton);
        ASSERT_TRUE(StepUntil([&] { return pm->IsShowing(4); }, 600));
        pm->Popup_Pop();
        Step(30);
    }

    auto* bar = hud->transform()->Find("Top_Anchor/AdsHight");
    ASSERT_TRUE(bar);
    AdsHightController::bannerHeight = [] { return 100.f; };
    // The bar is switched off and on because it takes its place when it is enabled; a new banner
    // height alone would not move it.
    bar->gameObject->SetActive(false);
    bar->gameObject->SetActive(true);
    EXPECT_FLOAT_EQ(bar->localPosition.y, -100);
    // The banner still reports a height of 100, so the 0 below comes from the ads-free flag.
    gm->m_GameData.AdsFreeChk = true;
    bar->gameObject->SetActive(false);
    bar->gameObject->SetActive(true);
    EXPECT_FLOAT_EQ(bar->localPosition.y, 0);
    // bannerHeight is static and would carry over into later tests. No ASSERT stands between
    // setting and clearing it, so a failed check can't skip this line.
    AdsHightController::bannerHeight = nullptr;

    hud->TruckAbilityText(1);
    auto shown = Active("PF_Anim_Text");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetComponent<engine::UISprite>()->spriteName(), "score plus");
    EXPECT_GT(shown[0]->GetComponent<engine::UISprite>()->width(), 100) << "made pixel-perfect";
    // The clip ends between frames 60 and 80: the banner is still up at the first check and gone
    // at the second.
    Step(60);
    EXPECT_EQ(Active("PF_Anim_Text").size(), 1u);
    Step(20);
    EXPECT_TRUE(Active("PF_Anim_Text").empty());
}

}  // namespace
