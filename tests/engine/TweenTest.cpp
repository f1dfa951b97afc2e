// Tweens and sequences on the fixed tick: when they complete, what they hold on the way,
// and how they end (kill, complete, a destroyed target).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

// a colour holder seen through a second base, as a sprite renderer will be
class Tint : public Component, public IHasColor {
public:
    // Red, green and blue differ, so a tween that touched a channel it should leave alone shows up
    // in a comparison.
    Color c{1, 0.5f, 0.25f, 1};
    Color GetColor() const override { return c; }
    void SetColor(const Color& v) override { c = v; }
};

// Runs whatever function a test puts in onUpdate during the frame's Update, and gives tests a
// Behaviour on which to start coroutines. The function may stay empty: calling an empty
// std::function throws, hence the check in Update.
class Driver : public Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Several tests call SetUp() again part-way to begin a fresh case. The frame numbers they expect
// afterwards count from that call, not from the start of the test.
class TweenTest : public EngineFixture {
protected:
    Transform* T(const std::string& name = "t") { return Make(name)->transform(); }
    // the frame in which fn's flag went up
    int64_t CompleteFrame(Tween t, int maxFrames = 600) {
        // Stays -1 until the callback fires, a value that matches none of the expected frames. The
        // result is the absolute frame count, not the number of frames waited, so a caller that
        // has already stepped must allow for that.
        int64_t at = -1;
        t.OnComplete([&at] { at = Time::frameCount; });
        FrameWhen([&] { return at >= 0; }, maxFrames);
        return at;
    }
    Trace trace;
};

}  // namespace

