#include "editor/Cheat.h"

#include "platform/Settings.h"
#include "ui/screens/UI_ThreeMatch.h"

void Cheat::Awake() {
    Instance = this;
    ShowLeftMove = Settings::GetString("debugShowLeftMove", "0") == "1";
    // the HUD sits on a lower floor: it asks through its hook
    UI_ThreeMatch::showLeftMove = [] { return Cheat::Instance && Cheat::Instance->ShowLeftMove; };
}

void Cheat::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    UI_ThreeMatch::showLeftMove = nullptr;
}
