// Frame order, timed routines and delayed calls, on the fixed 1/60 s tick.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// A behaviour whose callbacks are supplied by the test. Each hook receives the runner itself, so
// it can start routines or invokes on it; an empty hook is skipped.
class Runner : public Behaviour {
public:
    Trace* trace = nullptr;
    std::function<void(Runner&)> onStart, onUpdate, onFixed, onLate;
    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override {
        if (onFixed) onFixed(*this);
    }
    void LateUpdate() override {
        if (onLate) onLate(*this);
    }
    void OnDestroy() override {
        // A runner added without a trace is destroyed silently.
        if (trace) trace->Add("destroy " + name());
    }
};

// The wait and the name are taken by value so that they live in the coroutine's own frame;
// references to the caller's temporaries would dangle after the first suspension. The trace is
// only pointed to and must outlive the routine.
template <class W>
Routine Co_WaitOnce(Trace* trace, W wait, std::string name) {
    trace->Add(name + " start");
    co_await std::move(wait);
    trace->Add(name + " resumed");
}

// With 0 frames it never suspends and finishes inside the call that starts it.
Routine Co_Frames(Trace* trace, int frames, std::string name) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    trace->Add(name + " done");
}

Routine Co_Parent(Trace* trace, int childFrames) {
    trace->Add("parent start");
    co_await Co_Frames(trace, childFrames, "child");
    trace->Add("parent after");
}

// Counts before it waits, so the counter is 1 right after the start and grows by one per resumed
// frame. It has no end of its own and runs until it is stopped.
Routine Co_Count(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

// stops itself, then awaits a child that must never start
Routine Co_StopSelf(Behaviour* owner, Coroutine* self, Trace* trace) {
    // This wait lets StartCoroutine return and the caller store the handle that self points to.
    // Without it, the next line would read a handle not yet assigned.
    co_await NextFrame{};
    owner->StopCoroutine(*self);
    trace->Add("after stop");
    co_await Co_Frames(trace, 1, "orphan");
    trace->Add("unreachable");
}

class RoutineTest : public EngineFixture {
protected:
    Runner* MakeRunner(const std::string& name = "runner") {
        auto* r = Make(name)->AddComponent<Runner>();
        r->trace = &trace;
        return r;
    }
    Trace trace;
};

}  // namespace

// One frame, every phase in its place: the order the game's timing relies on.
TEST_F(RoutineTest, PhasesRunInTheDocumentedOrder) {
    // Logs a flush only when there are unsaved changes, so a Save with nothing to write leaves no
    // line in the trace.
    class CountingStore : public MemoryPrefsStore {
    public:
        Trace* trace;
        bool Save() override {
            if (Dirty()) trace->Add("flush");
            return MemoryPrefsStore::Save();
        }
    };
    auto store = std::make_shared<CountingStore>();
    store->trace = &trace;
    PlayerPrefs::SetStore(store);
    SceneManager::Register("next", [this](Scene&) { trace.Add("load"); });

    app.inputPhase = [this] { trace.Add("input"); };
    app.renderPhase = [this] { trace.Add("render"); };
    app.endOfFrame = [this] { trace.Add("frame end"); };
    Runner* victim = MakeRunner("victim");
    Runner* r = MakeRunner();
    r->RegisterInvoke("inv", [this] { trace.Add("invoke"); });
    r->onFixed = [this](Runner&) { trace.Add("fixed"); };
    r->onUpdate = [this, victim](Runner& self) {
        trace.Add("update");
        // Everything below is asked for in frame 2 with a wait of one frame or 1/60 s, so that it
        // all falls due in frame 3, the frame under test.
        if (Time::frameCount != 2) return;
        self.Invoke("inv", 1.f / 60);
        // The lambda captures nothing and gets the trace as a parameter. Captures live in the
        // lambda object, a temporary that is gone before the routine resumes, while parameters are
        // kept in the coroutine frame.
        self.StartCoroutine([](Trace* t) -> Routine {
            co_await NextFrame{};
            t->Add("routine");
            co_await WaitForEndOfFrame{};
            t->Add("end of frame");
        }(&trace));
        auto* holder = Make("holder");
        holder->transform()->DOMoveX(1, 1.f / 60).OnComplete([this] { trace.Add("tween"); });
        (void)victim;
    };
    r->onLate = [this, victim](Runner&) {
        trace.Add("late");
        // All three requests are made in LateUpdate but carried out after the render phase: first
        // the destroy, then the scene load, which also takes the runner with it, then the flush.
        if (Time::frameCount != 3) return;
        GameObject::Destroy(victim->gameObject);
        SceneManager::LoadScene("next");
        PlayerPrefs::SetString("k", "v");
    };
    Step(3);

    std::vector<std::string> frame3;
    // Trace lines read "frame:text". Matching "3:" at position 0 picks frame 3 alone, and
    // substr(2) leaves the text.
    for (auto& l : trace.lines)
        if (l.rfind("3:", 0) == 0) frame3.push_back(l.substr(2));
    // 1/60-s frames on a 0.02-s fixed step: frame 3 holds one fixed step
    EXPECT_EQ(frame3, (std::vector<std::string>{"input", "fixed", "update", "invoke", "routine", "tween", "late",
                                                "end of frame", "render", "destroy victim", "destroy runner", "load",
                                                "flush", "frame end"}));
    // The store points at this fixture's trace, so it must not stay installed after the test.
    PlayerPrefs::SetStore(nullptr);
}

