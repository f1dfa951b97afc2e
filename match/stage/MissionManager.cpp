/*
 * Keeps the stage's goals as two parallel lists and answers whether the stage is won or lost.
 * MissionSetting has to run first: it stores the stage pointer, recounts the goals from the layout
 * and fills both lists in one order, so a slot number fits either. MissionApply then lowers the
 * logical list at once and the shown list when the HUD animation calls back. The clear check reads
 * the logical list, while the fail check reads limit_Move in the stage object itself, so spending
 * a move changes that stage.
 */
#include "match/stage/MissionManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/effects/EffectManager.h"
#include "match/panels/Panel.h"
#include "match/panels/PanelManager.h"
#include "match/pieces/Item.h"
#include "match/stage/IMissionHUD.h"
#include "match/stage/IMissionHost.h"

void MissionManager::Awake() { Instance = this; }

// A manager that took over Instance in its own Awake stays registered when this older one goes.
void MissionManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool MissionManager::IsFoodKind(MissionKind kind) {
    return (int)kind >= (int)MissionKind::StrawberryCake && (int)kind <= (int)MissionKind::Hamburger;
}

// Maps by offset, so the food entries of both enums must keep the same order: StrawberryCake gives
// Misson_Food1, the next kind Misson_Food2.
ItemType MissionManager::FoodItemType(MissionKind kind) {
    if (!IsFoodKind(kind)) return ItemType::None;
    return (ItemType)((int)ItemType::Misson_Food1 + (int)kind - (int)MissionKind::StrawberryCake);
}

int MissionManager::LiveFoodCount() const {
    return m_Grid ? m_Grid->LiveCount(ItemType::Misson_Food1, ItemType::Misson_Food6) : 0;
}

// Without a stage every group is off. CandyBar counts as on unless the caller asks for its flag,
// JellyKing is on whatever its flag says, and a type not listed is off.
bool MissionManager::IsGroupOn(MissionType type, bool withCandyBar) const {
    if (!CSD) return false;
    switch (type) {
        case MissionType::OrderN: return CSD->isOrderNMission;
        case MissionType::OrderS: return CSD->isOrderSMission;
        case MissionType::Wafer: return CSD->isWaferMission;
        case MissionType::Food: return CSD->isFoodMission;
        case MissionType::Bear: return CSD->isBearMission;
        case MissionType::IceCream: return CSD->isIceCreamMission;
        case MissionType::Jam: return CSD->isJamMission;
        case MissionType::CandyBar: return !withCandyBar || CSD->isCandyBarMission;
        case MissionType::JellyKing: return true;
    }
    return false;
}

// ---------------------------------------------------------------- stage start

void MissionManager::RejectUnknownFood(Stage& stage) {
    // a food goal must name a food piece, or the spawn would have nothing to make
    std::erase_if(stage.missionInfo, [](const MissionInfo& m) {
        // Runs before the food goals are copied, so List_MsInfo_Food holds just kinds that
        // FoodItemType can map.
        if (m.type != MissionType::Food || IsFoodKind(m.kind)) return false;
        engine::Log::Error("MissionManager: food goal of kind " + JsonMapper::EnumName(m.kind) +
                           " names no food piece; left out");
        return true;
    });
}

namespace {
// goal counts saturate: a sum past INT_MAX is a goal nobody reaches either way
int Saturate(int64_t n) { return (int)std::min<int64_t>(n, std::numeric_limits<int>::max()); }

// Each point of defence is one hit to report, so panels with defence 2 and 3 make a goal of 5. The
// sum is 64-bit so that it cannot overflow before Saturate cuts it.
int DefenceSum(const Stage& s, PanelType type) {
    int64_t sum = 0;
    for (const Pannels& cell : s.panels)
        for (const PanelData& d : cell.listinfo)
            if (d.paneltype == type && d.defence > 0) sum += d.defence;
    return Saturate(sum);
}

// Counts records, not cells: a cell holding two records of the type adds 2.
int PanelCount(const Stage& s, PanelType type) {
    int n = 0;
    for (const Pannels& cell : s.panels)
        for (const PanelData& d : cell.listinfo) n += d.paneltype == type ? 1 : 0;
    return n;
}

// a cell of the layout that jam can cover: it has records, no hole or jam among them, and
// every kind's template lets a piece stay (or goes) and counts for goals (or goes)
bool JamCell(const Pannels& cell) {
    if (cell.listinfo.empty()) return false;
    for (const PanelData& d : cell.listinfo) {
        if (d.paneltype == PanelType::Default_Empty || d.paneltype == PanelType::Jam) return false;
        const Panel* info = PanelManager::Instance ? PanelManager::Instance->GetPanelInfo(d.paneltype) : nullptr;
        if (!info) continue;  // a kind without a template lays nothing
        // PanelDestroy meets both tests by itself; a panel that cannot go needs ItemExist and
        // TogetherMission together.
        if (!(info->ItemExist || info->PanelDestroy) || !(info->TogetherMission || info->PanelDestroy)) return false;
    }
    return true;
}
}  // namespace

