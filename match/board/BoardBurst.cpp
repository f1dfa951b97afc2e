// The burst path of a cell: the hit on its piece, then on its top layer, then on the side
// neighbours that react; the delays before a piece is reported and replaced; new pieces on
// the cell; jam; the cell's summed score label.
#include <algorithm>

#include "engine/Random.h"
#include "engine/Tween.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/pieces/ItemManager.h"

using engine::Vector3;

namespace {
constexpr float kPanelHideTime = 0.15f;  // a counted panel hit keeps its cell busy this long
constexpr float kCreateGrowTime = 0.13f;
constexpr float kCreateScale = 0.3f;
}  // namespace

// Null while the cell has no grid. The callers here test the result, so a cell without a host
// still bursts and only the labels and step changes are skipped.
IBoardHost* Board::Host() const { return m_Grid ? m_Grid->m_Host : nullptr; }

// m_PanelBrusting alone is not enough: it clears kPanelHideTime after a counted panel hit, while
// m_PanelBrusting_Ctn stays up until that hit's layer has been dealt with.
bool Board::IsBrustBusy() const {
    return m_ItemBrusting || m_PanelBrusting || m_PanelBrusting_Ctn > 0 || m_DropAnim || m_BrustWaiting > 0;
}

// ---------------------------------------------------------------- hits

void Board::Brust(bool rangebrust, float delay, bool sound, bool comboscore) {
    // A ranged hit with a delay picks its target only when the delay ends, so it strikes whatever
    // the cell holds by then. m_BrustWaiting keeps the cell busy in the meantime. Other hits enter
    // Co_Brust now, which fixes on the present piece and waits out the delay itself.
    if (rangebrust && delay > 0) {
        ++m_BrustWaiting;
        engine::Tweens::DelayedCall(delay, [this, sound, comboscore] {
            --m_BrustWaiting;
            StartCoroutine(Co_Brust(0, sound, comboscore));
        }).SetTarget(this);
        return;
    }
    StartCoroutine(Co_Brust(delay, sound, comboscore));
}

// Chooses piece or panel before waiting. A piece hit marks the cell as bursting from the start of
// the delay, so Take, CombineBrust and neighbours' bursts cannot claim the same piece in between.
engine::Routine Board::Co_Brust(float delay, bool sound, bool comboscore) {
    if (!IsNowItemBrust()) {
        // the piece cannot be burst now: the hit goes to the panel
        m_PanelBrusting = true;
        if (delay > 0) co_await engine::WaitForSeconds{delay};
        // Must be cleared first: PanelBrust returns at once while this flag is set, and the
        // delayed hit would be lost.
        m_PanelBrusting = false;
        PanelBrust(nullptr);
        co_return;
    }
    Item* item = m_Item;
    // The pointer alone does not prove that the piece is the same one after a wait, so the use
    // serial is kept and compared along with it.
    uint64_t use = item->UseSerial();
    m_ItemBrusting = true;
    // Set before the label coroutine starts, which waits only while a score delay flag is up.
    // Without it the label could end before the burst has added its score.
    m_ItemScoreDelay = true;
    ShowSore_Init(this, item->m_Color);
    if (delay > 0) {
        co_await engine::WaitForSeconds{delay};
        if (m_Item != item || !item->IsSameUse(use)) {
            // the piece went while the hit waited: nothing is left to burst
            m_ItemBrusting = false;
            // Lets the waiting label coroutine finish. If no other hit added to the sum, it shows
            // nothing.
            m_ItemScoreDelay = false;
            co_return;
        }
    }
    item->m_BrustSound = sound;
    StartItemBrust(item, true, [item](Item::Complete done) { item->Brust(std::move(done)); }, comboscore);
}

