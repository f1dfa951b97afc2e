#include "core/TableDataManager.h"

#include <algorithm>

#include <set>

#include "core/PrefKeys.h"
#include "core/TableRowReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

const char* const kCodes[] = {"ko", "en", "ja", "zh_TW", "zh_CN", "hi", "ar", "ru", "de", "pl", "fr"};

// the file and why it was refused, for the end of a loader's line ("" when it is just absent)
std::string RefusedNote(const std::string& file, const std::string& why) {
    return why.empty() ? "" : " (" + file + " " + why + ")";
}

// Loads one table into its list; any failure ends the loader with one line and keeps the rows
// read so far.
template <class Row, class Fill>
void LoadTable(const std::string& file, std::vector<Row>& list, const std::string& errorLine, Fill fill) {
    std::string why;
    auto text = engine::Resources::LoadText("Table/" + file, &why);
    if (!text) {
        engine::Log::Error(errorLine + RefusedNote("Table/" + file, why));
        return;
    }
    auto failed = TableDataManager::ParseRows(*text, 0, [&](TableRowReader& r) {
        Row row;
        fill(r, row);
        if (!r.ok()) return false;
        list.push_back(std::move(row));
        return true;
    });
    if (failed) engine::Log::Error(errorLine);
}

}  // namespace

