#pragma once
#include <string>
#include <vector>

#include "tests/match/BoardFixture.h"

// Boards drawn as text, one string per row from the top: R Y G B P O are ordinary pieces of
// that colour, '.' an empty cell; rows and columns not drawn stay empty.
class MatchFixture : public BoardFixture {
protected:
    using XY = std::pair<int, int>;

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

    void Lay(const std::vector<std::string>& rows) {
        stage = PlainStage();
        grid.SetStage(stage);
        for (int y = 0; y < (int)rows.size() && y < 9; ++y)
            for (int x = 0; x < (int)rows[y].size() && x < 9; ++x)
                if (ColorOf(rows[y][x]) != ColorType::None) PutPiece(B(x, y), ItemType::Normal, ColorOf(rows[y][x]));
    }

    static std::vector<XY> Cells(const std::vector<Board*>& list) {
        std::vector<XY> out;
        for (auto* b : list) out.push_back({b->X, b->Y});
        return out;
    }

    Stage stage;
};
