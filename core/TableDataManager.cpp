/*
 * Fills the tuning lists, localisation rows and reminder texts from text assets, and answers text
 * and font lookups by language. Every tuning loader goes through LoadTable, which hands ParseRows
 * a callback that reads one row field by field; rows read before a failure stay in the list.
 * Localisation rows have their own path: LoadLocalizing takes a bit mask of columns and, when some
 * are left out, keeps the source text so that GetLocalizeText can have ReadLocalizingColumns fill
 * them later. Loads append, so running one twice on the same table repeats its rows.
 */
#include "core/TableDataManager.h"

#include <algorithm>

#include <set>

#include "core/PrefKeys.h"
#include "core/TableRowReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Indexed by the value of Language, so both must keep the same order and length: "ja" is entry 2
// and Language::JA is 2.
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
    // The callback returns false on a bad field before the push, so a half-filled row never
    // reaches the list. With a minimum of 0 fields, a short row fails only when a read runs past
    // its end.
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

// Stops at the first row that is too short or that the callback refuses, and returns its position:
// if the third row fails, the result is 2 and the callback has accepted two rows. An empty text
// has no rows and counts as success.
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
    // The comma operator runs the reads from left to right and each takes the next field, so their
    // order is the column order of the table. Swapping two reads would swap their values without
    // an error.
    LoadTable("1_gateway", m_GateWay, "Load_GateWay", [](TableRowReader& r, GateWay& g) {
        r.Int(g.index), r.Int(g.stage), r.Int(g.needstar), r.Int(g.theme);
    });
}

void TableDataManager::Load_GoldBox() {
    LoadTable("2_goldbox", m_GoldBoxStage, "Load_GoldBox",
              [](TableRowReader& r, GoldBoxStage& g) { r.Int(g.index), r.Int(g.stage), r.Int(g.gold); });
}

void TableDataManager::Load_Shop() {
    // The price stays text while the other eight fields must parse as integers. A row with fewer
    // than nine fields ends the load; fields after the ninth are ignored.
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
    // remove_if only moves the kept rows to the front, in their old order; the erase below cuts
    // off the tail. The check covers the whole list, also when the load stopped early.
    if (bad != m_FreeRewardlist.end()) {
        engine::Log::Error("Load_FreeCoinReward: booster rows with a kind outside 1..4 left out");
        m_FreeRewardlist.erase(bad, m_FreeRewardlist.end());
    }
}

// Type 1 marks a booster row: type 1 with kind 5 is refused, while kind 5 passes with another
// type.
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

// A table that fails logs its line and the next one still loads, since no loader reports back or
// depends on another's list.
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

namespace {

// Bit c stands for kColumns[c]. Bit 0 is left out because field 0 is the row's number and its
// entry in kColumns is null.
constexpr unsigned kEveryColumn = 0xFFEu;  // bits 1..11

// the text columns in the order of the fields after the row's number
std::string LocalizingT::* const kColumns[12] = {
    nullptr,           &LocalizingT::kor, &LocalizingT::eng, &LocalizingT::ja, &LocalizingT::zh_TW, &LocalizingT::zh_CN,
    &LocalizingT::hi,  &LocalizingT::ar,  &LocalizingT::ru,  &LocalizingT::de, &LocalizingT::pl,    &LocalizingT::fr};

// The first twelve '|' fields of a localisation row (further fields are ignored, as the row
// reader ignores them); false when it has fewer.
bool LocalizingFields(std::string_view row, std::string_view (&f)[12]) {
    size_t start = 0;
    for (int i = 0; i < 12; ++i) {
        if (start > row.size()) return false;
        size_t p = row.find('|', start);
        f[i] = row.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
        // After the last field, start goes one past the end, so the next round fails. A row ending
        // in '|' leaves start equal to the size instead, which still yields one empty last field.
        start = p == std::string_view::npos ? row.size() + 1 : p + 1;
    }
    return true;
}

}  // namespace

void TableDataManager::Load_LocalizingTable() { LoadLocalizing(kEveryColumn); }

// Asks for a single bit, for example 1 << 9 for German, so currentLanguage should be set before
// this call to load the column that will be shown.
void TableDataManager::Load_LocalizingTableLazily() { LoadLocalizing(1u << ColumnOf(currentLanguage)); }

// The rows of "Table/Text" up to an empty or damaged one (fewer than twelve fields, or no
// number first), each with the columns asked for.
void TableDataManager::LoadLocalizing(unsigned columns) {
    std::string why;
    auto text = engine::Resources::LoadText("Table/Text", &why);
    if (!text) {
        engine::Log::Error("Error :0  Load_LocalizingTable" + RefusedNote("Table/Text", why));
        return;
    }
    // The kept text and the range of lazy rows describe one load only and may be replaced below,
    // so columns still owed from an earlier load must be filled first.
    ReadLocalizingColumns(kEveryColumn);  // rows read lazily before keep their text
    const size_t first = m_LocalizingData.size();
    auto rows = TableRowReader::Rows(*text);
    std::string_view f[12];
    for (size_t i = 0; i < rows.size(); ++i) {
        LocalizingT t;
        if (!LocalizingFields(rows[i], f) || !TableRowReader::ParseInt(f[0], t.index)) {
            engine::Log::Error("Error :" + std::to_string(i) + "  Load_LocalizingTable");
            // Leaves the loop but not the method: the rows before the bad one stay and must still
            // be registered for lazy reading below.
            break;
        }
        // Tests bit c of the mask, as the shift binds tighter than the &. Columns not asked for
        // stay empty strings in the new row.
        for (int c = 1; c < 12; ++c)
            if (columns >> c & 1) (t.*kColumns[c]).assign(f[c]);
        m_LocalizingData.push_back(std::move(t));
    }
    // Only a partial load keeps the text. The move comes after the loop because rows and f are
    // views into that text. The count covers just the rows accepted, so a bad row and those after
    // it are not revisited.
    if ((columns & kEveryColumn) != kEveryColumn) {
        m_LocalizingText = std::move(*text);
        m_LazyFirst = first;
        m_LazyCount = m_LocalizingData.size() - first;
        m_LazyColumns = columns;
    }
}