std::optional<size_t> TableDataManager::ParseRows(const std::string& text, size_t minFields,
                                                  const std::function<bool(TableRowReader&)>& row) {
    auto rows = TableRowReader::Rows(text);
    for (size_t i = 0; i < rows.size(); ++i) {
        TableRowReader r(rows[i]);
        if (r.fieldCount() < minFields || !row(r)) return i;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- tuning tables

void TableDataManager::Load_GateWay() {
    LoadTable("1_gateway", m_GateWay, "Load_GateWay", [](TableRowReader& r, GateWay& g) {
        r.Int(g.index), r.Int(g.stage), r.Int(g.needstar), r.Int(g.theme);
    });
}

void TableDataManager::Load_GoldBox() {
    LoadTable("2_goldbox", m_GoldBoxStage, "Load_GoldBox",
              [](TableRowReader& r, GoldBoxStage& g) { r.Int(g.index), r.Int(g.stage), r.Int(g.gold); });
}

void TableDataManager::Load_Shop() {
    LoadTable("5_store", m_ShopList, "Load_Shop", [](TableRowReader& r, ShopList& s) {
        r.Int(s.index), r.Int(s.saletype), r.Text(s.price), r.Int(s.gold), r.Int(s.salegold);
        r.Int(s.item1), r.Int(s.item2), r.Int(s.item3), r.Int(s.item4);
    });
}

void TableDataManager::Load_DailyReward() {
    LoadTable("4_daily_reward", m_DailyReward, "Load_DailyReward", [](TableRowReader& r, DailyReward& d) {
        r.Int(d.index), r.Int(d.type), r.Int(d.reward1), r.Int(d.reward2);
    });
}

void TableDataManager::Load_FoodTruck() {
    LoadTable("6_foodcar", m_Foodtruck, "Load_FoodTruck error", [](TableRowReader& r, FoodTruckinfo& f) {
        r.Int(f.index), r.Int(f.grade), r.Int(f.openlevel), r.Int(f.moveplus), r.Int(f.scoreplus);
        r.Int(f.goldplus), r.Int(f.bonusplus), r.Int(f.butterflyplus), r.Int(f.buyprice);
    });
}

void TableDataManager::Load_MissionGold() {
    LoadTable("7_mission", m_missiongold, "Load_MissionGold error", [](TableRowReader& r, MissionGold& m) {
        r.Int(m.index), r.Int(m.theme), r.Int(m.rewardgold), r.Int(m.rewardtruck);
    });
}

void TableDataManager::Load_BuyGold() {
    LoadTable("8_buyprice", m_buyprice, "Load_BuyGold error", [](TableRowReader& r, BuyPrice& b) {
        r.Int(b.index), r.Text(b.type), r.Int(b.typeindex), r.Int(b.buyprice);
    });
}

void TableDataManager::Load_Achivement() {
    LoadTable("9_gpgs", m_achivement, "Load_Achivement error", [](TableRowReader& r, GPGSAchivement& a) {
        r.Int(a.index), r.Int(a.point), r.Int(a.type), r.Int(a.value);
    });
}

void TableDataManager::Load_Cp() {
    LoadTable("10_cp", m_cp, "Load_cp error", [](TableRowReader& r, CpInfo& c) { r.Text(c.num), r.Int(c.value); });
}

void TableDataManager::Load_FreeCoinReward() {
    LoadTable("11_freecoin", m_FreeRewardlist, "Load_FreeCoinReward error", [](TableRowReader& r, FreeReward& f) {
        r.Int(f.index), r.Int(f.cooltime), r.Int(f.type), r.Int(f.kind), r.Int(f.reward);
    });
    // a booster row must name one of the four boosters (gold rows keep kind as their picture)
    auto bad = std::remove_if(m_FreeRewardlist.begin(), m_FreeRewardlist.end(),
                              [](const FreeReward& f) { return !FreeRewardValid(f); });
    if (bad != m_FreeRewardlist.end()) {
        engine::Log::Error("Load_FreeCoinReward: booster rows with a kind outside 1..4 left out");
        m_FreeRewardlist.erase(bad, m_FreeRewardlist.end());
    }
}

bool TableDataManager::FreeRewardValid(const FreeReward& f) { return f.type != 1 || (f.kind >= 1 && f.kind <= 4); }

void TableDataManager::Load_PackageItem() {
    LoadTable("12_specialitem", m_packageitem, "Load_PackageItem error", [](TableRowReader& r, Packageitem& p) {
        r.Int(p.index), r.Int(p.itemcnt), r.Int(p.glodcnt), r.Text(p.price);
    });
}

void TableDataManager::Load_FreeBoxReward() {
    LoadTable("13_freeBox", m_FreeBoxlist, "Load_FreeBoxReward error", [](TableRowReader& r, FreeBox& f) {
        r.Int(f.index), r.Int(f.type), r.Text(f.kind), r.Int(f.reward), r.Int(f.rate1), r.Int(f.rate2);
    });
}

void TableDataManager::Load_AttendReward() {
    LoadTable("14_attendReward", attendRewardList, "Load_AttendReward Error",
              [](TableRowReader& r, AttendReward& a) { r.Int(a.index), r.Int(a.reward), r.Int(a.count); });
}

void TableDataManager::LoadAdjustStageData() {
    LoadTable("16_adjust_stage", adjustStageDataList, "Load CouponData Error",
              [](TableRowReader& r, AdjustStageData& a) { r.Int(a.stage), r.Trimmed(a.token); });
}

void TableDataManager::LoadAllTuningTables() {
    Load_GateWay();
    Load_GoldBox();
    Load_Shop();
    Load_DailyReward();
    Load_FoodTruck();
    Load_MissionGold();
    Load_BuyGold();
    Load_Achivement();
    Load_Cp();
    Load_FreeCoinReward();
    Load_PackageItem();
    Load_FreeBoxReward();
    Load_AttendReward();
    LoadAdjustStageData();
}

// ---------------------------------------------------------------- localisation

void TableDataManager::Load_LocalizingTable() {
    std::string why;
    auto text = engine::Resources::LoadText("Table/Text", &why);
    if (!text) {
        engine::Log::Error("Error :0  Load_LocalizingTable" + RefusedNote("Table/Text", why));
        return;
    }
    auto failed = ParseRows(*text, 12, [&](TableRowReader& r) {
        LocalizingT t;
        r.Int(t.index);
        for (std::string* col : {&t.kor, &t.eng, &t.ja, &t.zh_TW, &t.zh_CN, &t.hi, &t.ar, &t.ru, &t.de, &t.pl, &t.fr})
            r.Text(*col);
        if (!r.ok()) return false;
        m_LocalizingData.push_back(std::move(t));
        return true;
    });
    if (failed) engine::Log::Error("Error :" + std::to_string(*failed) + "  Load_LocalizingTable");
}

void TableDataManager::Load_NotificationTable() {
    std::string why;
    auto text = engine::Resources::LoadText("Table/notification", &why);
    if (!text) {
        engine::Log::Error("Error :  Load_NotificationTable" + RefusedNote("Table/notification", why));
        return;
    }
    auto rows = TableRowReader::Rows(*text);
    if (rows.size() < 2) {
        engine::Log::Error("Error :  Load_NotificationTable");
        return;
    }
    auto codes = TableRowReader::Split(rows[0]);
    auto texts = TableRowReader::Split(rows[1]);
    for (size_t i = 0; i < codes.size(); ++i) {
        std::string code(codes[i]);
        if (i >= texts.size() || notificationDict.count(code)) {
            engine::Log::Error("Error :  Load_NotificationTable");
            return;
        }
        notificationDict[code] = std::string(texts[i]);
    }
}

const char* TableDataManager::LanguageCode(Language l) {
    int i = (int)l;
    return i >= 0 && i < kLanguageCount ? kCodes[i] : "";
}

void TableDataManager::LocalTextSetting(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kCodes[i]) {
            currentLanguage = (Language)i;
            break;
        }
    Keys::CurrenLanguage.Set((int)currentLanguage);
}

const std::string& TableDataManager::Column(const LocalizingT& row, Language l) {
    switch (l) {
        case Language::KO: return row.kor;
        case Language::JA: return row.ja;
        case Language::ZH_TW: return row.zh_TW;
        case Language::ZH_CN: return row.zh_CN;
        case Language::DE: return row.de;
        case Language::FR: return row.fr;
        default: return row.eng;  // HI, AR, RU, PL and anything else read the English column
    }
}

std::string TableDataManager::GetLocalizeText(int nIndex) const {
    for (auto& row : m_LocalizingData)
        if (row.index == nIndex) return Column(row, currentLanguage);
    engine::Log::Error(std::to_string(nIndex) + " : Localizing Data NULL");
    return "NULL Data";
}

std::string TableDataManager::GetLocalizedNotification(const std::string& language) const {
    if (auto it = notificationDict.find(language); it != notificationDict.end()) return it->second;
    if (auto it = notificationDict.find("en"); it != notificationDict.end()) return it->second;
    return "";
}

std::optional<TableDataManager::LabelFont> TableDataManager::FontFor(Language l) {
    switch (l) {
        case Language::KO: return LabelFont{"BM JUA_TTF", "Font/BMJUA_TTF"};
        case Language::EN:
        case Language::JA:
        case Language::ZH_TW:
        case Language::ZH_CN:
        case Language::DE:
        case Language::FR: return LabelFont{"Janda Manatee Solid", "Font/JandaManateeSolid"};
        default: return std::nullopt;
    }
}
