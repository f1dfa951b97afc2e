#include <gtest/gtest.h>

#include <map>

#include "engine/SpriteRenderer.h"
#include "match/panels/BreadPanel.h"
#include "match/panels/PanelRules.h"
#include "match/panels/WaferPanel.h"
#include "match/pieces/ItemRules.h"
#include "match/pieces/NormalItem.h"
#include "match/pieces/PlainItem.h"
#include "tests/match/StageFixture.h"

namespace {

// the hits in the order they reach pieces and panels
std::vector<std::string> g_Hits;

std::string Where(const Board* b) { return b ? std::to_string(b->X) + "," + std::to_string(b->Y) : "-"; }

// the real kinds, telling the test when they are hit
template <class Base>
class LoggedItem : public Base {
public:
    void Brust(Item::Complete complete) override {
        g_Hits.push_back(JsonMapper::EnumName(this->m_ItemType) + " " + Where(this->m_Board));
        Base::Brust(std::move(complete));
    }
};

template <class Base>
class LoggedPanel : public Base {
public:
    void Brust(Board* arroundRoot, Panel::Complete complete) override {
        g_Hits.push_back(JsonMapper::EnumName(this->m_PanelType) + " " + Where(this->m_Board));
        Base::Brust(arroundRoot, std::move(complete));
    }
};

template <class T>
Prefab ItemPrefab(ItemType type) {
    return {"Logged_" + JsonMapper::EnumName(type), [type](engine::Transform* parent) {
                auto* go = engine::GameObject::Create("Logged", parent);
                go->SetActive(false);
                engine::GameObject::Create("Sprite", go->transform())->AddComponent<engine::SpriteRenderer>();
                Item* it = go->AddComponent<T>();
                const ItemRule* r = ItemRules::Find(type);
                it->List_KindSprite = r->List_KindSprite;
                it->CreateScore = r->CreateScore;
                it->DestoryScore = r->DestoryScore;
                it->Match = r->Match;
                it->Drop = r->Drop;
                it->m_Brust = r->m_Brust;
                it->ArountBrust = r->ArountBrust;
                it->HaveNextItem = r->HaveNextItem;
                return go;
            }};
}

template <class T>
Prefab PanelPrefab(PanelType type) {
    return {"Logged_" + JsonMapper::EnumName(type), [type](engine::Transform* parent) {
                auto* go = engine::GameObject::Create("Logged", parent);
                go->SetActive(false);
                engine::GameObject::Create("Sprite", go->transform())->AddComponent<engine::SpriteRenderer>();
                go->AddComponent<T>()->ApplyRule(*PanelRules::Find(type));
                return go;
            }};
}

const Prefab kNormal = ItemPrefab<LoggedItem<NormalItem>>(ItemType::Normal);
const Prefab kDonut = ItemPrefab<LoggedItem<PlainItem>>(ItemType::Donut);
const Prefab kWafer = PanelPrefab<LoggedPanel<WaferPanel>>(PanelType::Wafer_floor);
const Prefab kBread = PanelPrefab<LoggedPanel<BreadPanel>>(PanelType::Bread_Block);

class BurstTest : public StageFixture {
protected:
    using XY = std::pair<int, int>;

    void SetUp() override {
        StageFixture::SetUp();
        g_Hits.clear();
        items->List_Item.insert(items->List_Item.begin(), {{ItemType::Normal, &kNormal}, {ItemType::Donut, &kDonut}});
        panels->List_Panel.insert(panels->List_Panel.begin(),
                                  {{PanelType::Wafer_floor, &kWafer}, {PanelType::Bread_Block, &kBread}});
    }

    // the plain board with extra layers on some cells and goals switched on
    void LayWith(const std::map<XY, std::vector<PanelData>>& layers, const std::vector<MissionInfo>& goals = {}) {
        Stage s = LoadFixture("plain");
        for (auto& [at, list] : layers)
            for (const PanelData& d : list) s.panels[at.first + 9 * at.second].listinfo.push_back(d);
        s.missionInfo = goals;
        s.isOrderNMission = s.isWaferMission = s.isJamMission = s.isFoodMission = true;
        Lay(s);
        driver->refill = false;
    }

