// The stage pieces on a headless field: what each burst plays and reports, the time bomb's
// count, the mystery piece's outcomes.
#include <gtest/gtest.h>

#include <memory>

#include "core/SoundManager.h"
#include "engine/Audio.h"
#include "engine/NullAudioBackend.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "match/pieces/IBottleCage.h"
#include "match/pieces/TimeBombItem.h"
#include "match/stage/MatchManager.h"
#include "tests/match/StageFixture.h"

namespace {

class StagePieceTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        audio = std::make_shared<engine::NullAudioBackend>();
        engine::Audio::SetBackend(audio);
        SoundManager::Instance();
    }
    void TearDown() override {
        StageFixture::TearDown();
        engine::Audio::SetBackend(nullptr);
    }
    // the plain board, still, with every goal group switched on
    void LayPlain(std::vector<MissionInfo> goals = {}, int timeBombs = 0, int firstCount = 15) {
        Stage s = LoadFixture("plain");
        s.missionInfo = std::move(goals);
        s.isOrderNMission = s.isOrderSMission = s.isFoodMission = s.isBearMission = true;
        s.TimeBomb_FirstCount = firstCount;
        // the time-bomb goal counts the bombs the file places
        for (int i = 0; i < timeBombs; ++i) s.items[80 - i] = ItemType::TimeBomb;
        Lay(s);
        driver->refill = false;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }
    int Left(MissionKind kind) const { return mission->GetMissionLeftCnt(MissionType::OrderN, kind); }
    int Played(const std::string& clip) const { return audio->playCount(clip); }

    std::shared_ptr<engine::NullAudioBackend> audio;
};

TEST_F(StagePieceTest, EachKindBurstsWithItsSoundAndReportsItsGoalOnce) {
    struct Case {
        ItemType type;
        ColorType color;
        const char* sound;
        MissionKind goal;  // None: reports nothing
        bool gone;         // the hit takes the piece off its cell
    };
    const Case cases[] = {
        {ItemType::Donut, ColorType::None, "w_crush", MissionKind::Donut, true},
        {ItemType::Spiral, ColorType::None, "spiral_destroy", MissionKind::Spiral, true},
        {ItemType::JellyBear, ColorType::GREEN, "bear_destroy", MissionKind::Bear, true},
        {ItemType::TimeBomb, ColorType::BLUE, "timebomb_destroy", MissionKind::TimeBomb, true},
        {ItemType::Chameleon, ColorType::RED, "combo1", MissionKind::None, true},
        {ItemType::Key, ColorType::YELLOW, "combo1", MissionKind::None, true},
        // food leaves only at its exit: a blast does not collect it
        {ItemType::Misson_Food2, ColorType::None, "", MissionKind::None, false},
    };
    // a stage shows four goals at most: the kind's own and a food goal beside it
    auto goalsFor = [](const Case& c) {
        std::vector<MissionInfo> g = {{MissionType::Food, MissionKind::ChocolatePiece, 5}};
        if (c.goal == MissionKind::Bear) g.push_back({MissionType::Bear, c.goal, 5});
        else if (c.goal == MissionKind::TimeBomb) g.push_back({MissionType::OrderS, c.goal, 0});
        else if (c.goal != MissionKind::None) g.push_back({MissionType::OrderN, c.goal, 5});
        return g;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JsonMapper::EnumName(c.type));
        LayPlain(goalsFor(c), 3);
        Item* it = Put(4, 4, c.type, c.color);
        ASSERT_NE(it, nullptr);
        int before = c.goal == MissionKind::None ? 0 : Left(c.goal);
        int soundBefore = *c.sound ? Played(c.sound) : 0;
        B(4, 4)->Brust(false, 0, true, false);
        Run(20);
        EXPECT_EQ(B(4, 4)->m_Item == nullptr, c.gone);
        if (*c.sound) {
            EXPECT_EQ(Played(c.sound) - soundBefore, 1);
        }
        EXPECT_EQ(Left(MissionKind::ChocolatePiece), 5);
        if (c.goal != MissionKind::None) {
            EXPECT_EQ(Left(c.goal), before - 1);
            // a second report of the same piece counts nothing
            it->MissionApply();
            EXPECT_EQ(Left(c.goal), before - 1);
        }
        EXPECT_FALSE(B(4, 4)->IsBrustBusy());
    }
}

