#pragma once

// The top-level screen: one screen root serves each state.
enum class GAMESTATE { Main = 0, WorldMap = 1, ThreeMatch = 2, CarPort = 3 };

inline const char* GameStateName(GAMESTATE s) {
    switch (s) {
        case GAMESTATE::Main: return "Main";
        case GAMESTATE::WorldMap: return "WorldMap";
        case GAMESTATE::ThreeMatch: return "ThreeMatch";
        case GAMESTATE::CarPort: return "CarPort";
    }
    return "?";
}
