// The food-truck garage in the real game scene: carrying and merging trucks, the record,
// the truck shop and its boxes, the album, the truck info, sharing and the tutorial's pages.
#include <set>
#include <string>
#include <vector>

#include "core/TableDataManager.h"
#include "engine/Device.h"
#include "engine/UIGrid.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "tests/ui/StageListFixture.h"
#include "ui/garage/CarPortManager.h"
#include "ui/garage/CarPortTruck.h"
#include "ui/garage/CursorManager.h"
#include "ui/garage/TruckPopups.h"
#include "ui/garage/TruckText.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/screens/UI_CarPort.h"

namespace {

// Plays the garage in a booted game. Open writes a saved player, boots to the map and enters the
// garage; the tests then tap trucks, press popup buttons or call the managers. The trucks exist
// three times, as objects on the field, as the record in memory and as saved JSON, and the helpers
// read each copy so that the tests can see them agree. Popups are known by their slot number and
// need some frames to appear, so they are waited for before use.
class GarageTest : public StageListFixture {
protected:
    // The sharing test installs a clipboard callback that refers to a local variable of that test.
    // An empty backend replaces it before the base class tears the game down, so nothing can call
    // it after that variable is gone.
    void TearDown() override {
        engine::Device::SetBackend({});
        StageListFixture::TearDown();
    }
    // a returning player with these trucks, in the garage
    void Open(const std::vector<int>& grades, int best, bool tutorialDone = true, int cleared = 120, int gold = 100000) {
        // All keys are written before BootToMap, because the game loads them while starting; the
        // garage is entered only after that, with two frames to build its field.
        Save(cleared, {{1, 3}});
        Keys::MyGold.Set(gold);
        Keys::trucktutorialchk.Set(tutorialDone);
        myfoodtruckdata r;
        for (size_t i = 0; i < grades.size(); ++i) r.gradelist.push_back({(int)i, grades[i]});
        r.m_MyFoodTruckGrade = best;
        Keys::myfoodtruckdata.Set(GameData::TruckToJson(r));
        BootToMap();
        gm()->SetGameState(GAMESTATE::CarPort);
        Step(2);
    }
    static CarPortManager* m() { return CarPortManager::Instance; }
    static GameData& data() { return GameManager::Instance->m_GameData; }
    static std::vector<int> Grades() {
        std::vector<int> out;
        for (auto& e : data().MyFoodTruckData.gradelist) out.push_back(e.truckgrade);
        return out;
    }
    // Reads the truck objects, where Grades reads the record. A merge or an added truck has to
    // change both lists in the same order.
    static std::vector<int> FieldGrades() {
        std::vector<int> out;
        for (auto* t : m()->m_MyFoodTruckList) out.push_back(t->grade());
        return out;
    }
    static Popup_Manager* pm() { return Popup_Manager::instance; }
    // Parses the saved text afresh on each call, so it shows what a restart would load, even if
    // memory holds something else.
    static myfoodtruckdata Stored() { return *GameData::TruckFromJson(Keys::myfoodtruckdata.Get()); }
};

TEST_F(GarageTest, TheFieldIsBuiltFromTheRecordOnTheFirstVisit) {
    // Open's default of 120 cleared stages is past the 100 that the shop button needs.
    Open({3, 3, 7}, 7);
    EXPECT_EQ(FieldGrades(), (std::vector<int>{3, 3, 7}));
    for (auto* t : m()->m_MyFoodTruckList) {
        // The place is not fixed, so only the bounds of the field are checked: x from -170 up to
        // 170 and y from -340 up to 250, upper ends excluded.
        engine::Vector3 p = t->transform()->localPosition;
        EXPECT_GE(p.x, -170);
        EXPECT_LT(p.x, 170);
        EXPECT_GE(p.y, -340);
        EXPECT_LT(p.y, 250);
        EXPECT_EQ(t->m_sprIcon->spriteName(), std::to_string(t->grade()));
    }
    EXPECT_EQ(m()->m_myBestFoodTruck->grade(), 7);
    EXPECT_EQ(m()->m_mytruckname->text(), TruckText::Name(7));
    // with fewer than 100 stages the shop button is hidden
    EXPECT_TRUE(UI_CarPort::Instance->m_truckshopButton->activeSelf());
}

TEST_F(GarageTest, DropsMergeSameGradesAndPutOthersDown) {
    struct Case {
        const char* what;
        int carried, target;
        bool merges;
    };
    // Grades run from 0 to 29. Two trucks of grade 28 still make a 29, but two of grade 29 have
    // nothing above them and are put down like unequal ones.
    const Case cases[] = {{"same grade", 4, 4, true},
                          {"another grade", 4, 5, false},
                          {"28 and 28 make the last grade", 28, 28, true},
                          {"the last grade never merges", 29, 29, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new game and an empty store; otherwise keys that Open does not write
        // would carry over from the case before.
        Restart();
        prefs = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(prefs);
        // The third truck, of grade 0, takes no part. It shows that a merge removes just one truck
        // and leaves the others in order.
        Open({c.carried, c.target, 0}, std::max(c.carried, c.target));
        CarPortTruck* a = m()->m_MyFoodTruckList[0];
        CarPortTruck* b = m()->m_MyFoodTruckList[1];
        // The first tap picks a truck up and hides it on the field; a tap on another truck while
        // carrying is the drop.
        m()->TruckTapped(a);
        EXPECT_EQ(m()->Carried(), a);
        EXPECT_FALSE(a->gameObject->activeSelf());
        EXPECT_TRUE(CursorManager::instance->carrying());
        m()->TruckTapped(b);
        EXPECT_FALSE(CursorManager::instance->carrying());
        EXPECT_EQ(m()->Carried(), nullptr);
        if (c.merges) {
            // From {4, 4, 0} the field becomes {5, 0}: the carried truck is gone and one of the
            // next grade stands in the target's place. The record, the saved copy and the best
            // grade follow at once.
            EXPECT_EQ(FieldGrades(), (std::vector<int>{c.target + 1, 0}));
            EXPECT_EQ(Grades(), (std::vector<int>{c.target + 1, 0}));
            EXPECT_EQ(Stored().gradelist.size(), 2u);
            EXPECT_EQ(Stored().m_MyFoodTruckGrade, c.target + 1);
        } else {
            EXPECT_EQ(FieldGrades(), (std::vector<int>{c.carried, c.target, 0}));
            EXPECT_TRUE(a->gameObject->activeSelf());
        }
    }
}

TEST_F(GarageTest, ADropOutsideTheFieldPutsTheTruckBackAndAMergeWaitsForTheTutorial) {
    Open({2, 2, 2}, 2, /*tutorialDone=*/false);
    CarPortTruck* a = m()->m_MyFoodTruckList[0];
    engine::Vector3 home = a->transform()->localPosition;
    m()->TruckTapped(a);
    CursorManager::instance->transform()->localPosition = {0, 540, 0};  // over the best truck, off the field
    // The drop is judged by where the cursor stands, so it is moved first. The field ends at y =
    // 250, and 540 is far above that.
    m()->CursorTruckDrop();
    CursorManager::Clear();
    EXPECT_EQ(a->transform()->localPosition, home);
    // during the tutorial the merge follows half a second after the drop; pick-ups wait
    m()->TruckTapped(a);
    m()->TruckTapped(m()->m_MyFoodTruckList[1]);
    EXPECT_TRUE(m()->mergePending());
    m()->TruckTapped(m()->m_MyFoodTruckList[2]);
    EXPECT_EQ(m()->Carried(), a);  // still the one on its way into the merge
    EXPECT_FALSE(CursorManager::instance->carrying());
    EXPECT_EQ(FieldGrades(), (std::vector<int>{2, 2, 2}));
    // Half a second is 30 frames; one more makes sure that the wait is over.
    Step(31);
    EXPECT_FALSE(m()->mergePending());
    // Two trucks of grade 2 became a 3, which beats the old best of 2 and so brings up popup 25.
    EXPECT_EQ(FieldGrades(), (std::vector<int>{3, 2}));
    // the new best is celebrated
    EXPECT_TRUE(StepUntil([&] { return pm()->IsShowing(25); }, 30));
}

TEST_F(GarageTest, APressDragAndReleaseMergesThroughThePointer) {
    Open({6, 6}, 6);
    CarPortTruck* a = m()->m_MyFoodTruckList[0];
    CarPortTruck* b = m()->m_MyFoodTruckList[1];
    // Trucks start at varying places and could overlap, so both are put far apart to make sure the
    // press hits the intended one.
    a->transform()->localPosition = {-120, -100, 0};
    b->transform()->localPosition = {120, 100, 0};
    // A frame passes before the screen points are taken, so that they belong to the new places.
    Step();
    auto from = engine::ScriptedInput::ScreenPointOf(a->gameObject);
    auto to = engine::ScriptedInput::ScreenPointOf(b->gameObject);
    engine::ScriptedInput::Press(from);
    Step(2);
    EXPECT_EQ(m()->Carried(), a);
    // The pointer goes by way of the midpoint with frames in between, so the game sees a drag and
    // not a jump.
    engine::ScriptedInput::MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    Step(2);
    engine::ScriptedInput::MoveTo(to);
    Step(3);
    engine::ScriptedInput::Release(to);
    Step(3);
    EXPECT_EQ(FieldGrades(), (std::vector<int>{7}));
    EXPECT_EQ(Grades(), (std::vector<int>{7}));
}

TEST_F(GarageTest, TheRecordSurvivesARestartAndDropsUnknownGrades) {
    Open({1, 5}, 5);
    m()->AddFoodTruck(12);
    EXPECT_EQ(Grades(), (std::vector<int>{1, 5, 12}));
    EXPECT_EQ(Stored().m_MyFoodTruckGrade, 12);
    EXPECT_EQ(m()->m_myBestFoodTruck->grade(), 12);
    m()->AddFoodTruck(3);  // lower than the best: the best stays
    EXPECT_EQ(Stored().m_MyFoodTruckGrade, 12);
    // a stored record with grades out of range keeps only the known ones
    myfoodtruckdata bad;
    // Only 4 and 29 lie within 0 to 29, so 31 and -1 are dropped. The impossible best of 77 comes
    // back as 29, the highest grade left.
    bad.gradelist = {{0, 4}, {1, 31}, {2, -1}, {3, 29}};
    bad.m_MyFoodTruckGrade = 77;
    Keys::myfoodtruckdata.Set(GameData::TruckToJson(bad));
    Restart();
    BootToMap();
    EXPECT_EQ(Grades(), (std::vector<int>{4, 29}));
    EXPECT_EQ(data().MyFoodTruckData.m_MyFoodTruckGrade, 29);
}

TEST_F(GarageTest, TheShopOpensAfterTheBestAndSellsOnlyTheNextGrade) {
    // The shop opens on the grade after the best, held between 9 and 13: a best of 3 would give 4
    // and is raised to 9, while 20 would give 21 and is lowered to 13.
    EXPECT_EQ(TruckShopPop::OpeningGrade(3), 9);
    EXPECT_EQ(TruckShopPop::OpeningGrade(10), 11);
    EXPECT_EQ(TruckShopPop::OpeningGrade(12), 13);
    EXPECT_EQ(TruckShopPop::OpeningGrade(20), 13);
    // Just one grade is for sale at a time. With a best of 3 that is 9 and not yet 10; with a best
    // of 13 nothing is left to buy.
    EXPECT_TRUE(TruckShopPop::Buyable(9, 3));
    EXPECT_FALSE(TruckShopPop::Buyable(10, 3));
    EXPECT_TRUE(TruckShopPop::Buyable(13, 12));
    EXPECT_FALSE(TruckShopPop::Buyable(13, 13));

    Open({3}, 3, true, 120, 100);
    pm()->Popup_Push(36);
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(36); }, 30));
    auto* shop = pm()->popup_list[36]->GetComponent<TruckShopPop>();
    EXPECT_EQ(shop->SelectedTruckIndex, 9);
    EXPECT_FALSE(shop->BuyCover->activeSelf());
    // the carousel wraps both ways
    shop->OnClickLeftItem();
    // The shop holds grades 9 to 13, so one step left of 9 is 13. The frames give the carousel
    // time to settle before the next click.
    Step(40);
    EXPECT_EQ(shop->SelectedTruckIndex, 13);
    EXPECT_TRUE(shop->TruckCover->activeSelf());
    shop->OnClickRightItem();
    Step(40);
    EXPECT_EQ(shop->SelectedTruckIndex, 9);
    // too few coins: the coin shop, nothing spent
    shop->OnClickBuyItem();
    EXPECT_EQ(data().MyGold, 100);
    EXPECT_EQ(Grades(), (std::vector<int>{3}));
    // enough coins: spent, the truck in the garage and revealed
    data().MyGold = 1000000;
    Step(30);
    int price = TruckText::Row(9)->buyprice;
    // Slot 2 is the coin shop that the failed purchase asked for. It may be showing or only on top
    // of the stack, and either way it is closed so that the truck shop is in front again.
    if (pm()->IsShowing(2) || pm()->Top() == 2) pm()->Popup_Pop();
    Step(20);
    shop->OnClickBuyItem();
    EXPECT_EQ(data().MyGold, 1000000 - price);
    EXPECT_EQ(Keys::MyGold.Get(), 1000000 - price);
    EXPECT_EQ(Grades(), (std::vector<int>{3, 9}));
    // The bought grade is left in GameManager, and popup 37 then reveals the truck.
    EXPECT_EQ(gm()->m_randomGrade, 9);
    EXPECT_TRUE(StepUntil([&] { return pm()->IsShowing(37); }, 30));
}