TEST_F(StagePieceTest, FoodIsCollectedAtItsExitAndCountsForItsOwnKind) {
    const ItemType kinds[] = {ItemType::Misson_Food1, ItemType::Misson_Food2, ItemType::Misson_Food3,
                              ItemType::Misson_Food4, ItemType::Misson_Food5, ItemType::Misson_Food6};
    std::vector<MissionInfo> goals;
    for (int k = (int)MissionKind::StrawberryCake; k <= (int)MissionKind::Hamburger; ++k)
        if (goals.size() < 4) goals.push_back({MissionType::Food, (MissionKind)k, 3});
    LayPlain(goals);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Put(i, 8, kinds[i], ColorType::None);
        int before = mission->GetMissionLeftCnt(MissionType::Food, goals[(size_t)i].kind);
        B(i, 8)->Take();
        Run(29);  // half a second on the exit, then the quarter second every piece takes
        EXPECT_NE(B(i, 8)->m_Item, nullptr);
        Run(17);
        EXPECT_EQ(B(i, 8)->m_Item, nullptr);
        EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::Food, goals[(size_t)i].kind), before - 1);
    }
    EXPECT_EQ(Played("object_down"), 4);
    // a food kind that no goal names reports nothing
    Put(5, 8, kinds[5], ColorType::None)->MissionApply();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::Food, goals[(size_t)i].kind), 2);
}

// a bottle cage as the key sees it: it notes the keys it is offered
class NotingCage : public Panel, public IBottleCage {
public:
    static inline std::vector<std::pair<NotingCage*, Item*>> offers;
    void BottleBrust(Item* key) override { offers.push_back({this, key}); }
};

TEST_F(StagePieceTest, AKeyIsOfferedToEveryBottleCageFromTheLastToTheFirst) {
    LayPlain();
    NotingCage::offers.clear();
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(engine::GameObject::Create("cage" + std::to_string(i)));
        Board::m_ListBottlePanel.push_back(made.back()->AddComponent<NotingCage>());
    }
    Item* key = Put(4, 4, ItemType::Key, ColorType::RED);
    B(4, 4)->Brust(false, 0, true, false);
    Run(20);
    ASSERT_EQ(NotingCage::offers.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(NotingCage::offers[(size_t)i].first, Board::m_ListBottlePanel[(size_t)(2 - i)]);
        EXPECT_EQ(NotingCage::offers[(size_t)i].second, key);
    }
    EXPECT_EQ(B(4, 4)->m_Item, nullptr);
    Board::m_ListBottlePanel.clear();
}

// ---------------------------------------------------------------- time bomb