// The end-of-frame and fixed-step passes run only when some routine waits for them: a wait
// made again inside the pass, or by another routine on the way, is for the next one.
TEST_F(RoutineTest, RepeatedEndOfFrameAndFixedStepWaitsResumeEveryTime) {
    std::vector<int64_t> fixedFrames, endResumes, fixedResumes, chained;
    Runner* r = MakeRunner();
    // Records which frames held a fixed step, as the yardstick for the routine's resumes.
    r->onFixed = [&](Runner&) { fixedFrames.push_back(Time::frameCount); };
    r->onUpdate = [&](Runner& self) {
        if (Time::frameCount != 2) return;
        self.StartCoroutine([](std::vector<int64_t>* out) -> Routine {
            for (int i = 0; i < 10; ++i) {
                co_await WaitForEndOfFrame{};
                out->push_back(Time::frameCount);
            }
        }(&endResumes));
        self.StartCoroutine([](std::vector<int64_t>* out, std::vector<int64_t>* chain) -> Routine {
            for (int i = 0; i < 10; ++i) {
                co_await WaitForFixedUpdate{};
                out->push_back(Time::frameCount);
            }
            // a fixed wait, then an end-of-frame one, a frame's routine wait between
            co_await NextFrame{};
            co_await WaitForFixedUpdate{};
            co_await WaitForEndOfFrame{};
            chain->push_back(Time::frameCount);
        }(&fixedResumes, &chained));
    };
    // Ten fixed steps take 0.2 s, about 12 frames, so 40 frames leave ample room for the chained
    // waits.
    Step(40);
    // The first wait, made in Update of frame 2, ends in that same frame. Each later one is made
    // inside the end-of-frame pass and so ends a frame later, giving 2 to 11.
    EXPECT_EQ(endResumes, (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    std::vector<int64_t> expected;
    // The fixed step of a frame comes before its Update, so a routine started in Update of frame 2
    // can first resume in a later frame.
    for (int64_t f : fixedFrames)
        if (f > 2 && expected.size() < 10) expected.push_back(f);
    EXPECT_EQ(fixedResumes, expected);
    ASSERT_EQ(chained.size(), 1u);
    EXPECT_GT(chained[0], fixedResumes.back());
}

// A routine started in Update of frame 5 resumes in the frame each wait names.
TEST_F(RoutineTest, WaitsStartedInUpdateResumeInTheExpectedFrame) {
    struct Case {
        const char* name;
        // A factory rather than a ready routine, so that each one is both made and started in
        // frame 5.
        std::function<Routine(Trace*)> make;
        int64_t frame;  // -1: the first frame with a fixed step after 5
    };
    // Expected frames are 5 plus the wait in ticks: 0.5 s is 30 ticks and gives 35, and 0.25 s is
    // 15 and gives 20. A wait of zero seconds still takes one frame, like a wait of one tick.
    const std::vector<Case> cases = {
        {"null", [](Trace* t) { return Co_WaitOnce(t, NextFrame{}, "null"); }, 6},
        {"zero seconds", [](Trace* t) { return Co_WaitOnce(t, WaitForSeconds{0}, "zero seconds"); }, 6},
        {"one tick", [](Trace* t) { return Co_WaitOnce(t, WaitForSeconds{1.f / 60}, "one tick"); }, 6},
        {"half second", [](Trace* t) { return Co_WaitOnce(t, WaitForSeconds{0.5f}, "half second"); }, 35},
        {"one second", [](Trace* t) { return Co_WaitOnce(t, WaitForSeconds{1}, "one second"); }, 65},
        {"realtime", [](Trace* t) { return Co_WaitOnce(t, WaitForSecondsRealtime{0.25f}, "realtime"); }, 20},
        {"end of frame", [](Trace* t) { return Co_WaitOnce(t, WaitForEndOfFrame{}, "end of frame"); }, 5},
        {"fixed update", [](Trace* t) { return Co_WaitOnce(t, WaitForFixedUpdate{}, "fixed update"); }, -1},
    };
    Runner* r = MakeRunner();
    r->onFixed = [this](Runner&) { trace.Add("fixed"); };
    r->onUpdate = [&](Runner& self) {
        if (Time::frameCount == 5)
            for (auto& c : cases) self.StartCoroutine(c.make(&trace));
    };
    Step(80);
    int64_t nextFixed = -1;
    for (auto& l : trace.lines) {
        auto colon = l.find(':');
        // Compares the whole text after the colon, since "fixed update start" begins with the same
        // word.
        if (l.substr(colon + 1) == "fixed" && std::stoll(l.substr(0, colon)) > 5) {
            nextFixed = std::stoll(l.substr(0, colon));
            break;
        }
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trace.FrameOf(std::string(c.name) + " start"), 5);
        EXPECT_EQ(trace.FrameOf(std::string(c.name) + " resumed"), c.frame < 0 ? nextFixed : c.frame);
    }
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        float timeScale;
        int64_t gameWait, realWait;  // frames for 0.5 s of each
    };
    // At half speed 0.5 s of game time takes 60 frames, at double speed 15, and at scale 0 it
    // never passes, which FrameOf reports as -1. The realtime wait takes 30 throughout.
    for (Case c : {Case{1, 30, 30}, Case{0.5f, 60, 30}, Case{2, 15, 30}, Case{0, -1, 30}}) {
        SCOPED_TRACE(c.timeScale);
        // A fresh engine starts again at frame 0, so the frame in which a routine resumes is also
        // the length of its wait.
        SetUp();
        trace = {};
        Runner* r = MakeRunner();
        Time::timeScale = c.timeScale;
        r->StartCoroutine(Co_WaitOnce(&trace, WaitForSeconds{0.5f}, "game"));
        r->StartCoroutine(Co_WaitOnce(&trace, WaitForSecondsRealtime{0.5f}, "real"));
        Step(100);
        EXPECT_EQ(trace.FrameOf("game resumed"), c.gameWait);
        EXPECT_EQ(trace.FrameOf("real resumed"), c.realWait);
    }
}

