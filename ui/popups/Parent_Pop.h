#pragma once
#include <functional>

#include "ui/popups/PopCloser.h"

// The close of a top-level popup: back to the game ("COMEBACK_GAME"; a restart or replay
// requested meanwhile starts its stage) or down to the world map ("TO_BOTTOM"; a stage
// ends). Completer runs once after either.
class Parent_Pop : public PopCloser {
public:
    std::function<void()> Completer;

    void ComeBackGame();
    void MoveToBottom();
    void Vib_Start();
    void Vib_End();

    // animation events at the ends of the close clips
    void Popup_pop_Game();
    void Popup_pop_WorldMap();

protected:
    void RegisterEvents() override;

private:
    void RunCompleter();
};
