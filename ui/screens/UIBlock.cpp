#include "ui/screens/UIBlock.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UIRoot.h"
#include "engine/UITexture.h"
#include "match/board/Border.h"
#include "match/board/MatchDefine.h"
#include "match/stage/MatchManager.h"
#include "ui/screens/UI_ThreeMatch.h"

using engine::Vector3;

namespace {
// the masks show the very wall behind the board, the part of it they cover, so pieces above
// and below the board are hidden without a seam
void ShowWallUnder(engine::UIWidget* w) {
    auto* tex = dynamic_cast<engine::UITexture*>(w);
    if (!tex) return;
    Vector3 c = w->transform()->position();
    constexpr float kWallScale = 1.02f;  // the backdrop is drawn a little over the canvas
    float cw = engine::UIRoot::manualWidth * kWallScale, ch = engine::UIRoot::manualHeight * kWallScale;
    tex->uvRect = {0.5f + (c.x - w->width() / 2) / cw, 0.5f + (c.y - w->height() / 2) / ch, w->width() / cw,
                   w->height() / ch};
}
}  // namespace

void UIBlock::LateUpdate() {
    auto* mm = MatchManager::Instance;
    if (!mm || !mm->GameField) return;
    if (mm->GameField->transform()->position().y != m_FieldY || mm->TopEmptyCnt != m_Top ||
        mm->BottomEmptyCnt != m_Bottom)
        Place();
}

void UIBlock::Place() {
    auto* mm = MatchManager::Instance;
    if (!mm || !mm->GameField) return;
    m_FieldY = mm->GameField->transform()->position().y;
    m_Top = mm->TopEmptyCnt;
    m_Bottom = mm->BottomEmptyCnt;
    const float half = MatchDefine::BoardHeight / 2, pitch = MatchDefine::BoardHeight;
    const float rows = pitch * MatchDefine::MaxY;
    // the band around the cells lies half outside them: the masks leave it whole
    const float band = mm->m_Border ? mm->m_Border->lineWidth * 0.01f / 2 : 0;
    if (Top_spr) {
        Vector3 edge = UI_ThreeMatch::BoardToHud({0, m_FieldY + half - m_Top * pitch + band, 0});
        Top_spr->transform()->SetPosition({0, edge.y, 0});
        Top_spr->transform()->localPosition.y += Top_spr->height() / 2;
        ShowWallUnder(Top_spr);
    }
    if (Bottom_spr) {
        Vector3 edge = UI_ThreeMatch::BoardToHud({0, m_FieldY + half - rows + m_Bottom * pitch - band, 0});
        Bottom_spr->transform()->SetPosition({0, edge.y, 0});
        Bottom_spr->transform()->localPosition.y -= Bottom_spr->height() / 2;
        ShowWallUnder(Bottom_spr);
    }
}