TEST_F(StagePieceTest, ATimeBombStartsAtTheStageCountAndTicksDownOnEachMove) {
    LayPlain({}, 0, 7);
    auto* bomb = dynamic_cast<TimeBombItem*>(Put(2, 2, ItemType::TimeBomb, ColorType::RED));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->m_TimeBombCnt(), 7);
    EXPECT_EQ(bomb->m_TextMesh->text(), "7");
    // a copy (a belt's) keeps the count it is handed
    Item* copy = B(3, 3)->GenItem(ItemType::TimeBomb, ColorType::RED, 2, false, false, true);
    EXPECT_EQ(copy->m_Value, 2);
    B(3, 3)->ItemDestroy();

    // 7 to 6 is quiet; from 5 down every move pulses and ticks, at zero and below too
    for (int move = 0; move < 9; ++move) {
        SCOPED_TRACE(move);
        const int count = 6 - move;
        const bool pulse = count <= 5;
        int ticks = Played("timebomb_ticking");
        MatchManager::SwitchingApply.Invoke();
        EXPECT_EQ(bomb->m_TimeBombCnt(), count);
        EXPECT_EQ(bomb->m_TextMesh->text(), std::to_string(count));
        EXPECT_EQ(Played("timebomb_ticking") - ticks, pulse ? 1 : 0);
        Run(3);
        EXPECT_EQ(bomb->transform()->localScale.x > 1.f, pulse);
        Run(40);
        EXPECT_FLOAT_EQ(bomb->transform()->localScale.x, 1.f);
    }

    // a bomb set up at 5 or less shows its count without a pulse
    LayPlain({}, 0, 3);
    int before = Played("timebomb_ticking");
    auto* low = dynamic_cast<TimeBombItem*>(Put(1, 1, ItemType::TimeBomb, ColorType::BLUE));
    EXPECT_EQ(low->m_TimeBombCnt(), 3);
    Run(3);
    EXPECT_FLOAT_EQ(low->transform()->localScale.x, 1.f);
    EXPECT_EQ(Played("timebomb_ticking"), before);

    // a loose copy (one flying off the board) is no bomb of the board: it does not count
    Item* loose = B(5, 5)->CreateItem(ItemType::TimeBomb, ColorType::BLUE);
    int was = loose->m_Value;
    MatchManager::SwitchingApply.Invoke();
    EXPECT_EQ(loose->m_Value, was);
    loose->Destroy();

    // a bomb given back to the pool hears no more moves
    int listeners = MatchManager::SwitchingApply.Count();
    B(1, 1)->ItemDestroy();
    EXPECT_EQ(MatchManager::SwitchingApply.Count(), listeners - 1);
}

// ---------------------------------------------------------------- mystery

TEST_F(StagePieceTest, EachMysteryOutcomePutsItsPieceOrPanelOnTheCell) {
    struct Case {
        int index;
        ItemType piece;  // None: no piece is left
        bool colourless;
        PanelType panel;  // Default_Full: no layer is added
        int defence;
    };
    const Case cases[] = {
        {0, ItemType::Normal, false, PanelType::Default_Full, 0},
        {2, ItemType::Bomb, false, PanelType::Default_Full, 0},
        {3, ItemType::Line_X, false, PanelType::Default_Full, 0},
        {4, ItemType::Rainbow, true, PanelType::Default_Full, 0},
        {5, ItemType::Normal, false, PanelType::Ice_Cage, 1},
        {7, ItemType::Bomb, false, PanelType::Ice_Cage, 1},
        {8, ItemType::Line_X, false, PanelType::Ice_Cage, 1},
        {9, ItemType::Rainbow, true, PanelType::Ice_Cage, 1},
        {10, ItemType::None, false, PanelType::Bread_Block, 1},
        {14, ItemType::None, false, PanelType::Bread_Block, 5},
        {15, ItemType::None, false, PanelType::IceCream_Block, 1},
        {16, ItemType::JellyBear, false, PanelType::Default_Full, 0},
        {17, ItemType::Spiral, true, PanelType::Default_Full, 0},
        {18, ItemType::TimeBomb, false, PanelType::Default_Full, 0},
        {19, ItemType::Normal, false, PanelType::Lolly_Cage, 1},
        {20, ItemType::Chameleon, false, PanelType::Default_Full, 0},
        {-1, ItemType::Normal, false, PanelType::Default_Full, 0},  // nothing drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        LayPlain();
        Put(4, 4, ItemType::Mystery, ColorType::PURPLE);
        B(4, 4)->MysteryApply(c.index, ColorType::PURPLE);
        Item* it = B(4, 4)->m_Item;
        if (c.piece == ItemType::None) {
            EXPECT_EQ(it, nullptr);
        } else {
            ASSERT_NE(it, nullptr);
            EXPECT_EQ(it->m_ItemType, c.piece);
            EXPECT_EQ(it->m_Color, c.colourless ? ColorType::None : ColorType::PURPLE);
            EXPECT_EQ(it->transform()->position(), B(4, 4)->GetBoardPos());
        }
        Panel* p = c.panel == PanelType::Default_Full ? nullptr : B(4, 4)->GetPanel(c.panel);
        EXPECT_EQ(B(4, 4)->m_ListPanel.size(), c.panel == PanelType::Default_Full ? 0u : 1u);
        if (c.panel != PanelType::Default_Full) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Defence, c.defence);
        }
    }
    // a line outcome (and its caged form) is a row or a column piece, each about half the time
    int rows = 0, total = 0;
    for (int i = 0; i < 200; ++i) {
        LayPlain();
        B(4, 4)->MysteryApply(i % 2 ? 1 : 6, ColorType::RED);
        ItemType t = B(4, 4)->m_Item->m_ItemType;
        ASSERT_TRUE(t == ItemType::Line_X || t == ItemType::Line_Y);
        rows += t == ItemType::Line_X;
        ++total;
    }
    EXPECT_GT(rows, 60);
    EXPECT_LT(rows, 140);
}

