#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "ui/widgets/AnimationCurve.h"

// A path through control points (uniform Catmull-Rom, closed when the first and last points
// coincide) with look-up curves from distance along it to the spline parameter, so a follower
// moving by equal steps of the normalised position moves by equal distances. A second lane
// beside it (the truck lane) is built from the same points. The curves are built at load
// (Init), not stored.
class MotionPath : public engine::Behaviour {
public:
    int samples = 10;
    std::vector<engine::Vector3> controlPoints;  // local space
    std::vector<int> stageindex;
    bool looping = false;
    AnimationCurve uvLUT, xLUT, yLUT, zLUT;
    std::vector<engine::Vector3> truckPoints;
    float truckpointlength = 0;
    AnimationCurve uvLUT_Truck, xLUT_Truck, yLUT_Truck, zLUT_Truck;
    float GizmosScale = 0.1f;
    float textPos = 0.5f;

    bool IsRebuild() const { return m_IsRebuild; }

    float length() const;
    engine::Vector3 PointOnNormalizedPath(float u) const;
    engine::Vector3 NormalOnNormalizedPath(float u) const;
    float NormalizedUV(float u) const;
    engine::Vector3 PointOnPath(float t) const;
    engine::Vector3 NormalOnPath(float t) const;
    engine::Vector3 centerPoint() const;
    float GetNormalizedUV(int index) const;
    float GetNormalizedUVTruck(int index) const;
    engine::Vector3 PointOnNormalizedPathTruck(float u) const;

    void Init();
    void Rebuild();
    void Rebuild_Truck();

    // the path library: the spline point at t in [0, 1] and the polyline length of 20 x n steps
    static engine::Vector3 SplinePoint(const std::vector<engine::Vector3>& pts, float t);
    static float SplineLength(const std::vector<engine::Vector3>& pts);

    void Awake() override;

private:
    struct Curves {
        AnimationCurve *uv, *x, *y, *z;
    };
    void Build(const std::vector<engine::Vector3>& pts, float len, Curves c, bool setLooping);
    engine::Vector3 ToWorldDirection(engine::Vector3 d) const;
    bool m_IsRebuild = false;
};
