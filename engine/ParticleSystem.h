#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Gradient.h"
#include "engine/IRenderer.h"
#include "engine/Renderer.h"

namespace engine {

struct Sprite;

// A constant, or a random pick between two values.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat(float v = 0) : min(v), max(v) {}
    MinMaxFloat(float a, float b) : min(a), max(b) {}
};

struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, RandomInGradient };
    Mode mode = Mode::Color;
    Color colorMin = Color::white(), colorMax = Color::white();
    Gradient gradient;
    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(const Color& a, const Color& b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    MinMaxGradient(const Gradient& g) : mode(Mode::RandomInGradient), gradient(g) {}
};

// A simple 2D particle system: bursts and a rate, start lifetime / speed / size / rotation
// / colour, gravity, colour and size over lifetime, rotation over lifetime, texture sheet
// frames. It simulates in Update on game time, so isPlaying and the particle count are
// the same headless as in the window. Positions are local to the object (or world).
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 1;
        bool loop = false;
        MinMaxFloat startDelay{0};
        MinMaxFloat startLifetime{1};
        MinMaxFloat startSpeed{1};       // units per second
        MinMaxFloat startSize{0.2f};     // units
        MinMaxFloat startRotation{0};    // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0;       // x 9.81 units/s^2 downward
        bool worldSpace = false;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
    } main;
    struct Burst {
        float time = 0;
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    } emission;
    enum class ShapeType { Point, Circle, Cone, Box };
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Circle;
        float radius = 0.1f;
        float angle = 25;     // cone half angle, degrees (around +y)
        float arc = 360;      // circle arc, degrees from +x
        Vector2 boxSize{1, 1};
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    } colorOverLifetime;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1, end = 0;  // multipliers, linear
    } sizeOverLifetime;
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxFloat angularVelocity{0};  // degrees per second
    } rotationOverLifetime;
    enum class SheetMode { WholeSheet, Constant, Random };
    struct TextureSheetAnimationModule {
        bool enabled = false;
        int numTilesX = 1, numTilesY = 1;  // 0: the sprite's own sheet layout
        SheetMode mode = SheetMode::WholeSheet;
        MinMaxFloat startFrame{0};
        int frameCount = 0;  // frames played over a lifetime from startFrame; 0: all
        float cycleCount = 1;
    } textureSheetAnimation;
    BlendMode blend = BlendMode::Alpha;

    void SetSprite(const std::string& name);
    const Sprite* sprite() const { return m_Sprite; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void SetRandomSeed(uint32_t seed) { m_Rng = seed ? seed : 1; }

    bool isPlaying() const { return m_Playing && !m_Paused; }
    bool isPaused() const { return m_Paused; }
    bool isStopped() const { return !m_Playing && !m_Paused; }
    bool isEmitting() const;
    bool IsAlive() const { return isEmitting() || !m_Particles.empty(); }
    int particleCount() const { return (int)m_Particles.size(); }
    float time() const { return m_Time < 0 ? 0 : m_Time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // advances the simulation (Update does this each frame)
    void Step(float dt);
    // An idle system (stopped, nothing pending, no particles) leaves the Update pass until it
    // is played, enabled or emits again; off, every system is updated every frame (tests
    // compare the two).
    static void SetSleepWhenIdle(bool on);

    Bounds bounds() const override;
    void Render(RenderContext& ctx) override;

    struct Particle {
        Vector2 pos, vel;
        float age = 0, lifetime = 1;
        float size = 1, rotation = 0, angularVelocity = 0;
        Color color;
        int frame = 0;
    };
    const std::vector<Particle>& particles() const { return m_Particles; }

private:
    float Rand01();
    float Pick(const MinMaxFloat& v) { return v.min == v.max ? v.min : v.min + (v.max - v.min) * Rand01(); }
    Color PickColor(const MinMaxGradient& g);
    void EmitOne();
    int Tiles() const;
    void Wake() { SetUpdateIdle(false); }

    const Sprite* m_Sprite = nullptr;
    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_PlayPending = false;
    float m_Time = 0;
    float m_EmitAccumulator = 0;
    std::vector<int> m_BurstsDone;
    uint32_t m_Rng = 0;
    std::vector<Vector2> m_P, m_UV;
    std::vector<Color> m_C;
    std::vector<int> m_I;
};

}  // namespace engine
