#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every key the game stores, with its type and default, in one place: readers and writers use
// these objects, so a name or a type cannot differ between the two sides.
//   Int    int through the secure store
//   Flag   int 0/1 through the secure store; set only when the stored value is 1
//   Bool   "True"/"False" through the secure store
//   Long   64-bit (device-clock ticks) through the secure store
//   String text (also the JSON records) through the secure store
//   Plain  text in the clear (the day gates)
enum class PrefType { Int, Flag, Bool, Long, String, Plain };

template <PrefType K>
struct PrefValue;
template <> struct PrefValue<PrefType::Int> { using type = int; };
template <> struct PrefValue<PrefType::Flag> { using type = bool; };
template <> struct PrefValue<PrefType::Bool> { using type = bool; };
template <> struct PrefValue<PrefType::Long> { using type = int64_t; };
template <> struct PrefValue<PrefType::String> { using type = std::string; };
template <> struct PrefValue<PrefType::Plain> { using type = std::string; };

struct PrefKeyInfo {
    std::string name;
    PrefType type;
    std::string defaultText;
};

template <PrefType K>
struct PrefKey {
    using Value = typename PrefValue<K>::type;
    std::string name;
    Value defaultValue{};

    Value Get() const;
    void Set(const Value& v) const;
    bool Has() const;
    PrefKeyInfo Info() const;
};

using IntKey = PrefKey<PrefType::Int>;
using FlagKey = PrefKey<PrefType::Flag>;
using BoolKey = PrefKey<PrefType::Bool>;
using LongKey = PrefKey<PrefType::Long>;
using StringKey = PrefKey<PrefType::String>;
using PlainKey = PrefKey<PrefType::Plain>;

template <> int IntKey::Get() const;
template <> void IntKey::Set(const int& v) const;
template <> bool FlagKey::Get() const;
template <> void FlagKey::Set(const bool& v) const;
template <> bool BoolKey::Get() const;
template <> void BoolKey::Set(const bool& v) const;
template <> int64_t LongKey::Get() const;
template <> void LongKey::Set(const int64_t& v) const;
template <> std::string StringKey::Get() const;
template <> void StringKey::Set(const std::string& v) const;
template <> std::string PlainKey::Get() const;
template <> void PlainKey::Set(const std::string& v) const;

extern template struct PrefKey<PrefType::Int>;
extern template struct PrefKey<PrefType::Flag>;
extern template struct PrefKey<PrefType::Bool>;
extern template struct PrefKey<PrefType::Long>;
extern template struct PrefKey<PrefType::String>;
extern template struct PrefKey<PrefType::Plain>;

namespace Keys {
// records
StringKey SSD(int stage);                                    // "SSD_" + stage, JSON of SSD
inline const StringKey myfoodtruckdata{"myfoodtruckdata", ""};  // JSON of the truck record
inline const StringKey BestStartData{"BestStartData", ""};

// coins, stars, progress
inline const IntKey MyGold{"MyGold", 0};
inline const IntKey MyStar{"MyStar", 0};
inline const IntKey USEDSTAR{"USEDSTAR", 0};
inline const IntKey UnlockedStoryIndex{"UnlockedStoryIndex", 0};
inline const BoolKey GainedStarInit{"GainedStarInit", false};
inline const IntKey GainedStarPerWeek{"GainedStarPerWeek", 0};
inline const IntKey GainedStarWeek{"GainedStarWeek", 0};  // the week (its Sunday's day number) of the last reset
inline const FlagKey GamePalyFirst{"GamePalyFirst", true};
inline const FlagKey Login{"Login", false};
inline const IntKey HotTimeDay{"HotTimeDay", 0};  // date of the last hot-time check, yyyymmdd
FlagKey HotTimeHour(int window);                     // "HotTimeHour" + 1..3
inline const IntKey Addfreepopupcnt{"Addfreepopupcnt", 0};
inline const FlagKey addfreechk{"addfreechk", false};
inline const FlagKey raterecodechk{"raterecodechk", false};
inline const IntKey ratestageindex{"ratestageindex", 24};
inline const FlagKey beforesupersale{"beforesupersale", false};
inline const IntKey nowmissionlevel{"nowmissionlevel", 0};
inline const FlagKey trucktutorialchk{"trucktutorialchk", false};
inline const IntKey GPGSclearstageindex{"GPGSclearstageindex", 0};
inline const IntKey GPGSmystarindex{"GPGSmystarindex", 0};
inline const IntKey GPGScomboindex{"GPGScomboindex", 0};
inline const IntKey GPGSclearpoint{"GPGSclearpoint", 0};
inline const IntKey GPGSmybestscore{"GPGSmybestscore", 0};
inline const IntKey GPGSmybesttruckindex{"GPGSmybesttruckindex", 0};
inline const FlagKey isBGM{"isBGM", true};
inline const FlagKey isEffect{"isEffect", true};
inline const IntKey notification{"notification", 1};
inline const IntKey CurrenPart{"CurrenPart", 0};
inline const IntKey CurrentStage{"CurrentStage", 0};
inline const IntKey FreeRewardnowindex{"FreeRewardnowindex", 0};
inline const FlagKey sharechk{"sharechk", false};
IntKey MyItem(int booster);       // "MyItem" + 0..3, default 2
BoolKey ItemCovers(int booster);  // "ItemCovers" + 0..3, default true (locked)
inline const StringKey lastAttendTime{"lastAttendTime", "0"};
inline const StringKey attendDayIndex{"attendDayIndex", "-1"};
inline const IntKey BANKCOIN{"BANKCOIN", 0};
inline const IntKey GIFTBOXLEVEL{"GIFTBOXLEVEL", 1};
inline const BoolKey LimitedCoin{"LimitedCoin", false};
FlagKey Packageitembuychk(int n);  // "Packageitem" + 1..4 + "buychk"
inline const IntKey FreeUseTruckGrade{"FreeUseTruckGrade", 0};
inline const IntKey FreeUsecnt{"FreeUsecnt", 0};
inline const FlagKey SpecialPopchk{"SpecialPopchk", false};

// countdown ends, device-clock ticks
inline const LongKey SuperSaleTime{"SuperSaleTime", 0};
inline const LongKey FreeCoinTime{"FreeCoinTime", 0};
inline const LongKey MissionTime{"MissionTime", 0};
inline const LongKey TruckSaleTime{"TruckSaleTime", 0};
// the install's total play time in milliseconds (the cloud save's played time)
inline const LongKey TotalPlayTimeMs{"TotalPlayTimeMs", 0};

// options and services
inline const IntKey CurrenLanguage{"CurrenLanguage", 0};
inline const FlagKey GamePlayAgreement{"GamePlayAgreement", false};
inline const IntKey LogScreen{"LogScreen", 0};
inline const StringKey uuid{"uuid", ""};

// day gates, "yyyy/MM/dd HH:mm:ss" in the clear
inline const PlainKey AddFreeDate{"AddFreeDate", ""};
inline const PlainKey SuperSaleDay{"SuperSaleDay", ""};
inline const PlainKey MissionDay{"MissionDay", ""};
inline const PlainKey dailyRewardDate{"dailyRewardDate", ""};

// every key above, families expanded (stages 1 to 3 stand for "SSD_" + n)
const std::vector<PrefKeyInfo>& All();
}  // namespace Keys