// Common tail of piece bursts. The caller passes in how the burst is run, and the piece calls back
// when it is done. The score goes into the sum before the delay flag drops, so the label never
// reads a sum that lacks it.
void Board::StartItemBrust(Item* item, bool hitPanel, std::function<void(Item::Complete)> run, bool comboscore) {
    uint64_t use = item->UseSerial();
    run([this, item, use, hitPanel, comboscore] {
        m_BrustScore += item->GetDestoryScore(comboscore);
        m_ItemScoreDelay = false;
        // Called in the same step that dropped the item flag. If a layer takes the hit,
        // m_PanelScoreDelay goes up before the label coroutine looks again, so piece and panel
        // scores share one label.
        if (hitPanel) PanelBrust(nullptr);
        StartCoroutine(Co_ItemBrustComplete(item, use));
    });
}

// Burst of a piece combined with a partner type. It follows the path of Co_Brust without a delay,
// and does nothing on an empty cell or one whose piece is already bursting.
void Board::CombineBrust(ItemType partner) {
    if (m_ItemBrusting || !m_Item) return;
    Item* item = m_Item;
    m_ItemBrusting = true;
    m_ItemScoreDelay = true;
    ShowSore_Init(this, item->m_Color);
    StartItemBrust(
        item, true, [item, partner](Item::Complete done) { item->CombineBrust(partner, std::move(done)); }, false);
}

// Runs once the piece's burst has called back. It passes the hit to the neighbours, then either
// changes a mystery in place or hides the piece, waits, reports it and puts the next piece there.
// m_ItemBrusting is cleared last on both ways out, so the cell stays busy throughout.
engine::Routine Board::Co_ItemBrustComplete(Item* item, uint64_t use) {
    // A piece that itself reacts to neighbours passes nothing on. Otherwise a row of such pieces
    // would set each other off one after another.
    if (item->m_BrustArround && !IsItemArountBrust()) AroundBrust();
    if (item->m_ItemType == ItemType::Mystery && m_NextItemType == ItemType::None) {
        // a mystery piece stays in sight and turns into what it hid; it is no goal itself
        ColorType color = item->m_Color;
        // The colour was copied above because the piece may be gone or in other use after this
        // wait.
        co_await engine::WaitForSeconds{MysteryChangeTime};
        if (m_Item == item && item->IsSameUse(use)) MysteryChange(color);
        m_MatchingCheck = true;
        if (IBoardHost* host = Host()) host->SetStepMatching();
        m_ItemBrusting = false;
        co_return;
    }
    item->SetVisible(false);
    // Read before the wait, since the replacement below takes over this colour.
    ColorType color = item->m_Color;
    co_await engine::WaitForSeconds{item->ItemDestoryTime};
    // only the piece that was hit is reported and replaced, never one that has since taken
    // its place
    if (m_Item == item && item->IsSameUse(use)) {
        item->MissionApply();
        int next = (int)m_NextItemType;
        // Types from Normal to Bomb inclusive take the burst piece's colour and may complete a
        // match at once, so a match check is asked for. A rainbow is made without colour and asks
        // for none.
        if (next >= (int)ItemType::Normal && next <= (int)ItemType::Bomb) {
            GenItem(m_NextItemType, color, 0, false, true, false);
            m_MatchingCheck = true;
        } else if (m_NextItemType == ItemType::Rainbow) {
            GenItem(ItemType::Rainbow, ColorType::None, 0, false, true, false);
        } else if (m_NextItemType == ItemType::None) {
            ItemDestroy();
        }
    }
    // Cleared even when the piece had gone, so that a later burst on this cell does not make the
    // same special piece again.
    m_NextItemType = ItemType::None;
    if (IBoardHost* host = Host()) host->SetStepMatching();
    m_ItemBrusting = false;
}

