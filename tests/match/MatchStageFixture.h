#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "match/steps/BaseStep.h"
#include "tests/game/GameTest.h"
#include "ui/popups/Popup_Manager.h"

// The real game scene, headless, with a stage drawn as text started on it. Rows from the top,
// one character a cell: '#' a hole, '.' a floor tile with a piece of a random colour, R Y G B
// P O a floor tile with an ordinary piece of that colour; rows and cells not drawn are holes.
class MatchStageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Keys::GamePalyFirst.Set(false);  // a returning player: the title goes to the map
        LoadGame();
        ASSERT_TRUE(StepUntil([] { return GameManager::Instance && GameManager::Instance->startupDone(); }, 200));
        mm = MatchManager::Instance;
        mission = MissionManager::Instance;
        ASSERT_TRUE(mm && mission);
    }

    static ColorType ColorOf(char c) {
        switch (c) {
            case 'R': return ColorType::RED;
            case 'Y': return ColorType::YELLOW;
            case 'G': return ColorType::GREEN;
            case 'B': return ColorType::BLUE;
            case 'P': return ColorType::PURPLE;
            case 'O': return ColorType::ORANGE;
            default: return ColorType::None;
        }
    }

    // colours: how many are in play (RED first); the default goal is far out of reach
    static Stage Draw(const std::vector<std::string>& rows, int moves = 20,
                      std::vector<MissionInfo> goals = {{MissionType::OrderN, MissionKind::Red, 999}}, int colours = 4) {
        Stage s;
        for (int i = 0; i < Stage::Cells; ++i) {
            int x = i % 9, y = i / 9;
            char c = y < (int)rows.size() && x < (int)rows[y].size() ? rows[y][x] : '#';
            bool hole = c == '#';
            s.panels[i].listinfo = {{hole ? PanelType::Default_Empty : PanelType::Default_Full, 1, 0, std::nullopt}};
            s.items[i] = hole ? ItemType::None : ItemType::Normal;
            s.colors[i] = hole ? ColorType::None : c == '.' ? ColorType::Rnd : ColorOf(c);
        }
        for (int i = 0; i < Stage::Colors; ++i) s.appearColor[i] = i < colours;
        std::fill(s.defaultSpawnLine.begin(), s.defaultSpawnLine.end(), true);
        s.limit_Move = moves;
        s.scoreStar1 = 100;
        s.scoreStar2 = 1000;
        s.scoreStar3 = 100000;
        s.isOrderNMission = true;
        s.missionInfo = std::move(goals);
        return s;
    }

    // starts the stage and closes its goal popup once the board is set up
    void Play(const Stage& s, int stageNumber = 1) {
        // as the stage list's button does
        GameManager::Instance->SetGameState(GAMESTATE::ThreeMatch);
        mm->m_StageIndex = stageNumber;
        mm->StartGame(s);
        ASSERT_TRUE(StepUntil([&] { return mm->IsSetupDone(); }, 60));
        if (mm->hooks.closeTopPopup) mm->hooks.closeTopPopup();
        mm->MissionPopClosed();
    }

    bool Waiting() const {
        return mm->m_MatchState == MatchState::Playing && mm->m_StepType == StepType::Wait && !mm->isSwitching;
    }
    // frames until the board waits for the player again (or the stage is decided)
    bool Settle(int maxFrames = 1200) {
        return StepUntil([&] {
            auto st = mm->m_MatchState;
            return Waiting() || st == MatchState::BonusTime || st == MatchState::GameClear || st == MatchState::GameFail;
        }, maxFrames);
    }

    Board* B(int x, int y) const { return mm->GetBoard(x, y); }
    void Swap(int x1, int y1, int x2, int y2) {
        Item::Swap_A = B(x1, y1)->m_Item;
        Item::Swap_B = B(x2, y2)->m_Item;
        mm->StartSwitching(Item::Swap_A, Item::Swap_B);
    }
    ColorType ColorAt(int x, int y) const {
        Board* b = B(x, y);
        return b && b->m_Item ? b->m_Item->m_Color : ColorType::None;
    }
    // the board has no line of three and no square standing
    bool NoMatchStanding() const {
        for (Board* b : mm->m_ListBoard)
            if (!b->FindMatchesAround(2).empty()) return false;
        return true;
    }

    MatchManager* mm = nullptr;
    MissionManager* mission = nullptr;
};
