/*
 * Moves the player's progress between the fields in memory, the separate keys of the store and one
 * JSON text. LoadData_PlayerPrefs fills the fields from the keys and SaveData_PlayerPrefs writes
 * them back, so an object read by FromJson can reach the store that way. One field list per record
 * drives both the writing and the reading of its JSON, except for the truck record, which has its
 * own code. Best stars live in the stage records, in the digit string BestStartData and in the
 * BestStars cache, and SetBestStarCount keeps the last two together. Hooks supply facts from
 * elsewhere and may be unset.
 */
#include "core/GameData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/PrefKeys.h"
#include "platform/GameService.h"
#include "core/SecurityPlayerPrefs.h"
#include "engine/Clock.h"
#include "engine/Log.h"

using ojson = nlohmann::ordered_json;

GameData::Hooks GameData::hooks;

namespace {

// The record mapping: one key per public field in declaration order, compact text, missing
// keys keep the constructor's values, a value of the wrong type refuses the whole text.
template <class G, class F>
void CloudFields(G& g, F&& f) {
    // G is deduced const for ToJson and plain for FromJson, so this one list serves both
    // directions. A field added to the class is saved only once it is named here, and a renamed
    // key makes older saves fall back to the default. BestStars and MyFoodTruckData are left out;
    // trucks travel as MyTruckGrade, TruckIndex and TruckGrade.
    f("BestStartData", g.BestStartData);
    f("MyGold", g.MyGold);
    f("MyStar", g.MyStar);
    f("usedStar", g.usedStar);
    f("UnlockedStoryIndex", g.UnlockedStoryIndex);
    f("GainedStarPerWeek", g.GainedStarPerWeek);
    f("MyTruckGrade", g.MyTruckGrade);
    f("TruckIndex", g.TruckIndex);
    f("TruckGrade", g.TruckGrade);
    f("GamePlayFirst", g.GamePlayFirst);
    f("MyItemCnt", g.MyItemCnt);
    f("LoginChk", g.LoginChk);
    f("HotTimeDay", g.HotTimeDay);
    f("HotTimeHour1", g.HotTimeHour1);
    f("HotTimeHour2", g.HotTimeHour2);
    f("HotTimeHour3", g.HotTimeHour3);
    f("AdsFreeDisplayCnt", g.AdsFreeDisplayCnt);
    f("AdsFreeChk", g.AdsFreeChk);
    f("RateRecodeChk", g.RateRecodeChk);
    f("RateStageIndex", g.RateStageIndex);
    f("BeforeSuperSale", g.BeforeSuperSale);
    f("NowMissionLevel", g.NowMissionLevel);
    f("TruckTutorialChk", g.TruckTutorialChk);
    f("NowClearStageIndex", g.NowClearStageIndex);
    f("NowMyBestTruckIndex", g.NowMyBestTruckIndex);
    f("NowMyStarIndex", g.NowMyStarIndex);
    f("NowComboIndex", g.NowComboIndex);
    f("NowClearPointIndex", g.NowClearPointIndex);
    f("MyBestScore", g.MyBestScore);
    f("Bg_Snd", g.Bg_Snd);
    f("Effect_Snd", g.Effect_Snd);
    f("Notification", g.Notification);
    f("CurrentPart", g.CurrentPart);
    f("CurrentStage", g.CurrentStage);
    f("FreeRewardnowindex", g.FreeRewardnowindex);
    f("Packageitem1buychk", g.Packageitem1buychk);
    f("Packageitem2buychk", g.Packageitem2buychk);
    f("Packageitem3buychk", g.Packageitem3buychk);
    f("Packageitem4buychk", g.Packageitem4buychk);
    f("sharechk", g.sharechk);
    f("CashItemCover", g.CashItemCover);
    f("lastAttendTime", g.lastAttendTime);
    f("attendDayIndex", g.attendDayIndex);
    f("bankCoin", g.bankCoin);
    f("giftBoxLevel", g.giftBoxLevel);
    f("limitedCoinBuyCheck", g.limitedCoinBuyCheck);
}

template <class R, class F>
void SSDFields(R& r, F&& f) {
    f("BestScore", r.BestScore);
    f("BestStartCnt", r.BestStartCnt);
    f("FailCount", r.FailCount);
    f("TotalPlayCnt", r.TotalPlayCnt);
    f("TotalClearCnt", r.TotalClearCnt);
    f("TotalFailCnt", r.TotalFailCnt);
}

// ordered_json keeps keys in the order they are first set, so the text follows the field list.
struct Writer {
    ojson& j;
    template <class T>
    void operator()(const char* name, const T& v) { j[name] = v; }
};

// reads one field; false when the key is there with a value of another type
struct Reader {
    const ojson& j;
    bool ok = true;
    template <class T>
    void operator()(const char* name, T& v) {
        auto it = j.find(name);
        // A missing key leaves v as it was. Once one field has failed the rest are skipped, and ok
        // stays false to the end.
        if (it == j.end() || !ok) return;
        // The check comes before get_to because the library would quietly turn 2.7 into 2 or true
        // into 1 for an int.
        if (!Fits(*it, v)) {
            ok = false;
            return;
        }
        it->get_to(v);
    }
    // One overload for each field type in the lists above; a field of a new type needs its own
    // here.
    static bool Fits(const ojson& e, const int&) { return e.is_number_integer(); }
    static bool Fits(const ojson& e, const bool&) { return e.is_boolean(); }
    static bool Fits(const ojson& e, const std::string&) { return e.is_string(); }
    static bool Fits(const ojson& e, const std::vector<int>&) {
        if (!e.is_array()) return false;
        for (auto& x : e)
            if (!x.is_number_integer()) return false;
        return true;
    }
    template <size_t N>
    static bool Fits(const ojson& e, const std::array<bool, N>&) {
        // The size must match exactly: with N = 4, an array of three flags refuses the whole text.
        if (!e.is_array() || e.size() != N) return false;
        for (auto& x : e)
            if (!x.is_boolean()) return false;
        return true;
    }
};

// Catches the parser's exceptions, so bad text reaches the callers as an empty result. Valid JSON
// that is not an object, such as [1,2], is refused too, because the readers look fields up by key.
// error may be null when the reason is not wanted.
std::optional<ojson> ParseObject(const std::string& text, std::string* error) {
    try {
        ojson j = ojson::parse(text);
        if (!j.is_object()) {
            if (error) *error = "not a JSON object";
            return std::nullopt;
        }
        return j;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

const char* kMissionStageLine = " : 미션스테이지는 세이브데이타에 접근하지 않도록 해주세요!";

}  // namespace

// ---------------------------------------------------------------- JSON

std::string GameData::ToJson() const {
    ojson j = ojson::object();
    CloudFields(*this, Writer{j});
    return j.dump();
}

std::optional<GameData> GameData::FromJson(const std::string& text) {
    auto j = ParseObject(text, nullptr);
    if (!j) return std::nullopt;
    GameData g;
    Reader r{*j};
    // r is passed as a named object so that CloudFields works on this very Reader and its ok flag
    // can be read afterwards.
    CloudFields(g, r);
    if (!r.ok) return std::nullopt;
    return g;
}

std::string GameData::SSDToJson(const SSD& r) {
    ojson j = ojson::object();
    SSDFields(r, Writer{j});
    return j.dump();
}

std::optional<SSD> GameData::SSDFromJson(const std::string& text) {
    auto j = ParseObject(text, nullptr);
    if (!j) return std::nullopt;
    SSD s;
    Reader r{*j};
    SSDFields(s, r);
    if (!r.ok) return std::nullopt;
    return s;
}

std::string GameData::TruckToJson(const myfoodtruckdata& r) {
    ojson list = ojson::array();
    for (auto& t : r.gradelist) list.push_back(ojson{{"truckindex", t.truckindex}, {"truckgrade", t.truckgrade}});
    ojson j = ojson::object();
    j["gradelist"] = list;
    j["m_MyFoodTruckGrade"] = r.m_MyFoodTruckGrade;
    return j.dump();
}

// A missing list or field keeps its default, but one entry that is no object, or one value that is
// no integer, refuses the whole record, so no half-read list comes back.
std::optional<myfoodtruckdata> GameData::TruckFromJson(const std::string& text) {
    auto j = ParseObject(text, nullptr);
    if (!j) return std::nullopt;
    myfoodtruckdata d;
    if (auto it = j->find("gradelist"); it != j->end()) {
        if (!it->is_array()) return std::nullopt;
        for (auto& e : *it) {
            if (!e.is_object()) return std::nullopt;
            Mytruck t;
            // Each pair ties a key to the member it fills, and the pointer writes straight into t.
            // An entry with only truckindex 3 sets the index to 3 and leaves the grade at its
            // default.
            for (auto [name, field] : {std::pair{"truckindex", &t.truckindex}, std::pair{"truckgrade", &t.truckgrade}}) {
                auto f = e.find(name);
                if (f == e.end()) continue;
                if (!f->is_number_integer()) return std::nullopt;
                *field = f->get<int>();
            }
            d.gradelist.push_back(t);
        }
    }
    if (auto it = j->find("m_MyFoodTruckGrade"); it != j->end()) {
        if (!it->is_number_integer()) return std::nullopt;
        d.m_MyFoodTruckGrade = it->get<int>();
    }
    return d;
}

// ---------------------------------------------------------------- stage records

void GameData::SSD_Log(const char* what, int stage) const {
    // This only reports: after the message a stage above 10000 is still read or written.
    if (stage > 10000) engine::Log::Error(std::string(what) + kMissionStageLine);
}

SSD GameData::SSD_GetData(int stage) const {
    SSD_Log("GetData", stage);
    SSD_Log("Load", stage);
    StringKey key = Keys::SSD(stage);
    std::string text = key.Get();
    // An empty text or "-1" counts as no record and gives the defaults without a message.
    if (text.empty() || text == "-1") return SSD{};
    std::string error;
    // This first parse serves the log: it fills error with the parser's message, while SSDFromJson
    // gives no reason when it refuses. A text that is an object and is still refused has a field
    // of the wrong type.
    auto j = ParseObject(text, &error);
    if (j) {
        if (auto r = SSDFromJson(text)) return *r;
        error = "a field of the wrong type";
    }
    engine::Log::Error("error Load Data!!!!!!!!!!!!!!" + key.name + error);
    return SSD{};
}

void GameData::SSD_Save(int stage, const SSD& record) const {
    SSD_Log("Save", stage);
    Keys::SSD(stage).Set(SSDToJson(record));
}

// This and the next two counters read the whole record, raise one count and store the whole record
// again, so the other fields survive. An unreadable record comes back as defaults, so the save
// replaces it with a fresh one.
int GameData::SSD_TotalPlayCnt_Plus(int stage) const {
    SSD r = SSD_GetData(stage);
    ++r.TotalPlayCnt;
    SSD_Save(stage, r);
    return r.TotalPlayCnt;
}

int GameData::SSD_TotalClearCnt_Plus(int stage) const {
    SSD r = SSD_GetData(stage);
    ++r.TotalClearCnt;
    SSD_Save(stage, r);
    return r.TotalClearCnt;
}

int GameData::SSD_TotalFailCnt_Plus(int stage) const {
    SSD r = SSD_GetData(stage);
    ++r.TotalFailCnt;
    SSD_Save(stage, r);
    return r.TotalFailCnt;
}

// ---------------------------------------------------------------- stars

int GameData::GetBestStarCount(int stage) {
    auto it = BestStars.find(stage);
    if (it != BestStars.end()) return it->second;
    // Only a stage not yet cached costs a store read. SSD_Save does not touch the cache, so code
    // that stores a new BestStartCnt must also go through SetBestStarCount, or this method keeps
    // giving the old count.
    int stars = SSD_GetData(stage).BestStartCnt;
    BestStars[stage] = stars;
    return stars;
}

// The cached count never goes down: 2 stars after a cached 3 leave it at 3. With isGoogleLoad true
// only the cache changes, which the loops over BestStartData rely on.
void GameData::SetBestStarCount(int stage, int starCount, bool isGoogleLoad) {
    auto it = BestStars.find(stage);
    if (it == BestStars.end()) BestStars[stage] = starCount;
    else it->second = std::max(it->second, starCount);
    if (isGoogleLoad) return;
    // The string runs from stage 1 to one past the current stage, so a current stage of 4 gives
    // five digits. The position of a digit is its stage, which holds only while each count is a
    // single digit.
    int last = (hooks.mapCurrentStage ? hooks.mapCurrentStage() : CurrentStage) + 1;
    std::string digits;
    for (int s = 1; s <= last; ++s) digits += std::to_string(GetBestStarCount(s));
    BestStartData = digits;
    Keys::BestStartData.Set(BestStartData);
}

// Level 3 reads need[2] and gives 15. A level outside 1 to 5, such as the 0 a new object starts
// with, gives -1.
int GameData::GiftBoxStarLevel() const {
    static const int need[] = {5, 7, 15, 30, 60};
    return giftBoxLevel >= 1 && giftBoxLevel <= 5 ? need[giftBoxLevel - 1] : -1;
}

// ---------------------------------------------------------------- attendance

int64_t GameData::GetAttendTime() const {
    // The ticks are kept as text in the field, the key and the JSON; a text that yields no integer
    // counts as 0.
    auto v = SecurityPlayerPrefs::ParseInteger(lastAttendTime);
    return v ? *v : 0;
}

void GameData::SetAttendTime(int64_t ticks) {
    // Field and key change together, so memory and store agree without a full save.
    lastAttendTime = std::to_string(ticks);
    Keys::lastAttendTime.Set(lastAttendTime);
}

int GameData::GetAttendDayIndex() const {
    // The fallback is -1, the field's own starting value, so an unreadable index looks like one
    // that was never set.
    auto v = SecurityPlayerPrefs::ParseInteger(attendDayIndex);
    return v ? (int)*v : -1;
}

void GameData::SetAttendDayIndex(int index) {
    attendDayIndex = std::to_string(index);
    Keys::attendDayIndex.Set(attendDayIndex);
}

// ---------------------------------------------------------------- load and restore

int GameData::LeaderboardWeek(int64_t utcTicks) { return GameService::WeekOf(utcTicks); }

void GameData::LoadTruckData() {
    std::string text = Keys::myfoodtruckdata.Get();
    // Reset before the early return, so an absent or unreadable record leaves an empty one and not
    // the trucks of an earlier load.
    MyFoodTruckData = myfoodtruckdata{};
    if (text.empty() || text == "-1" || text == "null") return;
    if (auto r = TruckFromJson(text)) MyFoodTruckData = *r;
    else engine::Log::Error("error Load Data!!!!!!!!!!!!!!" + Keys::myfoodtruckdata.name + "does not parse");
    // grades come from the store (or a cloud save): a truck of no known grade is not kept
    auto& list = MyFoodTruckData.gradelist;
    size_t before = list.size();
    // Grades 0 to 29 stay: of 5, 30 and -1 only the 5 is kept, and two are logged as dropped. Only
    // memory changes here; the store keeps its text until SaveTruckData runs.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Mytruck& t) { return t.truckgrade < 0 || t.truckgrade > 29; }),
               list.end());
    if (list.size() != before) engine::Log::Warning("myfoodtruckdata: " + std::to_string(before - list.size()) + " trucks of no known grade dropped");
    // This grade is pulled into range instead of dropped: 35 becomes 29.
    MyFoodTruckData.m_MyFoodTruckGrade = std::clamp(MyFoodTruckData.m_MyFoodTruckGrade, 0, 29);
}

void GameData::SaveTruckData() const { Keys::myfoodtruckdata.Set(TruckToJson(MyFoodTruckData)); }

void GameData::LoadData_PlayerPrefs(bool isGoogleSave) {
    // 1. best stars
    if (!isGoogleSave) {
        BestStartData = Keys::BestStartData.Get();
        // Character i belongs to stage i + 1, so "302" gives stages 1 to 3 the counts 3, 0 and 2.
        // A character that is no digit is skipped but still holds its place.
        for (size_t i = 0; i < BestStartData.size(); ++i) {
            char c = BestStartData[i];
            if (c >= '0' && c <= '9') SetBestStarCount((int)i + 1, c - '0', true);
        }
    } else {
        // On this path the string is rebuilt from the stage records, one read per stage of the
        // world. An unset hook means no stages and an empty string.
        int n = hooks.worldStageCount ? hooks.worldStageCount() : 0;
        std::string digits;
        for (int s = 1; s <= n; ++s) digits += std::to_string(SSD_GetData(s).BestStartCnt);
        BestStartData = digits;
    }
    // 2.
    MyGold = Keys::MyGold.Get();
    MyStar = Keys::MyStar.Get();
    usedStar = Keys::USEDSTAR.Get();
    UnlockedStoryIndex = Keys::UnlockedStoryIndex.Get();
    gainedStartInit = Keys::GainedStarInit.Get();
    GainedStarPerWeek = Keys::GainedStarPerWeek.Get();
    // 3. the weekly count starts again at the first opening of a new week
    int week = LeaderboardWeek(engine::Clock::UtcNowTicks());
    // Any difference counts as a new week, whichever of the two is later. The count goes to 0 in
    // both field and key, and the week is stored so that the next load in the same week keeps the
    // count.
    if (Keys::GainedStarWeek.Get() != week) {
        GainedStarPerWeek = 0;
        Keys::GainedStarPerWeek.Set(0);
        Keys::GainedStarWeek.Set(week);
        gainedStartInit = true;
        Keys::GainedStarInit.Set(true);
    }
    // 4. - 5.
    GamePlayFirst = Keys::GamePalyFirst.Get();
    // The flag is only read here. GameManager::MyDataload clears the key after this method
    // returns, while the field stays true for the rest of the start-up.
    if (GamePlayFirst && hooks.firstLaunch) hooks.firstLaunch();
    // The sign-in state is asked for afresh; the Login key that SaveData_PlayerPrefs writes is not
    // read here.
    LoginChk = hooks.isSignedIn ? hooks.isSignedIn() : false;
    // 6.
    HotTimeDay = Keys::HotTimeDay.Get();
    HotTimeHour1 = Keys::HotTimeHour(1).Get();
    HotTimeHour2 = Keys::HotTimeHour(2).Get();
    HotTimeHour3 = Keys::HotTimeHour(3).Get();
    AdsFreeDisplayCnt = Keys::Addfreepopupcnt.Get();
    AdsFreeChk = Keys::addfreechk.Get();
    RateRecodeChk = Keys::raterecodechk.Get();
    RateStageIndex = Keys::ratestageindex.Get();
    BeforeSuperSale = Keys::beforesupersale.Get();
    NowMissionLevel = Keys::nowmissionlevel.Get();
    TruckTutorialChk = Keys::trucktutorialchk.Get();
    NowClearStageIndex = Keys::GPGSclearstageindex.Get();
    NowMyStarIndex = Keys::GPGSmystarindex.Get();
    NowComboIndex = Keys::GPGScomboindex.Get();
    NowClearPointIndex = Keys::GPGSclearpoint.Get();
    MyBestScore = Keys::GPGSmybestscore.Get();
    Bg_Snd = Keys::isBGM.Get();
    Effect_Snd = Keys::isEffect.Get();
    Notification = Keys::notification.Get();
    CurrentPart = Keys::CurrenPart.Get();
    CurrentStage = Keys::CurrentStage.Get();
    // indices from the store feed table look-ups: a negative one starts the cycle again
    FreeRewardnowindex = std::max(0, Keys::FreeRewardnowindex.Get());
    sharechk = Keys::sharechk.Get();
    // 7. - 8.
    MyItemCnt.clear();
    // Without the clear above, a second load would leave eight entries with the old four in front.
    for (int i = 0; i < kBoosters; ++i) MyItemCnt.push_back(Keys::MyItem(i).Get());
    for (int i = 0; i < kBoosters; ++i) CashItemCover[i] = Keys::ItemCovers(i).Get();
    // 9.
    lastAttendTime = Keys::lastAttendTime.Get();
    attendDayIndex = Keys::attendDayIndex.Get();
    bankCoin = Keys::BANKCOIN.Get();
    // The clamp makes sure GiftBoxStarLevel finds an entry: a stored 0 becomes 1 and a 9 becomes
    // 5.
    giftBoxLevel = std::clamp(Keys::GIFTBOXLEVEL.Get(), 1, 5);
    limitedCoinBuyCheck = Keys::LimitedCoin.Get();
    // the truck record travels with everything else, so no save goes out without it
    LoadTruckData();
}

void GameData::SaveData_PlayerPrefs() {
    // 1.
    for (size_t i = 0; i < BestStartData.size(); ++i) {
        char c = BestStartData[i];
        if (c < '0' || c > '9') continue;
        // Each record starts from defaults, so only the best stars are carried over and the other
        // fields of a stored record are replaced.
        SSD r;
        r.BestStartCnt = c - '0';
        SSD_Save((int)i + 1, r);
        // Passing true matters here: a rebuild of BestStartData would change the string this loop
        // is walking.
        SetBestStarCount((int)i + 1, r.BestStartCnt, true);
    }
    // 2.
    Keys::BestStartData.Set(BestStartData);
    Keys::MyGold.Set(MyGold);
    Keys::MyStar.Set(MyStar);
    Keys::USEDSTAR.Set(usedStar);
    Keys::UnlockedStoryIndex.Set(UnlockedStoryIndex);
    // 3. the truck record from the three cloud fields
    myfoodtruckdata trucks;
    // TruckIndex and TruckGrade are matched by position and the shorter one ends the loop: indices
    // 1, 2, 3 with grades 4, 5 make two trucks. The result replaces whatever MyFoodTruckData held,
    // so the three fields must be filled before this method is called.
    trucks.m_MyFoodTruckGrade = MyTruckGrade;
    for (size_t k = 0; k < TruckIndex.size() && k < TruckGrade.size(); ++k)
        trucks.gradelist.push_back({TruckIndex[k], TruckGrade[k]});
    MyFoodTruckData = trucks;
    SaveTruckData();
    // 4.
    Keys::GamePalyFirst.Set(GamePlayFirst);
    Keys::Login.Set(LoginChk);
    Keys::HotTimeDay.Set(HotTimeDay);
    Keys::HotTimeHour(1).Set(HotTimeHour1);
    Keys::HotTimeHour(2).Set(HotTimeHour2);
    Keys::HotTimeHour(3).Set(HotTimeHour3);
    Keys::Addfreepopupcnt.Set(AdsFreeDisplayCnt);
    Keys::addfreechk.Set(AdsFreeChk);
    Keys::raterecodechk.Set(RateRecodeChk);
    Keys::ratestageindex.Set(RateStageIndex);
    Keys::beforesupersale.Set(BeforeSuperSale);
    Keys::nowmissionlevel.Set(NowMissionLevel);
    Keys::trucktutorialchk.Set(TruckTutorialChk);
    Keys::GPGSclearstageindex.Set(NowClearStageIndex);
    Keys::GPGSmystarindex.Set(NowMyStarIndex);
    Keys::GPGScomboindex.Set(NowComboIndex);
    Keys::GPGSclearpoint.Set(NowClearPointIndex);
    Keys::GPGSmybestscore.Set(MyBestScore);
    Keys::isBGM.Set(Bg_Snd);
    Keys::notification.Set(Notification);
    Keys::isEffect.Set(Effect_Snd);
    // 5.
    engine::Log::Info("CurrentPart : " + std::to_string(CurrentPart));
    engine::Log::Info("CurrentStage : " + std::to_string(CurrentStage));
    Keys::CurrenPart.Set(CurrentPart);
    Keys::CurrentStage.Set(CurrentStage);
    Keys::FreeRewardnowindex.Set(FreeRewardnowindex);
    Keys::sharechk.Set(sharechk);
    // 6.
    for (int i = 0; i < kBoosters && i < (int)MyItemCnt.size(); ++i) Keys::MyItem(i).Set(MyItemCnt[i]);
    // MyItemCnt can have any length after a cloud read, hence the size test above; CashItemCover
    // is a fixed array of four and needs none.
    for (int i = 0; i < kBoosters; ++i) Keys::ItemCovers(i).Set(CashItemCover[i]);
    // 7.
    Keys::lastAttendTime.Set(lastAttendTime);
    Keys::attendDayIndex.Set(attendDayIndex);
    Keys::BANKCOIN.Set(bankCoin);
    Keys::GIFTBOXLEVEL.Set(giftBoxLevel);
    Keys::LimitedCoin.Set(limitedCoinBuyCheck);
    // Comes last so that it follows each key set above.
    SecurityPlayerPrefs::Save();
}