// Gives one hit to one layer, searching from the top (back of the list) down. A non-null
// arroundRoot means the hit comes from a neighbour, and layers that do not react to that are
// passed over. Jam is passed over in both cases: with layers A, B, Jam from bottom to top, a
// direct hit goes to B and A is untouched.
void Board::PanelBrust(Board* arroundRoot) {
    if (m_PanelBrusting || m_ListPanel.empty()) return;
    for (auto it = m_ListPanel.rbegin(); it != m_ListPanel.rend(); ++it) {
        Panel* p = *it;
        if (arroundRoot && !p->ArountBrust) continue;
        if (p->m_PanelType == PanelType::Jam) continue;
        // This returns rather than continues: a layer that cannot take the hit shields those
        // beneath it.
        if (!p->PanelBrust || p->Defence <= 0 || ((int)p->m_PanelType > 0 && IsItemArountBrust())) return;
        m_PanelBrusting = true;
        // A counter, because a second hit may start after the flag clears and before the first
        // hit's layer has gone.
        ++m_PanelBrusting_Ctn;
        m_PanelScoreDelay = true;
        ShowSore_Init(this, ColorType::None);
        p->Brust(arroundRoot, [this](bool counted, Panel* panel) {
            if (counted && panel) m_BrustScore += panel->DestoryScore;
            m_PanelScoreDelay = false;
            // An uncounted hit has nothing to hide or report, so flag and counter are released at
            // once instead of by the coroutine.
            if (!counted || !panel) {
                m_PanelBrusting = false;
                --m_PanelBrusting_Ctn;
                return;
            }
            StartCoroutine(Co_PanelBrustComplete(panel));
        });
        return;
    }
}

engine::Routine Board::Co_PanelBrustComplete(Panel* panel) {
    // only a layer whose hits are used up goes; a cake's crumbs (below 0) stay
    if (panel->Defence == 0) panel->SetVisible(false);
    co_await engine::WaitForSeconds{kPanelHideTime};
    m_PanelBrusting = false;
    // The rest of the layer's time. With PanelDestoryTime 0.5 the flag clears at 0.15 and this
    // waits 0.35 more; with 0.1 the difference is negative, so the wait is 0 and the total stays
    // 0.15.
    co_await engine::WaitForSeconds{std::max(0.f, panel->PanelDestoryTime - kPanelHideTime)};
    panel->MissionApply();
    // two counted hits on one layer both report; the first to finish removes it
    bool stacked = std::find(m_ListPanel.begin(), m_ListPanel.end(), panel) != m_ListPanel.end();
    if (panel->Defence == 0 && stacked) PanelDestroy(panel);
    m_MatchingCheck = true;
    --m_PanelBrusting_Ctn;
    if (IBoardHost* host = Host()) host->SetStepMatching();
}

void Board::AroundBrust() {
    List_Around.clear();
    for (Board* n : {Top(), Bottom(), Left(), Right()})
        if (n) List_Around.push_back(n);
    for (Board* n : List_Around) {
        // A reacting piece comes before a reacting panel, and only one of them is hit. The piece
        // is burst with hitPanel false, so the neighbour's own layers are spared.
        if (n->IsNowItemBrust() && n->IsItemArountBrust()) {
            Item* item = n->m_Item;
            n->m_ItemBrusting = true;
            n->m_ItemScoreDelay = true;
            n->ShowSore_Init(n, item->m_Color);
            n->StartItemBrust(item, false, [item](Item::Complete done) { item->Brust(std::move(done)); }, false);
        } else if (n->IsPanelArountBrust()) {
            // Passing this cell as the root restricts the hit to layers that react to neighbours.
            n->PanelBrust(this);
        }
    }
}

// ---------------------------------------------------------------- collection

void Board::Take() {
    // Collecting differs from bursting: neither the panel nor the neighbours are hit, and the
    // score is shown directly instead of joining the summed label.
    if (m_ItemBrusting || !m_Item) return;
    Item* item = m_Item;
    uint64_t use = item->UseSerial();
    m_ItemBrusting = true;
    item->Take([this, item, use] { StartCoroutine(Co_Take(item, use)); });
}

engine::Routine Board::Co_Take(Item* item, uint64_t use) {
    item->SetVisible(false);
    item->MissionApply();
    if (IBoardHost* host = Host()) host->ScoreTextShow(item->GetDestoryScore(false), this, item->m_Color);
    co_await engine::WaitForSeconds{item->ItemDestoryTime};
    if (m_Item == item && item->IsSameUse(use)) ItemDestroy();
    m_ItemBrusting = false;
}

// ---------------------------------------------------------------- new pieces

