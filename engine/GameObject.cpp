/*
 * Creates scene objects, switches them on and off, and finds and destroys them. Switching takes
 * two passes: SyncActiveInHierarchy first settles the cached flag over the subtree, then
 * PropagateActive runs the component callbacks, so a callback already sees the new state of the
 * objects around it. Attach and RemoveComponent take a single component through the matching
 * steps, while Destroy only queues work with the scene.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

GameObject::GameObject(const std::string& n) : name(n) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    // The parent's scene wins over the active one, so a child starts in the same scene as its
    // parent.
    Scene* scene = parent ? parent->gameObject->scene() : SceneManager::Active();
    if (!scene) {
        Log::Error("GameObject::Create('" + name + "') with no scene loaded");
        return nullptr;
    }
    GameObject* g = scene->CreateObject(name);
    if (parent) {
        // a child starts on its parent's layer, so UI built under a UI root is seen by its camera
        g->layer = parent->gameObject->layer;
        g->m_Transform->SetParent(parent, false);
    }
    return g;
}

void GameObject::SyncActiveInHierarchy() {
    Transform* p = m_Transform->parent();
    bool now = m_ActiveSelf && (!p || p->gameObject->m_ActiveInHierarchy);
    if (now == m_ActiveInHierarchy) return;  // nothing below changes either
    m_ActiveInHierarchy = now;
    for (auto& c : m_Components)
        if (c->IsBehaviour()) Scene::RefreshBehaviour(static_cast<Behaviour*>(c.get()));
    for (auto* t : m_Transform->children()) t->gameObject->SyncActiveInHierarchy();
}

void GameObject::SetActive(bool on) {
    if (m_ActiveSelf == on) return;
    bool was = activeInHierarchy();
    m_ActiveSelf = on;
    SyncActiveInHierarchy();
    bool now = activeInHierarchy();
    // Under an inactive parent only the object's own flag changes: was and now are both false, and
    // no callback runs.
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    // this object's state changed; children follow unless they are off themselves
    if (nowActive) {
        // Walked by index because a callback may add a component, which can move the vector's
        // storage. The separate loops finish the awake calls before the first enable.
        for (size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->EngineAwake();
        for (size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->EngineEnable();
    } else {
        for (size_t i = 0; i < m_Components.size(); ++i) {
            Component* c = m_Components[i].get();
            c->EngineDisable();
            if (c->IsBehaviour()) Scheduler::Instance().StopAll(static_cast<Behaviour*>(c));
        }
    }
    // A copy, as callbacks may reparent children while the loop runs.
    auto kids = m_Transform->children();
    for (auto* t : kids)
        if (t->gameObject->m_ActiveSelf && nowActive == activeInHierarchy()) t->gameObject->PropagateActive(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set after construction, so a component's constructor can't use gameObject yet.
    raw->gameObject = this;
    m_Components.push_back(std::move(c));
    if (raw->IsBehaviour() && m_Scene) m_Scene->RegisterBehaviour(static_cast<Behaviour*>(raw));
    if (activeInHierarchy()) {
        raw->EngineAwake();
        raw->EngineEnable();
    }
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(), [c](auto& p) { return p.get() == c; });
    // The Transform can't be removed, since other methods use m_Transform unchecked.
    if (it == m_Components.end() || c == m_Transform) return;
    if (activeInHierarchy()) c->EngineDisable();
    c->EngineDestroy();
    if (c->IsBehaviour() && m_Scene) m_Scene->UnregisterBehaviour(static_cast<Behaviour*>(c));
    m_Components.erase(it);
}

void GameObject::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->m_Destroying) return;
    if (delay > 0) {
        obj->m_Scene->QueueDelayedDestroy(obj, delay);
        return;
    }
    obj->m_Scene->QueueDestroy(obj);
}

void GameObject::Destroy(Component* c) {
    if (!c || !c->gameObject) return;
    c->gameObject->m_Scene->QueueComponentDestroy(c);
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    obj->m_Scene->DestroyNow(obj);
}

GameObject* GameObject::Find(const std::string& path) {
    // For "UI/Panel/Button", first is "UI" and the Transform search gets "Panel/Button". Without a
    // slash an object at any depth can match; with one, only a root can start the path, and a root
    // lacking the rest doesn't end the search.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    GameObject* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* g) {
        if (g->IsDestroying() || !g->activeInHierarchy()) return false;
        if (slash == std::string::npos) {
            if (g->name == path) found = g;
        } else if (!g->transform()->parent() && g->name == first) {
            if (Transform* t = g->transform()->Find(path.substr(slash + 1)))
                if (t->gameObject->activeInHierarchy()) found = t->gameObject;
        }
        return found != nullptr;
    });
    return found;
}

}  // namespace engine
