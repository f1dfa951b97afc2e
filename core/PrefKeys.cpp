/*
 * Binds the typed keys to their two stores. Get and Set are specialized per key type and choose
 * the store and the text form, while Has and Info are written once and branch on the type at
 * compile time. Plain keys go straight to PlayerPrefs, the other types through
 * SecurityPlayerPrefs. The functions in Keys build the numbered keys on demand, and All flattens
 * keys into name, type and default text. A key added to the header shows up in All only if it is
 * listed there too.
 */
#include "core/PrefKeys.h"

#include "core/SecurityPlayerPrefs.h"
#include "engine/PlayerPrefs.h"

using SPP = SecurityPlayerPrefs;

// A missing or unreadable entry gives the default, and reading does not write that default back.
template <> int IntKey::Get() const { return SPP::GetInt(name, defaultValue); }
template <> void IntKey::Set(const int& v) const { SPP::SetInt(name, v); }
// The default is turned into 1 or 0 for the lookup, so a missing entry gives the default while a
// stored 2 reads as false.
template <> bool FlagKey::Get() const { return SPP::GetInt(name, defaultValue ? 1 : 0) == 1; }
template <> void FlagKey::Set(const bool& v) const { SPP::SetInt(name, v ? 1 : 0); }
// Not interchangeable with Flag: a stored "1" is no valid Bool text, so changing a key from Flag
// to Bool makes its old entries read as the default.
template <> bool BoolKey::Get() const { return SPP::GetBool(name, defaultValue); }
template <> void BoolKey::Set(const bool& v) const { SPP::SetBool(name, v); }
template <> int64_t LongKey::Get() const { return SPP::GetLong(name, defaultValue); }
template <> void LongKey::Set(const int64_t& v) const { SPP::SetLong(name, v); }
// A stored empty string also reads as the default: after Set(""), a key whose default is "0"
// returns "0".
template <> std::string StringKey::Get() const { return SPP::GetString(name, defaultValue); }
template <> void StringKey::Set(const std::string& v) const { SPP::SetString(name, v); }
template <> std::string PlainKey::Get() const { return engine::PlayerPrefs::GetString(name, defaultValue); }
template <> void PlainKey::Set(const std::string& v) const { engine::PlayerPrefs::SetString(name, v); }

template <PrefType K>
bool PrefKey<K>::Has() const {
    // Tests only that the entry exists. One that cannot be decoded still counts, so Has can be
    // true while Get returns the default.
    if constexpr (K == PrefType::Plain) return engine::PlayerPrefs::HasKey(name);
    else return SPP::HasKey(name);
}

template <PrefType K>
PrefKeyInfo PrefKey<K>::Info() const {
    std::string text;
    // The default is written in the form Set would store: true is "1" for a Flag but "True" for a
    // Bool.
    if constexpr (K == PrefType::Int || K == PrefType::Long) text = std::to_string(defaultValue);
    else if constexpr (K == PrefType::Flag) text = defaultValue ? "1" : "0";
    else if constexpr (K == PrefType::Bool) text = defaultValue ? "True" : "False";
    else text = defaultValue;
    return {name, K, text};
}

// The header declares these instantiations extern, so the bodies of Has and Info are emitted here.
// A new PrefType needs a line here, its extern twin and its own Get and Set.
template struct PrefKey<PrefType::Int>;
template struct PrefKey<PrefType::Flag>;
template struct PrefKey<PrefType::Bool>;
template struct PrefKey<PrefType::Long>;
template struct PrefKey<PrefType::String>;
template struct PrefKey<PrefType::Plain>;

namespace Keys {

StringKey SSD(int stage) { return {"SSD_" + std::to_string(stage), ""}; }
FlagKey HotTimeHour(int window) { return {"HotTimeHour" + std::to_string(window), false}; }
IntKey MyItem(int booster) { return {"MyItem" + std::to_string(booster), 2}; }
BoolKey ItemCovers(int booster) { return {"ItemCovers" + std::to_string(booster), true}; }
// The number sits inside the name: 2 gives "Packageitem2buychk".
FlagKey Packageitembuychk(int n) { return {"Packageitem" + std::to_string(n) + "buychk", false}; }

const std::vector<PrefKeyInfo>& All() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<PrefKeyInfo> all = [] {
        std::vector<PrefKeyInfo> v;
        for (int s = 1; s <= 3; ++s) v.push_back(SSD(s).Info());
        // A braced list of pointers needs one element type, which is why the keys are grouped by
        // type and not by topic.
        for (auto* k : {&myfoodtruckdata, &BestStartData, &lastAttendTime, &attendDayIndex, &uuid})
            v.push_back(k->Info());
        for (auto* k : {&MyGold, &MyStar, &USEDSTAR, &UnlockedStoryIndex, &GainedStarPerWeek, &GainedStarWeek,
                        &HotTimeDay, &Addfreepopupcnt, &ratestageindex, &nowmissionlevel, &GPGSclearstageindex,
                        &GPGSmystarindex, &GPGScomboindex, &GPGSclearpoint, &GPGSmybestscore,
                        &GPGSmybesttruckindex, &notification, &CurrenPart, &CurrentStage, &FreeRewardnowindex,
                        &BANKCOIN, &GIFTBOXLEVEL, &FreeUseTruckGrade, &FreeUsecnt, &CurrenLanguage, &LogScreen})
            v.push_back(k->Info());
        for (int i = 0; i < 4; ++i) v.push_back(MyItem(i).Info());
        for (auto* k : {&GamePalyFirst, &Login, &addfreechk, &raterecodechk, &beforesupersale, &trucktutorialchk,
                        &isBGM, &isEffect, &sharechk, &SpecialPopchk, &GamePlayAgreement})
            v.push_back(k->Info());
        for (int w = 1; w <= 3; ++w) v.push_back(HotTimeHour(w).Info());
        for (int n = 1; n <= 4; ++n) v.push_back(Packageitembuychk(n).Info());
        for (auto* k : {&GainedStarInit, &LimitedCoin}) v.push_back(k->Info());
        for (int i = 0; i < 4; ++i) v.push_back(ItemCovers(i).Info());
        for (auto* k : {&SuperSaleTime, &FreeCoinTime, &MissionTime, &TruckSaleTime, &TotalPlayTimeMs})
            v.push_back(k->Info());
        for (auto* k : {&AddFreeDate, &SuperSaleDay, &MissionDay, &dailyRewardDate}) v.push_back(k->Info());
        return v;
    }();
    return all;
}

}  // namespace Keys
