/*
 * Runs coroutines and delayed calls in phases that the frame loop calls. A started routine runs at
 * once to its first wait, then sits in m_Routines until the pass for that wait, or the end of the
 * child it awaits, resumes it. Ending or cancelling just marks an entry done or dead; Compact
 * erases it later, when no routine is running, so the lists hold still under user code. m_ByOwner
 * points into the same entries with raw pointers, which must be dropped before an entry is
 * released.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

Scheduler& Scheduler::Instance() {
    // never destroyed: behaviours torn down at exit still report here
    static Scheduler* s = new Scheduler;
    return *s;
}

// Returns an empty Coroutine when there is nothing to run or the owner's object is missing or
// inactive; a null owner skips that check. The routine may already have ended by the time this
// returns.
Coroutine Scheduler::Start(Behaviour* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    if (owner && (!owner->gameObject || !owner->gameObject->activeInHierarchy())) {
        Log::Warning("routine not started: '" + (owner->gameObject ? owner->gameObject->name : std::string("?")) +
                     "' is inactive");
        h.destroy();
        return {};
    }
    auto e = std::make_shared<RoutineEntry>();
    e->handle = h;
    e->owner = owner;
    e->order = m_Order++;
    h.promise().entry = e.get();
    Add(e);
    Resume(e);
    return Coroutine(e);
}

void Scheduler::Add(const std::shared_ptr<RoutineEntry>& e) {
    e->self = e;
    e->listed = true;
    m_Routines.push_back(e);
    if (e->owner) m_ByOwner[e->owner].push_back(e.get());
}

void Scheduler::DropFromOwner(RoutineEntry* e) {
    if (!e->owner) return;
    auto it = m_ByOwner.find(e->owner);
    if (it == m_ByOwner.end()) return;
    std::erase(it->second, e);
    if (it->second.empty()) m_ByOwner.erase(it);
}

std::shared_ptr<RoutineEntry> Scheduler::Find(const RoutineEntry* e) const {
    return e && e->listed ? e->self.lock() : nullptr;
}

// The child inherits the owner, so StopAll and ForgetOwner reach it too. If it ends within this
// first run, the parent is still marked running and Resume would refuse it; the returned entry
// then already has done set.
std::shared_ptr<RoutineEntry> Scheduler::StartChild(RoutineEntry* parent, Routine::Handle h) {
    auto e = std::make_shared<RoutineEntry>();
    e->handle = h;
    e->owner = parent->owner;
    e->order = m_Order++;
    h.promise().entry = e.get();
    e->parent = Find(parent);
    Add(e);
    Resume(e);
    return e;
}

void Scheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
    if (e->done || e->running || !e->handle) return;
    // held: the list may grow, compact or drop it while it runs (so e may dangle after)
    const std::shared_ptr<RoutineEntry> keep = e;
    keep->running = true;
    ++m_Depth;
    keep->handle.resume();
    --m_Depth;
    keep->running = false;
    // A coroutine can't be destroyed while it executes, so Stop, StopAll and Reset just set done
    // and leave the frame to be freed here.
    if (keep->done) {  // stopped while running
        if (keep->handle) { keep->handle.destroy(); keep->handle = {}; }
        return;
    }
    if (keep->handle.done()) Finish(keep);
}

void Scheduler::Finish(const std::shared_ptr<RoutineEntry>& e) {
    if (e->done) return;
    e->done = true;
    m_Finished = true;
    if (e->handle && !e->running) { e->handle.destroy(); e->handle = {}; }
    // a parent awaiting this routine goes on in the same frame
    if (auto p = e->parent.lock()) {
        if (!p->done && p->handle) {
            auto& w = p->handle.promise().wait;
            if (w.kind == Routine::WaitKind::Child && w.child == e) {
                w = {};
                Resume(p);
            }
        }
    }
}

// Follows the chain of awaited children, but just those the routine started itself; one it merely
// awaits runs on.
void Scheduler::Stop(RoutineEntry* e) {
    // the caller holds a Coroutine (or is the running routine): the entry is alive
    std::shared_ptr<RoutineEntry> hold;
    while (e && !e->done) {
        std::shared_ptr<RoutineEntry> child;
        if (e->handle) {
            auto& w = e->handle.promise().wait;
            if (w.kind == Routine::WaitKind::Child && w.ownsChild) child = w.child;
        }
        e->done = true;
        m_Finished = true;
        e->parent.reset();
        if (e->handle && !e->running) { e->handle.destroy(); e->handle = {}; }
        hold = std::move(child);
        e = hold.get();  // the child it started goes with it
    }
}

void Scheduler::StopAll(Behaviour* owner) {
    // in start order; the list is looked up afresh, as a stop may start or drop routines
    for (size_t i = 0;; ++i) {
        auto it = m_ByOwner.find(owner);
        if (it == m_ByOwner.end() || i >= it->second.size()) break;
        auto e = it->second[i]->self.lock();
        if (!e || e->owner != owner || e->done) continue;
        e->done = true;
        m_Finished = true;
        e->parent.reset();
        if (e->handle && !e->running) { e->handle.destroy(); e->handle = {}; }
    }
}

bool Scheduler::IsDue(RoutineEntry& e) const {
    if (e.done || e.running || !e.handle) return false;
    auto& w = e.handle.promise().wait;
    // A wait made in frame 10 is first due in frame 11, even for zero seconds or a predicate that
    // already holds.
    if (w.setFrame >= Time::frameCount && w.kind != Routine::WaitKind::None) return false;
    switch (w.kind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame: return true;
        case Routine::WaitKind::Seconds: return Time::timeAsDouble >= w.until;
        case Routine::WaitKind::Realtime: return Time::unscaledTimeAsDouble >= w.until;
        case Routine::WaitKind::Until: return !w.predicate || w.predicate();
        case Routine::WaitKind::While: return !w.predicate || !w.predicate();
        // Resumed elsewhere: by RunEndOfFrame, OnFixedStep and Finish.
        case Routine::WaitKind::EndOfFrame:
        case Routine::WaitKind::FixedUpdate:
        case Routine::WaitKind::Child: return false;
    }
    return false;
}

void Scheduler::RunRoutines() {
    size_t n = m_Routines.size();  // started during this pass: not before next frame
    for (size_t i = 0; i < n && i < m_Routines.size(); ++i) {
        if (!IsDue(*m_Routines[i])) continue;
        m_Routines[i]->handle.promise().wait = {};
        Resume(m_Routines[i]);  // which holds it while it runs
    }
    Compact();
}

void Scheduler::RunEndOfFrame() {
    if (m_EndOfFrameWaits == 0) {
        Compact();
        return;
    }
    m_EndOfFrameWaits = 0;  // those made from here on are for the next frame's pass
    // A copy, because resumed routines can start others and so reallocate m_Routines.
    std::vector<std::shared_ptr<RoutineEntry>> due;
    for (auto& e : m_Routines)
        if (!e->done && !e->running && e->handle && e->handle.promise().wait.kind == Routine::WaitKind::EndOfFrame)
            due.push_back(e);
    for (auto& e : due) {
        if (e->done) continue;
        e->handle.promise().wait = {};
        Resume(e);
    }
    Compact();
}

void Scheduler::OnFixedStep() {
    ++m_FixedSteps;
    if (m_FixedWaits == 0) return;
    m_FixedWaits = 0;  // those made from here on are for the next step
    std::vector<std::shared_ptr<RoutineEntry>> due;
    for (auto& e : m_Routines)
        if (!e->done && !e->running && e->handle) {
            auto& w = e->handle.promise().wait;
            // A wait with fixedCount 5 goes on once m_FixedSteps reaches 6.
            if (w.kind == Routine::WaitKind::FixedUpdate && w.fixedCount < m_FixedSteps) due.push_back(e);
        }
    for (auto& e : due) {
        if (e->done) continue;
        e->handle.promise().wait = {};
        Resume(e);
    }
}

// Does nothing while a routine is on the stack, since callers further up still index the lists.
// m_Finished stays set then, so a later pass does the work.
void Scheduler::Compact() {
    if (m_Depth > 0 || !m_Finished) return;
    m_Finished = false;
    std::erase_if(m_Routines, [this](const std::shared_ptr<RoutineEntry>& e) {
        if (!e->done) return false;
        DropFromOwner(e.get());
        e->listed = false;
        return true;
    });
    std::erase_if(m_Invokes, [](const InvokeEntry& e) { return e.dead; });
}

size_t Scheduler::RoutineCount() const {
    size_t n = 0;
    for (auto& e : m_Routines)
        if (!e->done) ++n;
    return n;
}

void Scheduler::AddInvoke(Behaviour* owner, const std::string& name, float delay, float repeat,
                          std::function<void()> fn) {
    // The 1e-7 makes up for rounding: a 0.5 second delay asked for at time 2 is due at 2.4999999,
    // so a clock that lands a hair under 2.5 still runs it.
    InvokeEntry e{owner, name, Time::timeAsDouble + (double)delay - 1e-7, repeat, std::move(fn), m_Order++};
    m_Invokes.push_back(std::move(e));
}

// A null name matches every call of the owner. Entries are just marked, as this may run from
// inside RunInvokes.
void Scheduler::CancelInvoke(Behaviour* owner, const std::string* name) {
    for (auto& e : m_Invokes)
        if (e.owner == owner && (!name || e.name == *name)) {
            e.dead = true;
            m_Finished = true;
        }
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string* name) const {
    for (auto& e : m_Invokes)
        if (!e.dead && e.owner == owner && (!name || e.name == *name)) return true;
    return false;
}

void Scheduler::ForgetOwner(Behaviour* owner) {
    StopAll(owner);
    CancelInvoke(owner, nullptr);
    auto it = m_ByOwner.find(owner);
    if (it == m_ByOwner.end()) return;
    auto entries = std::move(it->second);
    m_ByOwner.erase(it);
    // The entries stay in m_Routines until Compact, and a null owner makes DropFromOwner return
    // early instead of looking up a destroyed behaviour.
    for (RoutineEntry* e : entries) e->owner = nullptr;
}

// Collects (due, order) pairs first and looks each entry up again by order, since a call may add
// invokes and reallocate the vector, or cancel ones still to come. Equal due times run in the
// order added.
void Scheduler::RunInvokes() {
    if (m_Invokes.empty()) {
        Compact();
        return;
    }
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& e : m_Invokes)
        if (!e.dead && Time::timeAsDouble >= e.due) due.push_back({e.due, e.order});
    std::sort(due.begin(), due.end());
    for (auto& [t, order] : due) {
        std::function<void()> fn;
        for (auto& e : m_Invokes) {
            if (e.order != order || e.dead) continue;
            fn = e.fn;
            // Settled before the call: a repeat due at 1.0 every 0.5 seconds moves to 1.5 and runs
            // once per pass even if time is already 2.2, while a one-shot no longer counts for
            // IsInvoking inside its own function.
            if (e.repeat > 0) e.due += e.repeat;
            else e.dead = m_Finished = true;
            break;
        }
        if (fn) fn();
    }
    Compact();
}

// m_Depth is left alone because a routine that calls this still unwinds through Resume, which
// lowers it.
void Scheduler::Reset() {
    for (auto& e : m_Routines) {
        e->done = true;
        e->parent.reset();
        if (e->handle && !e->running) { e->handle.destroy(); e->handle = {}; }
        e->listed = false;
    }
    m_Routines.clear();
    m_ByOwner.clear();
    m_Invokes.clear();
    m_FixedSteps = 0;
    m_EndOfFrameWaits = m_FixedWaits = 0;
    m_Finished = false;
}

}  // namespace engine
