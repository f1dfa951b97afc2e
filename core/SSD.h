#pragma once

// The stored record of one stage ("SSD_" + stage number, as JSON).
struct SSD {
    int BestScore = 0;
    int BestStartCnt = 0;  // best stars, 0 to 3
    int FailCount = 0;     // fails in a row
    int TotalPlayCnt = 0;
    int TotalClearCnt = 0;
    int TotalFailCnt = 0;

    bool operator==(const SSD&) const = default;
};
