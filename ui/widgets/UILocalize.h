#pragma once
#include "engine/Behaviour.h"

// Shows a row of the text table in the label on its object, in the current language, each
// time the object is switched on.
class UILocalize : public engine::Behaviour {
public:
    int key = 0;

    void OnEnable() override { Refresh(); }
    void Refresh();
};
