#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// A small text field for an access code: a click takes the keyboard, digits type, Backspace
// deletes, Return submits and empties it. What is typed shows as dots and is never logged.
class CodeField : public engine::Behaviour, public engine::IPointerHandler {
public:
    engine::UILabel* label = nullptr;
    engine::UISprite* frame = nullptr;
    std::string placeholder = "access code";
    size_t maxLength = 16;
    std::function<void(const std::string&)> onSubmit;

    bool focused() const { return m_Focused; }
    const std::string& value() const { return m_Text; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnClick() override;

private:
    void Show();
    std::string m_Text;
    bool m_Focused = false;
};
