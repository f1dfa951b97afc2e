#pragma once

// The game's scenes, registered by name: "boot" (intro movie), "logo" and the game scene
// "Threematch". Each scene object is built inactive, given its scene values, then switched
// on, so Awake sees the values as it would in a saved scene.
namespace GameScenes {
void RegisterAll();
// builders of upper floors (the makers' tools) run at the end of the game scene's build; an
// extension added twice runs once
void AddExtension(void (*build)());
// The game scene as a headless run of one stage needs it (quillaby-sim): the stage, its HUD
// and popups, the services and the start-up, without the map, garage, shop and the screens
// only they open. Set before the scene loads.
void SetStageOnly(bool only);
constexpr const char* kBoot = "boot";
constexpr const char* kLogo = "logo";
constexpr const char* kGame = "Threematch";
}  // namespace GameScenes