// Writes the counts into the stage itself. A goal whose group flag is off keeps the count it came
// with. The candy bar branch adds to the old count instead of replacing it, so it expects a stage
// whose counts have not been through here yet.
void MissionManager::RecountFromLayout(Stage& s) {
    for (MissionInfo& m : s.missionInfo) {
        switch (m.type) {
            case MissionType::OrderN:
                if (!s.isOrderNMission) break;
                switch (m.kind) {
                    case MissionKind::Bread: m.count = DefenceSum(s, PanelType::Bread_Block); break;
                    case MissionKind::LollyCage: m.count = DefenceSum(s, PanelType::Lolly_Cage); break;
                    case MissionKind::IceCage: m.count = DefenceSum(s, PanelType::Ice_Cage); break;
                    case MissionKind::Cracker: m.count = PanelCount(s, PanelType::Cracker); break;
                    case MissionKind::Bottle: m.count = DefenceSum(s, PanelType::Bottle_Cage); break;
                    case MissionKind::S_Tree: m.count = DefenceSum(s, PanelType::S_Tree); break;
                    default: break;
                }
                break;
            case MissionType::OrderS:
                if (s.isOrderSMission && m.kind == MissionKind::TimeBomb)
                    m.count = (int)std::count(s.items.begin(), s.items.end(), ItemType::TimeBomb);
                break;
            // A file count of 2 with three anchor cells in the layout gives 5.
            case MissionType::CandyBar:
                // one anchor cell per bar, on top of what the file asks
                if (s.isCandyBarMission)
                    m.count = Saturate((int64_t)m.count + PanelCount(s, PanelType::CandyBar_R2_A) +
                                       PanelCount(s, PanelType::CandyBar_R4_A) + PanelCount(s, PanelType::CandyBar_R6_A) +
                                       PanelCount(s, PanelType::CandyBar_R6V_A) + PanelCount(s, PanelType::CandyBar_R2V_A));
                break;
            case MissionType::JellyKing:
                if (s.isJellyKingMission) m.count = DefenceSum(s, PanelType::JellyKing);
                break;
            case MissionType::Wafer:
                if (s.isWaferMission) m.count = DefenceSum(s, PanelType::Wafer_floor);
                break;
            default: break;
        }
    }

    // Cleared on every stage, with or without food, because an empty list is how CreatFoodItem and
    // MissionInterval know there is nothing to spawn.
    List_MsInfo_Food.clear();
    if (s.isFoodMission) {
        for (const MissionInfo& m : s.missionInfo)
            if (m.type == MissionType::Food) List_MsInfo_Food.push_back(m);
        // The reset must come before the loop, which books food already placed as if it had been
        // spawned: a goal of 5 with 2 pieces in the layout leaves 3 to spawn.
        food_Spawn = false;
        food_Interval = 0;
        food_SpawnCnt = 0;
        for (ItemType t : s.items)
            if ((int)t >= (int)ItemType::Misson_Food1 && (int)t <= (int)ItemType::Misson_Food6) CreatFoodItemApply(t);
    }

    for (MissionInfo& m : s.missionInfo)
        if (m.type == MissionType::IceCream && s.isIceCreamMission) m.count = DefenceSum(s, PanelType::IceCream_Block);

    if (s.isJamMission) {
        int cells = (int)std::count_if(s.panels.begin(), s.panels.end(), JamCell);
        for (MissionInfo& m : s.missionInfo)
            if (m.type == MissionType::Jam) {
                Jam_RemainCnt = cells;
                m.count = cells;
            }
    }
}

