/*
 * Runs value animations over time: each tween moves a property of a transform, a colour or a
 * getter/setter pair from a start read when it starts to a given end, and sequences play tweens
 * and callbacks on an inner timeline. Makers take a node from a pool and hand back an id of slot
 * and generation, which the handle functions resolve through Get, so a stale id finds nothing. The
 * frame's Update advances the top-level nodes; a sequence drives its own children with Drive,
 * forward through Advance and silently or backward through Goto. Callbacks may kill or create
 * tweens in the middle of this, so the code compares generations after calling out and frees slots
 * once no pass is running. Sequences must be built before they first play, as their parts are
 * fixed from then on.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// a tick is 16.7 ms; anything within 10 us of a boundary is on it
constexpr double kEps = 1e-5;
// Stands for the total time of an endless tween, and for "no part left to reach" in Drive.
constexpr double kInf = std::numeric_limits<double>::infinity();
// Starting room only: Alloc doubles a pool that runs out, with a warning, and SetCapacity can
// raise it beforehand.
constexpr size_t kDefaultTweens = 3000;
constexpr size_t kDefaultSequences = 1000;

// Says which property Read takes and Write sets. For the shakes and punches the node's `to` holds
// a strength per axis, not a destination.
enum class Prop : uint8_t {
    None,
    Position, LocalPosition, PositionX, PositionY, LocalPositionX, LocalPositionY,
    Scale, ScaleX, ScaleY,
    Rotation, LocalRotation,
    Color, Fade,
    Value,  // through a getter and a setter
    ShakePosition, ShakeScale, ShakeRotation, PunchPosition, PunchScale,
};

// One part of a sequence: a child tween when the id has a generation, else a callback. Its time
// counts on the sequence's inner timeline, after the sequence's own delay and ease.
struct Entry {
    double at = 0;
    TweenId child;  // gen 0: a callback
    std::function<void()> callback;
    bool fired = false;  // callbacks: fired in this loop
    bool done = false;   // tweens: played to their end in this loop, so a pass forward skips them
};

// One pool slot, used for a tween or a sequence. Outside code refers to it by slot and generation,
// so a slot can serve again without an old handle reaching the new user.
struct Node {
    // The fields the frame's pass reads for every live tween come first, so a pass over them
    // touches a line or two of each node rather than all of it.
    uint32_t slot = 0;
    // Starts at 1 because generation 0 means "no node" in an id. A kill raises it, and Release
    // carries it over to the slot's next user.
    uint32_t gen = 1;
    bool alive = false;
    bool isSeq = false;
    // Set when the node joins a sequence. From then on the parent drives its time, and Update and
    // the calls that go through TopLevel pass it by.
    bool nested = false;
    bool paused = false;
    bool unscaled = false;
    bool started = false;  // start values taken
    bool startFired = false;
    bool complete = false;
    // Set by a forward pass that found every part it reached settled (fired, played to its
    // end, or gone): until the inner time reaches quietUntil another such pass does nothing,
    // so the frame's pass only moves the time on (QuietStep). Any other drive clears it.
    bool quiet = false;
    bool detached = false;  // its target is gone; its time still runs
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: without end
    int curLoop = 0;
    double delay = 0;
    double duration = 0;  // a speed until started, when speedBased
    double pos = 0;       // time into the tween, delay included
    // Update leaves a node alone in the frame it was made, so its time begins with the next
    // frame's step.
    int64_t bornFrame = 0;
    double quietUntil = 0;
    double lastInternal = -1;  // sequences: where the children were last driven to; -1 before the start

    // a tween's value
    Prop prop = Prop::None;
    RotateMode rotate = RotateMode::Fast;
    int comps = 1;
    Transform* tf = nullptr;
    IHasColor* col = nullptr;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};   // as given
    float end[4] = {0, 0, 0, 0};  // resolved at the start
    std::function<void()> onUpdate;

    // a sequence
    std::vector<Entry> entries;
    // Where the last added tween begins, so that Join can start beside it. Intervals at the end
    // and callbacks leave it as it is.
    double lastInsert = 0;

    // settings
    bool autoKill = true, speedBased = false, relative = false;
    TweenId parent;

    const void* key = nullptr;  // set through State::SetKey only
    uint64_t serial = 0;        // creation order, the order of the active list
    GameObject* link = nullptr;
    std::function<void()> onStart, onStep, onComplete, onKill;

    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    int vibrato = 10;
    float randomness = 90, elasticity = 1;
    bool fadeOut = true;
    std::vector<Vector3> shake;

    TweenId Id() const { return {slot, gen, isSeq}; }
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. For a
    // speed-based tween the figure means nothing until Startup has turned the speed into a
    // duration.
    double Total() const { return loops < 0 ? kInf : delay + duration * loops; }
};

// Tweens and sequences have a pool each, with their own slot numbers, so an id needs its seq flag
// as well as its slot.
struct Pool {
    std::deque<Node> nodes;  // stable addresses: callbacks add tweens in the middle of a pass
    std::vector<Node*> at;   // nodes by slot, without the deque's block arithmetic
    std::vector<uint32_t> free;
    size_t capacity = 0;
    size_t used = 0;  // slots below this were handed out since the last reset
    const char* what = "";

    // The room is reserved as slot numbers; a slot's node is made when it is first handed
    // out, so a run that needs few tweens does not build (and touch the memory of) thousands.
    void Grow(size_t to) {
        // Only ever grows; a smaller or equal size does nothing.
        size_t before = capacity;
        if (to <= before) return;
        // low slots are handed out first (free is used from the back)
        std::vector<uint32_t> added;
        // Added in falling order and put in front of what is free already: growing from 0 to 3
        // gives 2, 1, 0, and on to 5 gives 4, 3, 2, 1, 0. Taking from the back then hands out 0
        // first and keeps the used nodes close together.
        for (size_t i = to; i-- > before;) added.push_back((uint32_t)i);
        free.insert(free.begin(), added.begin(), added.end());
        capacity = to;
    }
    // Makes the nodes up to this slot when they are missing. Adding at the end of a deque leaves
    // references to its elements valid, which the pointers in `at` and the references held during
    // callbacks depend on.
    Node& At(uint32_t slot) {
        while (nodes.size() <= slot) {
            nodes.emplace_back();
            nodes.back().slot = (uint32_t)(nodes.size() - 1);
            at.push_back(&nodes.back());
        }
        return nodes[slot];
    }
};

// Clamps in double before narrowing, so the result is within 0 to 1.
float Clamp01d(double t) { return (float)(t < 0 ? 0 : (t > 1 ? 1 : t)); }

// Maps progress to eased progress. Both ends are returned as exact 0 and 1, which ApplyTween tests
// for to land on the given values; in between, the Back and Elastic curves go outside that range.
double EaseD(Ease e, double t) {
    constexpr double pi = 3.14159265358979323846;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Four parabolas of the same steepness, each shifted to its own stretch. For x = 0.5 the
    // second applies: 0.5 - 1.5 / 2.75 is about -0.0455, which gives 0.0156 + 0.75 = 0.7656.
    auto outBounce = [](double x) {
        const double n1 = 7.5625, d1 = 2.75;
        if (x < 1 / d1) return n1 * x * x;
        if (x < 2 / d1) { x -= 1.5 / d1; return n1 * x * x + 0.75; }
        if (x < 2.5 / d1) { x -= 2.25 / d1; return n1 * x * x + 0.9375; }
        x -= 2.625 / d1;
        return n1 * x * x + 0.984375;
    };
    // c1 sets how far the Back curves overshoot, with c2 a larger one for the in-out form; c4 and
    // c5 set the period of the Elastic waves.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    const double c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart: return t < 0.5 ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
        // The out curve turned around in both time and value. InOutBounce joins the two at half
        // size, meeting at 0.5.
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

// Brings an angle into the range above -180 up to and including 180, the shortest turn: 270
// becomes -90, -190 becomes 170, and -180 becomes 180.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

// ------------------------------------------------------------------ the manager's state

struct TweenManager::State {
    Pool tweens, seqs;
    // Holds ids, not pointers. Killed tweens and those that joined a sequence stay listed until
    // Update clears them out, so a reader has to check each id with Get and look at `nested`.
    std::vector<TweenId> active;  // top level, creation order
    // Killed nodes whose slots are not reusable yet, because a callback or a pass further up the
    // stack may still be using them.
    std::vector<TweenId> pendingFree;
    // the live tweens and sequences tied to each object, so its destroy finds them at once
    struct NodeRef {
        // No generation is needed here: KillNode takes the reference out before the slot can be
        // used again.
        uint32_t slot;
        bool seq;
    };
    std::unordered_map<GameObject*, std::vector<NodeRef>> linked;
    // the live top-level tweens and sequences by target, so a kill by target finds them at once
    std::unordered_map<const void*, std::vector<TweenId>> byKey;
    // Counts on through Reset. Slot numbers are reused, so they could not give the creation order.
    uint64_t serials = 0;
    // Nodes not yet killed, with paused ones and the children inside sequences counted too.
    size_t live = 0;
    int depth = 0;  // inside Update or a callback: slots are freed afterwards
    uint64_t rng = 0;
    // When off, Update sends quiet sequences through the full Advance as well.
    bool quietSteps = true;

    State() {
        tweens.what = "tweens";
        seqs.what = "sequences";
        tweens.Grow(kDefaultTweens);
        seqs.Grow(kDefaultSequences);
        Reseed();
    }
    // A fixed seed, so the same calls after a Reset give the same shakes. It must not be zero: the
    // shifts and xors in Random01 would then yield zero for good.
    void Reseed() { rng = 0x2545F4914F6CDD1Dull; }

    Pool& PoolOf(bool seq) { return seq ? seqs : tweens; }

    // Turns an id into its node, or null for an empty id, a slot whose node was never made, or a
    // generation that is over. The pointer stays valid memory, but the node may be killed by any
    // callback, so check again after one.
    [[gnu::always_inline]] Node* Get(TweenId id) {
        if (id.gen == 0) return nullptr;
        Pool& p = PoolOf(id.seq);
        if (id.slot >= p.at.size()) return nullptr;
        Node& n = *p.at[id.slot];
        return n.alive && n.gen == id.gen ? &n : nullptr;
    }

    // the shake's own stream: cosmetic randomness never draws from the game's
    float Random01() {
        rng ^= rng << 13;
        rng ^= rng >> 7;
        rng ^= rng << 17;
        // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 /
        // 16777216, so 1 itself is not reached.
        return (float)((rng >> 40) / double(1ull << 24));
    }
    float RandomRange(float lo, float hi) { return lo + (hi - lo) * Random01(); }

    // Moves the node from its old target's list to the new one. The early return keeps a node from
    // being listed twice; a null key just takes it out.
    void SetKey(Node& n, const void* key) {
        if (n.key == key) return;
        DropKey(n, n.Id());
        n.key = key;
        if (key) byKey[key].push_back(n.Id());
    }
    // The id must still carry the generation it was listed with, so KillNode calls this before
    // raising the generation.
    void DropKey(Node& n, TweenId id) {
        if (!n.key) return;
        // an emptied list stays for the target's next tween (targets are few and come back)
        auto it = byKey.find(n.key);
        if (it != byKey.end()) {
            auto& ids = it->second;
            for (size_t i = 0; i < ids.size(); ++i)
                if (ids[i] == id) {
                    // Fills the gap with the last id, which is quick but loses the order: taking 1
                    // from 1, 2, 3 leaves 3, 2. TopLevelOf sorts for that reason.
                    ids[i] = ids.back();
                    ids.pop_back();
                    break;
                }
        }
        n.key = nullptr;
    }
    // what a walk over the active list finds: live, top level, this target, in creation order
    std::vector<TweenId> TopLevelOf(const void* target) {
        std::vector<TweenId> out;
        if (!target) return out;
        auto it = byKey.find(target);
        if (it == byKey.end()) return out;
        for (TweenId id : it->second) {
            Node* n = Get(id);
            // SetTarget can list a tween that is already inside a sequence, so `nested` is tested
            // here too.
            if (n && !n->nested && n->key == target) out.push_back(id);
        }
        // The result is a copy, so callers can kill tweens while they walk it.
        std::sort(out.begin(), out.end(), [this](TweenId a, TweenId b) { return Get(a)->serial < Get(b)->serial; });
        return out;
    }

    // Ties the node to an object whose destruction ends it. The old tie goes first, so a node is
    // in one object's list at most; null only unties.
    void Link(Node& n, GameObject* g) {
        if (n.link == g) return;
        Unlink(n);
        n.link = g;
        if (g) linked[g].push_back({n.slot, n.isSeq});
    }
    void Unlink(Node& n) {
        if (!n.link) return;
        auto it = linked.find(n.link);
        if (it != linked.end()) {
            auto& refs = it->second;
            for (size_t i = 0; i < refs.size(); ++i)
                if (refs[i].slot == n.slot && refs[i].seq == n.isSeq) {
                    refs[i] = refs.back();
                    refs.pop_back();
                    break;
                }
            // Unlike byKey, an emptied list is erased. This invalidates iterators to it, so
            // ObjectDestroyed looks the object up again on each round.
            if (refs.empty()) linked.erase(it);
        }
        n.link = nullptr;
    }

    // Takes a slot and puts the node straight on the active list: a tween runs without a separate
    // start call. The reference stays good when further nodes are made.
    Node& Alloc(bool seq) {
        Pool& p = PoolOf(seq);
        if (p.free.empty()) {
            size_t grown = p.capacity * 2;
            Log::Warning("tweens: more than " + std::to_string(p.capacity) + " " + p.what +
                         " at once; room grows to " + std::to_string(grown));
            p.Grow(grown);
        }
        // The back holds the slot freed last, or the lowest unused one when none was freed.
        uint32_t slot = p.free.back();
        p.free.pop_back();
        p.used = std::max(p.used, (size_t)slot + 1);
        Node& n = p.At(slot);
        n.alive = true;
        // Must be set before Id() is called below, since the id carries this flag.
        n.isSeq = seq;
        n.bornFrame = Time::frameCount;
        n.serial = ++serials;
        // A sequence defaults to linear so that its inner time runs at the same pace as its own;
        // QuietStep also relies on that.
        n.ease = seq ? Ease::Linear : Ease::OutQuad;
        ++live;
        active.push_back(n.Id());
        return n;
    }

    // Empties the slot for reuse. Call it for killed nodes only, and at a moment when nobody holds
    // the node, because it is destroyed here along with its callbacks.
    void Release(TweenId id) {
        Node& n = PoolOf(id.seq).nodes[id.slot];
        // keep the vectors' room for the next user of the slot
        std::vector<Vector3> shake = std::move(n.shake);
        std::vector<Entry> entries = std::move(n.entries);
        shake.clear();
        entries.clear();
        uint32_t slot = n.slot, gen = n.gen;
        // made afresh in place: what assigning a new node does, without a second one
        n.~Node();
        ::new (&n) Node();
        n.slot = slot;
        // Keeping the raised generation is what makes old ids to this slot fail in Get.
        n.gen = gen;
        n.shake = std::move(shake);
        n.entries = std::move(entries);
        PoolOf(id.seq).free.push_back(slot);
    }

    // Does nothing while a pass or a callback runs. The slots then wait for the next call at depth
    // 0, at the end of Update or of a later kill.
    void FlushFree() {
        if (depth > 0 || pendingFree.empty()) return;
        auto pending = std::move(pendingFree);
        pendingFree.clear();
        for (TweenId id : pending) Release(id);
    }

    // The function lives inside the node, so the raised depth keeps a kill in the callback from
    // destroying it while it runs. Nothing is flushed here either, so callers can still test the
    // node with Alive afterwards.
    void Fire(std::function<void()>& fn) {
        if (!fn) return;
        ++depth;
        fn();
        --depth;
    }

    // ---------------------------------------------------------------- values

    void Read(Node& n, float* v) {
        // Fills only as many floats as the property has and leaves the rest of v untouched. World
        // positions and rotations go through the transform's methods, local ones straight to its
        // fields.
        switch (n.prop) {
            case Prop::Position: {
                Vector3 p = n.tf->position();
                v[0] = p.x, v[1] = p.y, v[2] = p.z;
                break;
            }
            case Prop::LocalPosition:
            case Prop::ShakePosition:
            case Prop::PunchPosition:
                v[0] = n.tf->localPosition.x, v[1] = n.tf->localPosition.y, v[2] = n.tf->localPosition.z;
                break;
            case Prop::PositionX: v[0] = n.tf->position().x; break;
            case Prop::PositionY: v[0] = n.tf->position().y; break;
            case Prop::LocalPositionX: v[0] = n.tf->localPosition.x; break;
            case Prop::LocalPositionY: v[0] = n.tf->localPosition.y; break;
            case Prop::Scale:
            case Prop::ShakeScale:
            case Prop::PunchScale:
                v[0] = n.tf->localScale.x, v[1] = n.tf->localScale.y, v[2] = n.tf->localScale.z;
                break;
            case Prop::ScaleX: v[0] = n.tf->localScale.x; break;
            case Prop::ScaleY: v[0] = n.tf->localScale.y; break;
            case Prop::Rotation: v[0] = n.tf->rotationZ(); break;
            case Prop::LocalRotation: v[0] = n.tf->localRotationZ; break;
            // The shake arithmetic works on three values, but only the first is a real angle; the
            // others are zeroed.
            case Prop::ShakeRotation: v[0] = n.tf->localRotationZ, v[1] = v[2] = 0; break;
            case Prop::Color: {
                Color c = n.col->GetColor();
                v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                break;
            }
            case Prop::Fade: v[0] = n.col->GetColor().a; break;
            case Prop::Value: n.get(v); break;
            case Prop::None: break;
        }
    }

    // The counterpart of Read, with the same layout of v for each property.
    void Write(Node& n, const float* v) {
        switch (n.prop) {
            case Prop::Position: n.tf->SetPosition({v[0], v[1], v[2]}); break;
            case Prop::LocalPosition:
            case Prop::ShakePosition:
            case Prop::PunchPosition: n.tf->localPosition = {v[0], v[1], v[2]}; break;
            case Prop::PositionX: {
                // Reads the position again on each write and replaces one axis, so another tween
                // can move the other axes at the same time. PositionY does the same.
                Vector3 p = n.tf->position();
                p.x = v[0];
                n.tf->SetPosition(p);
                break;
            }
            case Prop::PositionY: {
                Vector3 p = n.tf->position();
                p.y = v[0];
                n.tf->SetPosition(p);
                break;
            }
            case Prop::LocalPositionX: n.tf->localPosition.x = v[0]; break;
            case Prop::LocalPositionY: n.tf->localPosition.y = v[0]; break;
            case Prop::Scale:
            case Prop::ShakeScale:
            case Prop::PunchScale: n.tf->localScale = {v[0], v[1], v[2]}; break;
            case Prop::ScaleX: n.tf->localScale.x = v[0]; break;
            case Prop::ScaleY: n.tf->localScale.y = v[0]; break;
            case Prop::Rotation: n.tf->SetRotationZ(v[0]); break;
            case Prop::LocalRotation: n.tf->localRotationZ = v[0]; break;
            case Prop::ShakeRotation: n.tf->localRotationZ = v[0]; break;
            case Prop::Color: n.col->SetColor({v[0], v[1], v[2], v[3]}); break;
            case Prop::Fade: {
                // Takes the current colour again, so a change to red, green or blue made during
                // the fade survives.
                Color c = n.col->GetColor();
                c.a = v[0];
                n.col->SetColor(c);
                break;
            }
            case Prop::Value: n.set(v); break;
            case Prop::None: break;
        }
    }

    // Shakes and punches give offsets that are added to the start value, so Startup and ApplyTween
    // treat them apart from the plain properties.
    bool IsShake(const Node& n) const {
        return n.prop == Prop::ShakePosition || n.prop == Prop::ShakeScale || n.prop == Prop::ShakeRotation;
    }
    bool IsPunch(const Node& n) const { return n.prop == Prop::PunchPosition || n.prop == Prop::PunchScale; }

    // Picks the offsets a shake moves through, once per start. Vibrato 10 over 0.5 seconds gives 5
    // points: four random ones and a final zero. The minimum of 2 leaves at least one real swing.
    void MakeShake(Node& n) {
        int count = std::max(2, (int)(n.vibrato * n.duration));
        n.shake.assign((size_t)count, Vector3{});
        float angle = RandomRange(0, 360);
        for (int i = 0; i < count - 1; ++i) {
            // With 5 points the strengths fall as 1, 0.8, 0.6, 0.4 on the way to the final zero.
            float f = n.fadeOut ? 1.f - (float)i / (float)count : 1.f;
            // Turns half around and then strays by up to `randomness` degrees, so successive
            // points lie on roughly opposite sides. With randomness 0 they swing along one line.
            if (i > 0) angle = angle - 180 + RandomRange(-n.randomness, n.randomness);
            float r = angle * Mathf::Deg2Rad;
            // Depth has its own random draw, made only when a strength is given for it.
            float z = n.to[2] != 0 ? RandomRange(-1, 1) * n.to[2] : 0;
            n.shake[(size_t)i] = {std::cos(r) * n.to[0] * f, std::sin(r) * n.to[1] * f, z * f};
        }
        // the last point is the start: a shake ends where it began
    }

    // Segment i runs in a straight line from point i - 1 to point i, and the first one from no
    // offset. With 5 points, t = 0.5 gives x = 2.5: halfway from shake[1] to shake[2].
    Vector3 ShakeOffset(const Node& n, float t) const {
        size_t count = n.shake.size();
        if (count == 0) return {};
        double x = t * (double)count;
        // At t = 1 the floor would be one past the last point. Held at the last segment with local
        // 1, it gives the final zero.
        size_t seg = std::min(count - 1, (size_t)std::max(0.0, std::floor(x)));
        float local = Clamp01d(x - (double)seg);
        Vector3 a = seg == 0 ? Vector3{} : n.shake[seg - 1];
        return Vector3::Lerp(a, n.shake[seg], local);
    }

    // A sine wave that dies out in a straight line, with `vibrato` half swings. With vibrato 10, t
    // = 0.05 is the first peak at 0.95 of the punch.
    Vector3 PunchOffset(const Node& n, float t) const {
        if (t >= 1) return {};
        float osc = std::sin(Mathf::PI * (float)n.vibrato * t);
        // Elasticity scales only the swings to the far side: at t = 0.15 with elasticity 0.5 the
        // factor is -1 * 0.5 * 0.85 = -0.425, and with 0 there is no swing past the start.
        if (osc < 0) osc *= n.elasticity;
        float k = osc * (1 - t);
        return {n.to[0] * k, n.to[1] * k, n.to[2] * k};
    }

    // Runs once per node, when its delay is over or a jump goes past it. Reading the start this
    // late lets a tween in a sequence carry on from wherever the parts before it left the target.
    void Startup(Node& n) {
        n.started = true;
        if (!n.isSeq && !n.detached && n.prop != Prop::None) {
            Read(n, n.from);
            for (int i = 0; i < 4; ++i) n.end[i] = n.to[i];
            if (!IsShake(n) && !IsPunch(n)) {
                if (n.relative) {
                    // Tested before the rotation case, so a relative rotation keeps its full turn
                    // and is not shortened.
                    for (int i = 0; i < n.comps; ++i) n.end[i] = n.from[i] + n.to[i];
                } else if ((n.prop == Prop::Rotation || n.prop == Prop::LocalRotation) && n.rotate == RotateMode::Fast) {
                    // The short way round: from 350 to 10 the difference -340 wraps to 20, so the
                    // end is 370.
                    n.end[0] = n.from[0] + WrapDegrees(n.to[0] - n.from[0]);
                }
                // Has to follow the resolving of `end`, as it needs the real distance: 3 across
                // and 4 up at speed 2 take 5 / 2 = 2.5 seconds. Speed 0 gives duration 0, an
                // immediate arrival.
                if (n.speedBased) {
                    double d2 = 0;
                    for (int i = 0; i < n.comps; ++i) d2 += double(n.end[i] - n.from[i]) * double(n.end[i] - n.from[i]);
                    n.duration = n.duration > 0 ? std::sqrt(d2) / n.duration : 0;
                }
            }
            if (IsShake(n)) MakeShake(n);
        }
        // Endless loops of no length would never get anywhere, so they become a single loop that
        // ends.
        if (n.duration <= kEps && n.loops < 0) n.loops = 1;
    }

    // Sets the value for a loop and a progress of 0 to 1. A node whose object is gone returns
    // here, while its time goes on elsewhere.
    void ApplyTween(Node& n, int loop, double t) {
        if (n.detached || n.prop == Prop::None) return;
        // Odd loops run backward. Mirroring before the ease plays the curve itself in reverse too.
        if (n.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
        double e = EaseD(n.ease, t);
        float v[4];
        if (IsShake(n) || IsPunch(n)) {
            Vector3 off = IsShake(n) ? ShakeOffset(n, (float)e) : PunchOffset(n, (float)e);
            v[0] = n.from[0] + off.x, v[1] = n.from[1] + off.y, v[2] = n.from[2] + off.z, v[3] = 0;
        } else {
            // Shifts each incremental loop by the whole change: from 0 to 10, loop 2 runs from 20
            // to 30.
            int k = n.loopType == LoopType::Incremental ? loop : 0;
            for (int i = 0; i < n.comps; ++i) {
                float change = n.end[i] - n.from[i];
                float a = n.from[i] + change * (float)k, b = n.end[i] + change * (float)k;
                // exact ends: no float residue on arrival
                v[i] = e == 0 ? a : (e == 1 ? b : a + (b - a) * (float)e);
            }
        }
        Write(n, v);
    }

    // ---------------------------------------------------------------- time

    bool Alive(const Node& n, uint32_t gen) const { return n.alive && n.gen == gen; }

    // Counts an endless child as one loop, so a sequence has a finite length.
    double ChildTotal(const Node& c) const { return c.delay + c.duration * std::max(1, c.loops); }

    // plays the inner timeline of a sequence up to `internal`
    void Drive(Node& s, double internal, bool callbacks) {
        // Kept to tell whether a callback has killed this sequence, since the slot's generation
        // changes then.
        uint32_t gen = s.gen;
        double prev = s.lastInternal;
        // Stored before any part runs. If a callback moves this same sequence, the value differs
        // afterwards and the checks below notice.
        s.lastInternal = internal;
        s.quiet = false;
        // Equal counts as forward: after a rewind prev is -1, so driving to 0 reaches the parts
        // that begin at 0. Parts are visited in the order they were added, not by time, which
        // matters when one long step reaches several.
        if (internal >= prev) {
            bool settled = callbacks;  // every part reached is settled
            double next = kInf;        // the first part not reached yet
            for (size_t i = 0; i < s.entries.size(); ++i) {
                Entry& en = s.entries[i];
                if (internal + kEps < en.at) {
                    next = std::min(next, en.at);
                    continue;
                }
                if (en.child.gen == 0) {
                    if (en.fired) continue;
                    // Marked even in a silent drive, so a jump past a callback skips it for good
                    // instead of firing it late.
                    en.fired = true;
                    if (callbacks) {
                        Fire(en.callback);  // a kill inside frees the slot only after the pass
                        if (!Alive(s, gen)) return;
                        // the callback may have driven this sequence itself
                        if (s.lastInternal != internal) settled = false;
                    }
                    continue;
                }
                // A silent drive still visits finished children, since it may have to set their
                // values again.
                if (callbacks && en.done) continue;
                Node* c = Get(en.child);
                if (!c) continue;
                // Turns the sequence's time into the child's own: a child at 1 with a total of 2
                // is at 2, its end, when the inner time is 4.
                double target = std::clamp(internal - en.at, 0.0, ChildTotal(*c));
                if (callbacks) {
                    // A child needs a call even when its time does not move: at 0 to start it and
                    // fire its onStart, and at the end so that one of zero length completes.
                    bool due = target > c->pos || !c->startFired || target + kEps >= ChildTotal(*c);
                    if (!c->complete && due) Advance(*c, target - c->pos, true);
                    if (!Alive(s, gen)) return;
                    // a finished part stays finished until the sequence goes back or loops
                    en.done = c->complete && Alive(*c, en.child.gen);
                    if (!en.done && Alive(*c, en.child.gen)) settled = false;
                    if (s.lastInternal != internal) settled = false;
                } else if (target != c->pos || !c->started) {
                    Goto(*c, target);
                }
                if (!Alive(s, gen)) return;
            }
            if (settled && s.lastInternal == internal) {
                // Quiet holds only if nothing reached is still running and no callback moved the
                // sequence meanwhile; `next` is then the first moment something can happen.
                s.quiet = true;
                s.quietUntil = next;
            }
        } else {
            // Backward through the list, so when two parts move the same property the earlier one
            // writes last and its start value stands.
            for (size_t i = s.entries.size(); i-- > 0;) {
                Entry& en = s.entries[i];
                en.done = false;
                if (en.child.gen == 0) {
                    // A callback that lies ahead again may fire again; one at or before the new
                    // time stays fired.
                    if (internal + kEps < en.at) en.fired = false;
                    continue;
                }
                Node* c = Get(en.child);
                if (!c) continue;
                if (internal + kEps < en.at) {
                    if (c->pos > 0 || c->complete) RewindNode(*c);  // back before its start
                    continue;
                }
                double target = std::clamp(internal - en.at, 0.0, ChildTotal(*c));
                // Only children that are ahead of the new time are moved back.
                if (c->pos > target) Goto(*c, target);
            }
        }
    }

    // back to before the start: start values put back, nothing done, callbacks to fire again
    void RewindNode(Node& n) {
        n.quiet = false;
        n.pos = 0;
        n.curLoop = 0;
        n.complete = false;
        // A node that never started has no start values to put back. `started` and `startFired`
        // stay set on one that did, so a replay uses the first start values and does not call
        // onStart again.
        if (!n.started) return;
        if (n.isSeq) Rewind(n);
        else ApplyTween(n, 0, 0);
    }

    // Takes all parts back to before their start, in reverse order for the same reason as in
    // Drive.
    void Rewind(Node& s) {
        s.quiet = false;
        for (size_t i = s.entries.size(); i-- > 0;) {
            Entry& en = s.entries[i];
            en.fired = false;
            en.done = false;
            if (Node* c = Get(en.child)) RewindNode(*c);
        }
        // Below any real inner time, so the next drive counts as forward even at 0.
        s.lastInternal = -1;
    }

    // Puts a node at `local` seconds into the given loop: a tween by its value, a sequence by
    // driving its children.
    [[gnu::always_inline]] void ApplyLoop(Node& n, int loop, double local, bool callbacks) {
        // A loop of no length shows its end.
        double t = n.duration > kEps ? local / n.duration : 1;
        if (!n.isSeq) {
            ApplyTween(n, loop, t);
            return;
        }
        bool backward = n.loopType == LoopType::Yoyo && (loop & 1);
        if (backward) t = 1 - t;
        // The sequence's ease bends the inner time. With duration 4, linear, local 1 of a backward
        // loop gives t = 0.75 and inner time 3. Callbacks stay silent on the way back.
        Drive(n, EaseD(n.ease, t) * n.duration, callbacks && !backward);
    }

    void BeginLoop(Node& n) {
        if (!n.isSeq) return;
        n.quiet = false;
        // A yoyo goes on from where its children stand, so only its callbacks are readied; the
        // other kinds start from the beginning again.
        if (n.loopType == LoopType::Yoyo) {
            for (auto& en : n.entries) en.fired = false;
        } else {
            Rewind(n);
        }
    }

    // What Advance would do to a quiet top-level sequence of one loop on the linear ease,
    // without the call: the time moves on, and its inner time while no part is due. False
    // (nothing changed) when the sequence needs the whole pass.
    bool QuietStep(Node& n, double dt) {
        // Each test rules out work that only Advance does: starting, looping, easing or firing
        // onUpdate.
        if (!n.quiet || !n.isSeq || n.nested || !n.started || !n.startFired || n.complete || n.loops != 1 ||
            n.curLoop != 0 || n.ease != Ease::Linear || n.onUpdate)
            return false;
        double nw = n.pos + dt;
        // The step that reaches the end goes to Advance, which completes the node and fires its
        // callbacks.
        if (nw + kEps >= n.Total()) return false;
        if (nw + kEps < n.delay) {
            n.pos = nw;
            return true;
        }
        double d = n.duration;
        // Same arithmetic as Advance, ApplyLoop and the linear ease, so the stored inner time
        // matches what the full way would store.
        double local = std::clamp(std::max(0.0, nw - n.delay), 0.0, d);
        double t = d > kEps ? local / d : 1;
        double internal = (t <= 0 ? 0 : (t >= 1 ? 1 : t)) * d;
        // Uses the margin Drive uses to decide that a part is reached, so the full pass takes over
        // on exactly the step where the next part is due.
        if (internal < n.lastInternal || internal + kEps >= n.quietUntil) return false;
        n.pos = nw;
        n.lastInternal = internal;
        return true;
    }

    // Moves a tween forward by dt, firing its callbacks. False when it was killed on the way.
    bool Advance(Node& n, double dt, bool callbacks) {
        // Compared after anything that may call outside code, because such code can kill this
        // tween.
        uint32_t gen = n.gen;
        // the common case first: a started tween of one loop that does not end in this step
        // only moves its value (what the whole way below does for it, without the loop work)
        if (!n.isSeq && n.started && n.startFired && n.loops == 1 && n.curLoop == 0) {
            double nw = n.pos + dt;
            if (nw + kEps < n.Total()) {
                n.pos = nw;
                if (nw + kEps < n.delay) return true;
                double d = n.duration;
                double local = std::clamp(std::max(0.0, nw - n.delay), 0.0, d);
                ApplyTween(n, 0, d > kEps ? local / d : 1);
                if (!Alive(n, gen)) return false;
                if (callbacks) {
                    Fire(n.onUpdate);
                    if (!Alive(n, gen)) return false;
                }
                return true;
            }
        }
        double old = n.pos, nw = old + dt;
        n.pos = nw;
        // No start values are taken during the delay, so the target is free to move until then.
        if (!n.started && nw + kEps < n.delay) return true;  // still waiting
        if (!n.started) Startup(n);
        if (!n.startFired) {
            n.startFired = true;
            if (callbacks) {
                Fire(n.onStart);
                if (!Alive(n, gen)) return false;
            }
        }
        // Asked for only after Startup, which can change both the duration and an endless loop
        // count.
        double total = n.Total();
        bool ends = n.loops >= 0 && nw + kEps >= total;
        // Drops the overshoot, so the position stops exactly at the total.
        if (ends) nw = n.pos = total;
        if (nw + kEps < n.delay) return true;  // restarted into the delay
        double d = n.duration;
        double q = std::max(0.0, nw - n.delay);
        int last = n.loops < 0 ? std::numeric_limits<int>::max() : n.loops - 1;
        // one loop: the loop is 0 whatever the time (q is never negative)
        int target = d <= kEps ? (ends ? last : n.curLoop)
                     : last == 0 ? 0
                                 : (int)std::min<double>(last, std::floor((q + kEps) / d));
        // A long step can finish several loops, and each is shown at its end and reported. With
        // duration 1 and 3 loops, a first step of 2.5 ends loops 0 and 1 with an onStep each, then
        // stands at 0.5 in loop 2.
        while (n.curLoop < target) {
            ApplyLoop(n, n.curLoop, d, callbacks);
            if (!Alive(n, gen)) return false;
            if (callbacks) {
                Fire(n.onStep);
                if (!Alive(n, gen)) return false;
            }
            ++n.curLoop;
            BeginLoop(n);
            if (!Alive(n, gen)) return false;
        }
        // On the last step the full duration is used as it is, so subtraction leaves no residue
        // and the end value is hit exactly.
        double local = ends ? d : std::clamp(q - (double)n.curLoop * d, 0.0, d);
        ApplyLoop(n, n.curLoop, local, callbacks);
        if (!Alive(n, gen)) return false;
        if (callbacks) {
            Fire(n.onUpdate);
            if (!Alive(n, gen)) return false;
        }
        // The order at the end is value, onUpdate, onStep, onComplete, then onKill. The flag is
        // set before the last callbacks, so they see the tween as complete.
        if (ends && !n.complete) {
            n.complete = true;
            if (callbacks) {
                Fire(n.onStep);
                if (!Alive(n, gen)) return false;
                Fire(n.onComplete);
                if (!Alive(n, gen)) return false;
            }
            // A finished child stays in place, because its sequence may still rewind or loop it.
            if (n.autoKill && !n.nested) {
                KillNode(n, true);
                return false;
            }
        }
        return true;
    }

    // Puts a tween at a time without callbacks (rewinds, jumps to the end).
    void Goto(Node& n, double p) {
        double total = n.Total();
        if (n.loops >= 0 && p + kEps >= total) p = total;
        n.complete = n.loops >= 0 && p >= total;
        // A time inside the delay counts as not started: the start value goes back and only the
        // position is kept.
        if (p + kEps < n.delay && !n.complete) {
            RewindNode(n);
            n.pos = p;
            return;
        }
        n.pos = p;
        if (!n.started) Startup(n);
        // Startup may have turned a speed into a duration, so the total is worked out again.
        total = n.Total();
        if (n.loops >= 0 && p + kEps >= total) {
            p = n.pos = total;
            n.complete = true;
        }
        double d = n.duration, q = std::max(0.0, p - n.delay);
        int last = n.loops < 0 ? std::numeric_limits<int>::max() : n.loops - 1;
        int loop = d <= kEps ? last : (int)std::min<double>(last, std::floor((q + kEps) / d));
        double local = n.complete ? d : std::clamp(q - (double)loop * d, 0.0, d);
        // another loop of a restarting sequence: its children start over (Drive goes both ways)
        if (n.isSeq && loop != n.curLoop && n.loopType != LoopType::Yoyo) Rewind(n);
        n.curLoop = loop;
        // Silent all the way down: children are placed by Goto too, and callbacks passed on the
        // way are marked without running.
        ApplyLoop(n, loop, local, false);
    }

    // Ends a node. The key is dropped while the id still matches, and the generation is raised
    // before onKill runs, so the handle already counts as dead inside that callback. Children die
    // with their sequence, without their own onKill.
    void KillNode(Node& n, bool fireKill) {
        if (!n.alive) return;
        TweenId id = n.Id();
        DropKey(n, id);
        n.alive = false;
        ++n.gen;
        --live;
        Unlink(n);
        if (n.isSeq)
            for (auto& en : n.entries)
                if (Node* c = Get(en.child)) KillNode(*c, false);
        if (fireKill) Fire(n.onKill);
        // The id has the old generation, which is fine because Release uses only its slot and
        // kind.
        pendingFree.push_back(id);
        FlushFree();
    }

    // Refuses nodes inside a sequence, whose time belongs to the parent, with a warning; dead ids
    // give null without one.
    Node* TopLevel(TweenId id, const char* what) {
        Node* n = Get(id);
        if (n && n->nested) {
            Log::Warning(std::string("tweens: ") + what + " on a tween inside a sequence; use the sequence");
            return nullptr;
        }
        return n;
    }

    // Tests only whether the node is in a sequence. The sequence took the child's length when it
    // was added, so a later change of delay, loops or speed would put its timeline out of step.
    Node* Unstarted(TweenId id, const char* what) {
        Node* n = Get(id);
        if (!n) return nullptr;
        if (n->nested) {
            Log::Warning(std::string("tweens: ") + what + " after the tween was put in a sequence; ignored");
            return nullptr;
        }
        return n;
    }

    // Jumps to the end. With callbacks it goes through Advance, firing everything on the way;
    // without, values are set silently and only onComplete and the kill follow. Endless or already
    // complete nodes are left alone.
    void Complete(Node& n, bool withCallbacks) {
        if (n.loops < 0 || n.complete) return;
        uint32_t gen = n.gen;
        // A speed-based tween has no real total before this.
        if (!n.started) Startup(n);
        if (n.loops < 0) return;
        if (withCallbacks) {
            Advance(n, n.Total() - n.pos, true);
            return;
        }
        Goto(n, n.Total());
        if (!Alive(n, gen)) return;
        n.complete = true;
        Fire(n.onComplete);
        if (Alive(n, gen) && n.autoKill) KillNode(n, true);
    }

    // Mode 0 puts the child at the end, 1 beside the last added tween, 2 at the given time.
    void Add(TweenId seqId, TweenId childId, int mode, double at) {
        Node* s = Get(seqId);
        if (!s || !s->isSeq) return;
        // Drive holds references into the entry list while it calls out, so the list must not grow
        // once the sequence plays.
        if (s->started || s->pos > 0) {
            Log::Warning("tweens: a sequence cannot change once it plays");
            return;
        }
        Node* c = Get(childId);
        if (!c) {
            Log::Warning("tweens: a finished tween cannot join a sequence");
            return;
        }
        // Walks up through the parents: if A is in B, adding B to A finds B on the way and stops
        // the loop that would result.
        for (Node* p = s; p; p = p->nested ? Get(p->parent) : nullptr)
            if (p == c) {
                Log::Warning("tweens: a sequence cannot hold itself");
                return;
            }
        if (c->nested) {
            Log::Warning("tweens: that tween is already in a sequence");
            return;
        }
        if (c->started || c->pos > 0) {
            Log::Warning("tweens: a running tween cannot join a sequence");
            return;
        }
        if (c->loops < 0) {
            Log::Warning("tweens: endless loops inside a sequence play once");
            c->loops = 1;
        }
        if (c->speedBased) {
            Log::Warning("tweens: speed-based tweens inside a sequence use the speed as a duration");
            c->speedBased = false;
        }
        // Append a 2-second tween and it starts at 0; Join one of 3 seconds and it starts at 0
        // too, making the length 3; the next Append starts at 3.
        double start = mode == 0 ? s->duration : (mode == 1 ? s->lastInsert : std::max(0.0, at));
        DropKey(*c, childId);  // kills by target reach top-level tweens only
        c->nested = true;
        // Only Update looks at the pause flag, and Play refuses children, so a leftover pause
        // would mean nothing here.
        c->paused = false;
        c->parent = seqId;
        Entry en;
        en.at = start;
        en.child = childId;
        s->entries.push_back(std::move(en));
        s->lastInsert = start;
        s->duration = std::max(s->duration, start + ChildTotal(*c));
    }

    void Update(float dt, float udt) {
        // Held for the whole pass, so a node killed along the way keeps its slot until the flush
        // at the end.
        ++depth;
        int64_t frame = Time::frameCount;
        // Taken before the loop: tweens that callbacks add wait for the next frame. The list may
        // reallocate while it grows, hence the index instead of an iterator.
        size_t count = active.size();
        bool dirty = false;
        for (size_t i = 0; i < count; ++i) {
            Node* n = Get(active[i]);
            if (!n || n->nested) {
                dirty = true;
                continue;
            }
            if (n->paused || n->bornFrame == frame) continue;
            double step = n->unscaled ? udt : dt;
            // With game time stopped, scaled tweens stand still while unscaled ones go on.
            if (step <= 0) continue;
            if (n->quiet && quietSteps && QuietStep(*n, step)) continue;
            Advance(*n, step, true);
        }
        // Clears dead and joined ids when the pass met one, or when the list has far outgrown the
        // live count. The order of the rest is kept.
        if (dirty || active.size() > live * 2 + 64)
            std::erase_if(active, [this](TweenId id) {
                Node* n = Get(id);
                return !n || n->nested;
            });
        --depth;
        FlushFree();
    }

    // Drops all nodes without firing a callback and keeps the capacity. Call it outside Update and
    // tween callbacks, since it destroys the nodes at once instead of waiting as a kill does.
    void Reset() {
        for (Pool* p : {&tweens, &seqs}) {
            for (size_t i = 0; i < p->used; ++i) {
                Node& n = p->nodes[i];
                // Live nodes get a new generation so that their handles go stale; a killed one had
                // its own raised already.
                uint32_t slot = n.slot, gen = n.gen + (n.alive ? 1 : 0);
                n.~Node();
                ::new (&n) Node();
                n.slot = slot;
                n.gen = gen;
            }
            p->used = 0;
            p->free.clear();
            // Highest first, so slot 0 is handed out first again.
            for (size_t i = p->capacity; i-- > 0;) p->free.push_back((uint32_t)i);
        }
        active.clear();
        pendingFree.clear();
        linked.clear();
        byKey.clear();
        live = 0;
        depth = 0;
        quietSteps = true;
        Reseed();
    }

    // Tweens first, then sequences, each in slot order (as a walk over the pools meets them):
    // an OnKill may tie new ones to g, which are reached when their slot is further on.
    void ObjectDestroyed(GameObject* g) {
        if (!linked.count(g)) return;
        for (bool seq : {false, true}) {
            Pool& p = PoolOf(seq);
            for (uint32_t from = 0;;) {
                // Looked up on each round because a kill changes the list, may erase it, and may
                // run an onKill that adds to it.
                auto it = linked.find(g);
                if (it == linked.end()) break;
                uint32_t next = UINT32_MAX;
                for (const NodeRef& r : it->second)
                    if (r.seq == seq && r.slot >= from && r.slot < next) next = r.slot;
                if (next == UINT32_MAX) break;
                // Moving past the slot means each is handled at most once, even if it is listed
                // again.
                from = next + 1;
                Node& n = p.nodes[next];
                if (!n.alive || n.link != g) continue;
                if (n.nested) {
                    // the sequence goes on (its callbacks may drive the game); this part stops
                    n.detached = true;
                    // The callbacks and the pointers to the target are dropped, but the length
                    // stays, so the later parts of the sequence keep their times.
                    n.onStart = n.onUpdate = n.onStep = n.onComplete = n.onKill = nullptr;
                    n.get = nullptr;
                    n.set = nullptr;
                    n.tf = nullptr;
                    n.col = nullptr;
                    Unlink(n);
                } else {
                    KillNode(n, true);
                }
            }
        }
        linked.erase(g);
    }
};

namespace {
TweenManager::State* g_State = nullptr;
// Goes through Instance first, so g_State is set even when a tween is the first thing that uses
// the manager.
TweenManager::State& S() {
    TweenManager::Instance();
    return *g_State;
}

// A negative duration becomes 0, which puts the end value in place on the first step.
Node& NewTween(Prop prop, float duration) {
    Node& n = S().Alloc(false);
    n.prop = prop;
    n.duration = std::max(0.f, duration);
    return n;
}

// Shared by the transform shortcuts. A null transform gives an empty handle. The list may hold
// four floats at most, the size of `to`.
Tween TransformTween(Transform* tf, Prop prop, std::initializer_list<float> to, float duration) {
    if (!tf) return {};
    Node& n = NewTween(prop, duration);
    n.tf = tf;
    S().SetKey(n, detail::TargetKey(tf));
    // The key serves kills by target, the link ends the tween with its object.
    S().Link(n, tf->gameObject);
    int i = 0;
    for (float v : to) n.to[i++] = v;
    // The number of floats ApplyTween works out; ShakeTween sets its own afterwards.
    n.comps = prop == Prop::Position || prop == Prop::LocalPosition || prop == Prop::Scale ? 3 : 1;
    return Tween(n.Id());
}

Tween ColorTween(IHasColor* c, Prop prop, std::initializer_list<float> to, float duration) {
    if (!c) return {};
    Node& n = NewTween(prop, duration);
    n.col = c;
    S().SetKey(n, detail::TargetKey(c));
    S().Link(n, detail::TargetLink(c));
    int i = 0;
    for (float v : to) n.to[i++] = v;
    n.comps = prop == Prop::Color ? 4 : 1;
    return Tween(n.Id());
}

// Builds shakes and punches: `to` carries the strength, and the settings are added before the
// first step, when Startup uses them.
Tween ShakeTween(Transform* tf, Prop prop, Vector3 strength, float duration, int vibrato, float randomness,
                 bool fadeOut, float elasticity) {
    Tween t = TransformTween(tf, prop, {strength.x, strength.y, strength.z}, duration);
    if (Node* n = S().Get(t.id())) {
        n->comps = 3;
        // At least one half swing; with 0 a punch would not move at all.
        n->vibrato = std::max(1, vibrato);
        n->randomness = randomness;
        n->fadeOut = fadeOut;
        n->elasticity = elasticity;
        // Linear, so the swings are spread evenly over the time unless the caller sets another
        // ease.
        n->ease = Ease::Linear;
    }
    return t;
}
}  // namespace

// ------------------------------------------------------------------ TweenManager

TweenManager::TweenManager() : m(new State) {
    // Set before the listener is added, because the listener uses it.
    g_State = m;
    Scene::AddDestroyListener([](GameObject* g) { g_State->ObjectDestroyed(g); });
}

TweenManager& TweenManager::Instance() {
    // never destroyed: scenes torn down at exit still report their objects here
    static TweenManager* t = new TweenManager();
    return *t;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) { m->Update(deltaTime, unscaledDeltaTime); }
void TweenManager::Reset() { m->Reset(); }
// Counts children of sequences and paused tweens as well, not only those on the active list.
size_t TweenManager::ActiveCount() const { return m->live; }
size_t TweenManager::TweenCapacity() const { return m->tweens.capacity; }
size_t TweenManager::SequenceCapacity() const { return m->seqs.capacity; }
void TweenManager::SetQuietSteps(bool on) { m->quietSteps = on; }

// ------------------------------------------------------------------ handle operations

namespace detail {

// A negative delay counts as none.
void SetDelay(TweenId id, float seconds) {
    if (Node* n = S().Unstarted(id, "SetDelay")) n->delay = std::max(0.f, seconds);
}
void SetLoops(TweenId id, int loops, LoopType type) {
    if (Node* n = S().Unstarted(id, "SetLoops")) {
        // Any negative number means endless and is stored as -1; 0 becomes one loop.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
}
void SetEase(TweenId id, Ease ease) {
    // Allowed inside a sequence too, since an ease does not alter the length.
    if (Node* n = S().Get(id)) n->ease = ease;
}
void SetUpdate(TweenId id, bool unscaled) {
    if (Node* n = S().Get(id)) n->unscaled = unscaled;
}
void SetAutoKill(TweenId id, bool autoKill) {
    if (Node* n = S().Get(id)) n->autoKill = autoKill;
}
void SetSpeedBased(TweenId id, bool on) {
    // A sequence has no distance to measure, so the setting is ignored for it.
    if (Node* n = S().Unstarted(id, "SetSpeedBased")) n->speedBased = on && !n->isSeq;
}
void SetRelative(TweenId id, bool on) {
    if (Node* n = S().Get(id)) n->relative = on;
}
// The two are independent: `target` is what kills by target look for, `link` the object whose
// destruction ends the tween.
void SetTarget(TweenId id, const void* target, GameObject* link) {
    if (Node* n = S().Get(id)) {
        S().SetKey(*n, target);
        S().Link(*n, link);
    }
}
// Replaces the callback set before; there is one of each kind.
void SetCallback(TweenId id, TweenCallback which, std::function<void()> fn) {
    Node* n = S().Get(id);
    if (!n) return;
    switch (which) {
        case TweenCallback::Start: n->onStart = std::move(fn); break;
        case TweenCallback::Update: n->onUpdate = std::move(fn); break;
        case TweenCallback::StepComplete: n->onStep = std::move(fn); break;
        case TweenCallback::Complete: n->onComplete = std::move(fn); break;
        case TweenCallback::Kill: n->onKill = std::move(fn); break;
    }
}
// With `complete` the end values are put in place and onComplete fires first. An endless tween has
// no end, so it is killed where it stands.
void Kill(TweenId id, bool complete) {
    Node* n = S().TopLevel(id, "Kill");
    if (!n) return;
    uint32_t gen = n->gen;
    if (complete) S().Complete(*n, false);
    // Complete has already killed the node if it kills itself at the end, so onKill does not fire
    // twice.
    if (S().Alive(*n, gen)) S().KillNode(*n, true);
}
void Complete(TweenId id, bool withCallbacks) {
    if (Node* n = S().TopLevel(id, "Complete")) S().Complete(*n, withCallbacks);
}
void Pause(TweenId id) {
    if (Node* n = S().TopLevel(id, "Pause")) n->paused = true;
}
void Play(TweenId id) {
    if (Node* n = S().TopLevel(id, "Play")) n->paused = false;
}
// Goes back to the beginning, delay included, and plays. A tween that killed itself on completion
// is gone, so this works after the end only with auto-kill off.
void Restart(TweenId id) {
    Node* n = S().TopLevel(id, "Restart");
    if (!n) return;
    S().RewindNode(*n);
    n->paused = false;
}
bool IsActive(TweenId id) { return S().Get(id) != nullptr; }
// A tween still waiting in its delay counts as playing.
bool IsPlaying(TweenId id) {
    Node* n = S().Get(id);
    return n && !n->paused && !n->complete;
}
bool IsComplete(TweenId id) {
    Node* n = S().Get(id);
    return n && n->complete;
}
// Leaves the delay out. Before a speed-based tween starts this returns its speed, as the duration
// is not known yet.
float Duration(TweenId id, bool includeLoops) {
    Node* n = S().Get(id);
    if (!n) return 0;
    if (!includeLoops) return (float)n->duration;
    return n->loops < 0 ? std::numeric_limits<float>::infinity() : (float)(n->duration * n->loops);
}
float Elapsed(TweenId id, bool includeLoops) {
    Node* n = S().Get(id);
    if (!n) return 0;
    double q = std::max(0.0, n->pos - n->delay);
    if (includeLoops) return (float)q;
    // Time into the current loop: delay 1, duration 2 and position 4.5 give 3.5 seconds in all,
    // and in loop 1 that is 1.5.
    return (float)std::clamp(q - n->curLoop * n->duration, 0.0, n->duration);
}

namespace {
std::vector<TweenId> TopLevelOf(const void* target) { return S().TopLevelOf(target); }
}  // namespace

int KillTarget(const void* target, bool complete) {
    int count = 0;
    for (TweenId id : TopLevelOf(target)) {
        // The list was taken before the first kill, whose callbacks may have ended later entries;
        // those are not counted.
        if (!S().Get(id)) continue;
        Kill(id, complete);
        ++count;
    }
    return count;
}
int CompleteTarget(const void* target) {
    int count = 0;
    for (TweenId id : TopLevelOf(target)) {
        Node* n = S().Get(id);
        // Endless and already complete tweens are passed over and left out of the count.
        if (!n || n->complete || n->loops < 0) continue;
        S().Complete(*n, false);
        ++count;
    }
    return count;
}
bool IsTweening(const void* target) {
    for (TweenId id : TopLevelOf(target))
        if (IsPlaying(id)) return true;
    return false;
}

}  // namespace detail

// ------------------------------------------------------------------ sequences

Sequence& Sequence::Append(const Tween& t) {
    // Starts where the sequence ends so far, intervals included.
    S().Add(m_Id, t.id(), 0, 0);
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    S().Add(m_Id, t.id(), 1, 0);
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    S().Add(m_Id, t.id(), 2, at);
    return *this;
}
// Only lengthens the sequence, so the next Append starts later: 1 second of tween and 0.5 of
// interval put it at 1.5. A Join still starts with the last tween.
Sequence& Sequence::AppendInterval(float seconds) {
    Node* s = S().Get(m_Id);
    if (s && !s->started && s->pos == 0) s->duration += std::max(0.f, seconds);
    return *this;
}
// Moves all parts back, along with the point Join uses, so their spacing stays the same.
Sequence& Sequence::PrependInterval(float seconds) {
    Node* s = S().Get(m_Id);
    if (!s || s->started || s->pos > 0) return *this;
    double d = std::max(0.f, seconds);
    for (auto& en : s->entries) en.at += d;
    s->duration += d;
    s->lastInsert += d;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Node* s = S().Get(m_Id);
    return s ? InsertCallback((float)s->duration, std::move(fn)) : *this;
}
// Adds a part with an empty child id, which marks it as a callback. One placed after the end
// lengthens the sequence, so it is still reached.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    Node* s = S().Get(m_Id);
    if (!s || s->started || s->pos > 0) return *this;
    Entry en;
    en.at = std::max(0.f, at);
    en.callback = std::move(fn);
    s->duration = std::max(s->duration, en.at);
    s->entries.push_back(std::move(en));
    return *this;
}

// ------------------------------------------------------------------ makers

namespace Tweens {

// The sequence is live at once but does not move in the frame it was made, which leaves that frame
// for adding its parts. Left empty, it completes on its first step.
engine::Sequence Sequence() { return engine::Sequence(S().Alloc(true).Id()); }

namespace {
// Wraps typed accessors as functions on N floats, so the node needs no knowledge of the type.
// There is no target or linked object here: unless SetTarget gives one, the tween runs until it
// ends or is killed by its handle.
template <class V, int N>
Tween ValueTween(std::function<V()> getter, std::function<void(V)> setter, V to, float duration,
                 void (*toFloats)(const V&, float*), V (*fromFloats)(const float*)) {
    if (!getter || !setter) return {};
    Node& n = NewTween(Prop::Value, duration);
    n.comps = N;
    toFloats(to, n.to);
    n.get = [getter = std::move(getter), toFloats](float* out) { toFloats(getter(), out); };
    n.set = [setter = std::move(setter), fromFloats](const float* v) { setter(fromFloats(v)); };
    return Tween(n.Id());
}
}  // namespace

Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return ValueTween<float, 1>(
        std::move(getter), std::move(setter), to, duration, [](const float& v, float* o) { o[0] = v; },
        [](const float* v) { return v[0]; });
}
// Animates as a float and rounds to the nearest whole number on writing, with halves going away
// from zero. A float holds whole numbers exactly up to 16777216.
Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration) {
    return ValueTween<int, 1>(
        std::move(getter), std::move(setter), to, duration, [](const int& v, float* o) { o[0] = (float)v; },
        [](const float* v) { return (int)std::lround(v[0]); });
}
Tween ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
    return ValueTween<Vector3, 3>(
        std::move(getter), std::move(setter), to, duration,
        [](const Vector3& v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; },
        [](const float* v) { return Vector3{v[0], v[1], v[2]}; });
}
Tween ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    return ValueTween<Color, 4>(
        std::move(getter), std::move(setter), to, duration,
        [](const Color& c, float* o) { o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = c.a; },
        [](const float* v) { return Color{v[0], v[1], v[2], v[3]}; });
}

// The interval sets the length and the callback sits at its end, so it fires on the step that
// completes the sequence. Killing the returned sequence before then cancels the call.
engine::Sequence DelayedCall(float seconds, std::function<void()> fn) {
    engine::Sequence s = Sequence();
    s.AppendInterval(seconds).AppendCallback(std::move(fn));
    return s;
}

// The curve alone, without a tween; t outside 0 to 1 gives the nearer end.
float Evaluate(Ease ease, float t) { return (float)EaseD(ease, t); }

// Can raise the room but not lower it, as Grow ignores smaller sizes.
void SetCapacity(int tweens, int sequences) {
    S().tweens.Grow((size_t)std::max(0, tweens));
    S().seqs.Grow((size_t)std::max(0, sequences));
}

}  // namespace Tweens

// ------------------------------------------------------------------ shortcuts on targets

Tween Transform::DOMove(const Vector3& to, float d) { return TransformTween(this, Prop::Position, {to.x, to.y, to.z}, d); }
Tween Transform::DOLocalMove(const Vector3& to, float d) {
    return TransformTween(this, Prop::LocalPosition, {to.x, to.y, to.z}, d);
}
Tween Transform::DOMoveX(float to, float d) { return TransformTween(this, Prop::PositionX, {to}, d); }
Tween Transform::DOMoveY(float to, float d) { return TransformTween(this, Prop::PositionY, {to}, d); }
Tween Transform::DOLocalMoveX(float to, float d) { return TransformTween(this, Prop::LocalPositionX, {to}, d); }
Tween Transform::DOLocalMoveY(float to, float d) { return TransformTween(this, Prop::LocalPositionY, {to}, d); }
Tween Transform::DOScale(float to, float d) { return TransformTween(this, Prop::Scale, {to, to, to}, d); }
Tween Transform::DOScale(const Vector3& to, float d) { return TransformTween(this, Prop::Scale, {to.x, to.y, to.z}, d); }
Tween Transform::DOScaleX(float to, float d) { return TransformTween(this, Prop::ScaleX, {to}, d); }
Tween Transform::DOScaleY(float to, float d) { return TransformTween(this, Prop::ScaleY, {to}, d); }
Tween Transform::DORotate(float z, float d, RotateMode mode) {
    Tween t = TransformTween(this, Prop::Rotation, {z}, d);
    // The mode is read first in Startup, so setting it after the tween is made is early enough.
    if (Node* n = S().Get(t.id())) n->rotate = mode;
    return t;
}
Tween Transform::DOLocalRotate(float z, float d, RotateMode mode) {
    Tween t = TransformTween(this, Prop::LocalRotation, {z}, d);
    if (Node* n = S().Get(t.id())) n->rotate = mode;
    return t;
}
Tween Transform::DOShakePosition(float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // A single strength shakes x and y; the zero leaves z where it is.
    return ShakeTween(this, Prop::ShakePosition, {strength, strength, 0}, d, vibrato, randomness, fadeOut, 1);
}
Tween Transform::DOShakePosition(float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(this, Prop::ShakePosition, strength, d, vibrato, randomness, fadeOut, 1);
}
Tween Transform::DOShakeScale(float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(this, Prop::ShakeScale, {strength, strength, 0}, d, vibrato, randomness, fadeOut, 1);
}
Tween Transform::DOShakeRotation(float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // Only the x offset reaches the angle, so each swing is the cosine of the drawn direction
    // times the strength.
    return ShakeTween(this, Prop::ShakeRotation, {strength, 0, 0}, d, vibrato, randomness, fadeOut, 1);
}
Tween Transform::DOPunchPosition(const Vector3& punch, float d, int vibrato, float elasticity) {
    // Punches use neither randomness nor the fade flag; their swings always die out.
    return ShakeTween(this, Prop::PunchPosition, punch, d, vibrato, 0, true, elasticity);
}
Tween Transform::DOPunchScale(const Vector3& punch, float d, int vibrato, float elasticity) {
    return ShakeTween(this, Prop::PunchScale, punch, d, vibrato, 0, true, elasticity);
}
int Transform::DOKill(bool complete) { return Tweens::Kill(this, complete); }
int Transform::DOComplete() { return Tweens::Complete(this); }

// Animates alpha alone, while DOColor below moves all four channels, alpha among them.
Tween IHasColor::DOFade(float alpha, float d) { return ColorTween(this, Prop::Fade, {alpha}, d); }
Tween IHasColor::DOColor(const Color& to, float d) { return ColorTween(this, Prop::Color, {to.r, to.g, to.b, to.a}, d); }

}  // namespace engine
