/*
 * Steps through sprite names by accumulated game time. Play stores the list and rewinds, Update
 * advances the frame index, and Show passes the current name to the renderer.
 */
#include "engine/SpriteFrameAnim.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace engine {

void SpriteFrameAnim::Play(std::vector<std::string> frames, float fps, bool loop) {
    m_Frames = std::move(frames);
    // Update divides by the rate, so zero and negative values become 20.
    m_Fps = fps > 0 ? fps : 20;
    m_Loop = loop;
    m_Playing = !m_Frames.empty();
    Rewind();
}

void SpriteFrameAnim::Rewind() {
    m_Frame = 0;
    m_Time = 0;
    Show();
}

void SpriteFrameAnim::Update() {
    if (!m_Playing || m_Frames.empty()) return;
    m_Time += Time::deltaTime;
    const int shown = m_Frame;
    const float step = 1.f / m_Fps;
    // A slow frame may skip sprites: at 20 fps, 0.12 s advances two and carries 0.02 s over.
    while (m_Time >= step) {
        m_Time -= step;
        if (m_Frame + 1 < (int)m_Frames.size()) {
            ++m_Frame;
        } else if (m_Loop) {
            m_Frame = 0;
        } else {
            m_Playing = false;
            break;
        }
    }
    if (m_Frame != shown) Show();
}

void SpriteFrameAnim::Show() {
    if (m_Frames.empty()) return;
    if (!target) target = gameObject->GetComponentInChildren<SpriteRenderer>(true);
    if (target) target->SetSprite(m_Frames[(size_t)m_Frame]);
}

}  // namespace engine
