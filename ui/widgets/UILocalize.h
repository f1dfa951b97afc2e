#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"

// Shows a row of the text table in the label on its object, in the current language, each
// time the object is switched on.
class UILocalize : public engine::Behaviour {
public:
    int key = 0;

    void OnEnable() override { Refresh(); }
    void Refresh();

    // a row of the text table in the current language ("" before the tables are there)
    static std::string Text(int row);
    // Every screen in the current language at once: every label takes its font, each label
    // with a row is refreshed, shown or not, then whatever else asked to be told (labels a
    // screen fills in code).
    static void RelabelAll();
    static int AddRelabelListener(std::function<void()> fn);
    static void RemoveRelabelListener(int id);
};
