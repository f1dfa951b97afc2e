#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/AdjustStageData.h"
#include "core/tables/AttendReward.h"
#include "core/tables/BuyPrice.h"
#include "core/tables/CpInfo.h"
#include "core/tables/DailyReward.h"
#include "core/tables/FoodTruckinfo.h"
#include "core/tables/FreeBox.h"
#include "core/tables/FreeReward.h"
#include "core/tables/GPGSAchivement.h"
#include "core/tables/GateWay.h"
#include "core/tables/GoldBoxStage.h"
#include "core/tables/LocalizingT.h"
#include "core/tables/MissionGold.h"
#include "core/tables/Packageitem.h"
#include "core/tables/ShopList.h"
#include "core/Singleton.h"

// The tuning tables, the localisation rows and the reminder texts, read once at start-up.
class TableDataManager : public Singleton<TableDataManager> {
public:
    enum class Language : int { KO = 0, EN, JA, ZH_TW, ZH_CN, HI, AR, RU, DE, PL, FR };
    static constexpr int kLanguageCount = 11;

    // the font a label uses in a language ("unchanged" for the languages without one)
    struct LabelFont {
        std::string name;   // the font's own name, compared with a label's current font
        std::string asset;  // "Font/..." under the data folder
    };

    Language currentLanguage = Language::EN;
    Language changeLanguage = Language::EN;

    std::vector<GateWay> m_GateWay;
    std::vector<GoldBoxStage> m_GoldBoxStage;
    std::vector<ShopList> m_ShopList;
    std::vector<DailyReward> m_DailyReward;
    std::vector<FoodTruckinfo> m_Foodtruck;
    std::vector<MissionGold> m_missiongold;
    std::vector<BuyPrice> m_buyprice;
    std::vector<GPGSAchivement> m_achivement;
    std::vector<CpInfo> m_cp;
    std::vector<FreeReward> m_FreeRewardlist;
    std::vector<Packageitem> m_packageitem;
    std::vector<FreeBox> m_FreeBoxlist;
    std::vector<AttendReward> attendRewardList;
    std::vector<AdjustStageData> adjustStageDataList;

    std::vector<LocalizingT> m_LocalizingData;
    std::map<std::string, std::string> notificationDict;

    // tuning tables, in loading order; each appends to its list
    void Load_GateWay();
    void Load_GoldBox();
    void Load_Shop();
    void Load_DailyReward();
    void Load_FoodTruck();
    void Load_MissionGold();
    void Load_BuyGold();
    void Load_Achivement();
    void Load_Cp();
    void Load_FreeCoinReward();
    void Load_PackageItem();
    void Load_FreeBoxReward();
    void Load_AttendReward();
    void LoadAdjustStageData();
    void LoadAllTuningTables();  // the fourteen, in order
    // a free-video row the cycle may pay: a booster row's kind names one of the four
    static bool FreeRewardValid(const FreeReward& f);

    // localisation
    void Load_LocalizingTable();  // every language's column
    // the same rows with only the column the current language reads: the others are read from
    // the kept text when a language that reads them is first asked for
    void Load_LocalizingTableLazily();
    void Load_NotificationTable();
    void LocalTextSetting(const std::string& code);
    std::string GetLocalizeText(int nIndex) const;
    std::string GetLocalizedNotification(const std::string& language) const;

    static const char* LanguageCode(Language l);  // "" for a value outside the eleven
    static const std::string& Column(const LocalizingT& row, Language l);
    static std::optional<LabelFont> FontFor(Language l);
    static const LabelFont* FontOf(Language l);  // the same, kept for the program's life

    // the row parsers, public so the row rules can be checked on small texts
    // parses rows until an empty row or the first failure; returns the rows read, and the
    // failing row's position (counted from 0) when one failed
    static std::optional<size_t> ParseRows(const std::string& text, size_t minFields,
                                           const std::function<bool(class TableRowReader&)>& row);

private:
    // the column a language reads: 1 (Korean) .. 11 (French), the field after the number
    static int ColumnOf(Language l);
    void LoadLocalizing(unsigned columns);
    // fills those columns of the rows read lazily, from the kept text
    void ReadLocalizingColumns(unsigned columns);

    std::string m_LocalizingText;  // the text the lazily read rows came from
    size_t m_LazyFirst = 0, m_LazyCount = 0;
    unsigned m_LazyColumns = ~0u;  // bit c: column c of those rows is read
};