    int Left(MissionKind kind) const { return mission->GetMissionLeftCnt(MissionType::OrderN, kind); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }
    static PanelData Layer(PanelType t, int def) { return {t, def, 0, std::nullopt}; }
};

}  // namespace

TEST_F(BurstTest, AHitBurstsThePieceThenTheTopPanelThenTheNeighboursThatReact) {
    LayWith({{{4, 4}, {Layer(PanelType::Wafer_floor, 2)}},
             {{3, 4}, {Layer(PanelType::Bread_Block, 3)}},
             {{4, 3}, {Layer(PanelType::Wafer_floor, 2)}},
             {{4, 5}, {Layer(PanelType::Lolly_Cage, 1)}}},
            {{MissionType::OrderN, MissionKind::Red, 10},
             {MissionType::Wafer, MissionKind::Wafer, 0},
             {MissionType::OrderN, MissionKind::Bread, 0}});
    Fill();
    Put(4, 4, ItemType::Normal, ColorType::RED);
    Put(4, 3, ItemType::Normal, ColorType::BLUE);
    Put(5, 4, ItemType::Donut, ColorType::None);
    ASSERT_EQ(B(3, 4)->m_Item, nullptr);  // the bread takes its cell
    EXPECT_EQ(Left(MissionKind::Wafer), 4);
    EXPECT_EQ(Left(MissionKind::Bread), 3);

    B(4, 4)->Brust(false, 0, true, false);
    // the wafer under the blue piece above and the cage below do not react to bursts beside them
    EXPECT_EQ(g_Hits, (std::vector<std::string>{"Normal 4,4", "Wafer_floor 4,4", "Bread_Block 3,4", "Donut 5,4"}));
    EXPECT_TRUE(B(4, 4)->m_ItemBrusting);
    EXPECT_TRUE(B(5, 4)->m_ItemBrusting);

    Run(30);
    // each goal once, and only once however long the board runs on (the donut reports its
    // goal once its own kind lands)
    EXPECT_EQ(Left(MissionKind::Red), 9);
    EXPECT_EQ(Left(MissionKind::Wafer), 3);
    EXPECT_EQ(Left(MissionKind::Bread), 2);
    ASSERT_EQ(hud.flights.size(), 3u);
    Run(30);
    EXPECT_EQ(hud.flights.size(), 3u);
    EXPECT_EQ(B(4, 4)->m_Item, nullptr);
    EXPECT_EQ(B(5, 4)->m_Item, nullptr);
    EXPECT_EQ(B(4, 4)->GetPanel(PanelType::Wafer_floor)->Defence, 1);
    EXPECT_EQ(B(4, 3)->GetPanel(PanelType::Wafer_floor)->Defence, 2);
    EXPECT_EQ(B(3, 4)->GetPanel(PanelType::Bread_Block)->Defence, 2);
    EXPECT_NE(B(4, 3)->m_Item, nullptr);
    EXPECT_NE(B(4, 5)->GetPanel(PanelType::Lolly_Cage), nullptr);
    // one summed label per cell: the piece's and the wafer's score together
    std::map<std::string, int> labels;
    for (auto& l : driver->labels) labels[Where(l.at)] += l.score;
    EXPECT_EQ(driver->labels.size(), 3u);
    EXPECT_EQ(labels["4,4"], 20 + 50);
    EXPECT_EQ(labels["3,4"], 50);
    EXPECT_EQ(labels["5,4"], 100);
    // every finished hit sends the board back to matching: two pieces, two panels
    EXPECT_EQ(driver->matchingCalls, 4);
    for (Board* b : grid.m_ListBoard) EXPECT_FALSE(b->IsBrustBusy()) << Where(b);
}

