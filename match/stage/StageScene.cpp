#include "match/stage/StageScene.h"

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "match/board/Border.h"
#include "match/effects/EffectManager.h"
#include "match/panels/Panel.h"
#include "match/panels/PanelManager.h"
#include "match/pieces/ItemManager.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"

using engine::GameObject;

namespace {
std::string& Request() {
    static std::string s;
    return s;
}

// the outline band: mesh rows grow with the cell row, the field's y grows upward, so the
// object mirrors y; it lies in front of the floor tiles (depth 1) and behind every layer
Border* BuildBorder(engine::Transform* field) {
    auto* go = GameObject::Create("Border", field);
    go->transform()->localPosition = {0, 0, 0.95f};
    go->transform()->localScale = {1, -1, 1};
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->SetTexture("tile_outline");
    mr->repeatTexture = true;
    auto* border = go->AddComponent<Border>();
    border->BlockPixel = 72;  // the 0.72 cell pitch, so the band runs on the cell edges
    return border;
}
}  // namespace

static int& RequestSet() {
    static int s = 0;
    return s;
}

void StageScene::SetPlayStage(const std::string& stage) {
    Request() = stage;
    RequestSet() = 0;
}
void StageScene::SetPlaySet(int set) { RequestSet() = set; }
int StageScene::PlaySet() { return RequestSet(); }
const std::string& StageScene::PlayStage() { return Request(); }

MatchManager* StageScene::Build(GameManager* gm, engine::Transform* stageRoot) {
    if (!ObjectPool::Instance) GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    auto* field = GameObject::Create("GameField");
    GameObject::Create("PanelManager")->AddComponent<PanelManager>();
    auto* items = GameObject::Create("ItemManager")->AddComponent<ItemManager>();
    items->m_GameField = field->transform();
    auto* effects = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
    effects->SetField(field->transform());
    auto* mission = GameObject::Create("MissionManager")->AddComponent<MissionManager>();

    auto* mmGo = GameObject::Create("MatchManager");
    mmGo->SetActive(false);
    auto* mm = mmGo->AddComponent<MatchManager>();
    mm->m_GameMgr = gm;
    mm->m_ItemMgr = items;
    mm->m_MissionMgr = mission;
    mm->GameField = field;
    mm->m_Border = BuildBorder(field->transform());
    mmGo->SetActive(true);

    if (gm) {
        gm->hooks.startGame = [mm](int stage) { mm->StartGame(stage); };
        if (!PlayStage().empty()) {
            gm->isPlayFromEditor = true;
            mm->m_PlayStage = PlayStage();
            mm->m_DataSet = PlaySet();
        }
    }
    // until the stage HUD lands, the stage screen's placeholder card must not cover the board
    if (stageRoot)
        for (const char* name : {"Background", "Frame", "Heading"})
            if (auto* t = stageRoot->Find(name)) t->gameObject->SetActive(false);
    return mm;
}