TEST_F(RoutineTest, WaitUntilAndWhileResumeInTheFrameTheConditionChanges) {
    bool flag = false;
    Runner* r = MakeRunner();
    r->onUpdate = [&](Runner&) {
        // Routines are resumed after Update, so a flag set here is seen by both conditions in the
        // same frame.
        if (Time::frameCount == 10) flag = true;
    };
    r->StartCoroutine(Co_WaitOnce(&trace, WaitUntil{[&] { return flag; }}, "until"));
    r->StartCoroutine(Co_WaitOnce(&trace, WaitWhile{[&] { return !flag; }}, "while"));
    // a condition that already holds does not wait at all
    r->StartCoroutine(Co_WaitOnce(&trace, WaitUntil{[] { return true; }}, "at once"));
    // No Step has run yet, so frame 0 shows that the routine went straight through inside
    // StartCoroutine.
    EXPECT_EQ(trace.FrameOf("at once resumed"), 0);
    Step(12);
    EXPECT_EQ(trace.FrameOf("until resumed"), 10);
    EXPECT_EQ(trace.FrameOf("while resumed"), 10);
}

TEST_F(RoutineTest, AwaitingAChildGoesOnInTheFrameTheChildEnds) {
    Runner* r = MakeRunner();
    r->StartCoroutine(Co_Parent(&trace, 3));
    Step(5);
    EXPECT_EQ(trace.FrameOf("child done"), 3);
    EXPECT_EQ(trace.FrameOf("parent after"), 3);

    // a child that never waits: the parent does not wait either
    trace = {};
    r->StartCoroutine(Co_Parent(&trace, 0));
    // Checked without a Step: parent and child both finish inside the StartCoroutine call.
    EXPECT_EQ(trace.FrameOf("parent after"), Time::frameCount);

    // awaiting a routine already started elsewhere
    trace = {};
    Coroutine other = r->StartCoroutine(Co_Frames(&trace, 4, "other"));
    int64_t startFrame = Time::frameCount;
    // Waits on the handle of a routine that runs by itself, unlike Co_Parent, which awaits a
    // routine it creates. The handle is passed by value into the coroutine frame.
    r->StartCoroutine([](Trace* t, Coroutine c) -> Routine {
        co_await c;
        t->Add("joined");
    }(&trace, other));
    Step(6);
    EXPECT_EQ(trace.FrameOf("other done"), startFrame + 4);
    EXPECT_EQ(trace.FrameOf("joined"), startFrame + 4);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObject) {
    enum class How { Deactivate, DeactivateParent, Destroy, StopAll, StopOne };
    for (How how : {How::Deactivate, How::DeactivateParent, How::Destroy, How::StopAll, How::StopOne}) {
        SCOPED_TRACE((int)how);
        SetUp();
        GameObject* parent = Make("parent");
        auto* r = Make("child", parent->transform())->AddComponent<Runner>();
        int count = 0;
        Coroutine c = r->StartCoroutine(Co_Count(&count));
        EXPECT_EQ(count, 1);  // runs at once up to its first wait
        Step(4);
        // One count from the start and one for each of the four frames.
        EXPECT_EQ(count, 5);
        switch (how) {
            case How::Deactivate: r->gameObject->SetActive(false); break;
            case How::DeactivateParent: parent->SetActive(false); break;
            case How::Destroy: GameObject::Destroy(r->gameObject); break;
            case How::StopAll: r->StopAllCoroutines(); break;
            case How::StopOne: r->StopCoroutine(c); break;
        }
        Step(5);
        // The other ways take effect at once and leave 5. The destroyed object still gets one more
        // frame, which makes 6.
        EXPECT_EQ(count, how == How::Destroy ? 6 : 5);  // a destroy lands at the end of the frame
        EXPECT_FALSE(c.IsRunning());
        if (how == How::Deactivate || how == How::DeactivateParent) {
            // coming back does not revive it
            parent->SetActive(true);
            // Parent and child are both switched on, since either may be the one that was switched
            // off.
            r->gameObject->SetActive(true);
            Step(3);
            EXPECT_EQ(count, 5);
        }
    }
}

