/*
 * Starts from fitting the width and switches to the height on the first listed ratio that equals
 * the screen's exactly.
 */
#include "core/boot/FitController.h"

#include "engine/Screen.h"

void FitController::Awake() { Decide(engine::Screen::width, engine::Screen::height); }

void FitController::Decide(int w, int h) {
    fitWidth = true;
    fitHeight = false;
    if (h <= 0) return;
    // Entries are width to height: 1536x2048 matches {3, 4}, because 1536 * 4 and 2048 * 3 are
    // both 6144.
    for (auto& r : m_ListPPI_Ratio) {
        // exact ratio: cross-multiplied so no rounding decides it
        if ((double)w * r.y == (double)h * r.x) {
            fitWidth = false;
            fitHeight = true;
            return;
        }
    }
}
