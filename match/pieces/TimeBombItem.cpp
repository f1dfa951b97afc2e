/*
 * Keeps the bomb's countdown in the piece's value and mirrors it in a child text label. While
 * enabled, the piece listens to MatchManager::SwitchingApply, and each call takes one off through
 * SetTimeBombCnt, which redraws the label and starts the pulse. SetTimeBombCnt does nothing
 * special at zero.
 */
#include "match/pieces/TimeBombItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/PlainItem.h"
#include "match/pieces/SpecialGoals.h"
#include "match/stage/MatchManager.h"

namespace {
// the clock face of the art sits a little below the piece's centre
constexpr float kFaceY = -0.045f;
constexpr int kDefaultFirstCount = 15;  // a stage that names none
const engine::Color kDigitColor{0.235f, 0.204f, 0.314f, 1.f};
}  // namespace

void TimeBombItem::Awake() {
    Item::Awake();
    auto* go = engine::GameObject::Create("Count", transform());
    go->transform()->localPosition = {0, kFaceY, -0.01f};
    m_TextMesh = go->AddComponent<engine::TextMesh>();
    m_TextMesh->SetFontSize(27);
    m_TextMesh->style().alignment = engine::TextAlignment::Center;
    m_TextMesh->characterSize = 0.0075f;
    m_TextMesh->color = kDigitColor;
    if (m_SpriteRender) m_TextMesh->sortingOrder = m_SpriteRender->sortingOrder + 1;
}

void TimeBombItem::OnEnable() {
    // Zero stands for no subscription. The check keeps a repeated enable from adding a second
    // listener, which would take two off per move.
    if (!m_Subscription) m_Subscription = MatchManager::SwitchingApply.Add([this] { SwitchingApply(); });
}

void TimeBombItem::OnDisable() {
    if (m_Subscription) MatchManager::SwitchingApply.Remove(m_Subscription);
    m_Subscription = 0;
    m_Pulse.Kill();
    Item::OnDisable();
}

void TimeBombItem::Init(Board* board, ItemType type, ColorType color, int val, bool copy) {
    m_Pulse.Kill();
    Item::Init(board, type, color, val, copy);
    // Raised just before the first count is set, so a bomb that starts at 5 or less does not
    // pulse; SetTimeBombCnt lowers it again.
    firstset = true;
    SetTimeBombCnt(copy ? val : board && board->m_CSD ? board->m_CSD->TimeBomb_FirstCount : kDefaultFirstCount);
}

void TimeBombItem::SetTimeBombCnt(int count) {
    m_Value = count;
    if (m_TextMesh) m_TextMesh->SetText(std::to_string(count));
    if (count <= PulseFrom && !firstset) {
        m_Pulse.Kill();
        // A killed tween can leave the piece part-way scaled, so the next pulse starts from full
        // size.
        transform()->localScale = engine::Vector3::one();
        m_Pulse = transform()->DOScale(1.5f, 0.3f).SetLoops(2, engine::LoopType::Yoyo);
        PlainItem::PlaySound("timebomb_ticking");
    }
    firstset = false;
}

void TimeBombItem::SwitchingApply() {
    // only the bomb standing on a cell counts; a loose copy flying somewhere does not
    if (m_Board && m_Board->m_Item == this) SetTimeBombCnt(m_Value - 1);
}

void TimeBombItem::Brust(Complete complete) {
    PlainItem::DefaultBrustEffect(this);
    if (auto* fx = EffectManager::Instance) fx->TimeBombEffect(PlainItem::EffectPos(this), (int)m_Color - 1);
    PlainItem::PlaySound("timebomb_destroy");
    if (complete) complete();
}

void TimeBombItem::MissionApply() { SpecialGoals::ReportOnce(this, MissionType::OrderS, MissionKind::TimeBomb); }