// The order matters. The new serial comes first so that flights still in the air are ignored, CSD
// is set before MoveLimitInit reads it, and the recount comes before the two lists take their
// copies of the counts.
void MissionManager::MissionSetting(Stage& stage) {
    ++m_StageSerial;
    m_FailType = FailType::None;
    IsTimeBombOver = false;
    TimeBombOver = nullptr;
    // the warning comes once per stage
    hasMoveWarned = false;
    CSD = &stage;
    MoveLimitInit();
    if (MatchUI) MatchUI->ScoreUIInit();

    RejectUnknownFood(stage);
    RecountFromLayout(stage);

    List_MsInfo_PC.clear();
    List_MsInfo_UI.clear();
    for (const MissionInfo& m : stage.missionInfo) {
        // Goals past the fourth enter neither list, so the clear check does not wait for them. The
        // limit matches oder_speed, which has one entry per slot.
        if ((int)List_MsInfo_PC.size() >= MaxMission) {
            engine::Log::Error("미션갯수가 4개 초과!!!!");
            break;
        }
        List_MsInfo_PC.push_back(m);
        List_MsInfo_UI.push_back(m);
    }
    if (MatchUI) MatchUI->MissionInit(List_MsInfo_UI);
    SequenceInit();
}

void MissionManager::SequenceInit() { oder_speed.fill(0); }

// ---------------------------------------------------------------- moves

void MissionManager::MoveLimitInit() {
    if (MatchUI && CSD) MatchUI->MoveLimitSetting(CSD->limit_Move);
    TruckStat_Used = false;
}

void MissionManager::MoveLimitApply() {
    // Nothing is spent at zero, so this method cannot push the count below it.
    if (!CSD || CSD->limit_Move <= 0) return;
    --CSD->limit_Move;
    if (MatchUI) MatchUI->MoveLimitSetting(CSD->limit_Move);
    CheckMoveWarning();
}

// Does not run the warning check itself; the next MoveLimitApply does, and stops the glow if more
// than MoveWarningAt moves are left then.
void MissionManager::MoveAddCnt(MoveAddType type, int add) {
    if (!CSD) return;
    m_MoveAddtype = type;
    CSD->limit_Move += add;
    if (MatchUI) MatchUI->MoveLimitSetting(CSD->limit_Move);
}

void MissionManager::CheckMoveWarning() {
    if (!CSD) return;
    int left = CSD->limit_Move;
    if (left > MoveWarningAt) {
        if (MatchUI) MatchUI->StopTimeMachineUIAnim();
        return;
    }
    // hasMoveWarned stays set for the whole stage: going from 2 up to 7 by a continue and back
    // down to 5 does not warn again.
    if (left == MoveWarningAt && !hasMoveWarned) {
        if (MatchUI) MatchUI->MoveWarning();
        hasMoveWarned = true;
    }
    // the time machine glows once it is unlocked
    if (!Keys::ItemCovers(3).Get() && MatchUI) MatchUI->DoTimeMachineUIAnim();
}

// Changes the displayed number only; limit_Move keeps its value.
void MissionManager::ApplyOfBonusTime(int remainmove) {
    if (MatchUI) MatchUI->MoveLimitSetting(remainmove);
}

// ---------------------------------------------------------------- reports

void MissionManager::MissionApply(engine::GameObject* obj, MissionType type, MissionKind kind) {
    if (!IsGroupOn(type, true)) return;
    bool scale = type == MissionType::Food;
    // The goal is found by kind alone; type serves just the group test and the scale flag. Goals
    // already at zero are passed over, so surplus reports are ignored and cannot drive a counter
    // negative.
    auto it = std::find_if(List_MsInfo_PC.begin(), List_MsInfo_PC.end(),
                           [kind](const MissionInfo& m) { return m.kind == kind && m.count > 0; });
    if (it == List_MsInfo_PC.end()) return;
    int slot = (int)(it - List_MsInfo_PC.begin());
    --it->count;

    int serial = m_StageSerial;
    // May run long after the report. If another stage has started by then, the captured serial no
    // longer matches; without that test the old flight would lower a counter of the new stage.
    auto land = [this, slot, serial] {
        if (serial != m_StageSerial || slot >= (int)List_MsInfo_UI.size()) return;
        --List_MsInfo_UI[slot].count;
        if (MatchUI) MatchUI->MissionUpdate(slot, List_MsInfo_UI[slot]);
    };
    // Jam has no flight, so its shown counter drops at once and the slot's sequence number is left
    // alone. Without a HUD the other kinds land at once too.
    if (kind == MissionKind::Jam || !MatchUI) {
        land();
        if (kind == MissionKind::Jam) return;
    } else {
        StartCoroutine(MatchUI->GetMissionItemAnim(obj, slot, kind, oder_speed[slot], scale, land));
    }
    // Runs 0 to 5 and then starts again at 0, so pieces reported in quick succession get different
    // numbers.
    if (slot < MaxMission) oder_speed[slot] = oder_speed[slot] >= 5 ? 0 : oder_speed[slot] + 1;
}

