/*
 * Describes how the effects look and builds the objects that the pool copies. A Look holds the
 * settings of one particle system, and AddSystem turns it into a child object. Particles gathers
 * several of them under one ParticleManager, while the Build functions do the same for effects
 * that have their own component class. Each Prefab constant pairs a name with the function that
 * builds its object under a given parent. The systems are made with play on awake off, so building
 * an effect does not start it.
 */
#include "match/effects/EffectTemplates.h"

#include <initializer_list>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "match/effects/GhostEffect.h"
#include "match/effects/ItemEffect.h"
#include "match/effects/ParticleManager.h"
#include "match/effects/RainbowConvertEffect.h"
#include "match/effects/SignEffect.h"
#include "match/effects/SpecialMoveEffect.h"

// Sizes are in board units (a cell is 0.72); times in seconds. A burst reads at game speed
// when it is over in well under a second: most systems emit at once and live 0.3 to 0.7 s,
// so an effect is back in the pool about 0.5 to 1.2 s after it was asked for.

using namespace engine;
using Shape = ParticleSystem::ShapeType;

namespace {

// the look of one particle system of a template
struct Look {
    // The templates fill a Look with designated initialisers, which C++ accepts only in
    // declaration order, so moving a field here breaks their build. name and sprite have no
    // default and must be given.
    const char* name;
    const char* sprite;
    // 0 means no burst at all, which leaves a system that emits by rate alone, as the trails do.
    int burst = 1;            // particles at once
    // For example, a rate of 40 over a duration of 0.75 gives about 30 particles.
    float rate = 0;           // and per second over the duration
    // For the MinMaxFloat fields one number is a fixed value and a pair is a range.
    MinMaxFloat lifetime{0.5f};
    MinMaxFloat speed{0};
    MinMaxFloat size{0.3f};
    MinMaxGradient color{Color::white()};
    float gravity = 0;
    // Factors on size, not sizes: size 1.2 with sizeStart 0.25 grows from 0.3 to 1.2. Leaving both
    // at 1 keeps the module off.
    float sizeStart = 1, sizeEnd = 1;  // over the lifetime
    // 1 means no fade, and 0 starts fading at birth.
    float fadeFrom = 1;                // alpha fades to 0 from this part of the lifetime
    MinMaxFloat spin{0};               // degrees per second
    BlendMode blend = BlendMode::Alpha;
    float radius = 0.1f;
    bool worldSpace = false;  // trails: the particles stay where they were born
    bool loop = false;
    // Enough for a burst at time 0. It matters for systems with a rate, which emit only this long
    // unless they loop.
    float duration = 0.1f;
    // 0 uses the whole sprite; tilesY is read only when tilesX is above 0.
    int tilesX = 0, tilesY = 0;  // a texture sheet
};

// how a template's systems share their sheet
struct Sheet {
    // In the templates that use a sheet, total is tilesX times tilesY and bundle is tilesX, that
    // is one row. A 3 by 6 sheet has total 18 and bundle 3. Change these together with the tiles
    // in the looks, since nothing checks that they agree.
    bool one = false;
    int total = 0, bundle = 0;
    bool random = false;
    int randomCnt = 0;
};

// Each alpha key is a moment of the lifetime followed by an alpha. With from 0.6 a particle that
// lives 0.5 s stays opaque for 0.3 s and fades out over the last 0.2 s. The colour keys are white
// so that the particle keeps its own start colour.
Gradient Fade(float from) {
    if (from >= 1) return Gradient({{0, Color::white()}}, {{0, 1}, {1, 1}});
    return Gradient({{0, Color::white()}}, {{0, 1}, {from, 1}, {1, 0}});
}

// a soft gradient over the six piece colours, for rainbow sparkles
MinMaxGradient Rainbow() {
    // Six stops spaced a fifth apart. They are separate from the values in
    // EffectManager::GetColor, so changing a piece colour there does not change the sparkles here.
    return MinMaxGradient(Gradient({{0, Color::FromHex("ff6b7e")}, {0.2f, Color::FromHex("ffb04a")},
                                    {0.4f, Color::FromHex("ffe45a")}, {0.6f, Color::FromHex("7fe06a")},
                                    {0.8f, Color::FromHex("5ab8ff")}, {1, Color::FromHex("c78bff")}},
                                   {}));
}

// Shared tints: kWarm colours the bomb and clock sparks, kGold the reward and foil ones. An edit
// here recolours every template that names the constant.
const Color kWarm{1, 0.9f, 0.55f, 1};
const Color kGold{1, 0.82f, 0.25f, 1};

// Creates a child object named after the look and copies the settings over. The optional modules
// are switched on only where the look departs from the neutral value. The caller gets the system
// back and can store it where its effect class expects it.
ParticleSystem* AddSystem(Transform* parent, const Look& l) {
    auto* go = GameObject::Create(l.name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    // A copy may be built long before it is needed, as the warmed ones are, so it must not emit by
    // itself.
    ps->main.playOnAwake = false;
    ps->main.duration = l.duration;
    ps->main.loop = l.loop;
    ps->main.startLifetime = l.lifetime;
    ps->main.startSpeed = l.speed;
    ps->main.startSize = l.size;
    // Every particle starts at a random angle, and Look has no field to change that. A sprite that
    // must stay upright therefore cannot be shown through this function.
    ps->main.startRotation = {0, 360};
    ps->main.startColor = l.color;
    ps->main.gravityModifier = l.gravity;
    ps->main.worldSpace = l.worldSpace;
    ps->emission.rateOverTime = l.rate;
    // One burst at time 0, run for a single cycle, so the interval at the end has no effect. With
    // a count of 0 the list is left untouched.
    if (l.burst > 0) ps->emission.bursts = {{0, l.burst, 1, 0.01f}};
    ps->shape.shapeType = Shape::Circle;
    ps->shape.radius = l.radius;
    if (l.sizeStart != 1 || l.sizeEnd != 1) {
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.start = l.sizeStart;
        ps->sizeOverLifetime.end = l.sizeEnd;
    }
    if (l.fadeFrom < 1) {
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = Fade(l.fadeFrom);
    }
    // Both ends are tested, so a range such as -360 to 360 counts as spin although its middle is
    // 0.
    if (l.spin.min != 0 || l.spin.max != 0) {
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.angularVelocity = l.spin;
    }
    ps->blend = l.blend;
    ps->SetSprite(l.sprite);
    if (l.tilesX > 0) {
        ps->textureSheetAnimation.enabled = true;
        ps->textureSheetAnimation.numTilesX = l.tilesX;
        ps->textureSheetAnimation.numTilesY = l.tilesY;
        // Constant keeps a particle on one tile for its whole life instead of running through the
        // sheet. Which tile that is does not get set here.
        ps->textureSheetAnimation.mode = ParticleSystem::SheetMode::Constant;
    }
    return ps;
}

// Builds the common kind of template: a root with a ParticleManager and one child system per look.
// The component has to sit on the root, because EffectManager looks for it on the object that the
// pool returns.
GameObject* Particles(Transform* parent, const char* name, Sheet sheet, std::initializer_list<Look> looks) {
    auto* go = GameObject::Create(name, parent);
    auto* pm = go->AddComponent<ParticleManager>();
    pm->m_One_MatSystem = sheet.one;
    pm->m_ImageTotalCnt = sheet.total;
    pm->m_ImageBundleCnt = sheet.bundle;
    pm->m_ImageRandom = sheet.random;
    pm->m_ImageRandomCnt = sheet.randomCnt;
    // Keeps the order of the looks. PF_DefaultPiece lists chips, sparks and ring in the order in
    // which its sheet row holds them, so reordering a template's looks is not harmless.
    for (const Look& l : looks) pm->m_ListParticle.push_back(AddSystem(go->transform(), l));
    return go;
}

// ---------------------------------------------------------------- shared pieces of looks

Look Flash(float size, float life = 0.16f, Color tint = Color::white()) {
    // A single still particle that swells while it fades from birth. Flash(0.8f) grows from 0.48
    // to 0.96 units, a little over one cell.
    return {.name = "Flash", .sprite = "fx_flash", .lifetime = life, .size = size, .color = tint, .sizeStart = 0.6f,
            .sizeEnd = 1.2f, .fadeFrom = 0, .blend = BlendMode::Additive};
}

// Sparks do not fade; they vanish by shrinking to a fifth, so a 0.2 spark ends at 0.04. The spin
// range lets them turn either way.
Look Sparks(int count, Color tint, MinMaxFloat speed, MinMaxFloat size = {0.12f, 0.2f},
            MinMaxFloat life = {0.25f, 0.45f}) {
    return {.name = "Sparks", .sprite = "fx_spark", .burst = count, .lifetime = life, .speed = speed, .size = size,
            .color = tint, .sizeEnd = 0.2f, .spin = {-360, 360}, .blend = BlendMode::Additive};
}

// size is the final width: Ring(2) opens from 0.5 to 2 units and starts to fade after a fifth of
// its life.
Look Ring(float size, Color tint = Color::white(), float life = 0.35f) {
    return {.name = "Ring", .sprite = "fx_ring", .lifetime = life, .size = size, .color = tint, .sizeStart = 0.25f,
            .fadeFrom = 0.2f};
}

// bits flung out that fall: crumbs, chips, shards
Look Bits(const char* name, const char* sprite, int count, MinMaxFloat size, int tilesX = 0, int tilesY = 0,
          MinMaxFloat speed = {2, 3.4f}, MinMaxFloat life = {0.45f, 0.65f}) {
    // The arguments are positional, so a template with a plain sprite passes 0, 0 for the tiles to
    // reach speed and life. Gravity 1 pulls the bits down, and they fade over the last 40 percent
    // of their life.
    return {.name = name, .sprite = sprite, .burst = count, .lifetime = life, .speed = speed, .size = size,
            .gravity = 1, .sizeEnd = 0.6f, .fadeFrom = 0.6f, .spin = {-420, 420}, .radius = 0.15f,
            .tilesX = tilesX, .tilesY = tilesY};
}

// Grows to 1.4 times its size while fading, with no gravity, so it spreads as a soft cloud behind
// the falling bits.
Look Dust(Color tint, int count = 8) {
    return {.name = "Dust", .sprite = "fx_powder", .burst = count, .lifetime = {0.3f, 0.5f}, .speed = {0.6f, 1.4f},
            .size = {0.16f, 0.3f}, .color = tint, .sizeEnd = 1.4f, .fadeFrom = 0.2f, .radius = 0.2f};
}

// ---------------------------------------------------------------- effects with their own class

GameObject* BuildDefaultEffect(Transform* parent) {
    // The four systems go into named fields instead of a list, so ItemEffect can tell them apart
    // and address each one. A new system needs a field there as well.
    auto* go = GameObject::Create("PF_DefaultEffect", parent);
    auto* fx = go->AddComponent<ItemEffect>();
    Transform* t = go->transform();
    // Grows from about 0.48 to 1.05 units, so it ends up larger than the 0.72 cell.
    fx->Switching_Shine = AddSystem(t, {.name = "Switching_Shine", .sprite = "fx_shine", .lifetime = 0.4f,
                                        .size = 0.95f, .sizeStart = 0.5f, .sizeEnd = 1.1f, .fadeFrom = 0.3f,
                                        .spin = 140, .blend = BlendMode::Additive});
    fx->brustRing = AddSystem(t, {.name = "brustRing", .sprite = "fx_ring", .lifetime = 0.4f, .size = 1.2f,
                                  .color = Color{1, 1, 1, 0.9f}, .sizeStart = 0.25f, .fadeFrom = 0.2f});
    fx->Powder = AddSystem(t, {.name = "Powder", .sprite = "fx_powder", .burst = 14, .lifetime = {0.35f, 0.6f},
                               .speed = {1, 2.4f}, .size = {0.12f, 0.24f}, .color = Color{1, 1, 1, 0.85f},
                               .sizeEnd = 0.4f, .fadeFrom = 0.4f, .radius = 0.15f});
    fx->Flash = AddSystem(t, {.name = "Flash", .sprite = "fx_flash", .lifetime = 0.18f, .size = 1.0f,
                              .color = Color{1, 1, 1, 0.8f}, .sizeStart = 0.6f, .sizeEnd = 1.2f, .fadeFrom = 0,
                              .blend = BlendMode::Additive});
    return go;
}

// Has no particles, only a sprite renderer. No sprite is set here: EffectManager::SignEffect
// passes the piece's own renderer to Play.
GameObject* BuildSignEffect(Transform* parent) {
    auto* go = GameObject::Create("PF_SignEffect", parent);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->blend = BlendMode::Additive;  // black adds nothing, white lights the piece up
    // The component gets its renderer while the object is being built, so the two have to stay on
    // the same object.
    go->AddComponent<SignEffect>()->m_Sr = sr;
    return go;
}

GameObject* BuildRainbowConvertEffect(Transform* parent) {
    auto* go = GameObject::Create("PF_RainbowConvertEffect", parent);
    // The emitter loops because the template sets no length for the flight. At 90 particles a
    // second, each living about 0.2 s, roughly 20 are visible at a time, which sets the length of
    // the tail.
    auto* fx = go->AddComponent<RainbowConvertEffect>();
    // a comet: the trail is left behind in the world while the emitter flies
    fx->WorldModule = AddSystem(go->transform(), {.name = "WorldModule", .sprite = "fx_sheet_comet", .burst = 1,
                                                  .rate = 90, .lifetime = {0.18f, 0.26f}, .speed = {0, 0.2f},
                                                  .size = 0.36f, .sizeEnd = 0.25f, .fadeFrom = 0.5f,
                                                  .blend = BlendMode::Additive, .radius = 0.02f,
                                                  .worldSpace = true, .loop = true, .duration = 1,
                                                  .tilesX = 6, .tilesY = 1});
    return go;
}

// The wisp itself is a plain sprite on the root, and the trail is a child system. The trail does
// not loop: it emits for 0.75 s, about 30 particles, and the last of them are gone by 1 s. A
// longer flight would need a longer duration.
GameObject* BuildGhostEffect(Transform* parent) {
    auto* go = GameObject::Create("PF_GhostEffect", parent);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite("fx_wisp");
    sr->color = {1, 1, 1, 0.9f};
    go->AddComponent<GhostEffect>();
    // The returned system is not stored, so the trail can be reached only as a child of the root.
    // Its particles have no speed of their own and mark the path the wisp has taken.
    AddSystem(go->transform(), {.name = "Trail", .sprite = "fx_wisp", .burst = 0, .rate = 40,
                                .lifetime = {0.18f, 0.25f}, .size = {0.2f, 0.32f},
                                .color = Color{0.9f, 0.8f, 1, 0.7f}, .sizeEnd = 0.3f, .fadeFrom = 0,
                                .radius = 0.05f, .worldSpace = true, .duration = 0.75f});
    return go;
}

// Built like the ghost, with a star on the root and a trail below it, but this trail loops and so
// keeps emitting until it is stopped.
GameObject* BuildSpecialMoveEffect(Transform* parent) {
    auto* go = GameObject::Create("PF_SpecialMoveEffect", parent);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite("fx_star_gold");
    go->AddComponent<SpecialMoveEffect>();
    // 50 particles a second that live 0.2 to 0.35 s leave 10 to 17 visible behind the star.
    AddSystem(go->transform(), {.name = "Trail", .sprite = "fx_spark", .burst = 0, .rate = 50,
                                .lifetime = {0.2f, 0.35f}, .speed = {0, 0.3f}, .size = {0.12f, 0.2f},
                                .color = kGold, .sizeEnd = 0.2f, .fadeFrom = 0.3f, .blend = BlendMode::Additive,
                                .radius = 0.08f, .worldSpace = true, .loop = true, .duration = 1});
    return go;
}

}  // namespace

namespace EffectTemplates {

// ---------------------------------------------------------------- by colour (texture index colour - 1)

const Prefab PF_DefaultPiece{"PF_DefaultPiece", [](Transform* p) {
    // one row of the sheet per colour: chip, spark and ring of that colour
    return Particles(p, "PF_DefaultPiece", {.one = true, .total = 18, .bundle = 3},
                     {Bits("Chips", "fx_sheet_piece", 7, {0.16f, 0.24f}, 3, 6, {2.2f, 3.6f}),
                      {.name = "Sparks", .sprite = "fx_sheet_piece", .burst = 6, .lifetime = {0.25f, 0.4f},
                       .speed = {1.2f, 2.6f}, .size = {0.16f, 0.24f}, .sizeEnd = 0.2f,
                       .blend = BlendMode::Additive, .tilesX = 3, .tilesY = 6},
                      {.name = "Ring", .sprite = "fx_sheet_piece", .lifetime = 0.3f, .size = 0.9f,
                       .sizeStart = 0.35f, .fadeFrom = 0.2f, .tilesX = 3, .tilesY = 6},
                      Flash(0.8f)});
}};

// The sheet has two tiles for each of six colours, which gives bundle 2 and total 12; counting
// from 0, row 4 holds tiles 8 and 9. The sparks use a sprite without a sheet.
const Prefab PF_TimeBombEffect{"PF_TimeBombEffect", [](Transform* p) {
    return Particles(p, "PF_TimeBombEffect", {.one = true, .total = 12, .bundle = 2},
                     {Bits("Clock", "fx_sheet_clock", 7, {0.18f, 0.26f}, 2, 6, {2.2f, 3.6f}, {0.5f, 0.7f}),
                      Bits("Chips", "fx_sheet_clock", 5, {0.14f, 0.2f}, 2, 6, {1.6f, 3}, {0.4f, 0.6f}),
                      Sparks(8, kWarm, {2, 3.6f})});
}};

// Also two tiles for each of six colours. The candy bits are fewer, larger and slower than the
// crumbs, so they stay nearer to the cell and are easier to see.
const Prefab PF_CrackerEffect{"PF_CrackerEffect", [](Transform* p) {
    return Particles(p, "PF_CrackerEffect", {.one = true, .total = 12, .bundle = 2},
                     {Bits("Crumbs", "fx_sheet_cracker", 7, {0.16f, 0.24f}, 2, 6),
                      Bits("Candy", "fx_sheet_cracker", 3, {0.2f, 0.26f}, 2, 6, {1.5f, 2.5f}, {0.5f, 0.65f}),
                      Dust({0.95f, 0.82f, 0.6f, 0.8f})});
}};

// ---------------------------------------------------------------- by defence (a random crumb of the row)

const Prefab PF_WaferEffect{"PF_WaferEffect", [](Transform* p) {
    // Four rows of three tiles, so the defence index has to lie between 0 and 3. randomCnt 3
    // equals the row length, which makes the whole row available for the random pick.
    return Particles(p, "PF_WaferEffect", {.one = true, .total = 12, .bundle = 3, .random = true, .randomCnt = 3},
                     {Bits("Chips", "fx_sheet_wafer", 8, {0.14f, 0.22f}, 3, 4, {1.8f, 3.2f}),
                      Dust({0.95f, 0.82f, 0.55f, 0.8f})});
}};

// Six rows here, which allows a defence index from 0 to 5. A further level needs another row in
// the texture as well as a larger total and tilesY.
const Prefab PF_BreadEffect{"PF_BreadEffect", [](Transform* p) {
    return Particles(p, "PF_BreadEffect", {.one = true, .total = 18, .bundle = 3, .random = true, .randomCnt = 3},
                     {Bits("Crumbs", "fx_sheet_bread", 8, {0.14f, 0.24f}, 3, 6),
                      Dust({0.96f, 0.86f, 0.66f, 0.8f})});
}};

// Three rows of three tiles; the indices 2 and 1 that callers pass both fall inside them. The
// splinters are larger than the wafer chips, and the white sparks are the same for every index.
const Prefab PF_LollyCageEffect{"PF_LollyCageEffect", [](Transform* p) {
    return Particles(p, "PF_LollyCageEffect", {.one = true, .total = 9, .bundle = 3, .random = true, .randomCnt = 3},
                     {Bits("Splinters", "fx_sheet_lolly", 6, {0.2f, 0.3f}, 3, 3, {2, 3.4f}, {0.45f, 0.6f}),
                      Sparks(6, Color::white(), {1.4f, 2.6f})});
}};

// Four rows, for indices 0 to 3. The shards reach speed 3.8, the fastest of the flung bits, while
// the additive frost stays closer and fades early.
const Prefab PF_IceCageEffect{"PF_IceCageEffect", [](Transform* p) {
    return Particles(p, "PF_IceCageEffect", {.one = true, .total = 12, .bundle = 3, .random = true, .randomCnt = 3},
                     {Bits("Shards", "fx_sheet_ice", 9, {0.16f, 0.26f}, 3, 4, {2, 3.8f}),
                      {.name = "Frost", .sprite = "fx_powder", .burst = 10, .lifetime = {0.3f, 0.5f},
                       .speed = {0.8f, 1.8f}, .size = {0.12f, 0.22f}, .color = Color{0.8f, 0.95f, 1, 0.8f},
                       .fadeFrom = 0.3f, .blend = BlendMode::Additive, .radius = 0.2f}});
}};

// The same four-row layout as the ice, but with larger and slower bits, at most 3 instead of 3.8,
// so that they read as soft splats and not as shards.
const Prefab PF_IceCreamEffect{"PF_IceCreamEffect", [](Transform* p) {
    return Particles(p, "PF_IceCreamEffect", {.one = true, .total = 12, .bundle = 3, .random = true, .randomCnt = 3},
                     {Bits("Splats", "fx_sheet_icecream", 7, {0.18f, 0.28f}, 3, 4, {1.6f, 3}, {0.45f, 0.6f}),
                      Dust({1, 0.92f, 0.96f, 0.85f})});
}};

// EffectManager::BottleEffect plays this twice per call, so one hit throws 16 shards and 10
// sparks. The second play uses index 2 or 3, so the sheet needs all four of its rows.
const Prefab PF_BottleEffect{"PF_BottleEffect", [](Transform* p) {
    return Particles(p, "PF_BottleEffect", {.one = true, .total = 12, .bundle = 3, .random = true, .randomCnt = 3},
                     {Bits("Shards", "fx_sheet_glass", 8, {0.14f, 0.24f}, 3, 4, {2, 3.6f}, {0.4f, 0.6f}),
                      Sparks(5, Color{0.85f, 0.95f, 1, 1}, {1.2f, 2.4f})});
}};

// ---------------------------------------------------------------- one look each

const Prefab PF_BombEffect{"PF_BombEffect", [](Transform* p) {
    // the lead-in before the blast: a glow that swells, a ring and hot sparks
    return Particles(p, "PF_BombEffect", {},
                     {{.name = "Glow", .sprite = "fx_flash", .lifetime = 0.35f, .size = 1.3f, .color = kWarm,
                       .sizeStart = 0.3f, .fadeFrom = 0.5f, .blend = BlendMode::Additive},
                      {.name = "Wave", .sprite = "fx_shockwave", .lifetime = 0.4f, .size = 1.8f, .sizeStart = 0.2f,
                       .fadeFrom = 0.3f},
                      Sparks(12, kWarm, {2.5f, 4.5f})});
}};

// Five systems start together, and the sizes set the reach: the core grows from 0.78 to 2.6 units
// and the wave from 0.57 to 3.8, a little over five cells. The smoke lives longest, up to 0.9 s,
// and so decides how long the effect lasts. The empty Sheet leaves the texture choice at its
// defaults.
const Prefab PF_BombBigEffect{"PF_BombBigEffect", [](Transform* p) {
    return Particles(p, "PF_BombBigEffect", {},
                     {{.name = "Core", .sprite = "fx_explosion", .lifetime = 0.45f, .size = 2.6f, .sizeStart = 0.3f,
                       .fadeFrom = 0.4f},
                      {.name = "Wave", .sprite = "fx_shockwave", .lifetime = 0.55f, .size = 3.8f, .sizeStart = 0.15f,
                       .fadeFrom = 0.2f},
                      {.name = "Smoke", .sprite = "fx_smoke", .burst = 6, .lifetime = {0.6f, 0.9f},
                       .speed = {1.4f, 2.4f}, .size = {0.4f, 0.6f}, .color = Color{1, 0.96f, 0.92f, 0.55f},
                       .sizeStart = 0.6f, .sizeEnd = 1.4f, .fadeFrom = 0.2f, .radius = 0.3f},
                      Sparks(18, kWarm, {4, 7}, {0.14f, 0.26f}, {0.3f, 0.55f}), Flash(2.2f, 0.2f, kWarm)});
}};

// One swirl turns at 540 to 720 degrees a second for 0.45 s, which is about 243 to 324 degrees,
// just short of a full turn. The bits take colours between the two given ones and fall at half
// gravity.
const Prefab PF_SpiralEffect{"PF_SpiralEffect", [](Transform* p) {
    return Particles(p, "PF_SpiralEffect", {},
                     {{.name = "Swirl", .sprite = "fx_swirl", .lifetime = 0.45f, .size = 1.1f, .sizeStart = 0.4f,
                       .sizeEnd = 1.2f, .fadeFrom = 0.5f, .spin = {540, 720}},
                      {.name = "Bits", .sprite = "fx_sprinkle", .burst = 10, .lifetime = {0.35f, 0.55f},
                       .speed = {2, 3.5f}, .size = {0.12f, 0.18f},
                       .color = MinMaxGradient(Color::FromHex("c78bff"), Color::FromHex("ff8fc0")), .gravity = 0.5f,
                       .fadeFrom = 0.6f, .spin = {-500, 500}},
                      Flash(0.7f)});
}};

// The crumbs fall at full gravity and the sprinkles at 0.8, so the lighter bits hang a little
// longer. The crumbs use one plain sprite, so no tiles are passed.
const Prefab PF_DonutEffect{"PF_DonutEffect", [](Transform* p) {
    return Particles(p, "PF_DonutEffect", {},
                     {Bits("Crumbs", "fx_crumb_cake", 7, {0.16f, 0.24f}),
                      {.name = "Sprinkles", .sprite = "fx_sprinkle", .burst = 12, .lifetime = {0.4f, 0.6f},
                       .speed = {1.8f, 3.2f}, .size = {0.1f, 0.16f}, .color = Rainbow(), .gravity = 0.8f,
                       .fadeFrom = 0.6f, .spin = {-600, 600}},
                      Flash(0.6f)});
}};

// The star turns by only 40 to 81 degrees in its 0.45 s, enough to catch the eye without looking
// like a spinner. The ring opens to 2 units, nearly three cells.
const Prefab PF_CashItemEffect{"PF_CashItemEffect", [](Transform* p) {
    return Particles(p, "PF_CashItemEffect", {},
                     {{.name = "Star", .sprite = "fx_star_gold", .lifetime = 0.45f, .size = 1.3f, .sizeStart = 0.3f,
                       .fadeFrom = 0.5f, .spin = {90, 180}},
                      Ring(2, kGold, 0.4f), Sparks(14, kGold, {3, 5.5f}, {0.12f, 0.22f}, {0.3f, 0.5f}),
                      Flash(1.4f)});
}};

// The slightly negative gravity makes the puffs drift upwards. They swell to 1.5 times their size,
// so the largest reach about 1.05 units, while the dust fills the gaps between them.
const Prefab PF_SmokeEffect{"PF_SmokeEffect", [](Transform* p) {
    return Particles(p, "PF_SmokeEffect", {},
                     {{.name = "Puffs", .sprite = "fx_smoke", .burst = 9, .lifetime = {0.6f, 0.9f},
                       .speed = {0.5f, 1.3f}, .size = {0.4f, 0.7f}, .color = Color{0.95f, 0.93f, 1, 0.9f},
                       .gravity = -0.05f, .sizeStart = 0.6f, .sizeEnd = 1.5f, .fadeFrom = 0.3f, .radius = 0.25f},
                      Dust({0.8f, 0.78f, 0.85f, 0.8f}, 10)});
}};

// The cream is fewer, larger and slower than the crumbs. Its 0, 0 stands for no sheet and is there
// only to reach the speed and life arguments.
const Prefab PF_CakeEffect{"PF_CakeEffect", [](Transform* p) {
    return Particles(p, "PF_CakeEffect", {},
                     {Bits("Cream", "fx_splat_cream", 5, {0.2f, 0.3f}, 0, 0, {1.4f, 2.6f}, {0.45f, 0.6f}),
                      Bits("Crumbs", "fx_crumb_cake", 7, {0.14f, 0.22f})});
}};

// Uses the same sprite twice: one large splat that stays where it is and opens up, and six small
// copies flung out of it as drops.
const Prefab PF_JamEffect{"PF_JamEffect", [](Transform* p) {
    return Particles(p, "PF_JamEffect", {},
                     {{.name = "Splash", .sprite = "fx_splat_jam", .lifetime = 0.35f, .size = 0.8f,
                       .sizeStart = 0.3f, .fadeFrom = 0.5f},
                      Bits("Drops", "fx_splat_jam", 6, {0.12f, 0.18f}, 0, 0, {1.4f, 2.4f}, {0.35f, 0.5f})});
}};

// The glow moves with the object, while the sparks stay in the world behind it. The trail emits
// for 0.8 s, about 24 sparks, the last of which die by 1.2 s; the glow lives 1 s and makes half a
// turn.
const Prefab PF_BottleShine{"PF_BottleShine", [](Transform* p) {
    // rides on the flying key: a turning glint with a trail of sparks left in the world
    return Particles(p, "PF_BottleShine", {},
                     {{.name = "Glow", .sprite = "fx_shine", .lifetime = 1.0f, .size = 0.9f, .fadeFrom = 0.7f,
                       .spin = 180, .blend = BlendMode::Additive},
                      {.name = "Trail", .sprite = "fx_spark", .burst = 0, .rate = 30, .lifetime = {0.25f, 0.4f},
                       .speed = {0.2f, 0.6f}, .size = {0.1f, 0.18f}, .color = Color{1, 0.97f, 0.75f, 1},
                       .sizeEnd = 0.2f, .blend = BlendMode::Additive, .worldSpace = true, .duration = 0.8f}});
}};

// The swirl covers 216 to 324 degrees in 0.6 s. The stars shrink instead of fading, so they stay
// bright until they are gone.
const Prefab PF_MagicColorEffect{"PF_MagicColorEffect", [](Transform* p) {
    return Particles(p, "PF_MagicColorEffect", {},
                     {{.name = "Swirl", .sprite = "fx_swirl", .lifetime = 0.6f, .size = 1.0f, .sizeStart = 0.5f,
                       .sizeEnd = 1.1f, .fadeFrom = 0.5f, .spin = {360, 540}},
                      {.name = "Stars", .sprite = "fx_star", .burst = 10, .lifetime = {0.4f, 0.6f},
                       .speed = {1.5f, 2.8f}, .size = {0.12f, 0.2f}, .color = Rainbow(), .sizeEnd = 0.3f,
                       .spin = {-300, 300}, .blend = BlendMode::Additive}});
}};

// The leaves fall at half gravity and live up to 0.8 s, while the bark falls at full gravity and
// is gone by 0.6 s. The leaves are therefore still floating after the bark has dropped.
const Prefab PF_S_TreeEffect{"PF_S_TreeEffect", [](Transform* p) {
    return Particles(p, "PF_S_TreeEffect", {},
                     {{.name = "Leaves", .sprite = "fx_leaf", .burst = 6, .lifetime = {0.6f, 0.8f},
                       .speed = {1.4f, 2.6f}, .size = {0.18f, 0.26f}, .gravity = 0.5f, .fadeFrom = 0.6f,
                       .spin = {-300, 300}, .radius = 0.2f},
                      Bits("Bark", "fx_crumb_tree", 6, {0.12f, 0.2f}, 0, 0, {2, 3.2f}, {0.45f, 0.6f})});
}};

// Nothing here falls: a shine that turns 72 degrees in its 0.45 s, and eight rainbow sparks that
// shrink away. Additive blending makes both brighten the cell below.
const Prefab PF_JewelTreeEffect{"PF_JewelTreeEffect", [](Transform* p) {
    return Particles(p, "PF_JewelTreeEffect", {},
                     {{.name = "Shine", .sprite = "fx_shine", .lifetime = 0.45f, .size = 0.9f, .sizeStart = 0.3f,
                       .fadeFrom = 0.4f, .spin = 160, .blend = BlendMode::Additive},
                      {.name = "Sparks", .sprite = "fx_spark", .burst = 8, .lifetime = {0.3f, 0.5f},
                       .speed = {1.4f, 2.6f}, .size = {0.1f, 0.18f}, .color = Rainbow(), .sizeEnd = 0.2f,
                       .blend = BlendMode::Additive}});
}};

// The foil lives up to 0.7 s, longer than the sparks with their default of at most 0.45 s, so the
// flash of gold ends first.
const Prefab PF_CandybarCageEffect{"PF_CandybarCageEffect", [](Transform* p) {
    return Particles(p, "PF_CandybarCageEffect", {},
                     {Bits("Foil", "fx_foil", 8, {0.14f, 0.22f}, 0, 0, {2, 3.4f}, {0.5f, 0.7f}),
                      Sparks(6, kGold, {1.4f, 2.6f})});
}};

// Short on purpose of its numbers: the flash lasts 0.2 s and the sparks at most 0.4 s. The sparks
// leave at 3 to 5 units a second and get up to 2 units away, almost three cells.
const Prefab PF_BigShotEffect{"PF_BigShotEffect", [](Transform* p) {
    return Particles(p, "PF_BigShotEffect", {},
                     {Flash(1.2f, 0.2f, Color{0.8f, 0.92f, 1, 1}),
                      Sparks(10, Color{0.85f, 0.95f, 1, 1}, {3, 5}, {0.12f, 0.2f}, {0.25f, 0.4f})});
}};

// The shine, the ring and the sparks are additive or thin, so the puff of powder is what softly
// covers the cell; it is gone after 0.45 s at the latest.
const Prefab PF_ItemChangeEffect{"PF_ItemChangeEffect", [](Transform* p) {
    // a new piece appears: a turning shine, a ring, sparks and a soft puff
    return Particles(p, "PF_ItemChangeEffect", {},
                     {{.name = "Shine", .sprite = "fx_shine", .lifetime = 0.45f, .size = 1.3f, .sizeStart = 0.3f,
                       .sizeEnd = 1.1f, .fadeFrom = 0.4f, .spin = {90, 140}, .blend = BlendMode::Additive},
                      Ring(1.4f),
                      Sparks(10, Color::white(), {1.6f, 3}, {0.12f, 0.22f}, {0.3f, 0.5f}),
                      {.name = "Puff", .sprite = "fx_powder", .burst = 10, .lifetime = {0.3f, 0.45f},
                       .speed = {0.6f, 1.4f}, .size = {0.2f, 0.34f}, .color = Color{1, 1, 1, 0.8f}, .sizeEnd = 1.3f,
                       .fadeFrom = 0.2f, .radius = 0.15f}});
}};

// The gold counterpart of PF_ItemChangeEffect. Its stars fall a little at gravity 0.4 and live up
// to 0.6 s, and there is no powder.
const Prefab PF_BonusItemChangeEffect{"PF_BonusItemChangeEffect", [](Transform* p) {
    return Particles(p, "PF_BonusItemChangeEffect", {},
                     {{.name = "Stars", .sprite = "fx_star_gold", .burst = 8, .lifetime = {0.45f, 0.6f},
                       .speed = {1.6f, 3}, .size = {0.16f, 0.26f}, .gravity = 0.4f, .fadeFrom = 0.6f,
                       .spin = {-300, 300}},
                      Ring(1.5f, kGold),
                      {.name = "Shine", .sprite = "fx_shine", .lifetime = 0.4f, .size = 1.2f, .color = kGold,
                       .sizeStart = 0.3f, .fadeFrom = 0.4f, .spin = 120, .blend = BlendMode::Additive}});
}};

// The core starts at just under 1 unit and the wave ends at 4.5, against 3.8 for the big bomb. The
// dark smoke swells to 1.6 times its size and lives up to 1.1 s, so it is the last part to clear.
const Prefab PF_BigBrustEffect{"PF_BigBrustEffect", [](Transform* p) {
    // the time bomb going off at the end of a stage: darker and larger than a bomb
    return Particles(p, "PF_BigBrustEffect", {},
                     {{.name = "Core", .sprite = "fx_explosion", .lifetime = 0.55f, .size = 3.2f,
                       .color = Color{1, 0.6f, 0.4f, 1}, .sizeStart = 0.3f, .fadeFrom = 0.4f},
                      {.name = "Smoke", .sprite = "fx_smoke", .burst = 14, .lifetime = {0.8f, 1.1f},
                       .speed = {0.8f, 2}, .size = {0.6f, 1}, .color = Color{0.35f, 0.3f, 0.38f, 0.9f},
                       .sizeStart = 0.6f, .sizeEnd = 1.6f, .fadeFrom = 0.3f, .radius = 0.4f},
                      {.name = "Wave", .sprite = "fx_shockwave", .lifetime = 0.6f, .size = 4.5f, .sizeStart = 0.15f,
                       .fadeFrom = 0.2f},
                      Sparks(24, kWarm, {4, 8}, {0.14f, 0.26f}, {0.35f, 0.6f})});
}};

// The board is 9 cells of 0.72, or 6.48 units wide, and about 9.2 across its diagonal. A wave that
// grows from 0.6 to 12 units therefore passes the corners when it starts in the middle. The
// fastest stars travel about 7 units in their 0.8 s.
const Prefab PF_RainbowBigBrustEffect{"PF_RainbowBigBrustEffect", [](Transform* p) {
    // rainbow + rainbow: a rainbow ring that sweeps the whole board
    return Particles(p, "PF_RainbowBigBrustEffect", {},
                     {{.name = "Wave", .sprite = "fx_rainbow_wave", .lifetime = 0.8f, .size = 12, .sizeStart = 0.05f,
                       .fadeFrom = 0.5f},
                      Flash(4, 0.3f),
                      {.name = "Stars", .sprite = "fx_star", .burst = 30, .lifetime = {0.5f, 0.8f}, .speed = {4, 9},
                       .size = {0.18f, 0.3f}, .color = Rainbow(), .sizeEnd = 0.3f, .spin = {-400, 400},
                       .blend = BlendMode::Additive, .radius = 0.3f}});
}};

// Both systems emit by rate for 1 s without looping, about 40 grains of dust and 14 of glitter,
// and the last dust is gone by 1.5 s. EffectManager::ButterflyEffect hangs the object on the
// butterfly, and world space keeps the grains from being carried along.
const Prefab PF_ButterflyEffect{"PF_ButterflyEffect", [](Transform* p) {
    // dust left behind a flying butterfly; tinted with its colour when it plays
    return Particles(p, "PF_ButterflyEffect", {},
                     {{.name = "Dust", .sprite = "fx_powder", .burst = 0, .rate = 40, .lifetime = {0.3f, 0.5f},
                       .speed = {0.1f, 0.4f}, .size = {0.08f, 0.16f}, .color = Color{1, 1, 1, 0.9f},
                       .fadeFrom = 0.3f, .worldSpace = true, .duration = 1},
                      {.name = "Glitter", .sprite = "fx_spark", .burst = 0, .rate = 14, .lifetime = {0.25f, 0.4f},
                       .speed = {0.1f, 0.5f}, .size = {0.1f, 0.16f}, .sizeEnd = 0.2f, .blend = BlendMode::Additive,
                       .worldSpace = true, .duration = 1}});
}};

// ---------------------------------------------------------------- effects with their own class

const Prefab PF_DefaultEffect{"PF_DefaultEffect", BuildDefaultEffect};
// These constants name a builder function instead of calling Particles, because the root carries a
// class of its own. EffectManager asks the root for exactly that class, so a builder and its
// getter have to agree on it.
const Prefab PF_SignEffect{"PF_SignEffect", BuildSignEffect};
const Prefab PF_RainbowConvertEffect{"PF_RainbowConvertEffect", BuildRainbowConvertEffect};
const Prefab PF_GhostEffect{"PF_GhostEffect", BuildGhostEffect};
const Prefab PF_SpecialMoveEffect{"PF_SpecialMoveEffect", BuildSpecialMoveEffect};

}  // namespace EffectTemplates