TEST_F(GarageTest, RandomBoxesGiveTheirRangeAndLockBelowTheirStage) {
    // The arguments are the box and the number of cleared stages: at 120 only the first box is
    // open, and the third opens by 250.
    EXPECT_FALSE(RandomTruckBox::Locked(0, 120));
    EXPECT_TRUE(RandomTruckBox::Locked(1, 120));
    EXPECT_TRUE(RandomTruckBox::Locked(2, 120));
    EXPECT_FALSE(RandomTruckBox::Locked(2, 250));
    // Forty boxes at 12000 coins cost 480000, so ten million never run out and each click is a
    // real purchase.
    Open({}, 0, true, 250, 10000000);
    RandomTruckBox box;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        box.randomboxindex = 1;
        box.RandomBoxClick();
        seen.insert(gm()->m_randomGrade);
        // A purchase brings up popups; all are closed, one a frame, so that the next click starts
        // from an empty stack.
        while (pm()->IsOpen()) {
            pm()->Popup_Pop();
            Step();
        }
    }
    EXPECT_EQ(seen, (std::set<int>{9, 10, 11, 12}));
    EXPECT_EQ(data().MyGold, 10000000 - 40 * 12000);
}

TEST_F(GarageTest, TheAlbumShowsOwnedGradesAndLocksTheRest) {
    Open({4}, 4);
    pm()->Popup_Push(21);
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(21); }, 30));
    auto* album = pm()->popup_list[21]->GetComponent<TruckAlbumPop>();
    auto cells = album->m_grid->GetChildList();
    ASSERT_EQ(cells.size(), 30u);
    for (int g = 0; g < 30; ++g) {
        auto* cell = cells[(size_t)g]->gameObject->GetComponent<AlbumTruck>();
        // The album goes by the best grade, not by the trucks now in the garage: with a single
        // truck of grade 4, the cells 0 to 4 are all open.
        if (g <= 4) {
            EXPECT_EQ(cell->gradelabel->text(), TruckText::TitleLine(g));
            EXPECT_TRUE(cell->truckicon->gameObject->activeSelf());
        } else {
            EXPECT_EQ(cell->gradelabel->text(), std::to_string(g + 1) + ". ???? ");
            EXPECT_FALSE(cell->truckicon->gameObject->activeSelf());
        }
    }
    // Grade 7 is locked, so its click must open nothing; 20 frames are given for a popup to show
    // up if one were coming.
    cells[7]->gameObject->GetComponent<AlbumTruck>()->Truckinfo();
    Step(20);
    EXPECT_FALSE(pm()->IsShowing(19));
    cells[2]->gameObject->GetComponent<AlbumTruck>()->Truckinfo();
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(19); }, 30));
    EXPECT_EQ(gm()->m_FoodTruckAlbumIndex, 2);
}