TEST_F(BurstTest, TheBusyFlagsKeepASecondHitOffAPieceThatIsBursting) {
    LayWith({{{4, 4}, {Layer(PanelType::Wafer_floor, 2)}}},
            {{MissionType::OrderN, MissionKind::Red, 10}, {MissionType::Wafer, MissionKind::Wafer, 0}});
    Fill();
    Put(4, 4, ItemType::Normal, ColorType::RED);
    Put(6, 6, ItemType::Normal, ColorType::RED);

    // two hits in one frame: the piece bursts once, the second hit goes to the panel
    B(4, 4)->Brust(false, 0, true, false);
    B(4, 4)->Brust(false, 0, true, false);
    EXPECT_EQ(g_Hits, (std::vector<std::string>{"Normal 4,4", "Wafer_floor 4,4", "Wafer_floor 4,4"}));
    // a hit while the piece waits to go (a line shot a few frames later) reaches the panel only
    B(6, 6)->Brust(false, 0, true, false);
    Run(5);
    B(6, 6)->Brust(false, 0, true, false);
    EXPECT_EQ(std::count(g_Hits.begin(), g_Hits.end(), "Normal 6,6"), 1);
    Run(30);
    EXPECT_EQ(Left(MissionKind::Red), 8);
    EXPECT_EQ(Left(MissionKind::Wafer), 0);
    EXPECT_EQ(B(4, 4)->GetPanel(PanelType::Wafer_floor), nullptr);
    EXPECT_EQ(B(4, 4)->m_PanelBrusting_Ctn, 0);
}

TEST_F(BurstTest, ABurstPieceIsReplacedByThePendingKindOrRemoved) {
    LayWith({});
    struct Case {
        ItemType next;
        ItemType left;  // what the cell holds afterwards
        ColorType color;
        int createLabel;  // -1: no creation label
    };
    const Case cases[] = {
        {ItemType::Normal, ItemType::Normal, ColorType::GREEN, 0},
        {ItemType::Line_X, ItemType::Line_X, ColorType::GREEN, 100},
        {ItemType::Line_Y, ItemType::Line_Y, ColorType::GREEN, 100},
        {ItemType::Line_C, ItemType::Line_C, ColorType::GREEN, 150},
        {ItemType::Bomb, ItemType::Bomb, ColorType::GREEN, 200},
        {ItemType::Rainbow, ItemType::Rainbow, ColorType::None, 300},
        {ItemType::None, ItemType::None, ColorType::None, -1},
        // any other kind: the piece stays on its cell
        {ItemType::Donut, ItemType::Normal, ColorType::GREEN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JsonMapper::EnumName(c.next));
        Board* b = B(2, 2);
        b->ItemDestroy();
        Put(2, 2, ItemType::Normal, ColorType::GREEN);
        b->m_NextItemType = c.next;
        b->m_MatchingCheck = false;
        driver->labels.clear();
        b->Brust(false, 0, false, false);
        Run(14);
        EXPECT_TRUE(b->m_ItemBrusting);  // goes on its 15th frame (0.25 s)
        Run(1);
        EXPECT_FALSE(b->m_ItemBrusting);
        EXPECT_EQ(b->m_NextItemType, ItemType::None);
        ItemType now = b->m_Item ? b->m_Item->m_ItemType : ItemType::None;
        EXPECT_EQ(now, c.left);
        if (b->m_Item) {
            EXPECT_EQ(b->m_Item->m_Color, c.color);
        }
        bool made = c.createLabel >= 0;
        EXPECT_EQ(b->m_MatchingCheck, made && c.next != ItemType::Rainbow);
        int creation = -1;
        for (auto& l : driver->labels)
            if (l.at == b && l.score != 20) creation = l.score;
        if (made && c.createLabel > 0) {
            EXPECT_EQ(creation, c.createLabel);
        }
    }
}

