/*
 * Awake and the palette's set-up share Setting, which may run repeatedly; an empty m_Sprite leaves
 * the image unchanged.
 */
#include "editor/Comp.h"

#include "engine/GameObject.h"
#include "engine/UISprite.h"

void Comp::Awake() { Setting(); }

void Comp::Setting() {
    if (!m_Image) m_Image = GetComponent<engine::UISprite>();
    if (m_Image && !m_Sprite.empty()) m_Image->SetSpriteName(m_Sprite);
}
