/*
 * Plays keyframe clips on a Transform and the objects its tracks name by path. Play picks a clip
 * and poses it at time 0; Update then advances m_Time and samples the tracks, which write straight
 * into transforms and colors. m_Playing points into clips and is null when nothing runs; Stop and
 * disabling only clear it, so the last pose stays.
 */
#include "engine/LegacyAnimation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

ClipTrack::Key ClipTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    // Keys must be sorted by time. The returns above leave t strictly between the first and last
    // key, so hi has a key before it. With values 10 at time 0 and 20 at time 2, t 0.5 gives u
    // 0.25 and 12.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    Key out;
    out.time = t;
    for (int i = 0; i < 3; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * u;
    return out;
}

void LegacyAnimation::AddClip(KeyframeClip clip) {
    // Play keeps a pointer to the clip it runs
    std::string running = m_Playing ? m_Playing->name : "";
    clips.push_back(std::move(clip));
    // push_back may have moved the clips, so the running one is found again by name. m_Time is
    // untouched and it plays on.
    m_Playing = running.empty() ? nullptr : GetClip(running);
}

const KeyframeClip* LegacyAnimation::GetClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool LegacyAnimation::Play(const std::string& name) {
    const KeyframeClip* c = GetClip(name);
    if (!c) return false;
    m_Playing = c;
    m_Time = 0;
    Sample(*c, 0);
    return true;
}

bool LegacyAnimation::Play() { return !clips.empty() && Play(clips.front().name); }

void LegacyAnimation::Stop() { m_Playing = nullptr; }

void LegacyAnimation::Sample(const KeyframeClip& clip, float t) {
    Transform* root = transform();
    for (const ClipTrack& track : clip.tracks) {
        Transform* target = track.path.empty() ? root : root->Find(track.path);
        if (!target) continue;
        ClipTrack::Key k = track.Sample(t);
        switch (track.property) {
            case ClipTrack::Property::Position:
                target->localPosition.x = k.v[0];
                target->localPosition.y = k.v[1];
                break;
            case ClipTrack::Property::Rotation: target->localRotationZ = k.v[0]; break;
            case ClipTrack::Property::Scale:
                target->localScale.x = k.v[0];
                target->localScale.y = k.v[1];
                break;
            case ClipTrack::Property::Alpha:
                for (auto* c : target->gameObject->GetComponents<IHasColor>()) {
                    Color col = c->GetColor();
                    col.a = k.v[0];
                    c->SetColor(col);
                }
                break;
        }
    }
}

void LegacyAnimation::OnEnable() {
    if (playAutomatically) Play();
}

void LegacyAnimation::OnDisable() { m_Playing = nullptr; }

void LegacyAnimation::Update() {
    if (!m_Playing) return;
    m_Time += Time::deltaTime;
    const KeyframeClip& c = *m_Playing;
    // Subtracting the length keeps the overshoot: with length 1, time 1.25 becomes 0.25. A length
    // of 0 would never leave the loop, hence the test.
    if (c.loop && c.length > 0) {
        while (m_Time >= c.length) m_Time -= c.length;
        Sample(c, m_Time);
        return;
    }
    // Clamping poses the clip at its exact end even when the frame overshoots.
    Sample(c, std::min(m_Time, c.length));
    // a stopped clip is seen from the frame that reaches its length
    if (m_Time >= c.length - 1e-4f) m_Playing = nullptr;
}

}  // namespace engine
