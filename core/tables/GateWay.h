#pragma once

// A row of "1_gateway": a map gate.
struct GateWay {
    int index = 0;
    int stage = 0;
    int needstar = 0;
    int theme = 0;
};
