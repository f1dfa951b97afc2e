/*
 * Collects typed characters while focused, shows one asterisk for each and hands the text to
 * onSubmit. A click gives focus; submitting or disabling the field drops both the focus and the
 * text.
 */
#include "editor/CodeField.h"

#include "engine/Input.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

void CodeField::Start() { Show(); }

void CodeField::OnDisable() {
    m_Focused = false;
    m_Text.clear();
    Show();
}

void CodeField::OnClick() {
    m_Focused = true;
    Show();
}

void CodeField::Update() {
    if (!m_Focused) return;
    bool changed = false;
    // Takes printable ASCII, 0x20 to 0x7e; once the text has maxLength characters, further ones
    // are dropped.
    for (char c : engine::Input::inputString())
        if (c >= 0x20 && c < 0x7f && m_Text.size() < maxLength) m_Text += c, changed = true;
    if (engine::Input::GetKeyDown(engine::Key::Backspace) && !m_Text.empty()) m_Text.pop_back(), changed = true;
    if (engine::Input::GetKeyDown(engine::Key::Return)) {
        std::string code;
        // The text is moved out and the field redrawn before the callback, so onSubmit already
        // finds it empty and unfocused.
        code.swap(m_Text);
        m_Focused = false;
        Show();
        if (onSubmit) onSubmit(code);
        return;
    }
    if (changed) Show();
}

void CodeField::Show() {
    if (label) label->SetText(m_Text.empty() ? (m_Focused ? "|" : placeholder) : std::string(m_Text.size(), '*'));
    if (frame) frame->SetColor(m_Focused ? engine::Color{1, 1, 0.8f, 1} : engine::Color::white());
}
