#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Transform;

// One keyframed property of one object under the animated root ("" the root itself, else a
// child path "a/b"). Keys hold up to three values (position x, y; rotation z in degrees; scale
// x, y; alpha) and are joined linearly; before the first key and after the last the end key holds.
struct ClipTrack {
    enum class Property { Position, Rotation, Scale, Alpha };
    struct Key {
        float time = 0;
        float v[3] = {0, 0, 0};
    };
    std::string path;
    Property property = Property::Position;
    std::vector<Key> keys;
    // the value at time t (the keys sorted by time)
    Key Sample(float t) const;
};

struct KeyframeClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<ClipTrack> tracks;
};

// Plays named keyframe clips on an object and its children, on game time, one at a time.
// A clip that does not loop stops at its length, holding its last frame; isPlaying() tells
// whether a clip still runs, so a routine can wait for its end.
class LegacyAnimation : public Behaviour {
public:
    std::vector<KeyframeClip> clips;
    bool playAutomatically = false;  // the first clip starts whenever the object is switched on

    void AddClip(KeyframeClip clip);
    const KeyframeClip* GetClip(const std::string& name) const;
    // starts the clip from its beginning; false when there is none of that name
    bool Play(const std::string& name);
    bool Play();  // the first clip
    void Stop();
    bool isPlaying() const { return m_Playing != nullptr; }
    bool IsPlaying(const std::string& name) const { return m_Playing && m_Playing->name == name; }
    float time() const { return m_Time; }
    // puts every track of the clip at time t on its object
    void Sample(const KeyframeClip& clip, float t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const KeyframeClip* m_Playing = nullptr;
    float m_Time = 0;
};

}  // namespace engine
