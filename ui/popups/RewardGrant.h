#pragma once

// What the reward popups give: gold (counted up on the world map when it is the screen,
// else straight into the store) and boosters (stored, and the stage HUD's button refreshed).
namespace RewardGrant {

void Gold(int amount);
void Booster(int booster, int count);

// The sprite at its own size; one wider than 200 is halved, each side rounded to the
// nearest integer with halves going to the even neighbour.
float HalvedSide(float side);

}  // namespace RewardGrant