TEST_F(TweenTest, CompletesOnTheTickItsTimeIsReached) {
    // The expected frames count ticks of 1/60 s: 0.5 s is 30 ticks, and a delay of 0.25 s before
    // it makes 45. A time that falls between ticks ends on the next one (0.13 s is 7.8 ticks, so
    // 8), and a tween with neither duration nor delay still takes one tick. 1/3 s must give 20,
    // not 21, although the float is inexact.
    struct Case {
        float duration, delay;
        int64_t frame;
    };
    for (Case c : {Case{0.5f, 0, 30}, Case{1.f / 60, 0, 1}, Case{0.1f, 0, 6}, Case{0.25f, 0, 15}, Case{1.f / 3, 0, 20},
                   Case{1, 0, 60}, Case{2, 0, 120}, Case{0.13f, 0, 8}, Case{0.5f, 0.25f, 45}, Case{0, 0.1f, 6},
                   Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s after " << c.delay << " s");
        // The frame count has to start over for each case, because c.frame is absolute.
        SetUp();
        Transform* t = T();
        EXPECT_EQ(CompleteFrame(t->DOMoveX(5, c.duration).SetDelay(c.delay)), c.frame);
        // Compared with EQ and not NEAR: the last tick has to store the end value itself, not an
        // eased result that rounding left slightly off.
        EXPECT_EQ(t->localPosition.x, 5);  // exactly there
    }
}

TEST_F(TweenTest, ATweenStartedInAFrameRunsFromTheNextAndMatchesAWaitOfTheSameLength) {
    Transform* t = T();
    auto* d = t->gameObject->AddComponent<Driver>();
    int64_t tweenDone = -1, waitDone = -1, started = -1;
    d->onUpdate = [&] {
        // Update runs in each frame; this lets the tween and the coroutine start once, both in
        // frame 7.
        if (Time::frameCount != 7) return;
        started = Time::frameCount;
        t->DOScale(2, 0.5f).OnComplete([&] { tweenDone = Time::frameCount; });
        // The pointer goes in as a parameter and not as a capture: parameters are copied into the
        // coroutine's own frame, while captures live in the lambda object, which is gone once this
        // statement ends and long before the routine resumes.
        d->StartCoroutine([](int64_t* done) -> Routine {
            co_await WaitForSeconds{0.5f};
            *done = Time::frameCount;
        }(&waitDone));
    };
    Step(7);
    EXPECT_EQ(t->localScale.x, 1);  // made in frame 7: it first moves in frame 8
    Step(1);
    EXPECT_GT(t->localScale.x, 1);
    // Runs on to frame 48, well past frame 37 (7 + 30), where both the tween and the wait have to
    // end.
    Step(40);
    EXPECT_EQ(tweenDone, started + 30);
    EXPECT_EQ(waitDone, started + 30);
}

TEST_F(TweenTest, ValuesFollowTheirEase) {
    Transform* t = T();
    t->DOLocalMoveX(10, 1).SetEase(Ease::Linear);
    Transform* u = T("u");
    u->DOLocalMoveY(10, 1);  // the default ease is out-quad
    // Half of the one-second duration. Linear gives 10 * 0.5 = 5; out-quad gives 10 * (1 - 0.5 *
    // 0.5) = 7.5.
    Step(30);
    EXPECT_NEAR(t->localPosition.x, 5, 1e-4);
    EXPECT_NEAR(u->localPosition.y, 7.5, 1e-4);

    // half is the eased value at the middle of the time. An Out curve mirrors its In curve, so the
    // two add up to 1 (InCubic 0.125, OutCubic 0.875; InBounce 0.234375, OutBounce 0.765625), and
    // the InOut curves cross the middle at 0.5.
    struct Case {
        Ease ease;
        float half;
    };
    for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                   Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
                   Case{Ease::InQuart, 0.0625f}, Case{Ease::OutQuart, 0.9375f}, Case{Ease::InOutQuart, 0.5f},
                   Case{Ease::InSine, 1 - std::cos(Mathf::PI / 4)}, Case{Ease::OutSine, std::sin(Mathf::PI / 4)},
                   Case{Ease::InOutSine, 0.5f}, Case{Ease::OutBounce, 0.765625f}, Case{Ease::InBounce, 0.234375f},
                   Case{Ease::InOutBack, 0.5f}, Case{Ease::InOutElastic, 0.5f}, Case{Ease::InOutBounce, 0.5f}}) {
        SCOPED_TRACE((int)c.ease);
        EXPECT_NEAR(Tweens::Evaluate(c.ease, 0.5f), c.half, 1e-5);
    }
    // Walks the enum by number, so it relies on the eases being consecutive from Linear to
    // InOutBounce. One added between those two is covered here without further change; one added
    // after InOutBounce is not. The ends must be exactly 0 and 1, or tweens would not start and
    // land on their values.
    for (int e = (int)Ease::Linear; e <= (int)Ease::InOutBounce; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Tweens::Evaluate((Ease)e, 0), 0);
        EXPECT_EQ(Tweens::Evaluate((Ease)e, 1), 1);
    }
    // back overshoots, elastic rings
    EXPECT_GT(Tweens::Evaluate(Ease::OutBack, 0.6f), 1);
    EXPECT_LT(Tweens::Evaluate(Ease::InBack, 0.3f), 0);
    EXPECT_GT(Tweens::Evaluate(Ease::OutElastic, 0.1f), 1);
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheTweenStarts) {
    Transform* t = T();
    int started = 0;
    t->DOLocalMoveX(4, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    // The delay of 0.25 s is 15 ticks, so tick 10 is still inside it and tick 15 is where the
    // tween starts.
    Step(10);
    t->localPosition.x = 2;  // moved during the delay
    Step(5);
    EXPECT_EQ(started, 1);
    // Fifteen of the tween's 30 ticks: 2 + (4 - 2) * 0.5 = 3. A start value read when the tween
    // was made would give 2 instead.
    Step(15);
    EXPECT_NEAR(t->localPosition.x, 3, 1e-4);  // halfway from 2, not from 0
}

TEST_F(TweenTest, Loops) {
    Transform* t = T();
    int steps = 0;
    Tween restart = t->DOLocalMoveX(1, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
    // The duration reported includes the loops: 3 * 0.5 s.
    EXPECT_EQ(restart.Duration(), 1.5f);
    // 45 ticks are 0.75 s: one whole loop of 0.5 s and half of the next, which began again from 0.
    Step(45);
    EXPECT_NEAR(t->localPosition.x, 0.5f, 1e-4);  // the middle of the second loop
    EXPECT_EQ(CompleteFrame(restart), 90);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t->localPosition.x, 1);

    SetUp();
    Transform* y = T();
    Tween yoyo = y->DOLocalMoveX(1, 0.5f).SetLoops(2, LoopType::Yoyo);
    // The turning point of the yoyo. The value has to be exactly the end value there, before the
    // second loop carries it back.
    Step(30);
    EXPECT_EQ(y->localPosition.x, 1);
    EXPECT_EQ(CompleteFrame(yoyo), 60);
    EXPECT_EQ(y->localPosition.x, 0);  // back where it began

    SetUp();
    Transform* inc = T();
    // An incremental loop starts where the one before it ended, so five turns of -360 add up to
    // -1800 in 5 * 0.3 s = 90 ticks. The angle is kept as it is, not wrapped into one turn.
    EXPECT_EQ(CompleteFrame(inc->DOLocalRotate(-360, 0.3f, RotateMode::FastBeyond360)
                                .SetEase(Ease::Linear)
                                .SetLoops(5, LoopType::Incremental)),
              90);
    EXPECT_EQ(inc->localRotationZ, -1800);

    // without end: runs until killed
    SetUp();
    Transform* e = T();
    Tween endless = e->DOScale(1.3f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    // 600 ticks are 10 s, more than fourteen loops of 0.7 s.
    Step(600);
    EXPECT_TRUE(endless.IsPlaying());
    endless.Complete();  // no end to jump to
    EXPECT_TRUE(endless.IsPlaying());
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    Transform* a = T("a");
    Transform* b = T("b");
    // From 0 to 350 the short way is 10 degrees backwards, so the angle passes -5 at the middle
    // and ends near -10, not at 350. FastBeyond360 takes the number literally: -360 is a whole
    // turn, with -180 at the middle.
    a->DOLocalRotate(350, 0.5f).SetEase(Ease::Linear);
    b->DOLocalRotate(-360, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(a->localRotationZ, -5, 1e-3);
    EXPECT_NEAR(b->localRotationZ, -180, 1e-3);
    Step(15);
    EXPECT_NEAR(a->localRotationZ, -10, 1e-3);
    EXPECT_EQ(b->localRotationZ, -360);
}

TEST_F(TweenTest, SpeedBasedRelativeAndUnscaled) {
    Transform* a = T("a");
    Transform* b = T("b");
    a->localPosition = {0, 0, 0};
    b->localPosition = {0, 0, 0};
    // With SetSpeedBased the second argument is a speed in units per second, not a duration. A
    // distance of 1.2 at 1.2 per second takes 1 s (60 ticks), and 0.6 takes half of that (30
    // ticks).
    Tween far = a->DOLocalMove({1.2f, 0, 0}, 1.2f).SetSpeedBased().SetEase(Ease::InOutQuad);
    Tween near = b->DOLocalMove({0, 0.6f, 0}, 1.2f).SetSpeedBased().SetEase(Ease::InOutQuad);
    int64_t farAt = -1, nearAt = -1;
    far.OnComplete([&] { farAt = Time::frameCount; });
    near.OnComplete([&] { nearAt = Time::frameCount; });
    Step(70);
    EXPECT_EQ(farAt, 60);
    EXPECT_EQ(nearAt, 30);

    SetUp();
    Transform* r = T();
    r->localPosition = {1, 1, 0};
    // A relative end value is added to the start: y goes from 1 to 1 + 2 = 3. Without SetRelative
    // it would stop at 2.
    EXPECT_EQ(CompleteFrame(r->DOLocalMoveY(2, 0.2f).SetRelative()), 12);
    EXPECT_EQ(r->localPosition.y, 3);

    SetUp();
    Transform* scaled = T("scaled");
    Transform* unscaled = T("unscaled");
    // With the time scale at 0 the game's time stands still. The tween given SetUpdate(true) runs
    // on unscaled time and still ends after 30 ticks, while the other one must not move.
    Time::timeScale = 0;
    scaled->DOScale(2, 0.5f);
    EXPECT_EQ(CompleteFrame(unscaled->DOScale(2, 0.5f).SetUpdate(true)), 30);
    EXPECT_EQ(scaled->localScale.x, 1);
}

TEST_F(TweenTest, FadeColourAndValueTweens) {
    auto* tint = Make("sprite")->AddComponent<Tint>();
    EXPECT_EQ(CompleteFrame(tint->DOFade(0, 0.2f)), 12);
    EXPECT_EQ(tint->c, (Color{1, 0.5f, 0.25f, 0}));  // only the alpha moved
    tint->DOColor(Color::white(), 0.1f);
    Step(6);
    EXPECT_EQ(tint->c, Color::white());

    float f = 0;
    int i = 0;
    Vector3 v;
    // The type of the end value picks the kind of tween: float, int or Vector3. The getter
    // supplies the start and the setter receives the eased value. Both refer to locals of this
    // test, so the 9 + 21 ticks below run the tweens to their end before those locals go.
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 1.f, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 10, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 0.5f).SetEase(Ease::Linear);
    // 9 of 30 ticks: f is 0.3, i is 10 * 0.3 = 3 and v.y is 4 * 0.3 = 1.2.
    Step(9);  // 0.3 of the way
    EXPECT_NEAR(f, 0.3f, 1e-4);
    EXPECT_EQ(i, 3);
    EXPECT_NEAR(v.y, 1.2f, 1e-4);
    Step(21);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v, (Vector3{2, 4, 6}));
}

TEST_F(TweenTest, ShakeAndPunchEndWhereTheyBeganAndLeaveTheGameRandomAlone) {
    Random::InitState(42);
    // The number the game would draw next from this seed. The generator is seeded again below, and
    // if shake or punch drew from it even once, the draw at the end would give a different number.
    uint64_t expected = Random::Next();
    Random::InitState(42);
    Transform* t = T();
    t->localPosition = {1, 2, 3};
    Tween shake = t->DOShakePosition(0.5f, 0.2f, 20);
    float maxOff = 0;
    bool moved = false;
    // Watches the offset on the way, as the end position alone cannot show it. The flag moved is
    // needed because a shake that did nothing would also stay within the limit. The z check holds
    // the shake to the x and y plane.
    shake.OnUpdate([&] {
        Vector3 off = t->localPosition - Vector3{1, 2, 3};
        maxOff = std::max(maxOff, off.Magnitude());
        moved |= off.Magnitude() > 1e-3f;
        EXPECT_EQ(t->localPosition.z, 3);
    });
    Transform* p = T("p");
    p->DOPunchScale({0.5f, 0.5f, 0}, 0.4f);
    Transform* s = T("s");
    s->DOShakeScale(0.5f, 0.3f);
    // One tick more than the longest of the three, which last 30 ticks.
    Step(31);
    EXPECT_TRUE(moved);
    // The strength is the largest distance allowed from the start; the extra 0.1 % leaves room for
    // float rounding.
    EXPECT_LE(maxOff, 0.2f * 1.001f);
    EXPECT_EQ(t->localPosition, (Vector3{1, 2, 3}));
    EXPECT_EQ(p->localScale, Vector3::one());
    EXPECT_EQ(s->localScale, Vector3::one());
    EXPECT_EQ(Random::Next(), expected);
}

TEST_F(TweenTest, SequencesPlaceTheirPartsInTime) {
    // a jump: squash and stretch on y while moving, a callback in the middle and at the end
    Transform* bear = T("bear");
    Sequence s = Tweens::Sequence();
    // The three appended parts fill 0 to 0.1, 0.1 to 0.4 and 0.4 to 0.5 s. Insert places a part at
    // an absolute time and does not push back the end as long as the part fits, so the whole stays
    // at 0.5 s and the appended callback falls on tick 30.
    s.Append(bear->DOScaleY(0.8f, 0.1f).SetEase(Ease::InQuart))
        .Append(bear->DOScaleY(1.1f, 0.3f).SetEase(Ease::OutQuart))
        .Append(bear->DOScaleY(1, 0.1f).SetEase(Ease::InQuart))
        .Insert(0, bear->DOLocalMove({3, 0, 0}, 0.5f).SetEase(Ease::InOutBack))
        .Insert(0.1f, bear->DOScaleX(0.9f, 0.1f))
        .Join(bear->DOLocalMoveY(0, 0.1f))
        .InsertCallback(0.25f, [this] { trace.Add("middle"); })
        .AppendCallback([this] { trace.Add("end"); })
        .OnComplete([this] { trace.Add("done"); });
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-6);
    Step(6);
    EXPECT_NEAR(bear->localScale.y, 0.8f, 1e-6);  // the first part ended on tick 6
    EXPECT_NEAR(bear->localScale.x, 1, 1e-6);     // the inserted one only starts now
    Step(6);
    EXPECT_EQ(bear->localScale.x, 0.9f);
    Step(18);
    EXPECT_EQ(bear->localScale.y, 1);
    EXPECT_EQ(bear->localPosition, (Vector3{3, 0, 0}));
    // On the last tick the callback placed at the end runs before the sequence's own OnComplete.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"15:middle", "30:end", "30:done"}));
    EXPECT_FALSE(s.IsActive());
    // The parts count as active tweens too, so 0 also shows that none of them outlived the
    // sequence.
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceIntervalsAndChainedParts) {
    Transform* t = T();
    Sequence s = Tweens::Sequence();
    // PrependInterval shifts what is already there by 0.1 s, although it is called late. The
    // timeline becomes 0.3 s of waiting, the first move until 0.4 s, the second until 0.5 s, then
    // the callback.
    s.AppendInterval(0.2f)
        .Append(t->DOLocalMoveX(1, 0.1f))
        .Append(t->DOLocalMoveX(3, 0.1f).SetEase(Ease::Linear))  // starts where the first ended
        .PrependInterval(0.1f)
        .AppendCallback([this] { trace.Add("cb"); });
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-6);
    // Tick 24 is 0.4 s, the end of the first move at x = 1. Three ticks later the second is
    // halfway from 1 to 3, which is 2; had it taken its start when it was made, it would have
    // started from 0.
    Step(24);
    EXPECT_NEAR(t->localPosition.x, 1, 1e-5);
    Step(3);
    EXPECT_NEAR(t->localPosition.x, 2, 1e-4);
    Step(3);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"30:cb"}));

    // the shared delay helper
    trace = {};
    // Made after frame 30, so its 6 ticks end in frame 36.
    Tweens::DelayedCall(0.1f, [this] { trace.Add("later"); });
    Step(6);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"36:later"}));
}

