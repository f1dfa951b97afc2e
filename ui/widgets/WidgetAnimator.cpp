/*
 * Runs one small state machine per controller layer and blends their curves into the object's
 * transform and alpha. Each Update takes every layer through CheckTransitions and then Advance,
 * which moves its clock and fires events, and Pose finally writes the combined result. The layers'
 * progress lives in m_Runs, which OnEnable fills and OnDisable empties, so its size also tells
 * whether the animator is running. Capture must come before Pose, because poses are offsets from
 * the captured base values and Restore puts those same values back.
 */
#include "ui/widgets/WidgetAnimator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UIPanel.h"
#include "engine/UIWidget.h"

using Property = AnimatorController::Property;

void WidgetAnimator::SetBool(const std::string& name, bool value) { m_Bools[name] = value; }

// A name that was never set reads as false, so a transition waiting for false passes without any
// SetBool.
bool WidgetAnimator::GetBool(const std::string& name) const {
    auto it = m_Bools.find(name);
    return it != m_Bools.end() && it->second;
}

void WidgetAnimator::SetEventHandler(const std::string& function, std::function<void()> fn) {
    m_Handlers[function] = std::move(fn);
}

// Null covers a missing controller, a layer out of range and a layer resting in no state (-1). A
// negative layer cast to size_t becomes huge and fails the same range check.
const AnimatorController::State* WidgetAnimator::StateOf(size_t layer) const {
    if (!controller || layer >= m_Runs.size() || layer >= controller->layers.size()) return nullptr;
    int s = m_Runs[layer].state;
    const auto& states = controller->layers[layer].states;
    return s >= 0 && s < (int)states.size() ? &states[s] : nullptr;
}

// The caller must have checked controller and layer. With duplicate names the first state wins.
int WidgetAnimator::FindState(size_t layer, const std::string& name) const {
    const auto& states = controller->layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return (int)i;
    return -1;
}

// Starting prev at -1 instead of 0 lets an event at time 0 fire on the first Advance, since the
// interval excludes its lower end. This is also what clears ended.
void WidgetAnimator::Enter(size_t layer, int state) { m_Runs[layer] = Run{state, 0, -1, false}; }

std::string WidgetAnimator::currentState(int layer) const {
    auto* s = StateOf((size_t)layer);
    return s ? s->name : std::string();
}

bool WidgetAnimator::IsPlaying(const std::string& state) const {
    for (size_t l = 0; l < m_Runs.size(); ++l)
        if (auto* s = StateOf(l); s && s->name == state) return true;
    return false;
}

float WidgetAnimator::stateTime(int layer) const {
    return layer >= 0 && layer < (int)m_Runs.size() ? m_Runs[layer].time : 0;
}

// Only the first layer holding the name is changed. On a disabled object the choice does not last,
// because OnEnable rebuilds m_Runs from the entry states.
void WidgetAnimator::Play(const std::string& state) {
    if (!controller) return;
    if (m_Runs.size() != controller->layers.size()) m_Runs.assign(controller->layers.size(), Run{});
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        int s = FindState(l, state);
        if (s < 0) continue;
        if (m_Runs[l].state != s) Enter(l, s);
        // Shows the new state at once instead of waiting for the next Update.
        if (isActiveAndEnabled()) Pose();
        return;
    }
}

void WidgetAnimator::OnEnable() {
    m_Bools.clear();
    Capture();
    m_Runs.clear();
    if (!controller) return;
    m_Runs.assign(controller->layers.size(), Run{});
    // An entry name that matches nothing gives -1, and the layer stays idle until Play or a
    // transition with an empty from moves it.
    for (size_t l = 0; l < controller->layers.size(); ++l) Enter(l, FindState(l, controller->layers[l].entry));
    Pose();
}

void WidgetAnimator::OnDisable() {
    // Needs the controller to know which properties to put back.
    Restore();
    m_Runs.clear();
    m_Bools.clear();
}

// Takes the first transition in list order whose conditions all hold, so order is priority and a
// layer makes at most one per call. Running before Advance, it sees the ended flag left by the
// previous frame.
bool WidgetAnimator::CheckTransitions(size_t layer) {
    if (m_MaskOf != controller) Resolve();
    const auto& lay = controller->layers[layer];
    const Run& run = m_Runs[layer];
    const auto* cur = StateOf(layer);
    const size_t s = (size_t)run.state;  // read only when cur is a state
    const auto& resolved = m_Resolved[layer];
    for (size_t i = 0; i < lay.transitions.size(); ++i) {
        const auto& t = lay.transitions[i];
        const Resolved& r = resolved[i];
        if (!t.from.empty() && (!cur || !r.fromMatch[s])) continue;
        // An empty from means any state. Without this check such a transition would re-enter its
        // own target every frame and hold it at the start.
        if (t.from.empty() && cur && r.toMatch[s]) continue;
        if (!t.parameter.empty() && GetBool(t.parameter) != t.value) continue;
        if (t.atEnd && !run.ended) continue;
        if (r.to < 0) continue;
        Enter(layer, r.to);
        return true;
    }
    return false;
}

