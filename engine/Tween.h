#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;

// Tweens: values that move over game time, driven once per frame by TweenManager::Update.
//
//   transform()->DOMove({1, 2, 0}, 0.5f).SetEase(Ease::OutQuart).OnComplete([this] { Land(); });
//
//   Sequence s = Tweens::Sequence();
//   s.Append(t->DOScale(2, 0.5f).SetEase(Ease::OutCubic))
//    .Append(t->DOScale(1, 0.5f).SetEase(Ease::InCubic))
//    .Insert(0, t->DOMove(target, 1).SetEase(Ease::Linear))
//    .AppendCallback([this] { Arrive(); });
//
// A tween started at game time t0 with duration d (and delay) completes on the first tick
// whose time reaches t0 + delay + d, inside that tick's tween pass, in creation order. A
// tween created during a frame does not move in that frame. The default ease is OutQuad
// (sequences: Linear). Handles are slot + generation: a handle to a finished tween is inert.

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop adds the change again (sequences: as Restart)
};

enum class RotateMode : uint8_t {
    Fast,           // the shorter way round
    FastBeyond360,  // exactly the angle given (-360 is a full turn)
};

struct TweenId {
    uint32_t slot = 0;
    uint32_t gen = 0;  // 0: no tween
    bool seq = false;
    bool operator==(const TweenId&) const = default;
};

namespace detail {
enum class TweenCallback : uint8_t { Start, Update, StepComplete, Complete, Kill };
void SetDelay(TweenId id, float seconds);
void SetLoops(TweenId id, int loops, LoopType type);
void SetEase(TweenId id, Ease ease);
void SetUpdate(TweenId id, bool unscaled);
void SetAutoKill(TweenId id, bool autoKill);
void SetSpeedBased(TweenId id, bool on);
void SetRelative(TweenId id, bool on);
void SetTarget(TweenId id, const void* target, GameObject* link);
void SetCallback(TweenId id, TweenCallback which, std::function<void()> fn);
void Kill(TweenId id, bool complete);
void Complete(TweenId id, bool withCallbacks);
void Pause(TweenId id);
void Play(TweenId id);
void Restart(TweenId id);
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
bool IsComplete(TweenId id);
float Duration(TweenId id, bool includeLoops);
float Elapsed(TweenId id, bool includeLoops);
int KillTarget(const void* target, bool complete);
int CompleteTarget(const void* target);
bool IsTweening(const void* target);

// the identity of a target: the address of the whole object, whatever base it is seen through
template <class T>
const void* TargetKey(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(p);
    else return p;
}
template <class T>
GameObject* TargetLink(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) return const_cast<GameObject*>(p);
    else if constexpr (std::is_base_of_v<Component, T>) return p->gameObject;
    else if constexpr (std::is_polymorphic_v<T>) {
        auto* c = dynamic_cast<const Component*>(p);
        return c ? c->gameObject : nullptr;
    } else return nullptr;
}
}  // namespace detail

