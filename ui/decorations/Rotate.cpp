/*
 * Scales the turn by the frame's duration, so the rate stays the same at any frame rate.
 */
#include "ui/decorations/Rotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

engine::Transform* Rotate::myTransform() {
    if (!m_myTransform) m_myTransform = transform();
    return m_myTransform;
}

void Rotate::Update() { myTransform()->localRotationZ += speed * engine::Time::deltaTime; }