TEST_F(RoutineTest, StoppingARoutineFromInsideItEndsItAtItsNextWait) {
    Runner* r = MakeRunner();
    Coroutine self;
    self = r->StartCoroutine(Co_StopSelf(r, &self, &trace));
    Step(4);
    EXPECT_TRUE(trace.Has("1:after stop"));  // the rest of that stretch still runs
    EXPECT_EQ(trace.FrameOf("orphan done"), -1);
    EXPECT_EQ(trace.FrameOf("unreachable"), -1);
    EXPECT_FALSE(self.IsRunning());
    // Nothing may stay behind in the scheduler, neither the stopped routine nor the child it tried
    // to await.
    EXPECT_EQ(Scheduler::Instance().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItAwaits) {
    Runner* r = MakeRunner();
    Coroutine parent = r->StartCoroutine(Co_Parent(&trace, 10));
    Step(2);
    r->StopCoroutine(parent);
    // Runs past frame 10, where the child would have ended had it still been running.
    Step(12);
    EXPECT_EQ(trace.FrameOf("child done"), -1);
    EXPECT_EQ(trace.FrameOf("parent after"), -1);
    EXPECT_EQ(Scheduler::Instance().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    Runner* r = MakeRunner();
    r->gameObject->SetActive(false);
    LogCapture log;
    int count = 0;
    Coroutine c = r->StartCoroutine(Co_Count(&count));
    // A started routine would have counted to 1 at once, so 0 shows that the body was never
    // entered.
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, InvokeCallsByNameOnGameTime) {
    Runner* r = MakeRunner();
    r->RegisterInvoke("Hit", [this] { trace.Add("Hit"); });
    r->RegisterInvoke("Tick", [this] { trace.Add("Tick"); });
    r->onStart = [](Runner& self) { self.Invoke("Hit", 0.5f); };  // Start runs in frame 1
    r->InvokeRepeating("Tick", 0.1f, 0.25f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    // Start has not run yet, so nothing has asked for Hit.
    EXPECT_FALSE(r->IsInvoking("Hit"));
    Step(1);
    EXPECT_TRUE(r->IsInvoking("Hit"));
    Step(35);
    // Asked for in frame 1, and 0.5 s is 30 ticks.
    EXPECT_EQ(trace.FrameOf("Hit"), 31);
    EXPECT_FALSE(r->IsInvoking("Hit"));
    std::vector<std::string> ticks;
    for (auto& l : trace.lines)
        if (l.ends_with("Tick")) ticks.push_back(l);
    // The first delay of 0.1 s is 6 ticks from frame 0, then each 0.25 s adds 15: 6, 21, 36. The
    // next would be 51, which the cancel below prevents.
    EXPECT_EQ(ticks, (std::vector<std::string>{"6:Tick", "21:Tick", "36:Tick"}));
    r->CancelInvoke("Tick");
    EXPECT_FALSE(r->IsInvoking());
    Step(30);
    EXPECT_FALSE(trace.Has("51:Tick"));

    // game time: a slower clock delays the call
    trace = {};
    Time::timeScale = 0.5f;
    r->Invoke("Hit", 0.1f);
    int64_t from = Time::frameCount;
    Step(20);
    // 0.1 s of game time is 6 ticks at full speed and 12 frames at half speed.
    EXPECT_EQ(trace.FrameOf("Hit"), from + 12);
}

TEST_F(RoutineTest, InvokeEdges) {
    Runner* r = MakeRunner();
    LogCapture log;
    r->Invoke("Missing", 0.1f);
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_FALSE(r->IsInvoking());

    // due together: the earlier due time first, then the order they were asked for
    r->RegisterInvoke("A", [this] { trace.Add("A"); });
    r->RegisterInvoke("B", [this] { trace.Add("B"); });
    r->RegisterInvoke("C", [this] { trace.Add("C"); });
    r->Invoke("B", 0.1f);
    r->Invoke("A", 0.1f);
    // 0.095 s is 5.7 ticks, so it comes in frame 6 together with the 0.1 s calls. It was asked for
    // last but is due first, so it runs before B and A.
    r->Invoke("C", 0.095f);
    Step(6);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"6:C", "6:B", "6:A"}));

    // cancelling everything, and a destroyed owner's calls never come
    r->Invoke("A", 0.2f);
    r->InvokeRepeating("B", 0.1f, 0.1f);
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
    Runner* gone = MakeRunner("gone");
    // This form brings its own function and needs no registered name. It would be due in frame 12,
    // but its owner is gone at the end of frame 7.
    gone->Invoke("Boom", 0.1f, [this] { trace.Add("Boom"); });
    GameObject::Destroy(gone->gameObject);
    Step(20);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"6:C", "6:B", "6:A", "7:destroy gone"}));
}

