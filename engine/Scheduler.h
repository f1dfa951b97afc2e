#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Behaviour;

// Runs timed routines (in start order) and delayed calls (in due order) for all behaviours.
class Scheduler {
public:
    static Scheduler& Instance();

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(RoutineEntry* e);
    void StopAll(Behaviour* owner);

    void AddInvoke(Behaviour* owner, const std::string& name, float delay, float repeat, std::function<void()> fn);
    void CancelInvoke(Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string* name) const;
    void ForgetOwner(Behaviour* owner);  // destroyed: drop everything it had

    // frame phases
    void RunInvokes();
    void RunRoutines();
    void RunEndOfFrame();
    void OnFixedStep();  // one fixed update has run

    size_t RoutineCount() const;
    void Reset();

    // used by the promise while a routine is being resumed
    std::shared_ptr<RoutineEntry> StartChild(RoutineEntry* parent, Routine::Handle h);
    // a routine waits for the end of the frame / the next fixed step: that pass has work
    void NoteEndOfFrameWait() { ++m_EndOfFrameWaits; }
    void NoteFixedWait() { ++m_FixedWaits; }
    std::shared_ptr<RoutineEntry> Find(const RoutineEntry* e) const;
    int64_t FixedSteps() const { return m_FixedSteps; }

private:
    bool IsDue(RoutineEntry& e) const;
    void Resume(const std::shared_ptr<RoutineEntry>& e);
    void Finish(const std::shared_ptr<RoutineEntry>& e);
    void Compact();

    struct InvokeEntry {
        Behaviour* owner;
        std::string name;
        double due;
        float repeat;  // <= 0: once
        std::function<void()> fn;
        uint64_t order;
        bool dead = false;
    };
    void Add(const std::shared_ptr<RoutineEntry>& e);
    void DropFromOwner(RoutineEntry* e);
    std::vector<std::shared_ptr<RoutineEntry>> m_Routines;
    // each owner's routines in start order, so stopping them costs what they are
    std::unordered_map<const Behaviour*, std::vector<RoutineEntry*>> m_ByOwner;
    std::vector<InvokeEntry> m_Invokes;
    uint64_t m_Order = 0;
    int64_t m_FixedSteps = 0;
    int m_Depth = 0;
    // waits of those kinds made since their pass last ran (no routine waits so when 0)
    uint32_t m_EndOfFrameWaits = 0;
    uint32_t m_FixedWaits = 0;
    bool m_Finished = false;  // a routine ended or an invoke died since the last compaction
};

}  // namespace engine