Item* Board::GenItem(ItemType type, ColorType color, int val, bool falling, bool score, bool copy) {
    // Replaces whatever is on the cell. The old piece is reported and destroyed before the new one
    // is requested, so a null return from a failed creation leaves the cell empty; type None
    // returns before touching anything.
    if (type == ItemType::None) return nullptr;
    if (m_Item) {
        // a bear that turns into an ordinary piece at its exit is no goal
        if (!(type == ItemType::Normal && m_Item->m_ItemType == ItemType::JellyBear)) m_Item->MissionApply();
        ItemDestroy();
    }
    Item* item = ItemManager::Instance ? ItemManager::Instance->CreateItem(type) : nullptr;
    if (!item) return nullptr;
    m_Item = item;
    item->Init(this, type, color, val, copy);
    engine::Transform* t = item->transform();
    if (falling) {
        // The drop vector points towards the supplying side, so the piece starts one BoardHeight
        // upstream and can move in from there.
        t->SetPosition(GetBoardPos() + GetDropVector() * MatchDefine::BoardHeight);
        item->m_CreateAnim = true;
        t->localScale = {kCreateScale, kCreateScale, 1};
        // The grown piece may have dropped to another cell by now, so its flag is cleared through
        // its own pointer as well as on the piece now here.
        t->DOScale(1, kCreateGrowTime).OnComplete([this, item] {
            if (m_Item) m_Item->m_CreateAnim = false;
            item->m_CreateAnim = false;
        });
    } else {
        t->SetPosition(GetBoardPos());
    }
    if (score)
        if (IBoardHost* host = Host()) host->ScoreTextShow(item->CreateScore, this, item->m_Color);
    return item;
}

// Makes a piece tied to this cell and placed on it, but leaves m_Item alone: the cell's present
// piece stays and the caller must keep the returned pointer.
Item* Board::CreateItem(ItemType type, ColorType color) {
    Item* item = ItemManager::Instance ? ItemManager::Instance->CreateItem(type) : nullptr;
    if (!item) return nullptr;
    item->Init(this, type, color, 0, false);
    item->transform()->SetPosition(GetBoardPos());
    return item;
}

// ---------------------------------------------------------------- mystery outcomes

namespace {
// outcomes that make a piece and nothing else: the only ones on a belt cell
bool IsPieceOutcome(int i) { return (i >= 0 && i <= 4) || i == 16 || i == 17 || i == 18 || i == 20; }
}  // namespace

// Weighted draw from the row the stage names; -1 means no draw was possible. With weights 10, 0,
// 30 the total is 40 and r runs from 0 to 39: r = 9 gives index 0, r = 10 gives index 2, and index
// 1 cannot come up.
int Board::MysteryDraw() const {
    const ItemManager* mgr = ItemMgr ? ItemMgr : ItemManager::Instance;
    if (!mgr || !m_CSD) return -1;
    const MysteryData& data = mgr->m_MysteryData;
    int row = (int)m_CSD->Mystery_SettingType;
    if (row < 0 || row >= (int)data.List_Prob.size()) return -1;
    const std::vector<int>& weights = data.List_Prob[(size_t)row];
    const bool belt = m_IsConveyerBeltBoard;
    int total = 0;
    for (int i = 0; i < (int)weights.size(); ++i)
        if (!belt || IsPieceOutcome(i)) total += std::max(0, weights[(size_t)i]);
    // an empty range has nothing to draw: the caller makes an ordinary piece
    if (total <= 0) return -1;
    int r = engine::Random::Range(0, total);
    int sum = 0;
    for (int i = 0; i < (int)weights.size(); ++i) {
        // Must skip the same entries as the totalling loop, or r would no longer match the running
        // sum.
        if (belt && !IsPieceOutcome(i)) continue;
        sum += std::max(0, weights[(size_t)i]);
        if (sum > r) return i;
    }
    return -1;
}

void Board::MysteryChange(ColorType color) { MysteryApply(MysteryDraw(), color); }