// Splits the kept text again and relies on row i of it still being entry m_LazyFirst + i of
// m_LocalizingData, so that list must not be reordered or shortened while columns are outstanding.
void TableDataManager::ReadLocalizingColumns(unsigned columns) {
    // Drops the columns already read. With no lazy load pending all bits of m_LazyColumns are set,
    // so nothing remains and the call returns at once.
    columns &= ~m_LazyColumns;
    if (!columns) return;
    m_LazyColumns |= columns;
    auto rows = TableRowReader::Rows(m_LocalizingText);
    std::string_view f[12];
    for (size_t i = 0; i < m_LazyCount && i < rows.size(); ++i) {
        if (!LocalizingFields(rows[i], f)) break;
        LocalizingT& t = m_LocalizingData[m_LazyFirst + i];
        for (int c = 1; c < 12; ++c)
            if (columns >> c & 1) (t.*kColumns[c]).assign(f[c]);
    }
    if ((m_LazyColumns & kEveryColumn) == kEveryColumn) {  // every column read: the text can go
        m_LazyColumns = ~0u;
        // Swapping with a temporary releases the buffer, which clear() would not be sure to do.
        std::string().swap(m_LocalizingText);
    }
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
    // The first row holds the language codes and the second the texts, paired by position; later
    // rows are not looked at.
    auto codes = TableRowReader::Split(rows[0]);
    auto texts = TableRowReader::Split(rows[1]);
    for (size_t i = 0; i < codes.size(); ++i) {
        std::string code(codes[i]);
        // A code without a text, or one already in the dictionary, ends the load with the pairs
        // before it kept. Loading the same table again therefore stops at its first code.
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

// An unknown code leaves currentLanguage as it was, and the setting is written either way. It is
// stored as the enum's number, so reordering Language would change what a saved setting means.
void TableDataManager::LocalTextSetting(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kCodes[i]) {
            currentLanguage = (Language)i;
            break;
        }
    Keys::CurrenLanguage.Set((int)currentLanguage);
}

// Maps to 1..11 and never 0, so kColumns[ColumnOf(l)] is never the null entry. For the languages
// with their own case the column is the enum value plus one: DE is 8 and reads column 9.
int TableDataManager::ColumnOf(Language l) {
    switch (l) {
        case Language::KO: return 1;
        case Language::JA: return 3;
        case Language::ZH_TW: return 4;
        case Language::ZH_CN: return 5;
        case Language::DE: return 9;
        case Language::FR: return 11;
        default: return 2;  // HI, AR, RU, PL and anything else read the English column
    }
}

// Returns a reference into the row and does not fill lazy columns, so the row must outlive the
// result and its column must have been read already.
const std::string& TableDataManager::Column(const LocalizingT& row, Language l) { return row.*kColumns[ColumnOf(l)]; }

std::string TableDataManager::GetLocalizeText(int nIndex) const {
    const int column = ColumnOf(currentLanguage);
    // a language read for the first time: its column of the lazily read rows (the singleton
    // is never a const object)
    if (!(m_LazyColumns >> column & 1)) const_cast<TableDataManager*>(this)->ReadLocalizingColumns(1u << column);
    // A linear search in loading order, so with duplicate numbers the first row loaded wins.
    for (auto& row : m_LocalizingData)
        if (row.index == nIndex) return row.*kColumns[column];
    engine::Log::Error(std::to_string(nIndex) + " : Localizing Data NULL");
    return "NULL Data";
}

// Tries the exact code, then "en", then gives an empty string. Unlike GetLocalizeText, a miss is
// not logged.
std::string TableDataManager::GetLocalizedNotification(const std::string& language) const {
    if (auto it = notificationDict.find(language); it != notificationDict.end()) return it->second;
    if (auto it = notificationDict.find("en"); it != notificationDict.end()) return it->second;
    return "";
}

const TableDataManager::LabelFont* TableDataManager::FontOf(Language l) {
    static const LabelFont jua{"BM JUA_TTF", "Font/BMJUA_TTF"};
    static const LabelFont janda{"Janda Manatee Solid", "Font/JandaManateeSolid"};
    switch (l) {
        case Language::KO: return &jua;
        case Language::EN:
        case Language::JA:
        case Language::ZH_TW:
        case Language::ZH_CN:
        case Language::DE:
        case Language::FR: return &janda;
        default: return nullptr;
    }
}

std::optional<TableDataManager::LabelFont> TableDataManager::FontFor(Language l) {
    if (const LabelFont* f = FontOf(l)) return *f;
    return std::nullopt;
}
