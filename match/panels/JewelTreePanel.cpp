/*
 * Grows one jewel on the tree per accepted hit and, once all are out, throws them onto the board
 * as pieces. Brust starts Co_Jewel, which shows the next jewel and at the last one waits for
 * Co_Throw; that hides the jewels, flies a piece to each target cell and makes the real piece
 * there. isCo_Jewel guards the whole run, so hits do not overlap, and JewelCnt carries the
 * progress between hits.
 */
#include "match/panels/JewelTreePanel.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/Item.h"

using engine::Vector3;

namespace {
// the sockets of the 256-unit tree art, and the size each jewel grows to
constexpr std::array<std::pair<float, float>, 4> kSockets{{{78, 84}, {178, 84}, {96, 150}, {160, 150}}};
constexpr std::array<float, 4> kGrown{0.6f, 0.7f, 0.55f, 0.65f};
}  // namespace

void JewelTreePanel::Awake() {
    Panel::Awake();
    engine::Transform* tree = m_SpriteRender ? m_SpriteRender->transform() : transform();
    for (int i = 0; i < kJewels; ++i) {
        auto* go = engine::GameObject::Create("Jewel" + std::to_string(i + 1), tree);
        // art units are hundredths of the sprite's own units, from the art's centre, y up
        auto [px, py] = kSockets[(size_t)i];
        // Socket (78, 84) becomes (-0.5, 0.44): left of the centre and above it, since the art's y
        // runs down.
        go->transform()->localPosition = {(px - 128) / 100, -(py - 128) / 100, -0.01f};
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite("panel_jewel_" + std::to_string(i + 1));
        m_ListJewel.push_back(sr);
    }
    Jewel_Init();
}

void JewelTreePanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
    isCo_Jewel = false;
    Jewel_Init();
}

void JewelTreePanel::Jewel_Init() {
    JewelCnt = 0;
    for (auto* sr : m_ListJewel) sr->gameObject->SetActive(false);
}

// Co_Jewel clears the flag only at its end; if it were cut short, a tree used again would refuse
// hits without this.
void JewelTreePanel::OnDisable() { isCo_Jewel = false; }

void JewelTreePanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    // A hit while a jewel grows or the throw runs is answered at once with false and adds no
    // jewel.
    if (isCo_Jewel || !m_Board) {
        if (complete) complete(false, this);
        return;
    }
    // The callback moves into the routine, so the caller hears back only after the growth, and
    // after the throw if there is one.
    StartCoroutine(Co_Jewel(std::move(complete)));
}

engine::Routine JewelTreePanel::Co_Jewel(Complete complete) {
    isCo_Jewel = true;
    if (JewelCnt < (int)m_ListJewel.size()) {
        engine::SpriteRenderer* jewel = m_ListJewel[(size_t)JewelCnt];
        engine::Transform* t = jewel->transform();
        jewel->gameObject->SetActive(true);
        t->localScale = {0, 0, 1};
        t->DOScale(kGrown[(size_t)JewelCnt], 0.3f).SetEase(engine::Ease::Linear);
        if (auto* fx = Effects()) fx->JewelTreeEffect(t->position());
    }
    ++JewelCnt;
    co_await engine::WaitForSeconds{0.2f};
    PlaySound("cre_candy2");
    co_await engine::WaitForSeconds{0.3f};
    // The fourth jewel sets off the throw. Jewel_Init in there puts the count back to 0, so the
    // next hit starts again with the first jewel.
    if (JewelCnt >= kJewels) co_await Co_Throw();
    isCo_Jewel = false;
    // False even though a jewel grew: the tree's defence is not touched by hits.
    if (complete) complete(false, this);
}

engine::Routine JewelTreePanel::Co_Throw() {
    Board* cell = m_Board;
    const ::Stage* stage = cell->m_CSD;
    std::vector<Vector3> from;
    std::vector<float> scales;
    // Places and sizes are noted before the jewels are hidden, so each piece starts out where its
    // jewel was and as large. The last jewel's 0.3 s growth fits within the 0.5 s waited before
    // the throw.
    for (auto* sr : m_ListJewel) {
        from.push_back(sr->transform()->position());
        scales.push_back(sr->transform()->localScale.x);
    }
    Jewel_Init();
    std::vector<Item*> thrown;
    for (int i = 0; i < kJewels; ++i) {
        ItemType type = stage ? stage->JewelTreeItem[(size_t)i] : ItemType::Line_X;
        ColorType color = stage ? stage->JewelTreeItemColor[(size_t)i] : ColorType::Rnd;
        Item* piece = cell->CreateItem(type, color);
        // A piece that could not be made is skipped, so thrown may be shorter than kJewels; the
        // loops below go by its own length.
        if (!piece) continue;
        Vector3 p = i < (int)from.size() ? from[(size_t)i] : cell->GetBoardPos();
        piece->transform()->SetPosition({p.x, p.y - 0.36f, p.z - 1});
        float s = i < (int)scales.size() ? scales[(size_t)i] : 1;
        piece->transform()->localScale = {s, s, 1};
        if (auto* fx = Effects()) fx->ItemChangeEffect(piece->transform()->position());
        thrown.push_back(piece);
    }
    PlaySound("tm");
    co_await engine::WaitForSeconds{0.5f};

    IBoardHost* host = cell->m_Grid ? cell->m_Grid->m_Host : nullptr;
    // Without a host there are no targets: nothing flies, and the pieces are simply destroyed at
    // the end.
    std::vector<Board*> targets = host ? host->GetNormalItemBoards((int)thrown.size()) : std::vector<Board*>{};
    PlaySound("blockchange");
    // the count outlives this routine if the tree goes first
    auto flying = std::make_shared<int>(0);
    for (size_t i = 0; i < targets.size() && i < thrown.size(); ++i) {
        Board* b = targets[i];
        // Both flags keep the target cell marked as busy during the flight; they are cleared only
        // once its new piece is in.
        b->m_ItemBrusting = true;
        b->m_DropAnim = true;
        engine::Transform* t = thrown[i]->transform();
        Vector3 to = b->GetBoardPos();
        to.z -= 1;
        ++*flying;
        // Growing takes 0 to 0.4 s and shrinking 0.4 to 0.8 s, while the move is inserted at 0 and
        // spans both; the callback then lowers the count at 0.8 s.
        engine::Sequence s = engine::Tweens::Sequence();
        s.Append(t->DOScale(2, 0.4f).SetEase(engine::Ease::OutCubic))
            .Append(t->DOScale(1, 0.4f).SetEase(engine::Ease::InCubic))
            .Insert(0, t->DOMove(to, 0.8f).SetEase(engine::Ease::Linear))
            .AppendCallback([flying] { --*flying; });
        s.SetTarget(this);
    }
    while (*flying > 0) co_await engine::NextFrame{};
    for (size_t i = 0; i < targets.size() && i < thrown.size(); ++i) {
        Board* b = targets[i];
        // The flown piece is only for show: the cell makes its own of the same type and colour, so
        // the flown one must stay alive until its values are read here.
        b->GenItem(thrown[i]->m_ItemType, thrown[i]->m_Color, 0, false, false, false);
        if (auto* fx = Effects()) fx->ItemChangeEffect(b->GetBoardPos());
        b->m_ItemBrusting = false;
        b->m_DropAnim = false;
        b->m_MatchingCheck = true;
    }
    PlaySound("tm");
    // fewer ordinary pieces than jewels: the rest vanish with the others
    for (Item* piece : thrown) piece->Destroy();
}