// Turns a drawn index into pieces and panels. Index 0 and the -1 of a failed draw both fall to the
// default, a normal piece in the given colour.
void Board::MysteryApply(int index, ColorType color) {
    auto piece = [this, color](ItemType type, bool colourless = false) {
        GenItem(type, colourless ? ColorType::None : color, 0, false, false, false);
    };
    auto line = [] { return engine::Random::Range(0, 2) == 1 ? ItemType::Line_Y : ItemType::Line_X; };
    auto panel = [this](PanelType type, int defence) { GenPanel(type, defence, 0, std::nullopt); };
    switch (index) {
        case 1: piece(line()); break;
        case 2: piece(ItemType::Bomb); break;
        case 3: piece(ItemType::Line_X); break;
        case 4: piece(ItemType::Rainbow, true); break;
        case 5: piece(ItemType::Normal), panel(PanelType::Ice_Cage, 1); break;
        case 6: piece(line()), panel(PanelType::Ice_Cage, 1); break;
        case 7: piece(ItemType::Bomb), panel(PanelType::Ice_Cage, 1); break;
        case 8: piece(ItemType::Line_X), panel(PanelType::Ice_Cage, 1); break;
        case 9: piece(ItemType::Rainbow, true), panel(PanelType::Ice_Cage, 1); break;
        case 10:
        case 11:
        case 12:
        case 13:
        // The block takes the piece's place, so the cell is emptied first. The defence follows
        // from the index: 10 gives 1, 12 gives 3, 14 gives 5.
        case 14: ItemDestroy(), panel(PanelType::Bread_Block, index - 9); break;
        case 15: ItemDestroy(), panel(PanelType::IceCream_Block, 1); break;
        case 16: piece(ItemType::JellyBear); break;
        case 17: piece(ItemType::Spiral, true); break;
        case 18: piece(ItemType::TimeBomb); break;
        case 19: piece(ItemType::Normal), panel(PanelType::Lolly_Cage, 1); break;
        case 20: piece(ItemType::Chameleon); break;
        default: piece(ItemType::Normal); break;
    }
}

// ---------------------------------------------------------------- jam

bool Board::IsJamPanelPossible() const {
    return !IsPanelFixed() && IsPanelItemExist() && IsPanelItemBrust() && !IsPanelNeverMission();
}

void Board::LayJam() {
    // Tested here and not only by the callers, because a delayed jam arrives after the cell may
    // have changed.
    if (m_IsJamBoard || !IsJamPanelPossible()) return;
    if (Panel* jam = GenPanel(PanelType::Jam, -1, 0, std::nullopt)) jam->Create();
}

void Board::JamPanelCreate(float delay) {
    if (m_IsJamBoard) return;
    if (delay <= 0) {
        LayJam();
        return;
    }
    StartCoroutine(Co_JamPanelCreate(delay));
}

engine::Routine Board::Co_JamPanelCreate(float delay) {
    // Keeps IsBrustBusy true until the jam is laid.
    ++m_BrustWaiting;
    co_await engine::WaitForSeconds{delay};
    --m_BrustWaiting;
    LayJam();
}

// True does not mean that jam was laid: a cell where IsPanelNeverMission() holds gets none and
// still answers true. When jam is false, nothing is laid and the answer is false.
bool Board::JamPanelCreateCountinue(bool jam) {
    if (!jam) return false;
    bool possible = IsJamPanelPossible();
    if (possible) LayJam();
    return possible || IsPanelNeverMission();
}

// ---------------------------------------------------------------- score label

void Board::ShowSore_Init(Board* at, ColorType color) {
    // One label coroutine per cell at a time. Hits that arrive while it waits add to its sum, and
    // the label keeps the place and colour given by the first.
    if (!ScoreShowing) StartCoroutine(Co_ShowScore(at, color));
}

engine::Routine Board::Co_ShowScore(Board* at, ColorType color) {
    ScoreShowing = true;
    while (m_ItemScoreDelay || m_PanelScoreDelay) co_await engine::NextFrame{};
    if (m_BrustScore > 0) {
        if (IBoardHost* host = Host()) host->ScoreTextShow(m_BrustScore, at, color);
        // Reset so that the next label starts from zero.
        m_BrustScore = 0;
    }
    ScoreShowing = false;
}
