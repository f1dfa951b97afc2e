#pragma once
// Moves made as a player makes them: the autoplayer's choice, dragged with the pointer.
#include <gtest/gtest.h>

#include "engine/ScriptedInput.h"
#include "match/board/Board.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "tools/sim/SimRunner.h"

template <class Base>
class PointerMoves : public Base {
protected:
    bool Waiting() const {
        return this->mm->m_MatchState == MatchState::Playing && this->mm->GetStepType() == StepType::Wait && !this->mm->isSwitching;
    }
    // one move chosen as the autoplayer would, by pointer, up to the move being counted
    void Move() {
        MatchManager* mm = this->mm;
        ASSERT_TRUE(this->StepUntil([&] { return Waiting(); }, 1200));
        auto swap = sim::ChooseMove(mm);
        ASSERT_TRUE(swap);
        auto at = [&](int x, int y) { return engine::ScriptedInput::ScreenPointOf(mm->GetBoard(x, y)->m_Item->gameObject); };
        engine::Vector2 a = at((*swap)[0], (*swap)[1]), b = at((*swap)[2], (*swap)[3]);
        int moves = mm->m_CSD.limit_Move;
        engine::ScriptedInput::Press(a);
        this->Step();
        engine::ScriptedInput::MoveTo(b);
        this->Step();
        engine::ScriptedInput::Release(b);
        ASSERT_TRUE(this->StepUntil([&] { return mm->m_CSD.limit_Move < moves; }, 120));
    }
};
