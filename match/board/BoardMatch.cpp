// The line and square searches a cell runs around its own piece: the match rules, the swap
// test, the reshuffle and the start-of-stage colour fix all ask these.
#include <algorithm>

#include "match/board/Board.h"

// The item is read only once the cell has passed the other tests, so keep this order. Cells that
// are bursting or playing their drop animation break a run.
bool Board::FindMatches_Color_Check(ColorType color, const Board* cell) {
    if (!cell || color == ColorType::None) return false;
    if (!cell->IsNowItemMatch() || cell->m_ItemBrusting || cell->m_DropAnim) return false;
    return cell->m_Item->m_Color == color;
}

// Starts at the neighbour, so this cell is not in the list, and appends without clearing: calls
// for two opposite directions add up to one run.
void Board::FindMatches_Dir_Recursive(ColorType color, std::vector<Board*>& list, SQR_DIR dir) const {
    for (Board* b = (*this)[dir]; FindMatches_Color_Check(color, b); b = (*b)[dir]) list.push_back(b);
}

int Board::CountMatches_Dir(ColorType color, SQR_DIR dir) const {
    int n = 0;
    for (Board* b = (*this)[dir]; FindMatches_Color_Check(color, b); b = (*b)[dir]) ++n;
    return n;
}

// The count leaves out this cell, so two entries mean a run of three: matching neighbours at x 3
// and 5 around x 4 give size 2 and are kept, one alone is dropped.
std::vector<Board*> Board::FindMatchesHorizontal() const {
    std::vector<Board*> list;
    if (!m_Item) return list;
    FindMatches_Dir_Recursive(m_Item->m_Color, list, SQR_DIR::LEFT);
    FindMatches_Dir_Recursive(m_Item->m_Color, list, SQR_DIR::RIGHT);
    if (list.size() < 2) list.clear();
    return list;
}

std::vector<Board*> Board::FindMatchesVertical() const {
    std::vector<Board*> list;
    if (!m_Item) return list;
    FindMatches_Dir_Recursive(m_Item->m_Color, list, SQR_DIR::TOP);
    FindMatches_Dir_Recursive(m_Item->m_Color, list, SQR_DIR::BOTTOM);
    if (list.size() < 2) list.clear();
    return list;
}

// The corner is reached through the side cell; at the grid's edge both are missing and three hits
// are impossible. A failed try empties the whole list, including anything the caller had put in
// it.
bool Board::FindMatches2X2(bool right, bool bottom, ColorType color, std::vector<Board*>& list) const {
    Board* side = right ? Right() : Left();
    Board* upDown = bottom ? Bottom() : Top();
    Board* corner = side ? (bottom ? side->Bottom() : side->Top()) : nullptr;
    int added = 0;
    for (Board* b : {side, upDown, corner})
        if (FindMatches_Color_Check(color, b)) {
            list.push_back(b);
            ++added;
        }
    if (added == 3) return true;
    list.clear();
    return false;
}

bool Board::FindMatches2X2(ColorType color, std::vector<Board*>& list) const {
    list.clear();
    // Tried in the order right-bottom, left-bottom, right-top, left-top. The first full square
    // wins, so a 2x3 block yields three cells and not five.
    const bool tries[4][2] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (auto& t : tries)
        if (FindMatches2X2(t[0], t[1], color, list)) break;
    return list.size() > 2;
}

std::vector<Board*> Board::FindMatches2X2() const {
    std::vector<Board*> list;
    if (m_Item) FindMatches2X2(m_Item->m_Color, list);
    return list;
}

// The threshold counts neighbours without this cell: 2 asks for a line of three. Lines and square
// can share cells, hence the duplicate test in addOnce.
std::vector<Board*> Board::FindMatchesAround(int matches) const {
    std::vector<Board*> out;
    if (!m_Item || !m_Item->Match) return out;
    ColorType color = m_Item->m_Color;
    auto addOnce = [&out](const std::vector<Board*>& cells) {
        for (Board* b : cells)
            if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    };
    std::vector<Board*> line;
    FindMatches_Dir_Recursive(color, line, SQR_DIR::LEFT);
    FindMatches_Dir_Recursive(color, line, SQR_DIR::RIGHT);
    if ((int)line.size() >= matches) addOnce(line);
    line.clear();
    FindMatches_Dir_Recursive(color, line, SQR_DIR::TOP);
    FindMatches_Dir_Recursive(color, line, SQR_DIR::BOTTOM);
    if ((int)line.size() >= matches) addOnce(line);
    // the square search empties the list it is given: it gets its own
    std::vector<Board*> square;
    if (FindMatches2X2(color, square)) addOnce(square);
    return out;
}
