/*
 * Adds up each weight row into total, held within the int range, and checks the table against Rows
 * and Outcomes; InitTotal must run again after List_Prob changes.
 */
#include "core/S_TreeData.h"

#include <climits>

void S_TreeData::InitTotal() {
    total.assign(List_Prob.size(), 0);
    for (size_t r = 0; r < List_Prob.size(); ++r) {
        long long sum = 0;
        for (int w : List_Prob[r]) sum += w;
        total[r] = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : (int)sum);
    }
}

bool S_TreeData::HasShape() const {
    if (List_Prob.size() != Rows) return false;
    for (const auto& row : List_Prob)
        if (row.size() != Outcomes) return false;
    return true;
}
