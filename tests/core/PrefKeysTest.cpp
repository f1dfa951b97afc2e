/*
 * Compares the table of preference keys with a full literal list of names, kinds and default
 * texts, then writes through typed keys and looks at the text that reaches the store. Each test
 * runs on a new in-memory store with fixed passphrases, so no real save is read or changed. The
 * store and the passphrases are process-wide state, which is why the fixture sets both before a
 * test and drops both after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "engine/PlayerPrefs.h"

namespace {
class PrefKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(store);
        // Given explicitly, so the results do not depend on the settings file.
        SecurityPlayerPrefs::Configure("PrefKeysTestCipherPassphrase0123456789", "prefkeystestsaltpassphrase0123",
                                       {1, 1, 2, 3, 5, 8, 13, 21});
    }
    void TearDown() override {
        SecurityPlayerPrefs::ResetConfiguration();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    // Shared with PlayerPrefs, so a test can look at the raw entries behind the key objects.
    std::shared_ptr<engine::MemoryPrefsStore> store;
};
}  // namespace

// The stored keys with their exact spelling, kind and default, as the game's data was first
// written; a change here makes existing saves read wrong.
TEST_F(PrefKeysTest, EveryKeyHasItsNameTypeAndDefault) {
    using T = PrefType;
    // Defaults are compared as text whatever the kind. That keeps Flag and Bool apart: both hold a
    // yes or no, but one is written as 0 or 1 and the other as False or True, and swapping them
    // would change how a save is read.
    const std::map<std::string, std::pair<T, std::string>> expect = {
        {"SSD_1", {T::String, ""}}, {"SSD_2", {T::String, ""}}, {"SSD_3", {T::String, ""}},
        {"myfoodtruckdata", {T::String, ""}}, {"BestStartData", {T::String, ""}},
        {"lastAttendTime", {T::String, "0"}}, {"attendDayIndex", {T::String, "-1"}}, {"uuid", {T::String, ""}},
        {"MyGold", {T::Int, "0"}}, {"MyStar", {T::Int, "0"}}, {"USEDSTAR", {T::Int, "0"}},
        {"UnlockedStoryIndex", {T::Int, "0"}}, {"GainedStarPerWeek", {T::Int, "0"}},
        {"GainedStarWeek", {T::Int, "0"}}, {"HotTimeDay", {T::Int, "0"}}, {"Addfreepopupcnt", {T::Int, "0"}},
        {"ratestageindex", {T::Int, "24"}}, {"nowmissionlevel", {T::Int, "0"}},
        {"GPGSclearstageindex", {T::Int, "0"}}, {"GPGSmystarindex", {T::Int, "0"}},
        {"GPGScomboindex", {T::Int, "0"}}, {"GPGSclearpoint", {T::Int, "0"}}, {"GPGSmybestscore", {T::Int, "0"}},
        {"GPGSmybesttruckindex", {T::Int, "0"}}, {"notification", {T::Int, "1"}}, {"CurrenPart", {T::Int, "0"}},
        {"CurrentStage", {T::Int, "0"}}, {"FreeRewardnowindex", {T::Int, "0"}}, {"BANKCOIN", {T::Int, "0"}},
        {"GIFTBOXLEVEL", {T::Int, "1"}}, {"FreeUseTruckGrade", {T::Int, "0"}}, {"FreeUsecnt", {T::Int, "0"}},
        {"CurrenLanguage", {T::Int, "0"}}, {"LogScreen", {T::Int, "0"}},
        {"MyItem0", {T::Int, "2"}}, {"MyItem1", {T::Int, "2"}}, {"MyItem2", {T::Int, "2"}}, {"MyItem3", {T::Int, "2"}},
        {"GamePalyFirst", {T::Flag, "1"}}, {"Login", {T::Flag, "0"}}, {"addfreechk", {T::Flag, "0"}},
        {"raterecodechk", {T::Flag, "0"}}, {"beforesupersale", {T::Flag, "0"}}, {"trucktutorialchk", {T::Flag, "0"}},
        {"isBGM", {T::Flag, "1"}}, {"isEffect", {T::Flag, "1"}}, {"sharechk", {T::Flag, "0"}},
        {"SpecialPopchk", {T::Flag, "0"}}, {"GamePlayAgreement", {T::Flag, "0"}},
        {"HotTimeHour1", {T::Flag, "0"}}, {"HotTimeHour2", {T::Flag, "0"}}, {"HotTimeHour3", {T::Flag, "0"}},
        {"Packageitem1buychk", {T::Flag, "0"}}, {"Packageitem2buychk", {T::Flag, "0"}},
        {"Packageitem3buychk", {T::Flag, "0"}}, {"Packageitem4buychk", {T::Flag, "0"}},
        {"GainedStarInit", {T::Bool, "False"}}, {"LimitedCoin", {T::Bool, "False"}},
        {"ItemCovers0", {T::Bool, "True"}}, {"ItemCovers1", {T::Bool, "True"}}, {"ItemCovers2", {T::Bool, "True"}},
        {"ItemCovers3", {T::Bool, "True"}},
        {"SuperSaleTime", {T::Long, "0"}}, {"FreeCoinTime", {T::Long, "0"}}, {"MissionTime", {T::Long, "0"}},
        {"TruckSaleTime", {T::Long, "0"}},
        {"TotalPlayTimeMs", {T::Long, "0"}},
        {"AddFreeDate", {T::Plain, ""}}, {"SuperSaleDay", {T::Plain, ""}}, {"MissionDay", {T::Plain, ""}},
        {"dailyRewardDate", {T::Plain, ""}},
    };
    std::set<std::string> seen;
    for (auto& k : Keys::All()) {
        // insert reports false in second when the name is already in the set, which catches two
        // keys sharing one stored name.
        EXPECT_TRUE(seen.insert(k.name).second) << "twice: " << k.name;
        auto it = expect.find(k.name);
        // Has to be an ASSERT: the lines after it dereference the iterator, which is not allowed
        // for end().
        ASSERT_NE(it, expect.end()) << "unexpected key " << k.name;
        EXPECT_EQ(k.type, it->second.first) << k.name;
        EXPECT_EQ(k.defaultText, it->second.second) << k.name;
    }
    // Every visited name was distinct and found in the expected map, so equal sizes prove that no
    // expected key is missing from Keys::All().
    EXPECT_EQ(seen.size(), expect.size());
}

TEST_F(PrefKeysTest, KindsStoreTheirOwnTextForms) {
    Keys::isBGM.Set(false);
    EXPECT_EQ(SecurityPlayerPrefs::GetSecurityValue("isBGM"), "0");
    EXPECT_FALSE(Keys::isBGM.Get());
    Keys::ItemCovers(2).Set(false);
    // The index becomes part of the stored name, so ItemCovers(2) is its own entry; ItemCovers(1)
    // below still gives its default, true.
    EXPECT_EQ(SecurityPlayerPrefs::GetSecurityValue("ItemCovers2"), "False");
    EXPECT_FALSE(Keys::ItemCovers(2).Get());
    EXPECT_TRUE(Keys::ItemCovers(1).Get());
    // Too large for a double to hold exactly: neighbouring doubles are 128 apart here, so a detour
    // through one would lose the final 1.
    Keys::FreeCoinTime.Set(639000000000000001LL);
    EXPECT_EQ(Keys::FreeCoinTime.Get(), 639000000000000001LL);
    // a flag counts as set only when the stored value is 1
    SecurityPlayerPrefs::SetInt("addfreechk", 2);
    EXPECT_FALSE(Keys::addfreechk.Get());
    SecurityPlayerPrefs::SetInt("addfreechk", 1);
    EXPECT_TRUE(Keys::addfreechk.Get());
    // day gates are kept in the clear, under their own names
    Keys::MissionDay.Set("2026/03/14 10:00:00");
    // Looked up by the plain name. An encrypted entry would sit under a hashed name, and at()
    // would throw.
    EXPECT_EQ(store->Values().at("MissionDay"), "2026/03/14 10:00:00");
    EXPECT_TRUE(Keys::MissionDay.Has());
    // Has reports whether an entry is stored; a key that was never written gives false even though
    // it has a default.
    EXPECT_FALSE(Keys::SuperSaleDay.Has());
    // Nothing was written for this key, so the 2 comes from its default text.
    EXPECT_EQ(Keys::MyItem(3).Get(), 2);
}
