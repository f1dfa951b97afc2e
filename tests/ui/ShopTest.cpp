// The coin shop in the real game scene: its gold count-up frame by frame, the rows it fills
// from the shop table (super sale, badges, store prices and their absence, the table's last
// row), and its free-video reward cycle.
#include <string>
#include <vector>

#include "core/TableDataManager.h"
#include "core/TimeManager.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "platform/StoreStandIn.h"
#include "tests/ui/StageListFixture.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/Restore.h"
#include "ui/popups/ShopItem.h"
#include "ui/popups/ShopLinks.h"
#include "ui/popups/ShopPop.h"
#include "ui/screens/WorldMapUI.h"

namespace {

class ShopTest : public StageListFixture {
protected:
    void SetUp() override {
        StageListFixture::SetUp();
        StoreStandIn::ResetForTests();
    }
    void TearDown() override {
        StoreStandIn::ResetForTests();
        StageListFixture::TearDown();
    }
    void Boot(int gold = 1000) {
        Save(30, {{1, 3}});
        Keys::MyGold.Set(gold);
        BootToMap();
    }
    void Open() {
        pm()->Popup_Push(2);
        ASSERT_TRUE(StepUntil([] { return pm()->IsShowing(2); }, 60));
    }
    void Reopen() {
        pm()->Popup_Pop();
        Step(2);
        Open();
    }
    static Popup_Manager* pm() { return Popup_Manager::instance; }
    static ShopPop* shop() { return ShopPop::instance; }
    static GameData& data() { return GameManager::Instance->m_GameData; }
    static ShopItem* Item(int itemindex) {
        for (auto* i : shop()->shopItems)
            if (i->itemindex == itemindex) return i;
        return nullptr;
    }
    static bool Shown(engine::GameObject* g) { return g && g->activeSelf(); }
    template <class W>
    static bool Shown(W* w) {
        return w && w->gameObject->activeSelf();
    }
};

TEST_F(ShopTest, GoldCountsUpByItsStepAndEndsOnTheTotal) {
    struct Case {
        int amount, step, frames;
    };
    const Case cases[] = {{99, 20, 5}, {100, 50, 2}, {5000, 200, 25}, {5001, 1000, 6}, {50000, 10000, 5}};
    Boot(1000);
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        int before = data().MyGold;
        shop()->GoldSetting(c.amount);
        EXPECT_EQ(data().MyGold, before + c.amount);
        EXPECT_EQ(Keys::MyGold.Get(), before + c.amount);
        EXPECT_EQ(shop()->movegab, c.step);
        // the first step shows at once, one more each frame; the last may pass the total
        std::vector<std::string> shown{shop()->m_nowgold->text()};
        while (shop()->countingUp()) {
            Step();
            shown.push_back(shop()->m_nowgold->text());
        }
        ASSERT_EQ((int)shown.size(), c.frames + 1);
        EXPECT_EQ(shown[(size_t)c.frames - 1], std::to_string(before + c.step * c.frames));
        EXPECT_EQ(shown.back(), WorldMapUI::FormatN0(before + c.amount));
    }
}

