#pragma once

// What one stage button of the map shows.
struct StageData {
    int StageNum = 0;           // 1..300
    bool StageOpne = false;     // playable: its lock cover is hidden
    bool isGoldBox = false;     // a row of the gold-box table names this stage
    bool isGoldBoxOpen = false; // that box was collected
    int Gold = 0;               // the box's gold; 0 without a box
    int StarCount = 0;          // best stars shown, 0..3
};