TEST_F(TweenTest, SequenceLoopsReplayTheirCallbacks) {
    // a looping swipe: put it at the start, move it, fade it out near the end
    Transform* finger = T("finger");
    auto* tint = finger->gameObject->AddComponent<Tint>();
    int resets = 0;
    Sequence loop = Tweens::Sequence();
    // The callback sits at time 0 and has to run before the parts of its round, or the finger
    // would begin the round where the last one left it, and faded out. The fade inserted at 1 s
    // reaches past the move and makes a round 1.2 s, or 72 ticks.
    loop.AppendCallback([&] {
            ++resets;
            finger->localPosition = {0, 0, 0};
            tint->c.a = 1;
        })
        .Append(finger->DOLocalMoveX(1, 1).SetEase(Ease::Linear))
        .Insert(1, tint->DOFade(0, 0.2f))
        .SetLoops(-1);
    Step(1);
    EXPECT_EQ(resets, 1);
    Step(59);
    EXPECT_NEAR(finger->localPosition.x, 1, 1e-5);
    // Tick 71, one before the round ends: the fade has done 11 of its 12 ticks.
    Step(11);
    EXPECT_LT(tint->c.a, 0.05f);
    Step(1);  // 1.2 s: the second round starts on this tick
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(tint->c.a, 1);
    EXPECT_LT(finger->localPosition.x, 0.05f);
    // Two more rounds of 72 ticks. The resets at ticks 1, 72, 144 and 216 make four.
    Step(72 * 2);
    EXPECT_EQ(resets, 4);
    loop.Kill();
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);

    // yoyo: back to the start after two rounds
    Transform* y = T("y");
    Sequence yo = Tweens::Sequence();
    // One round is 30 ticks. The second plays the parts backwards and in reverse order, scale
    // first and then the move, so both values return to where they began.
    yo.Append(y->DOLocalMoveX(2, 0.25f)).Append(y->DOScale(2, 0.25f)).SetLoops(2, LoopType::Yoyo);
    Step(30);
    EXPECT_EQ(y->localPosition.x, 2);
    EXPECT_EQ(y->localScale.x, 2);
    Step(30);
    EXPECT_EQ(y->localPosition.x, 0);
    EXPECT_EQ(y->localScale.x, 1);
    EXPECT_FALSE(yo.IsActive());
}