TEST_F(BurstTest, ACageTakesTheHitItsPieceCannotAndGoesAQuarterSecondLater) {
    LayWith({{{3, 3}, {Layer(PanelType::Lolly_Cage, 1)}}}, {{MissionType::OrderN, MissionKind::LollyCage, 0}});
    Fill();
    Panel* cage = B(3, 3)->GetPanel(PanelType::Lolly_Cage);
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(Left(MissionKind::LollyCage), 1);
    B(3, 3)->Brust(false, 0, true, false);
    EXPECT_FALSE(B(3, 3)->m_ItemBrusting);
    EXPECT_EQ(cage->Defence, 0);
    EXPECT_FALSE(cage->m_SpriteRender->enabled());  // hidden at once
    EXPECT_TRUE(B(3, 3)->m_PanelBrusting);
    int freed = -1, counted = -1;
    for (int f = 1; f <= 20; ++f) {
        app.Step();
        if (freed < 0 && !B(3, 3)->m_PanelBrusting) freed = f;
        if (counted < 0 && Left(MissionKind::LollyCage) == 0) counted = f;
    }
    EXPECT_EQ(freed, 9);     // 0.15 s
    EXPECT_EQ(counted, 15);  // 0.25 s, when the layer goes
    EXPECT_EQ(B(3, 3)->GetPanel(PanelType::Lolly_Cage), nullptr);
    EXPECT_NE(B(3, 3)->m_Item, nullptr);  // the piece it held is free
}

TEST_F(BurstTest, ADelayedRangeHitWaitsWithoutHoldingTheCellAndAStageStartCancelsIt) {
    LayWith({});
    Fill();
    Board* b = B(5, 5);
    Item* piece = b->m_Item;
    b->Brust(true, 0.2f, false, false);
    EXPECT_FALSE(b->m_ItemBrusting);
    EXPECT_TRUE(b->IsBrustBusy());
    Run(11);
    EXPECT_TRUE(g_Hits.empty());
    Run(1);
    EXPECT_EQ(g_Hits, (std::vector<std::string>{"Normal 5,5"}));
    Run(20);
    EXPECT_NE(b->m_Item, piece);
    EXPECT_FALSE(b->IsBrustBusy());

    g_Hits.clear();
    B(6, 6)->Brust(true, 0.2f, false, false);
    LayWith({});
    Fill();
    Run(30);
    EXPECT_TRUE(g_Hits.empty());
    EXPECT_FALSE(B(6, 6)->IsBrustBusy());
}

TEST_F(BurstTest, AFinishedBurstNeverRemovesAPieceThatTookItsPlace) {
    LayWith({}, {{MissionType::OrderN, MissionKind::Red, 10}});
    Fill();
    Put(1, 1, ItemType::Normal, ColorType::RED);
    B(1, 1)->Brust(false, 0, false, false);
    Run(5);
    // an ability puts a bomb on the cell while the hit piece waits to go (it is reported as
    // it is replaced)
    Item* bomb = B(1, 1)->GenItem(ItemType::Bomb, ColorType::BLUE, 0, false, false, false);
    EXPECT_EQ(Left(MissionKind::Red), 9);
    Run(20);
    EXPECT_EQ(B(1, 1)->m_Item, bomb);
    EXPECT_EQ(bomb->m_ItemType, ItemType::Bomb);
    EXPECT_EQ(Left(MissionKind::Red), 9);
    EXPECT_FALSE(B(1, 1)->m_ItemBrusting);
}

TEST_F(BurstTest, ACollectedPieceReportsAtOnceAndGoesAfterItsTime) {
    LayWith({}, {{MissionType::OrderN, MissionKind::Red, 3}});
    Fill();
    Item* piece = Put(7, 8, ItemType::Normal, ColorType::RED);
    B(7, 8)->Take();
    EXPECT_EQ(Left(MissionKind::Red), 2);
    ASSERT_EQ(driver->labels.size(), 1u);
    EXPECT_EQ(driver->labels[0].score, 20);
    EXPECT_FALSE(piece->m_SpriteRender->enabled());
    B(7, 8)->Take();  // busy: nothing
    B(7, 8)->Brust(false, 0, false, false);
    EXPECT_TRUE(g_Hits.empty());
    Run(14);
    EXPECT_EQ(B(7, 8)->m_Item, piece);
    Run(1);
    EXPECT_EQ(B(7, 8)->m_Item, nullptr);
    EXPECT_FALSE(B(7, 8)->m_ItemBrusting);
    EXPECT_EQ(Left(MissionKind::Red), 2);
    EXPECT_EQ(hud.flights.size(), 1u);
    // a collection does not send the board back to matching itself
    EXPECT_EQ(driver->matchingCalls, 0);
}