// Raises both counters together, with no flight, and only for the first goal of that kind. Candy
// bars get through even when their group flag is off.
void MissionManager::MissionPlusCount(MissionType type, MissionKind kind, int cnt) {
    if (type != MissionType::CandyBar && !IsGroupOn(type, false)) return;
    for (size_t i = 0; i < List_MsInfo_PC.size(); ++i) {
        if (List_MsInfo_PC[i].kind != kind) continue;
        List_MsInfo_PC[i].count += cnt;
        if (i < List_MsInfo_UI.size()) {
            List_MsInfo_UI[i].count += cnt;
            if (MatchUI) MatchUI->MissionUpdate((int)i, List_MsInfo_UI[i]);
        }
        return;
    }
}

// Returns 0 both for a finished goal and for a kind the stage does not ask for, so a caller cannot
// tell them apart.
int MissionManager::GetMissionLeftCnt(MissionType /*type*/, MissionKind kind) const {
    for (const MissionInfo& m : List_MsInfo_PC)
        if (m.kind == kind) return m.count;
    return 0;
}

// With no goals in the list this is true.
bool MissionManager::CheckMissionClear() const {
    return std::none_of(List_MsInfo_PC.begin(), List_MsInfo_PC.end(), [](const MissionInfo& m) { return m.count > 0; });
}

// Does not look at the goals: with 0 moves left and everything collected it still says fail, so
// test CheckMissionClear first. A time bomb takes precedence over the move limit as the reason.
bool MissionManager::CheckMissionFail() {
    if (IsTimeBombOver) {
        m_FailType = FailType::TimeBombOver;
        return true;
    }
    if (CSD && CSD->limit_Move > 0) return false;
    m_FailType = FailType::Limit_Move;
    return true;
}

// ---------------------------------------------------------------- time-bomb explosion

void MissionManager::MissionFailAnimation(std::function<void()> completion) {
    // The explosion plays only for a bomb that ran out while moves remained; otherwise completion
    // is called directly, so the caller gets its callback on either path.
    if (CSD && CSD->limit_Move > 0 && IsTimeBombOver && TimeBombOver) {
        StartCoroutine(Co_MissionFailAnimation(std::move(completion)));
        return;
    }
    if (completion) completion();
}

engine::Routine MissionManager::Co_MissionFailAnimation(std::function<void()> completion) {
    // The position is read before the first wait, so the later steps do not touch the bomb piece
    // again. Completion follows after 0.3 + 1 seconds.
    engine::Vector3 at = TimeBombOver->transform()->position();
    if (EffectManager::Instance) EffectManager::Instance->BombEffect(at, ColorType::None);
    co_await engine::WaitForSeconds{0.3f};
    if (EffectManager::Instance) EffectManager::Instance->BigBrustEffect(at);
    SoundManager::Instance()->PlayEffect("timebomb_explode");
    co_await engine::WaitForSeconds{1.f};
    if (completion) completion();
}

// ---------------------------------------------------------------- food

