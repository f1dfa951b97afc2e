#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

namespace engine {

class UIWidget;

// An on / off switch toggled by a click. Toggles sharing a group number (> 0) behave as
// radio buttons: turning one on turns the others off. activeSprite is shown only while on.
class UIToggle : public Behaviour, public IPointerHandler {
public:
    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;  // a group may end with none on
    UIWidget* activeSprite = nullptr;
    std::vector<std::function<void()>> onChange;
    static UIToggle* current;  // the toggle whose onChange runs

    bool value() const { return m_Value; }
    void Set(bool on, bool notify = true);

    void Awake() override;
    void Start() override;
    void OnClick() override;

private:
    bool m_Value = false;
    bool m_Initialised = false;
};

}  // namespace engine
