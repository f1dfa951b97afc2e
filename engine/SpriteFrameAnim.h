#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class SpriteRenderer;

// Shows a list of sprites one after another on a renderer, at a frame rate on game time,
// once (it stays on the last frame) or in a loop.
class SpriteFrameAnim : public Behaviour {
public:
    SpriteRenderer* target = nullptr;  // none: the first renderer of the object or its children

    void Play(std::vector<std::string> frames, float fps, bool loop);
    void Pause() { m_Playing = false; }  // stays on the frame it shows
    void Resume() { m_Playing = !m_Frames.empty(); }
    void Rewind();
    bool isPlaying() const { return m_Playing; }
    int frame() const { return m_Frame; }
    const std::vector<std::string>& frames() const { return m_Frames; }

    void Update() override;

private:
    void Show();
    std::vector<std::string> m_Frames;
    float m_Fps = 20;
    bool m_Loop = false;
    bool m_Playing = false;
    int m_Frame = 0;
    float m_Time = 0;
};

}  // namespace engine