bool WidgetAnimator::Advance(size_t layer, float dt) {
    const auto* st = StateOf(layer);
    if (!st) return true;
    Run& run = m_Runs[layer];
    if (run.ended && !st->loop) return true;
    int state = run.state;
    float from = run.prev, to = run.time + dt;
    float len = st->length;
    bool wrapped = false;
    if (!st->loop && to >= len) {
        to = len;
        run.ended = true;
    } else if (st->loop && len > 0 && to >= len) {
        wrapped = true;
    }
    // Stored before any handler runs, so a handler that enters another state does not have its
    // fresh time overwritten.
    run.time = to;
    run.prev = to;
    // events in (from, to], and for a loop that wrapped, again from the start
    auto fire = [&](float a, float b) {
        for (const auto& e : st->events) {
            if (!(e.time > a && e.time <= b)) continue;
            auto h = m_Handlers.find(e.function);
            if (h == m_Handlers.end() || !h->second) continue;
            // The copy keeps the callable alive if the handler replaces its own registration while
            // running.
            auto fn = h->second;
            fn();
            // OnDisable empties m_Runs, so from here on the run reference may dangle and m_Runs is
            // indexed afresh.
            if (!isActiveAndEnabled() || m_Runs.size() <= layer) return false;
            if (m_Runs[layer].state != state) return true;  // the handler moved the layer on
        }
        return true;
    };
    // With length 1, time 0.9 and dt 0.3, to is 1.2: this call covers (0.9, 1], and the wrapped
    // part below covers the start up to 0.2.
    if (!fire(from, std::min(to, len > 0 ? len : to))) return false;
    if (m_Runs[layer].state != state) return true;
    if (wrapped) {
        float rest = std::fmod(to, len);
        m_Runs[layer].time = rest;
        m_Runs[layer].prev = rest;
        m_Runs[layer].ended = true;  // a loop counts as played once it went round
        if (!fire(-1, rest)) return false;
    }
    return true;
}

void WidgetAnimator::Update() {
    if (!controller) return;
    if (m_Runs.size() != controller->layers.size()) return;
    float dt = engine::Time::deltaTime;
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        CheckTransitions(l);
        // Leaving without Pose keeps the values OnDisable has just restored.
        if (!Advance(l, dt)) return;
        // A handler may also have swapped the controller for one with a different number of
        // layers.
        if (m_Runs.size() != controller->layers.size()) return;
    }
    Pose();
}

bool WidgetAnimator::Animates(Property p) const {
    if (!controller) return false;
    if (m_MaskOf != controller) Resolve();
    return (m_Mask >> (unsigned)p) & 1u;
}

// The properties a controller's tracks write and what its transitions' state names stand
// for, gathered once per controller instead of compared as text every frame (controllers are
// const; the one kept here stays alive, so a new one never shares its address).
void WidgetAnimator::Resolve() const {
    // One bit per Property value, set if any state in any layer has a track for it.
    m_Mask = 0;
    m_Resolved.clear();
    m_Resolved.resize(controller->layers.size());
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        const auto& lay = controller->layers[l];
        for (const auto& st : lay.states)
            for (const auto& t : st.tracks) m_Mask |= 1u << (unsigned)t.property;
        for (const auto& t : lay.transitions) {
            Resolved r;
            r.to = FindState(l, t.to);
            for (const auto& st : lay.states) {
                r.fromMatch.push_back(st.name == t.from);
                r.toMatch.push_back(st.name == t.to);
            }
            m_Resolved[l].push_back(std::move(r));
        }
    }
    m_MaskOf = controller;
}

void WidgetAnimator::Capture() {
    auto* t = transform();
    m_BasePos = t->localPosition;
    m_BaseScale = t->localScale;
    m_BaseRot = t->localRotationZ;
    if (auto* p = GetComponent<engine::UIPanel>()) m_BaseAlpha = p->alpha;
    else if (auto* w = GetComponent<engine::UIWidget>()) m_BaseAlpha = w->alpha();
    m_Captured = true;
}

void WidgetAnimator::Restore() {
    if (!m_Captured) return;
    auto* t = transform();
    if (Animates(Property::PositionX)) t->localPosition.x = m_BasePos.x;
    if (Animates(Property::PositionY)) t->localPosition.y = m_BasePos.y;
    if (Animates(Property::Scale)) t->localScale = m_BaseScale;
    if (Animates(Property::RotationZ)) t->localRotationZ = m_BaseRot;
    if (Animates(Property::Alpha)) {
        if (auto* p = GetComponent<engine::UIPanel>()) p->alpha = m_BaseAlpha;
        else if (auto* w = GetComponent<engine::UIWidget>()) w->SetAlpha(m_BaseAlpha);
    }
}

void WidgetAnimator::Pose() {
    if (!controller || !m_Captured) return;
    float scale = 1, alpha = 1, dx = 0, dy = 0, rot = 0;
    for (size_t l = 0; l < m_Runs.size(); ++l) {
        const auto* st = StateOf(l);
        if (!st) continue;
        float t = m_Runs[l].time;
        for (const auto& tr : st->tracks) {
            float v = tr.curve.Evaluate(t);
            switch (tr.property) {
                case Property::Scale: scale *= v; break;
                case Property::Alpha: alpha *= v; break;
                case Property::PositionX: dx += v; break;
                case Property::PositionY: dy += v; break;
                case Property::RotationZ: rot += v; break;
            }
        }
    }
    auto* t = transform();
    if (m_MaskOf != controller) Resolve();
    auto animates = [mask = m_Mask](Property p) { return (mask >> (unsigned)p) & 1u; };
    if (animates(Property::PositionX)) t->localPosition.x = m_BasePos.x + dx;
    if (animates(Property::PositionY)) t->localPosition.y = m_BasePos.y + dy;
    if (animates(Property::Scale)) t->localScale = {m_BaseScale.x * scale, m_BaseScale.y * scale, m_BaseScale.z};
    if (animates(Property::RotationZ)) t->localRotationZ = m_BaseRot + rot;
    if (animates(Property::Alpha)) {
        if (auto* p = GetComponent<engine::UIPanel>()) p->alpha = m_BaseAlpha * alpha;
        else if (auto* w = GetComponent<engine::UIWidget>()) w->SetAlpha(m_BaseAlpha * alpha);
    }
}
