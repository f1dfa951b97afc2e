#pragma once
#include <string>

namespace engine {

class GameObject;
class Transform;

// A part of a GameObject, owned by it.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject = nullptr;
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    friend class GameObject;
    friend class Scene;
    // engine hooks; Behaviour turns them into its lifecycle
    virtual void EngineAwake() {}
    virtual void EngineEnable() {}
    virtual void EngineDisable() {}
    virtual void EngineDestroy() {}
    virtual bool IsBehaviour() const { return false; }
};

}  // namespace engine