// Settings and control shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenControl {
public:
    TweenId id() const { return m_Id; }

    Self& SetDelay(float seconds) { return Do(detail::SetDelay, seconds); }
    // loops: -1 without end
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        detail::SetLoops(m_Id, loops, type);
        return self();
    }
    Self& SetEase(Ease ease) { return Do(detail::SetEase, ease); }
    // true: runs on unscaled time (ignores Time::timeScale)
    Self& SetUpdate(bool unscaled) { return Do(detail::SetUpdate, unscaled); }
    Self& SetAutoKill(bool autoKill) { return Do(detail::SetAutoKill, autoKill); }
    // the duration is a speed (units, or degrees, per second)
    Self& SetSpeedBased(bool on = true) { return Do(detail::SetSpeedBased, on); }
    // the end value is added to the start value
    Self& SetRelative(bool on = true) { return Do(detail::SetRelative, on); }
    // kill / complete by target; a component or object target also dies with its object
    template <class T>
    Self& SetTarget(const T* target) {
        detail::SetTarget(m_Id, detail::TargetKey(target), detail::TargetLink(target));
        return self();
    }

    Self& OnStart(std::function<void()> fn) { return On(detail::TweenCallback::Start, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return On(detail::TweenCallback::Update, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) { return On(detail::TweenCallback::StepComplete, std::move(fn)); }
    Self& OnComplete(std::function<void()> fn) { return On(detail::TweenCallback::Complete, std::move(fn)); }
    Self& OnKill(std::function<void()> fn) { return On(detail::TweenCallback::Kill, std::move(fn)); }

    // complete = true: jump to the end first (OnComplete fires)
    void Kill(bool complete = false) const { detail::Kill(m_Id, complete); }
    // jump to the end and fire OnComplete; withCallbacks also fires a sequence's inner
    // callbacks on the way. No effect on endless loops.
    void Complete(bool withCallbacks = false) const { detail::Complete(m_Id, withCallbacks); }
    void Pause() const { detail::Pause(m_Id); }
    void Play() const { detail::Play(m_Id); }
    void Restart() const { detail::Restart(m_Id); }

    bool IsActive() const { return detail::IsActive(m_Id); }
    bool IsPlaying() const { return detail::IsPlaying(m_Id); }
    bool IsComplete() const { return detail::IsComplete(m_Id); }
    float Duration(bool includeLoops = true) const { return detail::Duration(m_Id, includeLoops); }
    float Elapsed(bool includeLoops = true) const { return detail::Elapsed(m_Id, includeLoops); }
    // co_await tween.WaitForCompletion(): resumes in the routine pass after it ends
    WaitUntil WaitForCompletion() const {
        TweenId id = m_Id;
        return WaitUntil{[id] { return !detail::IsActive(id) || detail::IsComplete(id); }};
    }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : m_Id(id) {}
    TweenId m_Id;

private:
    Self& self() { return static_cast<Self&>(*this); }
    template <class F, class A>
    Self& Do(F f, A a) {
        f(m_Id, a);
        return self();
    }
    Self& On(detail::TweenCallback which, std::function<void()> fn) {
        detail::SetCallback(m_Id, which, std::move(fn));
        return self();
    }
};

class Sequence;

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControl(id) {}
    Tween(const Sequence& s);  // a sequence is a tween too
};

// A timeline of tweens and callbacks. Build it before it first plays (the frame after it
// was made); the tweens put into it are driven by it and no longer run on their own.
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControl(id) {}

    Sequence& Append(const Tween& t);                // at the end
    Sequence& Join(const Tween& t);                  // with the last one added
    Sequence& Insert(float at, const Tween& t);      // at a time
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);         // everything moves later
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

inline Tween::Tween(const Sequence& s) : TweenControl(s.id()) {}

namespace Tweens {
engine::Sequence Sequence();

Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);
Tween ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

// A value tween through a getter and a setter; the value type follows the getter
// (float, int, Vector3, Color).
template <class G, class S>
Tween To(G getter, S setter, std::type_identity_t<std::decay_t<std::invoke_result_t<G&>>> to, float duration) {
    using V = std::decay_t<std::invoke_result_t<G&>>;
    if constexpr (std::is_same_v<V, float>) return ToFloat(std::move(getter), std::move(setter), to, duration);
    else if constexpr (std::is_same_v<V, int>) return ToInt(std::move(getter), std::move(setter), to, duration);
    else if constexpr (std::is_same_v<V, Vector3>) return ToVector3(std::move(getter), std::move(setter), to, duration);
    else if constexpr (std::is_same_v<V, Color>) return ToColor(std::move(getter), std::move(setter), to, duration);
    else static_assert(sizeof(V) == 0, "Tweens::To: float, int, Vector3 or Color");
}

// fn after the given game seconds (a sequence of one interval and one callback)
engine::Sequence DelayedCall(float seconds, std::function<void()> fn);

// By target (a Transform, an IHasColor, anything given to SetTarget). Tweens inside a
// sequence belong to it and are not reached; give the sequence a target instead.
template <class T>
int Kill(const T* target, bool complete = false) {
    return detail::KillTarget(detail::TargetKey(target), complete);
}
template <class T>
int Complete(const T* target) {
    return detail::CompleteTarget(detail::TargetKey(target));
}
template <class T>
bool IsTweening(const T* target) {
    return detail::IsTweening(detail::TargetKey(target));
}

float Evaluate(Ease ease, float t);  // eased 0..1
void SetCapacity(int tweens, int sequences);
}  // namespace Tweens

// Owns every tween; the App calls Update once per frame after the routines.
class TweenManager {
public:
    static TweenManager& Instance();
    void Update(float deltaTime, float unscaledDeltaTime);
    void Reset();  // kills everything without callbacks
    size_t ActiveCount() const;  // live tweens and sequences (nested ones too)
    size_t TweenCapacity() const;
    size_t SequenceCapacity() const;
    // Off: every sequence is driven the whole way each frame, even one with nothing due
    // (tests compare the two; on by default).
    void SetQuietSteps(bool on);

    struct State;

private:
    TweenManager();
    State* m;
};

}  // namespace engine
