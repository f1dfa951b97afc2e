// The game tables (tab-separated text): the first byte picks the table, the rest is its file;
// its loader runs on a fresh table manager and the look-ups that read it run after.
#include "core/TableDataManager.h"
#include "fuzz/FuzzSupport.h"

namespace {
// Ties a table's file name, without the .txt added when it is used, to the member function that
// reads it. Each loader shares one signature, so a pointer to member can stand for it.
struct Table {
    const char* file;
    void (TableDataManager::*load)();
};
// The order matters to a stored corpus: the first byte is taken modulo the 16 entries, so 18 gives
// 18 % 16 = 2, the "5_store" row. Inserting or moving a row makes old inputs reach other loaders.
const Table kTables[] = {
    {"1_gateway", &TableDataManager::Load_GateWay},        {"2_goldbox", &TableDataManager::Load_GoldBox},
    {"5_store", &TableDataManager::Load_Shop},             {"4_daily_reward", &TableDataManager::Load_DailyReward},
    {"6_foodcar", &TableDataManager::Load_FoodTruck},      {"7_mission", &TableDataManager::Load_MissionGold},
    {"8_buyprice", &TableDataManager::Load_BuyGold},       {"9_gpgs", &TableDataManager::Load_Achivement},
    {"10_cp", &TableDataManager::Load_Cp},                 {"11_freecoin", &TableDataManager::Load_FreeCoinReward},
    {"12_specialitem", &TableDataManager::Load_PackageItem}, {"13_freeBox", &TableDataManager::Load_FreeBoxReward},
    {"14_attendReward", &TableDataManager::Load_AttendReward}, {"16_adjust_stage", &TableDataManager::LoadAdjustStageData},
    {"Text", &TableDataManager::Load_LocalizingTable},     {"notification", &TableDataManager::Load_NotificationTable},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseScratchData();
    if (size == 0) return 0;
    const Table& t = kTables[data[0] % (sizeof kTables / sizeof kTables[0])];
    std::error_code ec;
    // Files left by earlier inputs go first, so a result depends on this input alone. The error
    // code keeps a failed removal from throwing.
    for (const Table& other : kTables) std::filesystem::remove(fuzz::Scratch() / "Table" / (std::string(other.file) + ".txt"), ec);
    fuzz::Write(fuzz::Scratch() / "Table" / (std::string(t.file) + ".txt"), data + 1, size - 1);
    TableDataManager tables;
    (tables.*t.load)();
    // The look-ups run whichever table was loaded, so they also meet a manager whose text table
    // was never read.
    for (int index : {-1, 0, 1, 100, 3200, 1 << 30}) (void)tables.GetLocalizeText(index);
    for (const char* code : {"ko", "en", "ar", "xx", ""}) (void)tables.GetLocalizedNotification(code);
    return 0;
}