TEST_F(TweenTest, KillAndComplete) {
    Transform* t = T();
    int completes = 0, kills = 0;
    // The tweens made here share the two counters, so the numbers expected below are running
    // totals and not per tween.
    auto make = [&] {
        return t->DOLocalMoveX(1, 0.5f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    };

    Tween a = make();
    Step(10);
    // A plain kill leaves the value where it is and runs OnKill but not OnComplete.
    a.Kill();
    float stopped = t->localPosition.x;
    Step(30);
    EXPECT_EQ(t->localPosition.x, stopped);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);

    Tween b = make();
    // Kill(true) completes first: the value jumps to its end, and both OnComplete and OnKill run,
    // although the tween has not had a single tick.
    b.Kill(true);
    EXPECT_EQ(t->localPosition.x, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);

    t->localPosition.x = 0;
    Tween c = make();
    c.Complete();
    EXPECT_EQ(t->localPosition.x, 1);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(c.IsActive());  // auto-killed on completion

    // a stale handle never reaches the tween that took its slot
    Tween d = make();
    // The freed slot is used again at once, so the slot number alone cannot tell the two tweens
    // apart. The old handle c must still be recognised as stale, or the calls below would end d.
    EXPECT_EQ(d.id().slot, c.id().slot);
    c.Kill();
    c.Complete();
    EXPECT_TRUE(d.IsActive());
    d.Kill();

    // kept alive after completion, then restarted
    t->localPosition.x = 0;
    Tween keep = t->DOLocalMoveY(1, 0.1f).SetAutoKill(false);
    Step(6);
    EXPECT_TRUE(keep.IsActive());
    EXPECT_TRUE(keep.IsComplete());
    // Restart puts the start value back at once, without waiting for a tick.
    keep.Restart();
    EXPECT_EQ(t->localPosition.y, 0);
    Step(6);
    EXPECT_EQ(t->localPosition.y, 1);

    // pause holds it where it is
    Tween p = t->DOLocalMoveX(5, 0.5f);
    Step(3);
    p.Pause();
    float held = t->localPosition.x;
    EXPECT_FALSE(p.IsPlaying());
    Step(10);
    EXPECT_EQ(t->localPosition.x, held);
    p.Play();
    int64_t now = Time::frameCount;
    // Three of the 30 ticks were used before the pause, and the ten paused frames do not count, so
    // 27 remain.
    EXPECT_EQ(CompleteFrame(p), now + 27);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    Transform* a = T("a");
    Transform* b = T("b");
    auto* tint = a->gameObject->AddComponent<Tint>();
    a->DOLocalMoveX(1, 1);
    a->DOScale(2, 1);
    b->DOLocalMoveX(1, 1);
    tint->DOFade(0, 1);
    Step(5);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Only the two tweens on a's transform count. The fade has the Tint component as its target,
    // and being on the same object does not make it one of the transform's tweens.
    EXPECT_EQ(a->DOKill(), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    // the colour holder is found through either of its bases
    EXPECT_EQ(Tweens::Kill(static_cast<IHasColor*>(tint)), 1);

    a->localPosition.x = 0;
    int done = 0;
    a->DOLocalMoveX(4, 1).OnComplete([&] { ++done; });
    a->DOScale(3, 1).OnComplete([&] { ++done; });
    EXPECT_EQ(Tweens::Complete(a), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(a->localPosition.x, 4);
    EXPECT_EQ(a->localScale.x, 3);

    // kill with complete, and a sequence reached through its own target
    Sequence s = Tweens::Sequence();
    s.Append(b->DOScale(2, 1)).SetTarget(b);
    b->localPosition.x = 0;
    // The two are the move on b still running from the start of the test and the sequence, which
    // SetTarget ties to b. The scale inside the sequence ends with it and is not counted on its
    // own.
    EXPECT_EQ(Tweens::Kill(b, true), 2);
    EXPECT_EQ(b->localPosition.x, 1);
    EXPECT_EQ(b->localScale.x, 2);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, CompleteJumpsASequenceToItsEnd) {
    Transform* t = T();
    int inner = 0, done = 0;
    auto build = [&] {
        Sequence s = Tweens::Sequence();
        s.Append(t->DOLocalMoveX(1, 0.5f))
            .AppendCallback([&] { ++inner; })
            .Append(t->DOScale(2, 0.5f))
            .OnComplete([&] { ++done; });
        return s;
    };
    Sequence s = build();
    // Three ticks into a sequence of 60: the scale has not begun, yet Complete must still bring it
    // to 2.
    Step(3);
    s.Complete();
    EXPECT_EQ(t->localPosition.x, 1);
    EXPECT_EQ(t->localScale.x, 2);
    EXPECT_EQ(inner, 0);  // the inner callbacks are skipped unless asked for
    EXPECT_EQ(done, 1);

    t->localPosition.x = 0;
    t->localScale = Vector3::one();
    // Completed before it has had a tick. With true the callback between the two parts runs as
    // well, which makes inner 1.
    build().Complete(true);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t->localScale.x, 2);
}

TEST_F(TweenTest, CompletionsFireInCreationOrderInsideTheTweenPass) {
    Transform* t = T();
    // Three tweens of equal length end on the same tick, so the trace shows the order in which the
    // pass visits them. The name is captured by value because the loop variable is gone by the
    // time the callbacks run.
    for (const char* name : {"first", "second", "third"})
        t->DOLocalMoveX(1, 0.25f).OnComplete([this, name] { trace.Add(name); });
    // one made in a callback starts in the next frame
    t->DOScale(2, 0.25f).OnComplete([this, t] {
        trace.Add("chain");
        t->DOScale(1, 0.25f).OnComplete([this] { trace.Add("chained"); });
    });
    // The chained tween is made in frame 15 and first moves in frame 16, so its 15 ticks end in
    // frame 30. Had it also been moved in the frame that made it, it would have ended in 29.
    Step(40);
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"15:first", "15:second", "15:third", "15:chain", "30:chained"}));
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensInThePass) {
    Transform* t = T();
    Tween victim = t->DOScale(3, 1);
    // Declared before it is assigned, so that the callback can refer to the handle of the tween it
    // belongs to.
    Tween self;
    self = t->DOLocalMoveX(1, 0.5f).OnUpdate([&] {
        if (Time::frameCount == 5) {
            victim.Kill();
            self.Kill();
            // New tweens arrive while the pass is still running and slots have just been freed by
            // the two kills. Neither may disturb the pass or the callback that is still executing.
            for (int i = 0; i < 50; ++i) T("extra")->DOLocalMoveY(1, 0.1f);
        }
    });
    Step(5);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    // The fifty made in frame 5 move from frame 6 and last 6 ticks, so they are done in frame 11.
    Step(6);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    GameObject* g = Make("g");
    auto* tint = g->AddComponent<Tint>();
    int kills = 0;
    g->transform()->DOLocalMoveX(1, 1).OnKill([&] { ++kills; });
    tint->DOFade(0, 1);
    // a value tween tied to the object through its target
    float f = 0;
    // A value tween knows just its getter and setter; without SetTarget nothing would tie it to g,
    // and it would go on after the object is destroyed.
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 1.f, 1).SetTarget(g);
    // a sequence about something else that holds a part on this object goes on without it
    GameObject* other = Make("other");
    int seqDone = 0;
    Sequence s = Tweens::Sequence();
    s.Append(g->transform()->DOScale(2, 0.5f)).Join(other->transform()->DOScale(2, 0.5f)).OnComplete([&] {
        ++seqDone;
    });
    Step(5);
    GameObject::Destroy(g);
    // Gives the engine a frame to carry out the destruction before the counts are checked.
    Step(1);
    EXPECT_EQ(kills, 1);
    // The part whose object is gone stays in the count and keeps its place in the sequence, so the
    // timing of the rest does not change.
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 3u);  // the sequence and its two parts
    Step(30);
    EXPECT_EQ(seqDone, 1);
    EXPECT_EQ(other->transform()->localScale.x, 2);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceMisuseIsRefusedWithALogLine) {
    Transform* t = T();
    LogCapture log;
    Sequence s = Tweens::Sequence();
    Tween part = t->DOScale(2, 0.5f);
    s.Append(part);
    // A part can belong to one sequence at one place. The second Append is refused with a log line
    // and leaves the sequence as it was.
    s.Append(part);  // already inside
    EXPECT_TRUE(log.Contains("already in a sequence"));
    part.Kill();  // the sequence owns it
    EXPECT_TRUE(part.IsActive());
    // Once the sequence has begun to play its timeline is fixed, so the Append that follows must
    // be refused.
    Step(2);
    s.Append(t->DOLocalMoveX(1, 0.1f));  // too late: it plays
    EXPECT_TRUE(log.Contains("cannot change"));
    // Killing the sequence is what ends the part; the part's own Kill above had no effect.
    s.Kill();
    EXPECT_FALSE(part.IsActive());
}

