/*
 * Creates a child object with a particle system set up from a Look and returns it unstarted, so
 * the caller keeps the pointer and plays it.
 */
#include "ui/widgets/UIBurst.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UITools.h"

using namespace engine;

ParticleSystem* UIBurst::Build(Transform* parent, const std::string& name, const Look& look, Vector3 pos) {
    GameObject* g = UITools::AddChild(parent, name);
    g->transform()->localPosition = pos;
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->SetSprite(look.sprite);
    ps->sortingOrder = look.sortingOrder;
    ps->main.duration = 0.5f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {look.lifeMin, look.lifeMax};
    ps->main.startSpeed = {look.speedMin, look.speedMax};
    ps->main.startSize = {look.sizeMin, look.sizeMax};
    ps->main.startRotation = {0, 360};
    ps->main.startColor = MinMaxGradient(look.colorA, look.colorB);
    // With no steady emission, particles come only from the burst at time 0.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, look.count, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystem::ShapeType::Circle;
    ps->shape.radius = look.radius;
    // Sprites shrink to nothing over their life, so they do not vanish at full size when it ends.
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 1;
    ps->sizeOverLifetime.end = 0;
    return ps;
}
