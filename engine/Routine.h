#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
class Scheduler;

// Awaitables of a timed routine.
struct WaitForSeconds { float seconds; };          // game time (honours timeScale)
struct WaitForSecondsRealtime { float seconds; };  // unscaled ticks
struct NextFrame {};                               // the "null" wait: resume next frame
struct WaitForEndOfFrame {};                       // this frame, after LateUpdate
struct WaitForFixedUpdate {};                      // after the next fixed update
struct WaitUntil { std::function<bool()> predicate; };
struct WaitWhile { std::function<bool()> predicate; };

struct RoutineEntry;
class Coroutine;

// A timed routine: a C++20 coroutine returned by a Co_ function, started with
// Behaviour::StartCoroutine (it runs at once until its first wait).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Child };
    struct WaitState {
        WaitKind kind = WaitKind::None;
        double until = 0;
        int64_t setFrame = 0;
        int64_t fixedCount = 0;
        std::function<bool()> predicate;
        std::shared_ptr<RoutineEntry> child;
        bool ownsChild = false;  // started by this wait: stopping this routine stops it too
    };

    struct promise_type {
        WaitState wait;
        RoutineEntry* entry = nullptr;  // set when started

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForEndOfFrame);
        Suspend await_transform(WaitForFixedUpdate);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(Routine&& child);     // runs the child to its end
        Suspend await_transform(const Coroutine& c);  // waits for a routine already started
    };

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        auto h = m_Handle;
        m_Handle = {};
        return h;
    }
    bool Valid() const { return (bool)m_Handle; }

private:
    Handle m_Handle;
};

// What StartCoroutine returns: stop it with StopCoroutine; it knows when it ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineEntry> e) : m_Entry(std::move(e)) {}
    bool IsRunning() const;
    explicit operator bool() const { return (bool)m_Entry; }
    RoutineEntry* entry() const { return m_Entry.get(); }
    const std::shared_ptr<RoutineEntry>& shared() const { return m_Entry; }

private:
    std::shared_ptr<RoutineEntry> m_Entry;
};

struct RoutineEntry {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    uint64_t order = 0;
    bool done = false;
    bool running = false;
    std::weak_ptr<RoutineEntry> parent;  // waits on this one
    std::weak_ptr<RoutineEntry> self;
    bool listed = false;  // in the scheduler's list
    ~RoutineEntry();
};

}  // namespace engine