TEST_F(GarageTest, TruckInfoShowsOnlyItsBonusesAndSharesThroughTheClipboard) {
    std::string clip;
    engine::Device::Backend dev;
    dev.setClipboardText = [&](const std::string& t) {
        clip = t;
        return true;
    };
    engine::Device::SetBackend(dev);
    Open({0, 2}, 29);
    auto* info = pm()->popup_list[19]->GetComponent<TruckInfoPop>();
    auto& rows = TableDataManager::Instance()->m_Foodtruck;
    for (int g : {0, 2, 29}) {
        SCOPED_TRACE(g);
        // Set before the push, because the popup takes the grade to show from this index.
        gm()->m_FoodTruckAlbumIndex = g;
        pm()->Popup_Push(19);
        ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(19); }, 30));
        const FoodTruckinfo& r = rows[(size_t)g];
        // There is one layout for each number of bonuses: a truck with two of them shows
        // infolist[1] alone. With none, all four stay off and the first-truck label is shown.
        int n = (r.moveplus >= 1) + (r.butterflyplus >= 1) + (r.goldplus >= 1) + (r.bonusplus >= 1);
        EXPECT_EQ(info->firsttrucklabel->gameObject->activeSelf(), n == 0);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(info->infolist[(size_t)k]->activeSelf(), k == n - 1);
        EXPECT_EQ(info->titletxt->text(), TruckText::TitleLine(g));
        pm()->Popup_Pop();
        Step(20);
    }
    pm()->Popup_Push(19);
    ASSERT_TRUE(StepUntil([&] { return pm()->IsShowing(19); }, 30));
    info->OnShareButton();
    EXPECT_EQ(clip, "Message");
    EXPECT_TRUE(StepUntil([&] { return pm()->IsShowing(33); }, 30));
}

