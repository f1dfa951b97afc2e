#pragma once
#include <string>
#include <vector>

struct FoodTruckinfo;

// The texts every truck screen shares: names, the title line and the bonus lines.
namespace TruckText {

constexpr int kGrades = 30;        // grades 0 to 29
constexpr int kGradeZeroRow = 2700;  // row 58 is the ranking title, so grade 0 has a row of its own

const FoodTruckinfo* Row(int grade);  // the food-truck table's row of a grade, or null
std::string Name(int grade);          // row 58 + grade (grade 0: its own row)
std::string TitleLine(int grade);     // "(grade + 1). name"
// the four bonus lines "label : value"; onlySet keeps those of at least 1
std::vector<std::string> BonusLines(int grade, bool onlySet = false);

}  // namespace TruckText
