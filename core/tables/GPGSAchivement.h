#pragma once

// A row of "9_gpgs": an achievement milestone.
struct GPGSAchivement {
    int index = 0;
    int point = 0;
    int type = 0;
    int value = 0;
};
