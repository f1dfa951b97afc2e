#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/LegacyAnimation.h"

namespace engine {

// A small 2D skeleton of our own: bones with a rest transform, each optionally wearing a UI
// sprite, and animations that key the bones' position, rotation, scale and alpha. It is read
// from a JSON text asset:
//
//   {"bones": [{"name": "root"},
//              {"name": "case", "parent": "root", "x": 0, "y": 0, "rotation": 0,
//               "scaleX": 1, "scaleY": 1, "sprite": "watch_case", "w": 2.4, "h": 2.4, "order": 1}],
//    "animations": {"idle": {"length": 1.0,
//                            "bones": {"case": {"translate": [[0, 0, 0], [0.5, 0, 0.1]],
//                                               "rotate": [[0, 0], [1, 10]],
//                                               "scale": [[0, 1, 1], [0.5, 1.1, 0.9]],
//                                               "alpha": [[0, 1], [1, 0]]}}}}}
//
// Bones become child objects of this one (sprites at depth baseDepth + order); the animations
// run through a LegacyAnimation on the same object, track 0 being the only track.
class SkeletonAnimation : public Behaviour {
public:
    int baseDepth = 0;

    // builds the bones and animations from the asset; false (one log line) when it does not read
    bool Load(const std::string& assetPath);
    bool LoadJson(const std::string& text, const std::string& what);
    void SetAnimation(int track, const std::string& name, bool loop);
    bool IsPlaying() const { return m_Anim && m_Anim->isPlaying(); }
    const std::vector<std::string>& BoneNames() const { return m_BoneNames; }
    Transform* Bone(const std::string& name) const;
    LegacyAnimation* animation() const { return m_Anim; }

private:
    LegacyAnimation* m_Anim = nullptr;
    std::vector<std::string> m_BoneNames, m_BonePaths;
};

}  // namespace engine