TEST_F(GarageTest, TheMergeHintCountsTrucksThatCouldMerge) {
    EXPECT_EQ(RewardtruckPop::MergeableCount({}), 0);
    EXPECT_EQ(RewardtruckPop::MergeableCount({1, 2, 3}), 0);
    // Counts trucks, not merges: each grade held at least twice adds all its trucks, so {4, 4, 4,
    // 5, 5} gives 3 + 2 = 5.
    EXPECT_EQ(RewardtruckPop::MergeableCount({1, 1, 3}), 2);
    EXPECT_EQ(RewardtruckPop::MergeableCount({4, 4, 4, 5, 5}), 5);
}

TEST_F(GarageTest, TutorialPageTwoNeedsAPairAndLeavingGoesWhereTheGarageWasEntered) {
    Open({1, 2}, 2, /*tutorialDone=*/false);
    Step(10);
    EXPECT_FALSE(pm()->IsShowing(29));  // no pair to show
    // The page is considered on entering the garage, so the test leaves, adds a second truck of
    // grade 1 to make a pair, and enters again.
    gm()->SetGameState(GAMESTATE::WorldMap);
    Step(2);
    m()->AddFoodTruck(1);
    gm()->SetGameState(GAMESTATE::CarPort);
    EXPECT_TRUE(StepUntil([&] { return pm()->IsShowing(29); }, 30));
    pm()->Popup_Pop();
    Step(10);
    // leaving: to the map, or back to the stage when entered from its result
    UI_CarPort::Instance->MoveToWorldMap();
    EXPECT_TRUE(GameManager::EqualCurrentGameState(GAMESTATE::WorldMap));
    gm()->SetGameState(GAMESTATE::CarPort);
    Step(2);
    // Popups that came up on entering are closed first, so that leaving is tested with none open.
    while (pm()->IsOpen()) {
        pm()->Popup_Pop();
        Step();
    }
    // Marks the garage as entered from a stage result. Leaving uses the mark up, so a later visit
    // from the map goes back to the map.
    gm()->gameresultchk = true;
    UI_CarPort::Instance->MoveToWorldMap();
    EXPECT_TRUE(GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch));
    EXPECT_FALSE(gm()->gameresultchk);
}

}  // namespace
