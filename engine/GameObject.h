#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// What dynamic_cast<T*> answers for each kind of component, remembered. For one most-derived
// kind the answer is always none or T at the same offset (components have no virtual bases),
// so a lookup replaces the cast's walk of the class tree, which compares type names. A kind
// is keyed by its type_info; two type_infos of one kind just take two places. Main thread only.
template <class T>
struct CastMemo {
    struct Place {
        const std::type_info* kind = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    static constexpr size_t kPlaces = 64;
    static inline Place places[kPlaces];
    static T* Cast(Component* c) {
        const std::type_info* kind = &typeid(*c);
        Place& p = places[(reinterpret_cast<std::uintptr_t>(kind) >> 4) % kPlaces];
        if (p.kind != kind) {
            T* t = dynamic_cast<T*>(c);
            p.kind = kind;
            p.is = t != nullptr;
            p.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
            return t;
        }
        return p.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + p.offset) : nullptr;
    }
};

// An object of a scene: a name, an active flag, a Transform and the components it owns.
class GameObject {
public:
    // Creates an object in the active scene (under parent when given, on the parent's layer).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }

    bool activeSelf() const { return m_ActiveSelf; }
    // kept up to date as this object or an ancestor turns on or off, or the object moves
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool on);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto p = As<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (auto p = As<T>(c.get())) out.push_back(p);
        return out;
    }
    // dynamic_cast<T*>(c), with the exact kind answered by one compare (one binary: one
    // type_info per kind) and the others remembered per kind
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>)
            if (&typeid(*c) == &typeid(T)) return static_cast<T*>(c);
        return CastMemo<T>::Cast(c);
    }
    // depth first, this object first
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (auto* t : m_Transform->children())
            if (auto p = t->gameObject->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_Transform->parent() ? g->m_Transform->parent()->gameObject : nullptr)
            if (auto p = g->GetComponent<T>()) return p;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // Destroyed at the end of the frame (children too); delay in game seconds.
    static void Destroy(GameObject* obj, float delay = 0);
    static void Destroy(Component* c);
    static void DestroyImmediate(GameObject* obj);
    bool IsDestroying() const { return m_Destroying; }

    // First active object with this name (also a "a/b" path from a root), in the active scene.
    static GameObject* Find(const std::string& name);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    ~GameObject();

private:
    friend class Scene;
    friend class Transform;
    explicit GameObject(const std::string& n);
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    // recomputes the active-in-hierarchy flag here and below, where it changed
    void SyncActiveInHierarchy();
    void RemoveComponent(Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_Components)
            if (auto p = As<T>(c.get())) out.push_back(p);
        for (auto* t : m_Transform->children()) t->gameObject->CollectInChildren<T>(out, includeInactive);
    }

    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Destroying = false;
    static constexpr size_t kNoSlot = (size_t)-1;
    size_t m_SceneSlot = kNoSlot;  // place in its scene's object list
    size_t m_QueueSlot = kNoSlot;  // place in its scene's destroy queue
    uint64_t m_DestroyMark = 0;    // the destroy pass that is taking it
    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/Scene.h"

namespace engine {
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    SceneManager::ForEachObject([&](GameObject* g) {
        if (!g->IsDestroying() && (includeInactive || g->activeInHierarchy())) found = g->GetComponent<T>();
        return found != nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    SceneManager::ForEachObject([&](GameObject* g) {
        if (!g->IsDestroying() && (includeInactive || g->activeInHierarchy()))
            for (auto& c : g->m_Components)
                if (auto p = As<T>(c.get())) out.push_back(p);
        return false;
    });
    return out;
}
}  // namespace engine
