/*
 * Sums each row of the weight table, once in full and once over the item outcomes, and checks the
 * table's shape; InitTotal must run again after List_Prob changes, as the totals do not follow it.
 */
#include "core/MysteryData.h"

#include <climits>

namespace {
constexpr int kItemOnly[] = {0, 1, 2, 3, 4, 16, 17, 18, 20};
int Clamp(long long v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : (int)v); }
}  // namespace

void MysteryData::InitTotal() {
    total.assign(List_Prob.size(), 0);
    totalonlyItem.assign(List_Prob.size(), 0);
    for (size_t r = 0; r < List_Prob.size(); ++r) {
        const auto& row = List_Prob[r];
        long long all = 0, items = 0;
        for (int w : row) all += w;
        // Columns a short row lacks are skipped: with 17 weights, columns 0 to 4 and 16 count,
        // while 17, 18 and 20 do not.
        for (int c : kItemOnly)
            if (c < (int)row.size()) items += row[c];
        total[r] = Clamp(all);
        totalonlyItem[r] = Clamp(items);
    }
}

bool MysteryData::HasShape() const {
    if (List_Prob.size() != Rows) return false;
    for (const auto& row : List_Prob)
        if (row.size() != Outcomes) return false;
    return true;
}