TEST_F(TweenTest, CapacityIsReservedAndGrowsWhenExceeded) {
    auto& m = TweenManager::Instance();
    EXPECT_GE(m.TweenCapacity(), 3000u);
    EXPECT_GE(m.SequenceCapacity(), 1000u);
    // Read before the tweens are made, since the number changes when the room grows.
    size_t cap = m.TweenCapacity();
    Transform* t = T();
    LogCapture log;
    std::vector<Tween> all;
    // Fills the room exactly, which must not log anything; the one made after the loop is the
    // first that does not fit.
    for (size_t i = 0; i < cap; ++i) all.push_back(t->DOLocalMoveX(1, 0.5f));
    EXPECT_FALSE(log.Contains("room grows"));
    Tween extra = t->DOLocalMoveX(1, 0.5f);
    EXPECT_TRUE(log.Contains("room grows"));
    EXPECT_GT(m.TweenCapacity(), cap);
    // All of them were made before the first tick and are equally long, so they end together on
    // tick 30, those from before the growth included.
    EXPECT_EQ(CompleteFrame(extra), 30);
    EXPECT_FALSE(all.front().IsActive());
    EXPECT_EQ(m.ActiveCount(), 0u);
}

TEST_F(TweenTest, WorldTweensEndAtTheWorldTargetUnderAParent) {
    Transform* parent = T("parent");
    // The parent is moved, turned and scaled, so an end value written straight into the local
    // fields would miss the world target. Its quarter turn lays the local x axis along world y:
    // moving other by 7 in world y changes its local x by 7 / 2 = 3.5. A world angle of 45 is 45 -
    // 90 = -45 locally.
    parent->localPosition = {10, 0, 0};
    parent->localRotationZ = 90;
    parent->localScale = {2, 2, 1};
    Transform* child = Make("child", parent)->transform();
    Transform* other = Make("other", parent)->transform();
    child->DOMove({1, 2, 0}, 0.2f);
    child->DORotate(45, 0.2f);
    other->DOMoveY(7, 0.2f);
    Step(12);
    EXPECT_NEAR(child->position().x, 1, 1e-4);
    EXPECT_NEAR(child->position().y, 2, 1e-4);
    EXPECT_NEAR(child->rotationZ(), 45, 1e-4);
    EXPECT_NEAR(child->localRotationZ, -45, 1e-4);
    EXPECT_NEAR(other->position().y, 7, 1e-4);
    EXPECT_NEAR(other->position().x, 10, 1e-4);  // only y was asked for
}

