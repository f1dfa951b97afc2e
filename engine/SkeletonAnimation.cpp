/*
 * Builds a skeleton from JSON and plays its animations through a LegacyAnimation on the same
 * object. Each bone becomes a child object, with a sprite if it names one, and each animation
 * becomes a clip whose tracks address bones by slash-separated path. m_BoneNames and m_BonePaths
 * run in parallel, filled in file order, and turn a bone name into that path for parenting, tracks
 * and Bone. Loading has to come before SetAnimation, which does nothing without m_Anim.
 */
#include "engine/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"

namespace engine {

namespace {

// A missing or non-numeric field falls back to def, so optional fields need no check by the
// caller.
float Num(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}

// [[t, a, b?], ...] into keys; false on a malformed entry
bool Keys(const nlohmann::json& list, int values, std::vector<ClipTrack::Key>& out) {
    if (!list.is_array()) return false;
    for (const auto& e : list) {
        // With values 2, [0.5, 10, 20] becomes time 0.5 and v 10, 20; any other length is refused.
        if (!e.is_array() || (int)e.size() != values + 1) return false;
        ClipTrack::Key k;
        for (int i = 0; i <= values; ++i) {
            if (!e[i].is_number()) return false;
            float v = e[i].get<float>();
            if (i == 0) k.time = v;
            else k.v[i - 1] = v;
        }
        // Times may repeat but not go back.
        if (!out.empty() && k.time < out.back().time) return false;
        out.push_back(k);
    }
    return true;
}

}  // namespace

bool SkeletonAnimation::Load(const std::string& assetPath) {
    auto text = Resources::LoadText(assetPath);
    if (!text) {
        Log::Warning("SkeletonAnimation: " + assetPath + " not found");
        return false;
    }
    return LoadJson(*text, assetPath);
}

bool SkeletonAnimation::LoadJson(const std::string& text, const std::string& what) {
    auto fail = [&](const std::string& why) {
        Log::Warning("SkeletonAnimation: " + what + ": " + why);
        return false;
    };
    // The last argument turns exceptions off, so bad text comes back as a discarded value for the
    // check below.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    const auto& bones = doc.value("bones", nlohmann::json::array());
    if (!bones.is_array() || bones.empty()) return fail("no bones");

    m_BoneNames.clear();
    m_BonePaths.clear();
    for (const auto& b : bones) {
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return fail("a bone without a name");
        std::string name = b["name"], parent = b.value("parent", std::string());
        Transform* under = transform();
        // Paths grow from the parent's: arm under body, then hand under arm, gives body/arm/hand.
        // The parent is sought only among bones already read, so it has to come earlier in the
        // file.
        std::string path = name;
        if (!parent.empty()) {
            size_t i = 0;
            while (i < m_BoneNames.size() && m_BoneNames[i] != parent) ++i;
            if (i == m_BoneNames.size()) return fail("bone " + name + " names an earlier parent it lacks: " + parent);
            under = transform()->Find(m_BonePaths[i]);
            path = m_BonePaths[i] + "/" + name;
        }
        GameObject* g;
        std::string sprite = b.value("sprite", std::string());
        if (!sprite.empty()) {
            auto* s = UITools::AddSprite(under, sprite, baseDepth + (int)Num(b, "order", 0), Num(b, "w", 0), Num(b, "h", 0));
            g = s->gameObject;
            // Later lookups walk the path by object name, so a sprite object has to bear the
            // bone's name.
            g->name = name;
        } else {
            g = UITools::AddChild(under, name);
        }
        Transform* t = g->transform();
        t->localPosition = {Num(b, "x", 0), Num(b, "y", 0), 0};
        t->localRotationZ = Num(b, "rotation", 0);
        t->localScale = {Num(b, "scaleX", 1), Num(b, "scaleY", 1), 1};
        m_BoneNames.push_back(name);
        m_BonePaths.push_back(path);
    }

    // An animation component already on the object is reused rather than doubled.
    m_Anim = gameObject->GetComponent<LegacyAnimation>();
    if (!m_Anim) m_Anim = gameObject->AddComponent<LegacyAnimation>();
    const auto& anims = doc.value("animations", nlohmann::json::object());
    if (!anims.is_object()) return fail("animations is not an object");
    for (auto it = anims.begin(); it != anims.end(); ++it) {
        KeyframeClip clip;
        clip.name = it.key();
        clip.length = Num(*it, "length", 0);
        const auto& per = it->value("bones", nlohmann::json::object());
        for (auto bt = per.begin(); bt != per.end(); ++bt) {
            size_t i = 0;
            while (i < m_BoneNames.size() && m_BoneNames[i] != bt.key()) ++i;
            if (i == m_BoneNames.size()) return fail("animation " + clip.name + " keys an unknown bone " + bt.key());
            struct P {
                const char* key;
                ClipTrack::Property prop;
                int values;
            };
            // A channel the bone lacks adds no track. Translate and scale take two values per key,
            // rotate and alpha one.
            for (P p : {P{"translate", ClipTrack::Property::Position, 2}, P{"rotate", ClipTrack::Property::Rotation, 1},
                        P{"scale", ClipTrack::Property::Scale, 2}, P{"alpha", ClipTrack::Property::Alpha, 1}}) {
                if (!bt->contains(p.key)) continue;
                ClipTrack track;
                track.path = m_BonePaths[i];
                track.property = p.prop;
                if (!Keys((*bt)[p.key], p.values, track.keys))
                    return fail("animation " + clip.name + ", bone " + bt.key() + ": bad " + p.key + " keys");
                clip.tracks.push_back(std::move(track));
            }
        }
        m_Anim->AddClip(std::move(clip));
    }
    return true;
}

void SkeletonAnimation::SetAnimation(int /*track*/, const std::string& name, bool loop) {
    if (!m_Anim) return;
    // The loop flag belongs to the clip, so it is set before Play and stays for later plays.
    for (auto& c : m_Anim->clips)
        if (c.name == name) c.loop = loop;
    if (!m_Anim->Play(name)) Log::Warning("SkeletonAnimation: no animation " + name);
}

// Resolves the path on each call; of bones sharing a name the first is found, and an unknown name
// gives null.
Transform* SkeletonAnimation::Bone(const std::string& name) const {
    for (size_t i = 0; i < m_BoneNames.size(); ++i)
        if (m_BoneNames[i] == name) return transform()->Find(m_BonePaths[i]);
    return nullptr;
}

}  // namespace engine
