/*
 * Turns the swirl by frame time, so its speed does not depend on the frame rate.
 */
#include "match/panels/IceCreamCreatorPanel.h"

#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Time.h"

void IceCreamCreatorPanel::Update() {
    if (m_SpriteRender) m_SpriteRender->transform()->localRotationZ -= rotate_speed * engine::Time::deltaTime;
}