TEST_F(TweenTest, ARoutineCanWaitForATween) {
    auto* d = Make("d")->AddComponent<Driver>();
    Tween t = d->transform()->DOScale(2, 0.5f);
    int64_t resumed = -1;
    // The handle and the pointer are passed as parameters, so the coroutine keeps its own copies
    // while it waits.
    d->StartCoroutine([](Tween tw, int64_t* at) -> Routine {
        co_await tw.WaitForCompletion();
        *at = Time::frameCount;
    }(t, &resumed));
    Step(32);
    EXPECT_EQ(resumed, 31);  // completed in frame 30's tween pass, after that frame's routines
}

TEST_F(TweenTest, EveryPartOfALoopingSequencePlaysAgainEachRound) {
    Transform* t = T();
    int innerStarts = 0, instantDone = 0, yoyoInstant = 0;
    Sequence inner = Tweens::Sequence();
    // The callback at time 0 counts how often the inner sequence begins. The outer one lasts 0.25
    // + 0 + 0.25 s, so its three rounds take 90 ticks.
    inner.AppendCallback([&] { ++innerStarts; }).Append(t->DOLocalMoveX(1, 0.25f));
    Sequence outer = Tweens::Sequence();
    outer.Append(inner)
        .Append(t->DOScale(2, 0).OnComplete([&] { ++instantDone; }))  // a zero-length part
        .AppendInterval(0.25f)
        .SetLoops(3);
    Transform* y = T("y");
    Sequence yo = Tweens::Sequence();
    // A zero-length part has no ticks of its own; it has to be applied when the time passes over
    // it, in either direction. Four rounds of 0.2 s end on tick 48, after an even number of turns,
    // so y is back at 0.
    yo.AppendInterval(0.1f)
        .Append(y->DOLocalMoveY(1, 0).OnComplete([&] { ++yoyoInstant; }))
        .AppendInterval(0.1f)
        .SetLoops(4, LoopType::Yoyo);
    Step(100);
    EXPECT_EQ(innerStarts, 3);
    EXPECT_EQ(instantDone, 3);
    EXPECT_EQ(yoyoInstant, 2);  // played forwards twice, backwards twice
    EXPECT_EQ(y->localPosition.y, 0);
}

