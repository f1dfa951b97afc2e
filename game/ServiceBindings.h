#pragma once

class UI_ThreeMatch;

// The outside services in the game scene: the ad manager and analytics are made with the
// scene's first objects; once the screens and popups stand, their video buttons, banners,
// interstitials and analytics events are joined to them.
namespace ServiceBindings {

// the ad manager (one for the run, kept across loads) and analytics
void Build();
// every caller the services have among the built screens and popups
void Bind(UI_ThreeMatch* stageRoot);

}  // namespace ServiceBindings
