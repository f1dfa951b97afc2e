#pragma once

// The makers' tools in the game scene, added once the scene is built: the switches (Cheat),
// the frames-per-second label (HUDFPS), the debug panel (CheatStage) with its access-code field
// in the options popup, and the stage HUD's way into the editor (MatchManager::GoToEditor).
// The label, the field and the editor button show only in the debug mode (the setting
// "debugCheatMode"); the editor button also on a stage played from the editor.
namespace DebugTools {
void Build();
}