TEST_F(RoutineTest, FixedUpdateSeesTheFixedStep) {
    Runner* r = MakeRunner();
    std::vector<float> seen;
    int fixedCalls = 0;
    r->onFixed = [&](Runner&) {
        ++fixedCalls;
        seen.push_back(Time::deltaTime);
    };
    r->onUpdate = [&](Runner&) { seen.push_back(Time::deltaTime); };
    Step(60);
    EXPECT_EQ(fixedCalls, 50);  // 1 s of 0.02-s steps
    // During a fixed step deltaTime reads as the fixed step, and during Update as the frame step.
    // With the count of exactly 50 below, no Update can have seen the fixed value.
    for (float dt : seen) EXPECT_TRUE(dt == Time::fixedDeltaTime || dt == Time::kFrameStep) << dt;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Time::fixedDeltaTime), 50);
}

TEST_F(RoutineTest, StartComesBeforeTheFirstFixedUpdate) {
    // Five frames first, so that the runner's first frame is 6, which ends at 0.1 s and holds a
    // fixed step. Frame 1 ends at 1/60 s, before the first 0.02 s step is due, and could not show
    // the order.
    Step(5);
    Runner* r = MakeRunner();
    r->onStart = [this](Runner&) { trace.Add("start"); };
    r->onFixed = [this](Runner&) { trace.Add("fixed"); };
    Step(3);
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.lines.front(), "6:start");
    // frame 6 holds a fixed step; the new behaviour takes part in it
    EXPECT_TRUE(trace.Has("6:fixed"));
}
