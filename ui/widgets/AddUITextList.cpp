/*
 * The label's text is captured once in Awake, so each showing adds that same text, even if the
 * label has changed since.
 */
#include "ui/widgets/AddUITextList.h"

#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/widgets/UITextList.h"

void AddUITextList::Awake() {
    m_UITextList = GetComponent<UITextList>();
    if (m_UITextList && m_UITextList->textLabel) m_Text = m_UITextList->textLabel->text();
}

void AddUITextList::OnEnable() {
    if (!m_UITextList) return;
    m_UITextList->SetScrollValue(0);
    m_UITextList->Add(m_Text);
}