// Random tweens, sequences and callbacks that kill, complete and create tweens and destroy
// objects, on a fixed seed: nothing may touch freed memory (ASan), nothing completes twice,
// and killing everything leaves nothing behind.
TEST_F(TweenTest, RandomCallbacksThatKillCompleteAndCreateKeepTheEngineWhole) {
    // The standard fixes what mt19937 yields for a seed, so a failure can be repeated. Taking the
    // remainder instead of using a distribution keeps the choices the same across standard
    // libraries, too.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    std::vector<GameObject*> objects;
    std::vector<Tween> handles;
    std::map<uint64_t, int> completions;  // per tween made
    uint64_t made = 0;

    // A std::function because it calls itself from the callbacks it sets. Those calls stop at
    // depth 3, so one tween cannot start an endless chain.
    std::function<Tween(int)> makeOne = [&](int depth) -> Tween {
        if (objects.empty()) objects.push_back(Make("o"));
        Transform* t = objects[(size_t)pick((int)objects.size())]->transform();
        uint64_t id = made++;
        Tween tw;
        switch (pick(5)) {
            // The durations run from 0 to 0.35 s in steps of 0.05, zero-length tweens included.
            case 0: tw = t->DOLocalMove({(float)pick(5), 1, 0}, 0.05f * (float)pick(8)); break;
            case 1: tw = t->DOScale(1 + 0.1f * (float)pick(5), 0.05f * (float)pick(8)).SetLoops(1 + pick(3), LoopType::Yoyo); break;
            case 2: tw = t->DOShakePosition(0.1f, 0.2f); break;
            case 3: tw = t->DOLocalRotate(-360, 0.1f, RotateMode::FastBeyond360).SetDelay(0.05f * (float)pick(3)); break;
            default: {
                Sequence s = Tweens::Sequence();
                s.Append(t->DOLocalMoveX(1, 0.05f * (float)pick(4)))
                    .Join(t->DOScale(2, 0.1f))
                    .InsertCallback(0.05f, [&, depth] {
                        if (depth < 3 && pick(2)) handles.push_back(makeOne(depth + 1));
                    })
                    .SetLoops(pick(3) == 0 ? 2 : 1, pick(2) ? LoopType::Restart : LoopType::Yoyo);
                // With a target the sequence can also be ended through its object, by Tweens::Kill
                // or by the object's destruction; without one it has to outlive both.
                if (pick(2)) s.SetTarget(t);
                tw = s;
            }
        }
        // The callback needs a handle to its own tween after the local tw is gone, so it shares
        // ownership of a copy.
        auto self = std::make_shared<Tween>(tw);
        tw.OnUpdate([self, &pick] {
            if (pick(40) != 0) return;
            // The kill happens while this function object is running, and the next line still uses
            // its captured handle. The engine must not free the callback before it returns.
            self->Kill(pick(2));  // from inside its own callback, which goes on afterwards
            EXPECT_FALSE(self->IsActive());
        });
        // id and depth are captured by value because they are locals of makeOne, which has
        // returned by then. The rest belongs to the test and lives until its end.
        tw.OnComplete([&, id, depth] {
            ++completions[id];
            switch (pick(6)) {
                case 0:
                    // Many of the handles are stale by now or belong to the tween that is
                    // completing; calls through them must do no harm.
                    if (!handles.empty()) handles[(size_t)pick((int)handles.size())].Kill(pick(2));
                    break;
                case 1:
                    if (!handles.empty()) handles[(size_t)pick((int)handles.size())].Complete(pick(2));
                    break;
                case 2:
                    if (depth < 3) handles.push_back(makeOne(depth + 1));
                    break;
                case 3:
                    if (!objects.empty()) Tweens::Kill(objects[(size_t)pick((int)objects.size())]->transform(), pick(2));
                    break;
                default: break;
            }
        });
        return tw;
    };

    for (int frame = 0; frame < 600; ++frame) {
        for (int k = pick(4); k > 0; --k) handles.push_back(makeOne(0));
        if (pick(10) == 0) objects.push_back(Make("o" + std::to_string(frame)));
        // The last object is never destroyed, so there is one to pick from in each later frame.
        if (pick(15) == 0 && objects.size() > 1) {
            size_t i = (size_t)pick((int)objects.size());
            GameObject::Destroy(objects[i]);
            // Dropped from the list at once, so that no later pick returns a destroyed object.
            objects.erase(objects.begin() + (long)i);
        }
        Step();
    }
    // A tween that was killed before its end has no entry here, so a count other than 1 means that
    // one completed more than once.
    for (auto& [id, n] : completions) ASSERT_EQ(n, 1) << "tween " << id;
    // The result of each makeOne call went into handles, so this reaches whatever is still
    // running.
    for (auto& h : handles) h.Kill();
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
    // Guards against a run in which nearly everything was killed early and the checks above proved
    // little.
    EXPECT_GT(completions.size(), 500u);
}