TEST_F(BurstTest, JamIsLaidOnlyWhereItCanStay) {
    LayWith({{{1, 1}, {Layer(PanelType::Fixed_Block, 1)}},
             {{2, 2}, {Layer(PanelType::Lolly_Cage, 1)}},
             {{3, 3}, {Layer(PanelType::Wafer_floor, 1)}}},
            {{MissionType::Jam, MissionKind::Jam, 0}, {MissionType::Wafer, MissionKind::Wafer, 0}});
    Fill();
    // every cell but the fixed one can take jam at stage start
    EXPECT_EQ(mission->Jam_RemainCnt, 80);
    struct Case {
        XY at;
        bool possible;       // IsJamPanelPossible
        bool shotGoesOn;     // JamPanelCreateCountinue (true)
    };
    const Case cases[] = {
        {{0, 0}, true, true},    // a plain cell
        {{1, 1}, false, true},   // a fixed block: never a goal, the shot passes over it
        {{2, 2}, false, false},  // a cage: its piece cannot burst, and the shot stops there
        {{3, 3}, true, true},    // a wafer floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Where(B(c.at.first, c.at.second)));
        Board* b = B(c.at.first, c.at.second);
        EXPECT_EQ(b->IsJamPanelPossible(), c.possible);
        EXPECT_FALSE(b->JamPanelCreateCountinue(false));
        EXPECT_EQ(b->JamPanelCreateCountinue(true), c.shotGoesOn);
        EXPECT_EQ(b->GetPanel(PanelType::Jam) != nullptr, c.possible);
    }
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::Jam, MissionKind::Jam), 78);
    // jam on jam: nothing more
    B(0, 0)->JamPanelCreate(0);
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::Jam, MissionKind::Jam), 78);
    // a delayed one waits its time
    B(5, 5)->JamPanelCreate(0.1f);
    EXPECT_TRUE(B(5, 5)->IsBrustBusy());
    Run(5);
    EXPECT_EQ(B(5, 5)->GetPanel(PanelType::Jam), nullptr);
    Run(1);
    EXPECT_NE(B(5, 5)->GetPanel(PanelType::Jam), nullptr);
    EXPECT_EQ(mission->GetMissionLeftCnt(MissionType::Jam, MissionKind::Jam), 77);
    // the jam goal counts without flights
    EXPECT_TRUE(std::none_of(hud.flights.begin(), hud.flights.end(),
                             [](const TestHUD::Flight& f) { return f.kind == MissionKind::Jam; }));

    // a wafer under jam: the jam is passed over and the wafer takes the hit
    B(3, 3)->Brust(false, 0, false, false);
    EXPECT_EQ(B(3, 3)->GetPanel(PanelType::Wafer_floor)->Defence, 0);
}

TEST_F(BurstTest, ANewFallingPieceGrowsInUpstreamBeforeItFalls) {
    LayWith({});
    Board* b = B(4, 1);
    Item* it = b->GenItem(ItemType::Normal, ColorType::RED, 0, true, false, false);
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->m_CreateAnim);
    EXPECT_NEAR(it->transform()->position().y - b->GetBoardPos().y, 0.72f, 1e-4);
    EXPECT_NEAR(it->transform()->localScale.x, 0.3f, 1e-4);
    int grown = -1;
    for (int f = 1; f <= 12 && grown < 0; ++f) {
        app.Step();
        if (!it->m_CreateAnim) grown = f;
    }
    EXPECT_EQ(grown, 8);  // 0.13 s
    EXPECT_NEAR(it->transform()->localScale.x, 1.f, 1e-4);
    // a kind with no template makes nothing
    EXPECT_EQ(b->GenItem(ItemType::CondItem_Last, ColorType::RED, 0, false, false, false), nullptr);
    EXPECT_EQ(b->GenItem(ItemType::None, ColorType::RED, 0, false, false, false), nullptr);
}
