#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

// A scripted component with the engine's lifecycle.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Timed routines: run at once until the first wait; they stop when this object is
    // deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    // Delayed calls by name. A name registered with RegisterInvoke can be invoked by name
    // alone; the overloads with a function register it on the way.
    void RegisterInvoke(const std::string& name, std::function<void()> fn);
    void Invoke(const std::string& name, float seconds);
    void Invoke(const std::string& name, float seconds, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float seconds, float repeat);
    void InvokeRepeating(const std::string& name, float seconds, float repeat, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    bool started() const { return m_Started; }

protected:
    // A kind whose Update has nothing to do for now (no state it would change) takes itself
    // off the Update pass, and puts itself back when it has work again: the pass then skips
    // it, in the same order as before for the others. Off the pass only while idle, so no
    // frame differs from one that called it.
    void SetUpdateIdle(bool idle);
    bool updateIdle() const { return m_UpdateIdle; }

    void EngineAwake() override;
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;
    bool IsBehaviour() const override { return true; }

private:
    friend class Scene;
    friend class Scheduler;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;
    bool m_Destroyed = false;
    bool m_UpdateIdle = false;
    size_t m_RegSlot = (size_t)-1;  // place in the scenes' behaviour list
    uint8_t m_Overrides = 0;        // the per-frame calls this kind has (Scene's phase bits)
    uint8_t m_Phases = 0;           // the phase lists it is on now
    std::map<std::string, std::function<void()>> m_Invokables;
};

}  // namespace engine
