/*
 * Translates each co_await in a routine into a record of what it waits for. The await_transform
 * overloads fill the promise's wait and return a Suspend: ready true carries straight on, false
 * hands control back to whoever resumed the routine. Each starts from an empty wait, so no
 * predicate or child of the last one lingers. A Routine destroys its coroutine frame unless
 * Release gave it away; a RoutineEntry destroys the one it holds.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

namespace {
// a tiny slack so 60 ticks of 1/60 s satisfy a one-second wait
constexpr double kEps = 1e-7;
}

void Routine::promise_type::unhandled_exception() {
    // Rethrows the exception in flight to get at its type. Swallowing it here lets the coroutine
    // end at its final suspend rather than throw into the code that resumed it.
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("routine stopped by an exception: ") + ex.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

using Suspend = Routine::promise_type::Suspend;

Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = {};
    wait.kind = WaitKind::Seconds;
    // The deadline is absolute, fixed when the wait begins: at time 10, two seconds give 12 less
    // kEps.
    wait.until = Time::timeAsDouble + (double)w.seconds - kEps;
    wait.setFrame = Time::frameCount;
    return {false};
}
Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = {};
    wait.kind = WaitKind::Realtime;
    wait.until = Time::unscaledTimeAsDouble + (double)w.seconds - kEps;
    wait.setFrame = Time::frameCount;
    return {false};
}
Suspend Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = WaitKind::Frame;
    wait.setFrame = Time::frameCount;
    return {false};
}
Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = {};
    wait.kind = WaitKind::EndOfFrame;
    wait.setFrame = Time::frameCount;
    Scheduler::Instance().NoteEndOfFrameWait();
    return {false};
}
Suspend Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = {};
    wait.kind = WaitKind::FixedUpdate;
    wait.setFrame = Time::frameCount;
    wait.fixedCount = Scheduler::Instance().FixedSteps();
    Scheduler::Instance().NoteFixedWait();
    return {false};
}
Suspend Routine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    if (w.predicate && w.predicate()) return {true};
    wait.kind = WaitKind::Until;
    wait.predicate = std::move(w.predicate);
    wait.setFrame = Time::frameCount;
    return {false};
}
Suspend Routine::promise_type::await_transform(WaitWhile w) {
    wait = {};
    if (!w.predicate || !w.predicate()) return {true};
    wait.kind = WaitKind::While;
    wait.predicate = std::move(w.predicate);
    wait.setFrame = Time::frameCount;
    return {false};
}
Suspend Routine::promise_type::await_transform(Routine&& child) {
    wait = {};
    auto h = child.Release();
    if (!h || !entry || entry->done) {
        // stopped while running: the child never starts, and this routine ends at this wait
        if (h) h.destroy();
        // Not ready when this routine is done, so its body goes no further; an empty child is just
        // skipped.
        return {!entry || !entry->done};
    }
    auto c = Scheduler::Instance().StartChild(entry, h);
    if (!c || c->done) return {true};
    wait.kind = WaitKind::Child;
    wait.child = c;
    wait.ownsChild = true;
    wait.setFrame = Time::frameCount;
    return {false};
}

Suspend Routine::promise_type::await_transform(const Coroutine& c) {
    wait = {};
    auto other = c.shared();
    if (!other || other->done) return {true};
    wait.setFrame = Time::frameCount;
    // An entry holds one parent, so this path is only for a routine nobody waits on yet.
    if (other->parent.expired() && entry && other.get() != entry) {
        // resumed in the same pass the other one ends, like a child
        if (auto self = Scheduler::Instance().Find(entry)) {
            other->parent = self;
            wait.kind = WaitKind::Child;
            wait.child = other;
            return {false};
        }
    }
    // someone already waits on it: poll
    wait.kind = WaitKind::Until;
    // The captured shared pointer keeps the entry alive for as long as the predicate may ask it.
    wait.predicate = [other] { return other->done; };
    return {false};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame goes first, since overwriting the handle would leak it.
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

bool Coroutine::IsRunning() const { return m_Entry && !m_Entry->done; }

RoutineEntry::~RoutineEntry() {
    // Destroying a suspended frame also runs the destructors of its locals.
    if (handle) handle.destroy();
}

}  // namespace engine
