/*
 * Gives a cracker its colour when it is laid and decides for each hit whether it breaks. Init
 * reads the defence as a colour and picks the sprite for it; Brust compares that colour with the
 * piece on the bursting neighbour, and a hit that counts takes the whole defence at once. The
 * outcome goes both into m_BrustResult and to the callback.
 */
#include "match/panels/CrackerPanel.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/pieces/IMatchStage.h"
#include "match/pieces/Item.h"

void CrackerPanel::Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) {
    Panel::Init(board, type, def, val, addInfo);
    m_BrustResult = false;
    m_Color = (ColorType)def;
    // A random cracker draws from the stage's colours, or from all six when there is no stage or
    // its list is empty, so the pick never runs on an empty list.
    if (m_Color == ColorType::Rnd) {
        static const std::vector<ColorType> kAll{ColorType::RED,  ColorType::YELLOW, ColorType::GREEN,
                                                 ColorType::BLUE, ColorType::PURPLE, ColorType::ORANGE};
        IMatchStage* stage = Stage();
        const auto& inPlay = stage && !stage->GetAppearColor().empty() ? stage->GetAppearColor() : kAll;
        m_Color = inPlay[(size_t)engine::Random::Range(0, (int)inPlay.size())];
    }
    // The sprite list runs one behind the colour values: value 1 takes sprite 0, while 0 would
    // give -1 and leave the sprite as it is.
    int index = (int)m_Color - 1;
    if (m_SpriteRender && index >= 0 && index < (int)List_Sprite.size()) m_SpriteRender->SetSprite(List_Sprite[(size_t)index]);
}

void CrackerPanel::Brust(Board* arroundRoot, Complete complete) {
    m_BrustResult = false;
    // A null root means a direct hit, which skips the colour test.
    if (arroundRoot) {
        if (!arroundRoot->m_Item) {
            engine::Log::Warning("아이템은 무조껀 있을꺼라고 예상했는데 어떻게 타는거지??");
            if (complete) complete(false, this);
            return;
        }
        if (arroundRoot->m_Item->m_Color != m_Color) {
            if (complete) complete(false, this);
            return;
        }
    }
    Defence = 0;
    m_BrustResult = true;
    if (auto* fx = Effects()) fx->CrackerEffect(CellPos(), (int)m_Color - 1);
    PlaySound("cracker_destroy");
    if (complete) complete(true, this);
}

void CrackerPanel::MissionApply() { Report(MissionType::OrderN, MissionKind::Cracker); }
