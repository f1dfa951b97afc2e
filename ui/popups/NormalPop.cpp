/*
 * Closes the popup through its Parent_Pop, back to the game.
 */
#include "ui/popups/NormalPop.h"

#include "engine/GameObject.h"
#include "ui/popups/Parent_Pop.h"

void NormalPop::ExitClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
}