bool MissionManager::CreatFoodItem(Board* cell, bool istop) {
    if (!CSD || !cell || List_MsInfo_Food.empty()) return false;
    if (istop) {
        const Stage& s = *CSD;
        // A spawn from the top needs its column switched on in foodSpawnLine. The row matters only
        // when the stage uses gravity, and then a missing foodSpawnLineY refuses every row.
        bool column = cell->X < (int)s.foodSpawnLine.size() && s.foodSpawnLine[cell->X];
        bool row = !s.isUseGravity ||
                   (s.foodSpawnLineY && cell->Y < (int)s.foodSpawnLineY->size() && (*s.foodSpawnLineY)[cell->Y]);
        if (!column || !row) return false;
    }
    // Three limits in turn: food alive on the board, moves waited since the last wave, and pieces
    // made in the current wave.
    if (LiveFoodCount() >= CSD->food_MaxExist) return false;
    if (food_Interval < CSD->food_Interval) return false;
    if (food_SpawnCnt >= CSD->food_SpawnCnt) return false;

    list_index.clear();
    for (int i = 0; i < (int)List_MsInfo_Food.size(); ++i)
        if (List_MsInfo_Food[i].count > 0) list_index.push_back(i);
    if (list_index.empty()) return false;
    // The draw is among goals, not pieces: a goal with 5 left has one entry in list_index, the
    // same as a goal with 1 left.
    const MissionInfo& pick = List_MsInfo_Food[list_index[engine::Random::Range(0, (int)list_index.size())]];
    ItemType type = FoodItemType(pick.kind);
    if (type == ItemType::None) return false;  // rejected at stage start; never a spawn of nothing
    // Booked only after GenItem succeeds, so a failed spawn uses up neither the goal nor the wave.
    if (!cell->GenItem(type, ColorType::None, 0, true, false, false)) return false;
    CreatFoodItemApply(type);
    return true;
}

void MissionManager::CreatFoodItemApply(ItemType type) {
    food_Spawn = true;
    ++food_SpawnCnt;
    int t = (int)type;
    // The reverse of FoodItemType. Misson_Food1, and any type outside the food range, ends as
    // StrawberryCake.
    MissionKind kind = t >= (int)ItemType::Misson_Food2 && t <= (int)ItemType::Misson_Food6
                           ? (MissionKind)((int)MissionKind::StrawberryCake + t - (int)ItemType::Misson_Food1)
                           : MissionKind::StrawberryCake;
    for (MissionInfo& m : List_MsInfo_Food)
        if (m.kind == kind) {
            // Can go below zero when the layout holds more food than the goal asks; CreatFoodItem
            // looks for counts above 0, so that simply ends the spawns of this kind.
            --m.count;
            return;
        }
}

// The first call after a spawn closes the wave. With an interval of 2 and room on the board, that
// call resets food_Interval to 0 and raises it to 1, the next makes it 2, and food may spawn
// again.
void MissionManager::MissionInterval() {
    if (List_MsInfo_Food.empty() || !CSD) return;
    if (food_Spawn) {
        food_Spawn = false;
        food_Interval = 0;
        food_SpawnCnt = 0;
    }
    // The wait stands still while the board holds its maximum of food.
    if (LiveFoodCount() < CSD->food_MaxExist) ++food_Interval;
}

// ---------------------------------------------------------------- continue

void MissionManager::ContinueBonus(int continueType) {
    if (!CSD) return;
    switch (continueType) {
        case 0:
        case 1:
        case 2:
            MoveAddCnt(MoveAddType::Continue, 5);
            if (Matchmgr) {
                IMissionHost* host = Matchmgr;
                host->Continue_BonusItem(continueType, [host] { host->SetMatchStatePlaying(); });
                host->ForEachTimeBomb([](int& count) {
                    // Only bombs close to going off are raised: 2 becomes 5, 7 stays 7.
                    if (count <= 4) count = 5;
                });
            }
            break;
        case 6:
            MoveAddCnt(MoveAddType::Continue, 5);
            [[fallthrough]];
        case 5:
            // Type 5 only tops up to five moves: 2 left adds 3, 6 left adds nothing. Type 6 has
            // already had its full 5 above.
            if (continueType == 5 && CSD->limit_Move <= 4) MoveAddCnt(MoveAddType::Continue, 5 - CSD->limit_Move);
            if (MatchUI) MatchUI->MoveLimitSetting(CSD->limit_Move);
            // Must be cleared before play resumes, or CheckMissionFail would report the bomb again
            // despite the new moves.
            IsTimeBombOver = false;
            if (Matchmgr) {
                Matchmgr->ForEachTimeBomb([](int& count) { count += 5; });
                Matchmgr->SetMatchStatePlaying();
            }
            break;
        default: break;
    }
}
