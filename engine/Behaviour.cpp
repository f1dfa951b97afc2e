/*
 * Guards a behaviour's life-cycle callbacks with flags, so that repeated engine calls do not
 * repeat them, and passes its routines and delayed calls to the shared scheduler with itself as
 * owner. The scene is told whenever the enabled, idle or destroyed state changes. Delayed calls go
 * by name: a function is registered first, then looked up when the call comes due.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

Behaviour::~Behaviour() {
    // The scheduler and the scene refer to this object by address, so both must let go before it
    // is gone.
    Scheduler::Instance().ForgetOwner(this);
    Scene::UnregisterBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return m_Enabled && gameObject && gameObject->activeInHierarchy(); }

void Behaviour::SetEnabled(bool on) {
    if (m_Enabled == on) return;
    m_Enabled = on;
    Scene::RefreshBehaviour(this);
    // On an inactive object only the flag changes; OnEnable has to wait for a later
    // EngineEnable().
    if (!gameObject || !gameObject->activeInHierarchy() || m_Destroyed) return;
    if (on) EngineEnable();
    else EngineDisable();
}

void Behaviour::SetUpdateIdle(bool idle) {
    if (m_UpdateIdle == idle) return;
    m_UpdateIdle = idle;
    Scene::RefreshBehaviour(this);
}

void Behaviour::EngineAwake() {
    if (m_Awoken) return;
    m_Awoken = true;
    Awake();
}

void Behaviour::EngineEnable() {
    // m_EnabledCalled pairs the callbacks: no second OnEnable without an OnDisable between, and no
    // OnDisable without an earlier OnEnable.
    if (!m_Enabled || m_EnabledCalled || m_Destroyed) return;
    m_EnabledCalled = true;
    OnEnable();
}

void Behaviour::EngineDisable() {
    if (!m_EnabledCalled) return;
    m_EnabledCalled = false;
    OnDisable();
}

void Behaviour::EngineDestroy() {
    if (m_Destroyed) return;
    // A behaviour that never awoke gets no OnDestroy. The scheduler is cleared after the callback,
    // so work queued inside it is covered too.
    if (m_Awoken) OnDestroy();
    m_Destroyed = true;
    Scene::RefreshBehaviour(this);
    Scheduler::Instance().ForgetOwner(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return Scheduler::Instance().Start(this, std::move(routine)); }

void Behaviour::StopCoroutine(const Coroutine& c) {
    // An empty handle, or one owned by another behaviour, is ignored.
    if (c.entry() && c.entry()->owner == this) Scheduler::Instance().Stop(c.entry());
}

void Behaviour::StopAllCoroutines() { Scheduler::Instance().StopAll(this); }

void Behaviour::RegisterInvoke(const std::string& name, std::function<void()> fn) { m_Invokables[name] = std::move(fn); }

// A repeat of 0 stands for a single call.
void Behaviour::Invoke(const std::string& name, float seconds) { InvokeRepeating(name, seconds, 0); }

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    RegisterInvoke(name, std::move(fn));
    Invoke(name, seconds);
}

void Behaviour::InvokeRepeating(const std::string& name, float seconds, float repeat) {
    auto it = m_Invokables.find(name);
    if (it == m_Invokables.end()) {
        Log::Warning("Invoke: no method '" + name + "'");
        return;
    }
    // Only the name is bound, so registering it again changes what a pending call runs.
    Scheduler::Instance().AddInvoke(this, name, seconds, repeat, [this, name] {
        auto f = m_Invokables.find(name);
        if (f != m_Invokables.end() && f->second) {
            // The copy keeps the function alive if it registers its own name again while running.
            auto fn = f->second;
            fn();
        }
    });
}

void Behaviour::InvokeRepeating(const std::string& name, float seconds, float repeat, std::function<void()> fn) {
    RegisterInvoke(name, std::move(fn));
    InvokeRepeating(name, seconds, repeat);
}

// A null name means every delayed call of this behaviour.
void Behaviour::CancelInvoke() { Scheduler::Instance().CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { Scheduler::Instance().CancelInvoke(this, &name); }
bool Behaviour::IsInvoking() const { return Scheduler::Instance().IsInvoking(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return Scheduler::Instance().IsInvoking(this, &name); }

}  // namespace engine