// A sequence with nothing due for a while (its parts played, its next callback ahead) only
// moves its time on each frame instead of being driven; it must play exactly as one driven
// every frame, also when it is restarted, completed, paused, re-eased, re-looped or loses a
// part's object on the way.
TEST_F(TweenTest, QuietSequencesPlayAsSequencesDrivenEveryFrame) {
    // Plays one random scenario with the quiet steps on or off and returns a log of what happened.
    // Both runs start from a fresh engine and the same seed, so they make the same choices and
    // their logs can be compared line by line.
    auto run = [&](bool quiet) {
        SetUp();
        TweenManager::Instance().SetQuietSteps(quiet);
        std::mt19937 rng(11);
        auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
        std::vector<std::string> out;
        std::vector<GameObject*> objects;
        std::vector<Sequence> seqs;
        for (int frame = 0; frame < 420; ++frame) {
            if (pick(6) == 0) {
                GameObject* g = Make("o" + std::to_string(frame));
                objects.push_back(g);
                Transform* t = g->transform();
                // The index the sequence is about to get in seqs. Nothing is removed from that
                // list, so it stays a valid name in the log.
                int id = (int)seqs.size();
                Sequence s = Tweens::Sequence();
                // The random gaps, up to 0.7 s in the middle and 1.45 s near the end, give the
                // sequence stretches in which nothing is due, the case where the two ways of
                // running could differ.
                s.Append(t->DOScale(1.2f, 0.05f * (float)(1 + pick(6))).SetEase(Ease::OutCubic))
                    .AppendInterval(0.1f * (float)pick(8))
                    .InsertCallback(0.05f * (float)pick(20), [&out, id] { out.push_back("cb " + std::to_string(id)); })
                    .Insert(0.05f * (float)pick(10), t->DOLocalMoveY(1, 0.1f))
                    .AppendInterval(0.05f * (float)pick(30))
                    .AppendCallback([&out, id] { out.push_back("end " + std::to_string(id)); })
                    .OnComplete([&out, id] { out.push_back("done " + std::to_string(id)); });
                if (pick(4) == 0) s.SetDelay(0.05f * (float)pick(5));
                seqs.push_back(s);
            }
            if (!seqs.empty() && pick(9) == 0) {
                Sequence& s = seqs[(size_t)pick((int)seqs.size())];
                switch (pick(7)) {
                    case 0: s.Restart(); break;
                    case 1: s.Complete(pick(2)); break;
                    case 2: s.IsPlaying() ? s.Pause() : s.Play(); break;
                    case 3: s.SetEase(pick(2) ? Ease::InQuad : Ease::Linear); break;
                    case 4: s.SetLoops(1 + pick(2)); break;
                    // A sequence with an update callback has to call it in each frame it plays, so
                    // it cannot be skipped over quietly; a missed call would show as a missing "u"
                    // line. An empty function takes the callback away again.
                    case 5: s.OnUpdate(pick(2) ? std::function<void()>{} : [&out] { out.push_back("u"); }); break;
                    default:
                        if (!objects.empty()) {
                            size_t i = (size_t)pick((int)objects.size());
                            GameObject::Destroy(objects[i]);
                            // Removed here because the log below reads the transform of each
                            // object left in the list.
                            objects.erase(objects.begin() + (long)i);
                        }
                }
            }
            // Callbacks write to the log during the step, so their lines come before the line of
            // the frame they ran in.
            Step();
            std::string line = std::to_string(frame);
            char buf[64];
            for (auto& s : seqs) {
                // %a prints the exact bits of a float in hexadecimal, so even a difference in the
                // last bit of the elapsed time makes the logs differ.
                std::snprintf(buf, sizeof buf, " %a/%d%d", s.Elapsed(), s.IsActive(), s.IsComplete());
                line += buf;
            }
            for (GameObject* g : objects) {
                std::snprintf(buf, sizeof buf, " %a,%a", g->transform()->localScale.x, g->transform()->localPosition.y);
                line += buf;
            }
            out.push_back(line);
        }
        return out;
    };
    std::vector<std::string> plain = run(false), quiet = run(true);
    // Checked first, as the loop below indexes both logs by the length of one.
    ASSERT_EQ(quiet.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(quiet[i], plain[i]) << "line " << i;
    // Counts the lines that begin with "done", so that two equal logs in which hardly a sequence
    // finished do not pass.
    EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](auto& l) { return l.rfind("done", 0) == 0; }), 20);
}
