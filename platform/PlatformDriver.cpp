/*
 * Runs posted callbacks after a delay, from the frame update of one object that outlives scene
 * changes. Get creates that object on first need, Post queues a callback on it, and Update
 * delivers what is due. Its clock adds up unscaled frame time, so delays go on while the game is
 * paused.
 */
#include "platform/PlatformDriver.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {
PlatformDriver* g_Driver = nullptr;
}

// Returns null while no scene is active, as there is nowhere to create the object; a later call
// tries again.
PlatformDriver* PlatformDriver::Get() {
    if (g_Driver) return g_Driver;
    if (!engine::SceneManager::Active()) return nullptr;
    auto* go = engine::GameObject::Create("PlatformStandIns");
    if (!go) return nullptr;
    engine::SceneManager::DontDestroyOnLoad(go);
    g_Driver = go->AddComponent<PlatformDriver>();
    return g_Driver;
}

engine::GameObject* PlatformDriver::Root() {
    PlatformDriver* d = Get();
    return d ? d->gameObject : nullptr;
}

// Without a driver or a callable the post is dropped silently. Negative delays count as zero. The
// frame number is stored so that even a zero delay waits for the next frame.
void PlatformDriver::Post(double seconds, std::function<void()> fn) {
    PlatformDriver* d = Get();
    if (!d || !fn) return;
    d->m_Posted.push_back({d->m_Now + std::max(seconds, 0.0), d->m_Order++, engine::Time::frameCount, std::move(fn)});
}

void PlatformDriver::Update() {
    m_Now += engine::Time::unscaledDeltaTime;
    // what is due now, in due-time order, then posting order; posts made while delivering
    // wait for a later frame
    std::vector<Posted> due;
    // Due posts are moved to a local list before they run, because a callback may call Post, and
    // growing m_Posted would invalidate an iteration over it. The 1e-7 absorbs rounding in the
    // summed time: a post due at 1.0 still goes out at 0.99999995.
    for (auto it = m_Posted.begin(); it != m_Posted.end();) {
        if (it->due <= m_Now + 1e-7 && it->frame < engine::Time::frameCount) {
            due.push_back(std::move(*it));
            it = m_Posted.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort does not keep equal elements in order, so the posting number decides ties: two
    // zero-delay posts made at the same clock time run first come, first served.
    std::sort(due.begin(), due.end(), [](const Posted& a, const Posted& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due)
        if (p.fn) p.fn();
}

void PlatformDriver::OnDestroy() {
    // Clearing the pointer lets the next Get build a new driver instead of returning a destroyed
    // one. Posts still waiting are lost with the old driver.
    if (g_Driver == this) g_Driver = nullptr;
}
