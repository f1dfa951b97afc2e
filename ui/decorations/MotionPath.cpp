/*
 * Turns control points into a smooth curve and answers queries for position and direction by the
 * share of distance travelled. Init supplies default points if needed, derives the truck lane and
 * builds the look-up curves for both. A normalised query first goes through uvLUT to get the
 * spline parameter, then reads the spline or the direction curves and converts the result to world
 * space. The curves are snapshots, so a change to controlPoints needs Init again, while length()
 * and the spline itself read the current points.
 */
#include "ui/decorations/MotionPath.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

using engine::Vector3;

namespace {

// appends a key whose tangents make the segment before it a straight line
void AddLinearKey(AnimationCurve& c, float time, float value) {
    AnimationCurve::Keyframe k;
    k.time = time;
    k.value = value;
    // Keys must come in rising time order, since the slope is taken from the last key: (0, 0) then
    // (0.5, 0.2) gives 0.4. Two keys at one time get slope 0 instead of a division by zero.
    if (!c.keys.empty()) {
        auto& prev = c.keys.back();
        float dt = time - prev.time;
        float slope = dt > 0 ? (value - prev.value) / dt : 0;
        prev.outTangent = slope;
        k.inTangent = slope;
    }
    c.keys.push_back(k);
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape how it leaves and
// arrives.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// A vector too short to have a reliable direction becomes zero, which avoids dividing by almost
// nothing.
Vector3 Unit(Vector3 d) {
    float m = d.Magnitude();
    return m > 0.00001f ? d * (1 / m) : Vector3{};
}

}  // namespace

void MotionPath::Awake() { Init(); }

Vector3 MotionPath::SplinePoint(const std::vector<Vector3>& pts, float t) {
    size_t n = pts.size();
    if (n == 0) return {};
    if (n == 1) return pts[0];
    t = std::clamp(t, 0.f, 1.f);
    bool closed = (pts.front() - pts.back()).Magnitude() * (pts.front() - pts.back()).Magnitude() < 1e-10f;
    size_t segs = n - 1;
    float f = t * (float)segs;
    // With 4 points, t = 0.5 gives f = 1.5: segment 1, halfway. At t = 1 the cap keeps i on the
    // last segment with u = 1, so the end point is reached.
    size_t i = std::min((size_t)f, segs - 1);
    float u = f - (float)i;
    auto at = [&](long k) -> Vector3 {
        // Segments at the ends need a neighbour outside the list. A closed path wraps round,
        // skipping the repeated end point; an open one mirrors the inner neighbour through the end
        // point.
        if (k < 0) return closed ? pts[n - 2 >= 1 ? n - 2 : 0] : pts[0] * 2 - pts[1];
        if (k > (long)n - 1) return closed ? pts[n >= 2 ? 1 : 0] : pts[n - 1] * 2 - pts[n - 2];
        return pts[(size_t)k];
    };
    return CatmullRom(at((long)i - 1), at((long)i), at((long)i + 1), at((long)i + 2), u);
}

float MotionPath::SplineLength(const std::vector<Vector3>& pts) {
    if (pts.size() < 2) return 0;
    int steps = 20 * (int)pts.size();
    float len = 0;
    Vector3 prev = SplinePoint(pts, 0);
    for (int s = 1; s <= steps; ++s) {
        Vector3 p = SplinePoint(pts, (float)s / steps);
        len += Vector3::Distance(p, prev);
        prev = p;
    }
    return len;
}

float MotionPath::length() const { return SplineLength(controlPoints); }

void MotionPath::Init() {
    if (controlPoints.size() < 2) controlPoints = {{0, 0, -5}, {0, 0, 5}};
    truckPoints.clear();
    // The lane is shifted sideways by 140, to the left for points right of x = 220 and to the
    // right for the rest: 300 becomes 160, 100 becomes 240.
    for (const Vector3& p : controlPoints)
        truckPoints.push_back(p + (p.x > 220 ? Vector3{-140, 30, 0} : Vector3{140, 30, 0}));
    truckpointlength = SplineLength(truckPoints);
    Rebuild();
    Rebuild_Truck();
}

void MotionPath::Rebuild() { Build(controlPoints, length(), {&uvLUT, &xLUT, &yLUT, &zLUT}, true); }

void MotionPath::Rebuild_Truck() {
    Build(truckPoints, truckpointlength, {&uvLUT_Truck, &xLUT_Truck, &yLUT_Truck, &zLUT_Truck}, false);
}

void MotionPath::Build(const std::vector<Vector3>& pts, float len, Curves c, bool setLooping) {
    m_IsRebuild = true;
    *c.uv = {};
    *c.x = {};
    *c.y = {};
    *c.z = {};
    samples = std::max(samples, 2);
    size_t n = pts.size();
    // Without any length there is no distance to map, so uv passes straight through and the
    // direction curves stay empty.
    if (n < 2 || len <= 0) {
        AddLinearKey(*c.uv, 0, 0);
        AddLinearKey(*c.uv, 1, 1);
        return;
    }
    // With 3 points and 10 samples the step is 1/20, and the loop below visits samples 1 to 19;
    // the end keys are added separately.
    float step = 1.f / ((float)(n - 1) * (float)samples);
    AddLinearKey(*c.uv, 0, 0);
    Vector3 prev = pts[0];
    float D = 0;
    // stepping by index keeps the last sample below 1 however the floats round
    int count = (int)(n - 1) * samples;
    for (int s = 1; s < count; ++s) {
        float t = step * (float)s;
        Vector3 p = SplinePoint(pts, t);
        D += Vector3::Distance(p, prev);
        // The key's time is the share of distance and its value the parameter: 30 units of 200
        // covered at t = 0.1 gives the key (0.15, 0.1).
        AddLinearKey(*c.uv, std::min(D / len, 1.f), t);
        Vector3 d = Unit(p - prev);
        AddLinearKey(*c.x, t, d.x);
        AddLinearKey(*c.y, t, d.y);
        AddLinearKey(*c.z, t, d.z);
        prev = p;
    }
    // the uv keys must rise: a polyline of 20 x n steps can measure a hair shorter than the samples
    if (c.uv->keys.back().time >= 1) c.uv->keys.back().time = std::nextafter(1.f, 0.f);
    AddLinearKey(*c.uv, 1, 1);
    Vector3 a = pts.front(), b = pts.back();
    bool closed = (a - b).x * (a - b).x + (a - b).y * (a - b).y + (a - b).z * (a - b).z < 1e-10f;
    // The truck build leaves looping as the main path set it.
    if (setLooping) looping = closed;
    if (closed) {
        // The last chord's direction is used at both t = 0 and t = 1, so a follower does not jerk
        // round at the seam.
        Vector3 d = Unit(SplinePoint(pts, 1) - prev);
        for (auto [curve, v] : {std::pair{c.x, d.x}, std::pair{c.y, d.y}, std::pair{c.z, d.z}}) {
            curve->keys.insert(curve->keys.begin(), AnimationCurve::Keyframe{0, v, 0, 0});
            AddLinearKey(*curve, 1, v);
        }
    }
}

float MotionPath::NormalizedUV(float u) const { return uvLUT.Evaluate(u); }

Vector3 MotionPath::PointOnPath(float t) const {
    Vector3 local = SplinePoint(controlPoints, t);
    return transform() ? transform()->TransformPoint(local) : local;
}

Vector3 MotionPath::ToWorldDirection(Vector3 d) const {
    if (!transform()) return d;
    // Subtracting the transformed origin cancels the object's position, which must not affect a
    // direction.
    Vector3 o = transform()->TransformPoint({0, 0, 0});
    Vector3 p = transform()->TransformPoint(d);
    return p - o;
}

Vector3 MotionPath::NormalOnPath(float t) const {
    return ToWorldDirection({xLUT.Evaluate(t), yLUT.Evaluate(t), zLUT.Evaluate(t)});
}

Vector3 MotionPath::PointOnNormalizedPath(float u) const { return PointOnPath(NormalizedUV(u)); }

Vector3 MotionPath::NormalOnNormalizedPath(float u) const { return NormalOnPath(NormalizedUV(u)); }

Vector3 MotionPath::centerPoint() const {
    Vector3 sum;
    for (const Vector3& p : controlPoints) sum += p;
    return controlPoints.empty() ? sum : sum * (1.f / (float)controlPoints.size());
}

namespace {
float PartialUV(const std::vector<Vector3>& pts, int index, float total) {
    // The points up to index are measured as a spline of their own. The first point gives 0, and
    // an index past the end counts as the last point.
    if (index <= 0 || total <= 0 || pts.size() < 2) return 0;
    size_t last = std::min((size_t)index, pts.size() - 1);
    std::vector<Vector3> head(pts.begin(), pts.begin() + (long)last + 1);
    return MotionPath::SplineLength(head) / total;
}
}  // namespace

float MotionPath::GetNormalizedUV(int index) const { return PartialUV(controlPoints, index, length()); }

float MotionPath::GetNormalizedUVTruck(int index) const { return PartialUV(truckPoints, index, truckpointlength); }

Vector3 MotionPath::PointOnNormalizedPathTruck(float u) const {
    Vector3 local = SplinePoint(truckPoints, uvLUT_Truck.Evaluate(u));
    return transform() ? transform()->TransformPoint(local) : local;
}