TEST_F(StagePieceTest, TheMysteryDrawUsesTheStageRowAndOnlyPieceOutcomesOnABelt) {
    LayPlain();
    auto& data = items->m_MysteryData;
    data.List_Prob.assign(MysteryData::Rows, std::vector<int>(MysteryData::Outcomes, 0));
    // row 3: mostly blocks and cages, a little of the bomb and the chameleon
    data.List_Prob[3] = {0, 0, 1, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 5, 1};
    data.InitTotal();
    stage.Mystery_SettingType = MysterySettingType::Mystery_Hard;
    Board* b = B(4, 4);
    std::set<int> seen, seenOnBelt;
    for (int i = 0; i < 400; ++i) seen.insert(b->MysteryDraw());
    b->m_IsConveyerBeltBoard = true;
    for (int i = 0; i < 400; ++i) seenOnBelt.insert(b->MysteryDraw());
    b->m_IsConveyerBeltBoard = false;
    EXPECT_TRUE(seen.count(10) && seen.count(19) && seen.count(2));
    EXPECT_FALSE(seen.count(0) || seen.count(16));
    EXPECT_EQ(seenOnBelt, (std::set<int>{2, 20}));
    // a row without weight draws nothing: the mystery becomes an ordinary piece
    stage.Mystery_SettingType = MysterySettingType::Mystery_Basic;
    EXPECT_EQ(b->MysteryDraw(), -1);
    Put(4, 4, ItemType::Mystery, ColorType::GREEN);
    b->MysteryChange(ColorType::GREEN);
    EXPECT_EQ(b->m_Item->m_ItemType, ItemType::Normal);
    EXPECT_EQ(b->m_Item->m_Color, ColorType::GREEN);
}

TEST_F(StagePieceTest, AHitMysteryStaysInSightThenTurnsIntoItsOutcomeWithoutAGoal) {
    LayPlain({{MissionType::OrderN, MissionKind::Green, 5}});
    auto& data = items->m_MysteryData;
    data.List_Prob.assign(MysteryData::Rows, std::vector<int>(MysteryData::Outcomes, 0));
    data.List_Prob[0][2] = 1;  // always the bomb
    data.InitTotal();
    Item* mystery = Put(4, 4, ItemType::Mystery, ColorType::GREEN);
    B(4, 4)->Brust(false, 0, true, false);
    Run(11);
    EXPECT_EQ(B(4, 4)->m_Item, mystery);
    EXPECT_TRUE(mystery->m_SpriteRender->enabled());
    EXPECT_TRUE(B(4, 4)->IsBrustBusy());
    Run(2);
    ASSERT_NE(B(4, 4)->m_Item, nullptr);
    EXPECT_EQ(B(4, 4)->m_Item->m_ItemType, ItemType::Bomb);
    EXPECT_EQ(B(4, 4)->m_Item->m_Color, ColorType::GREEN);
    EXPECT_TRUE(B(4, 4)->m_MatchingCheck);
    EXPECT_FALSE(B(4, 4)->IsBrustBusy());
    EXPECT_EQ(Left(MissionKind::Green), 5);

    // a special piece asked for on the cell takes it instead
    Put(5, 5, ItemType::Mystery, ColorType::GREEN);
    B(5, 5)->m_NextItemType = ItemType::Line_Y;
    B(5, 5)->Brust(false, 0, true, false);
    Run(20);
    ASSERT_NE(B(5, 5)->m_Item, nullptr);
    EXPECT_EQ(B(5, 5)->m_Item->m_ItemType, ItemType::Line_Y);
}

}  // namespace
