/*
 * Wears a blocker down hit by hit and, on the hit that brings its defence to zero, puts a drawn
 * piece on the same cell. The board's stage data names a row of weights, a random number picks an
 * index from that row, and a fixed table turns the index into a piece type and colour. The table's
 * order must therefore match the order of the weights.
 */
#include "match/panels/S_TreePanel.h"

#include <array>

#include "engine/Random.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/ItemManager.h"

namespace {
// by S_TreeItemType: the match-made kinds, then the stage pieces; colourless kinds stay so
const std::array<S_TreePanel::Outcome, S_TreeData::Outcomes> kOutcomes{{
    {ItemType::Normal, ColorType::Rnd},
    {ItemType::Line_X, ColorType::Rnd},
    {ItemType::Line_Y, ColorType::Rnd},
    {ItemType::Line_C, ColorType::Rnd},
    {ItemType::Bomb, ColorType::Rnd},
    {ItemType::Rainbow, ColorType::None},
    {ItemType::Donut, ColorType::None},
    {ItemType::Spiral, ColorType::None},
    {ItemType::JellyBear, ColorType::Rnd},
    {ItemType::TimeBomb, ColorType::Rnd},
    {ItemType::Mystery, ColorType::Rnd},
    {ItemType::Chameleon, ColorType::Rnd},
    {ItemType::JellyMon, ColorType::Rnd},
    {ItemType::Ghost, ColorType::None},
    {ItemType::Key, ColorType::Rnd},
}};
}  // namespace

void S_TreePanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
}

// For weights {2, 0, 3} and a total of 5, r = 1 gives index 0, as 2 > 1, while r = 2 passes over
// the sums 2 and 2 and gives index 2 at 5. An entry of weight 0 is never picked by its sum.
int S_TreePanel::PickIndex(const std::vector<int>& weights, int r) {
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > r) return (int)i;
    }
    return 0;
}

S_TreePanel::Outcome S_TreePanel::OutcomeOf(int index) {
    if (index < 0 || index >= (int)kOutcomes.size()) return kOutcomes[0];
    return kOutcomes[(size_t)index];
}

int S_TreePanel::DrawIndex(const S_TreeData* data, int row) {
    if (!data || row < 0 || row >= (int)data->List_Prob.size()) return 0;
    const auto& weights = data->List_Prob[(size_t)row];
    // The range comes from the stored total, not from adding up the weights, so the two must
    // agree. A row that has no total counts as 0.
    int total = row < (int)data->total.size() ? data->total[(size_t)row] : 0;
    // a row without weights has no range to draw from: the first outcome
    if (total <= 0) return 0;
    return PickIndex(weights, engine::Random::Range(0, total));
}

void S_TreePanel::Brust(Board* /*arroundRoot*/, Complete complete) {
    --Defence;
    SetSprite(Defence);
    if (auto* fx = Effects()) fx->S_TreeEffect(CellPos());
    PlaySound("defense_destroy");
    // The test is for exactly zero, so a further hit that takes the defence below it draws no
    // second piece.
    if (Defence == 0 && m_Board) {
        const S_TreeData* data = ItemManager::Instance ? &ItemManager::Instance->m_S_TreeData : nullptr;
        int row = m_Board->m_CSD ? (int)m_Board->m_CSD->S_Tree_SettingType : 0;
        Outcome o = OutcomeOf(DrawIndex(data, row));
        // the piece appears in place: no fall, no creation score
        m_Board->GenItem(o.type, o.color, 0, false, false, false);
    }
    if (complete) complete(true, this);
}

void S_TreePanel::MissionApply() { Report(MissionType::OrderN, MissionKind::S_Tree); }
