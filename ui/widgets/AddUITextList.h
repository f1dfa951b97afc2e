#pragma once
#include <string>

#include "engine/Behaviour.h"

class UITextList;

// Puts its label's text into the text list on the same object, once per showing.
class AddUITextList : public engine::Behaviour {
public:
    UITextList* m_UITextList = nullptr;
    std::string m_Text;

    void Awake() override;
    void OnEnable() override;
};