TEST_F(ShopTest, RowsFollowTheTableTheSaleAndTheStore) {
    Boot();
    const auto& rows = TableDataManager::Instance()->m_ShopList;
    auto row = [&](int index) {
        for (const auto& r : rows)
            if (r.index == index) return r;
        return ShopList{};
    };
    for (bool sale : {false, true}) {
        SCOPED_TRACE(sale ? "super sale" : "no sale");
        TimeManager::Instance()->supersaletimechk = sale;
        Open();
        // coin packs: old and new amounts during a sale, the plain amount otherwise
        for (int k = 3; k <= 8; ++k) {
            ShopItem* it = Item(k);
            ASSERT_TRUE(it);
            EXPECT_EQ(Shown(it->shopsale), sale) << k;
            EXPECT_EQ(Shown(it->goldlabel), !sale) << k;
            if (sale) {
                EXPECT_EQ(it->beforesalegold->text(), WorldMapUI::FormatN0(row(k).gold)) << k;
                EXPECT_EQ(it->salegold->text(), WorldMapUI::FormatN0(row(k).salegold)) << k;
            } else {
                EXPECT_EQ(it->goldlabel->text(), WorldMapUI::FormatN0(row(k).gold)) << k;
            }
        }
        // the limited pack and the packages never take the sale look
        EXPECT_FALSE(Shown(Item(2)->shopsale));
        for (int k = 9; k <= 11; ++k) {
            EXPECT_FALSE(Shown(Item(k)->shopsale)) << k;
            EXPECT_TRUE(Shown(Item(k)->packageInfo)) << k;
            EXPECT_EQ(Item(k)->packItem1->text(), std::to_string(row(k).item1)) << k;
        }
        // badges
        for (int k = 2; k <= 11; ++k) {
            EXPECT_EQ(Shown(Item(k)->limited), k == 2) << k;
            EXPECT_EQ(Shown(Item(k)->mostpopular), k == 3 || k == 9) << k;
            EXPECT_EQ(Shown(Item(k)->bestvalue), k == 4 || k == 11) << k;
        }
        Reopen();
        pm()->Popup_Pop();
        Step(2);
    }
    // the store's price where it has one, the table's where it answers "null"
    StoreStandIn::SetCatalogue({{"brindela.coin.2", "US$3.99"}});
    Open();
    EXPECT_EQ(Item(4)->paylabel->text(), "US$3.99");
    EXPECT_EQ(Item(5)->paylabel->text(), row(5).price);
    EXPECT_EQ(shop()->m_Restore->pricetxt->text(), row(1).price);
    // the table's last row (the coin bank's offer) fills no row
    EXPECT_EQ(rows.back().index, 12);
    EXPECT_EQ(Item(12), nullptr);
}

TEST_F(ShopTest, TheFreeVideoPaysTheCycleAndWraps) {
    Boot(0);
    bool ready = true;
    std::vector<std::string> videos;
    auto& links = ShopLinks::Get();
    links.rewardAdReady = [&] { return ready; };
    links.showRewardVideo = [&](const std::string& p, std::function<void()>) { videos.push_back(p); };
    Open();
    auto* time = TimeManager::Instance();
    time->freecoinchk = false;
    shop()->FreeCoinSetting();
    EXPECT_TRUE(Shown(shop()->freecoineffect));
    shop()->freecoinclick();
    EXPECT_EQ(videos, (std::vector<std::string>{"Shop"}));
    const auto& rows = TableDataManager::Instance()->m_FreeRewardlist;
    ASSERT_EQ(rows.size(), 10u);
    // row 0 is gold: paid, cooling down, the index moves on
    shop()->VideoRewardResultSetting();
    shop()->AdsRewardResult();
    EXPECT_EQ(data().MyGold, rows[0].reward);
    EXPECT_EQ(Keys::FreeRewardnowindex.Get(), 1);
    EXPECT_TRUE(time->freecoinchk);
    EXPECT_FALSE(Shown(shop()->freecoineffect));
    EXPECT_EQ(Keys::FreeCoinTime.Get(), time->m_freecointime);
    EXPECT_EQ(time->m_freecointime - engine::Clock::NowTicks(), (int64_t)rows[0].cooltime * engine::Clock::kTicksPerSecond);
    shop()->freecoinclick();  // cooling down: no video
    EXPECT_EQ(videos.size(), 1u);
    // a booster row (4: the hammer) adds one and stores it
    data().FreeRewardnowindex = 4;
    int hammers = data().MyItemCnt[0];
    shop()->AdsRewardResult();
    EXPECT_EQ(data().MyItemCnt[0], hammers + 1);
    EXPECT_EQ(Keys::MyItem(0).Get(), hammers + 1);
    EXPECT_EQ(shop()->itemCounts[0]->text(), std::to_string(hammers + 1));
    // the last row wraps to the first
    data().FreeRewardnowindex = 9;
    shop()->AdsRewardResult();
    EXPECT_EQ(data().FreeRewardnowindex, 0);
    EXPECT_EQ(Keys::FreeRewardnowindex.Get(), 0);
    links.rewardAdReady = nullptr;
    links.showRewardVideo = nullptr;
}

TEST(FreeRewardTableTest, BoosterRowsMustNameABooster) {
    struct Case {
        int type, kind;
        bool valid;
    };
    const Case cases[] = {{1, 0, false}, {1, 1, true}, {1, 4, true}, {1, 5, false}, {0, 0, true}, {0, 9, true}};
    for (const auto& c : cases) {
        FreeReward f;
        f.type = c.type;
        f.kind = c.kind;
        EXPECT_EQ(TableDataManager::FreeRewardValid(f), c.valid) << c.type << "/" << c.kind;
    }
}

}  // namespace
