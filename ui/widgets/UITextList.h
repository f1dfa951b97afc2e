#pragma once
#include <deque>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class UILabel;
}

// A scrolling list of paragraphs shown in one label: new paragraphs go to the end, the
// oldest drop off past paragraphHistory; scrollValue 0 shows the newest lines, 1 the oldest.
class UITextList : public engine::Behaviour {
public:
    engine::UILabel* textLabel = nullptr;
    int paragraphHistory = 100;
    int visibleLines = 0;  // 0: every line

    void Add(const std::string& text);
    void Clear();
    float scrollValue() const { return m_Scroll; }
    void SetScrollValue(float v);  // the scroll bar
    const std::deque<std::string>& paragraphs() const { return m_Paragraphs; }

    void Awake() override;

private:
    void Rebuild();
    std::deque<std::string> m_Paragraphs;
    float m_Scroll = 0;
};
