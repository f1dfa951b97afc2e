#pragma once
#include <string>

#include "engine/Behaviour.h"

class WidgetAnimator;

// What the close animations share: the object's animator, and input held blocked from the
// moment a close starts until the popup is gone, so a second tap cannot act on a popup
// that is already leaving.
class PopCloser : public engine::Behaviour {
public:
    WidgetAnimator* ani = nullptr;

    bool isClosing() const { return m_Closing; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

protected:
    void BeginClose(const std::string& parameter);
    void EndClose(const std::string& parameter);
    void SetBool(const std::string& parameter, bool value);
    // the animation events this component answers
    virtual void RegisterEvents() {}

private:
    void Release();
    bool m_Closing = false;
};
