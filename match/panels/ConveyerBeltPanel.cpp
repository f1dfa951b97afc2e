#include "match/panels/ConveyerBeltPanel.h"

#include <cmath>

#include "core/Extensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "match/board/Board.h"
#include "match/board/MatchDefine.h"
#include "match/pieces/Item.h"
#include "match/pieces/JellyMon.h"

using engine::Vector3;
using D = ConveyerBeltDir;

namespace {

constexpr float kPitch = MatchDefine::BoardWidth;
constexpr float kSpriteScale = MatchDefine::BoardWidth / 1.28f;

engine::SpriteRenderer* SpriteChild(engine::Transform* parent, const char* name, const std::string& sprite,
                                    Vector3 at, float scale) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    go->transform()->localScale = {scale, scale, 1};
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    return sr;
}

}  // namespace

ConveyerBeltPanel::Tile ConveyerBeltPanel::TileOf(D in, D out) {
    Tile t;
    const float turn = -90.f * (float)(int)in;
    if (std::abs((int)in - (int)out) == 2) {
        t.straight = true;
        t.sprite = 0;
        t.rotation = {0, 0, turn};
        return t;
    }
    t.straight = false;
    t.sprite = 1;
    // the turn art comes in on the left and leaves at the bottom; the other hand is its mirror
    if (Extensions::Next(out) == in) t.rotation = {0, 0, turn};
    else t.rotation = {180, 0, 90.f * (float)(int)in};
    return t;
}

std::optional<ConveyerBeltInfo> ConveyerBeltPanel::ReadInfo(const std::optional<std::string>& addData) {
    if (!addData || addData->empty()) return std::nullopt;
    return JsonMapper::FromText<ConveyerBeltInfo>(*addData);
}

Board* ConveyerBeltPanel::Neighbour(const Board* b, D d) {
    if (!b) return nullptr;
    switch (d) {
        case D::Left: return b->Left();
        case D::Top: return b->Top();
        case D::Right: return b->Right();
        default: return b->Bottom();
    }
}

Vector3 ConveyerBeltPanel::Step(D d) {
    switch (d) {
        case D::Left: return {-1, 0, 0};
        case D::Top: return {0, 1, 0};
        case D::Right: return {1, 0, 0};
        default: return {0, -1, 0};
    }
}

void ConveyerBeltPanel::Awake() {
    Panel::Awake();
    engine::Transform* sprite = m_SpriteRender ? m_SpriteRender->transform() : transform();
    // arrows ride on the belt sprite, so they turn with it; in its 128-unit art the straight
    // belt's two chevrons sit a quarter in from each side
    float inv = 1 / kSpriteScale;  // child offsets are in the sprite's art units
    m_Active_1_1 = SpriteChild(sprite, "Active_1_1", "panel_belt_arrow_straight", {-0.18f * inv, 0, -0.01f}, 0.5f);
    m_Active_1_2 = SpriteChild(sprite, "Active_1_2", "panel_belt_arrow_straight", {0.18f * inv, 0, -0.01f}, 0.5f);
    m_Active_2_1 = SpriteChild(sprite, "Active_2_1", "panel_belt_arrow_turn", {0, 0, -0.01f}, 1);
    m_Mask = engine::GameObject::Create("Mask", transform());
    m_Particle = SpriteChild(transform(), "Particle", "panel_belt_mouth", {}, kSpriteScale)->gameObject;
    ShowArrows(false);
}

void ConveyerBeltPanel::ShowArrows(bool on) {
    if (m_Active_1_1) m_Active_1_1->gameObject->SetActive(on && isStraight);
    if (m_Active_1_2) m_Active_1_2->gameObject->SetActive(on && isStraight);
    if (m_Active_2_1) m_Active_2_1->gameObject->SetActive(on && !isStraight);
}

void ConveyerBeltPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    EndBoard = nullptr;
    isStraight = true;
    ShowArrows(false);
    if (auto info = ReadInfo(addInfo)) m_ConveyerBeltInfo = *info;
    else {
        m_ConveyerBeltInfo = ConveyerBeltInfo{};
        engine::Log::Warning("ConveyerBeltPanel: cell " + std::to_string(board ? board->Index() : -1) +
                             " has no belt record");
    }
    const ConveyerBeltInfo& info = m_ConveyerBeltInfo;
    Tile tile = TileOf(info.Dir_In, info.Dir_Out);
    isStraight = tile.straight;
    SetSprite(tile.sprite + 1);
    if (m_SpriteRender) {
        engine::Transform* t = m_SpriteRender->transform();
        // a turn of 180 about x is a mirror of the art's y
        t->localScale = {kSpriteScale, tile.rotation.x == 180 ? -kSpriteScale : kSpriteScale, 1};
        t->localRotationZ = tile.rotation.x == 180 ? -tile.rotation.z : tile.rotation.z;
    }
    const bool open = info.Type != ConveyerBeltType::Mid;
    if (m_Mask) m_Mask->SetActive(open);
    if (m_Particle) m_Particle->SetActive(open);
    if (!open) return;
    const D side = info.Type == ConveyerBeltType::Start ? info.Dir_In : info.Dir_Out;
    // offsets from the cell: the mask covers the cell outside the open side (its origin at
    // the lower-left corner), the mouth sits on the edge facing in
    Vector3 mask, mouth;
    float turn = 0;
    switch (side) {
        case D::Left: mask = {-1.08f, -0.36f, 0.1f}; mouth = {-0.36f, 0, -0.2f}; turn = 0; break;
        case D::Top: mask = {-0.36f, 0.36f, 0.1f}; mouth = {0, 0.36f, -0.2f}; turn = 270; break;
        case D::Right: mask = {0.36f, -0.36f, 0.15f}; mouth = {0.36f, 0, -0.2f}; turn = 180; break;
        default: mask = {-0.36f, -1.08f, 0.15f}; mouth = {0, -0.36f, -0.2f}; turn = 90; break;
    }
    if (m_Mask) m_Mask->transform()->localPosition = mask;
    if (m_Particle) {
        m_Particle->transform()->localPosition = mouth;
        m_Particle->transform()->localRotationZ = turn;
    }
}

void ConveyerBeltPanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    if (complete) complete(false, this);
}

// ---------------------------------------------------------------- the move

void ConveyerBeltPanel::ConveyerBeltInItSetting() {
    if (!m_Board) return;
    m_Board->CoveyerItem = m_Board->m_Item;
    m_Board->m_Item = nullptr;
    ShowArrows(true);
}

float ConveyerBeltPanel::EdgeDepth(D d) const { return d == D::Left || d == D::Top ? 0.06f : 0.11f; }

void ConveyerBeltPanel::Slide(Item* item, Vector3 to, int fade, std::function<void()> arrive) {
    engine::Transform* t = item->transform();
    const uint64_t use = item->UseSerial();
    auto tween = t->DOMove(to, ConveyerBeltSpeed).SetSpeedBased().SetEase(ConveyerBeltEase);
    tween.OnComplete([item, use, to, arrive = std::move(arrive)] {
        if (item->IsSameUse(use)) {
            item->transform()->SetPosition(to);
            if (item->m_SpriteRender) item->m_SpriteRender->SetColor(engine::Color::white());
        }
        if (arrive) arrive();
    });
    if (fade != 0 && item->m_SpriteRender) {
        // no mask in our renderer: a piece outside the board fades instead of being cut off
        const float time = (to - t->position()).Magnitude() / ConveyerBeltSpeed;
        item->m_SpriteRender->SetColor({1, 1, 1, fade > 0 ? 0.f : 1.f});
        item->m_SpriteRender->DOFade(fade > 0 ? 1.f : 0.f, time).SetEase(ConveyerBeltEase);
    }
}

void ConveyerBeltPanel::ConveyerBeltMove(std::function<void()> done) {
    auto finish = [done] {
        if (done) done();
    };
    Board* cell = m_Board;
    if (!cell) return finish();
    const ConveyerBeltInfo& info = m_ConveyerBeltInfo;
    const Vector3 home = cell->GetBoardPos();
    // a piece arriving here: the cell holds it and counts as busy until it is in
    auto arriveHere = [cell](Item* item) {
        cell->m_Item = item;
        item->m_Board = cell;
        cell->m_DropAnim = true;
        const uint64_t use = item->UseSerial();
        return [cell, item, use] {
            // not a piece that has since been made from the same pooled object
            if (cell->m_Item == item && item->IsSameUse(use)) {
                cell->m_DropAnim = false;
                cell->m_MatchingCheck = true;
            }
        };
    };

    switch (info.Type) {
        case ConveyerBeltType::Start: {
            Item* src = EndBoard ? EndBoard->CoveyerItem : nullptr;
            if (!src) return finish();
            // what left the end comes back here: a copy, as it was (a time bomb keeps its count)
            Item* copy = cell->GenItem(src->m_ItemType, src->m_Color, src->m_Value, false, false, true);
            if (!copy) return finish();
            // an eating piece comes back as full as it left
            if (auto* mon = dynamic_cast<JellyMon*>(src))
                if (auto* monCopy = dynamic_cast<JellyMon*>(copy)) monCopy->CopyJellyMon(mon->m_EatCnt);
            Vector3 from = home + Step(info.Dir_In) * kPitch;
            from.z = home.z - EdgeDepth(info.Dir_In);
            copy->transform()->SetPosition(from);
            auto landed = arriveHere(copy);
            Slide(copy, home, 1, [landed, finish] {
                landed();
                finish();
            });
            return;
        }
        case ConveyerBeltType::Mid: {
            Board* from = Neighbour(cell, info.Dir_In);
            Item* src = from ? from->CoveyerItem : nullptr;
            if (!src) return finish();
            auto landed = arriveHere(src);
            Slide(src, home, 0, [landed, finish] {
                landed();
                finish();
            });
            return;
        }
        case ConveyerBeltType::End: {
            Board* from = Neighbour(cell, info.Dir_In);
            if (Item* src = from ? from->CoveyerItem : nullptr) {
                Vector3 p = src->transform()->position();
                p.z = home.z - EdgeDepth(info.Dir_Out);
                src->transform()->SetPosition(p);
                Slide(src, home, 0, arriveHere(src));
            }
            Item* own = cell->CoveyerItem;
            if (!own) return finish();
            Vector3 out = home + Step(info.Dir_Out) * kPitch;
            out.z = home.z - EdgeDepth(info.Dir_Out);
            const uint64_t use = own->UseSerial();
            // it leaves the board without a goal: its copy comes back at the start
            Slide(own, out, -1, [own, use, finish] {
                if (own->IsSameUse(use)) own->Destroy();
                finish();
            });
            return;
        }
    }
    finish();
}

void ConveyerBeltPanel::ConveyerBeltStop() {
    ShowArrows(false);
    // the lifted pieces are on their new cells or gone: keep no pointer to them
    if (m_Board) m_Board->CoveyerItem = nullptr;
}
