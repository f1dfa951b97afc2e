/*
 * Builds truck texts from the localized table: a grade picks a name row, and the grade's own table
 * row supplies the bonus values. A missing table gives empty names and no bonus lines.
 */
#include "ui/garage/TruckText.h"

#include "core/TableDataManager.h"
#include "core/tables/FoodTruckinfo.h"

namespace TruckText {

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

const FoodTruckinfo* Row(int grade) {
    auto* t = TableDataManager::Instance();
    if (!t || grade < 0 || grade >= (int)t->m_Foodtruck.size()) return nullptr;
    return &t->m_Foodtruck[(size_t)grade];
}

std::string Name(int grade) { return Text(grade == 0 ? kGradeZeroRow : 58 + grade); }

// Grades count from 0 but show from 1: grade 4 gives "5. " and the name in row 62.
std::string TitleLine(int grade) { return std::to_string(grade + 1) + ". " + Name(grade); }

std::vector<std::string> BonusLines(int grade, bool onlySet) {
    std::vector<std::string> out;
    const FoodTruckinfo* r = Row(grade);
    if (!r) return out;
    const std::pair<int, int> bonus[] = {{120, r->moveplus}, {121, r->butterflyplus}, {122, r->goldplus}, {123, r->bonusplus}};
    // With onlySet, values 2, 0, 1, 0 leave two lines, still in table order.
    for (auto [row, value] : bonus)
        if (!onlySet || value >= 1) out.push_back(Text(row) + " : " + std::to_string(value));
    return out;
}

}  // namespace TruckText
