/*
 * Keeps the paragraphs in a deque and, after every change to them or to the scroll value, rebuilds
 * the label's whole text from the lines in view. Scrolling counts lines split at newlines, not
 * lines wrapped by the label.
 */
#include "ui/widgets/UITextList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UILabel.h"

void UITextList::Awake() {
    if (!textLabel) textLabel = GetComponent<engine::UILabel>();
}

void UITextList::Add(const std::string& text) {
    m_Paragraphs.push_back(text);
    while ((int)m_Paragraphs.size() > std::max(1, paragraphHistory)) m_Paragraphs.pop_front();
    Rebuild();
}

void UITextList::Clear() {
    m_Paragraphs.clear();
    Rebuild();
}

void UITextList::SetScrollValue(float v) {
    m_Scroll = std::clamp(v, 0.f, 1.f);
    Rebuild();
}

void UITextList::Rebuild() {
    if (!textLabel) return;
    std::vector<std::string> lines;
    for (const auto& p : m_Paragraphs) {
        size_t start = 0;
        for (;;) {
            size_t nl = p.find('\n', start);
            // An empty paragraph still gives one blank line, and "a\n" gives "a" and a blank one.
            lines.push_back(p.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    size_t first = 0, count = lines.size();
    if (visibleLines > 0 && (int)lines.size() > visibleLines) {
        size_t hidden = lines.size() - visibleLines;
        // 0: the newest lines at the bottom; 1: scrolled back to the oldest
        first = hidden - (size_t)std::lround(m_Scroll * hidden);
        count = visibleLines;
    }
    std::string text;
    for (size_t i = first; i < first + count; ++i) {
        if (i > first) text += '\n';
        text += lines[i];
    }
    textLabel->SetText(text);
}
