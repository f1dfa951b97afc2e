/*
 * Supplies the default burst and the static effect and sound helpers that other piece classes call
 * directly.
 */
#include "match/pieces/PlainItem.h"

#include "core/SoundManager.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/effects/ItemEffect.h"

void PlainItem::Brust(Complete complete) { StartCoroutine(Co_Brust(std::move(complete))); }

engine::Vector3 PlainItem::EffectPos(const Item* piece) {
    return piece->m_Board ? piece->m_Board->GetBoardPos() : piece->transform()->position();
}

// The piece must not be null. m_BrustEffect is not checked here, so callers that honour it test it
// first; without a manager or pooled effect nothing happens.
void PlainItem::DefaultBrustEffect(Item* piece) {
    if (auto* fx = EffectManager::Instance)
        if (ItemEffect* e = fx->GetDefaultEffect()) {
            engine::Vector3 p = EffectPos(piece);
            e->DefaultBrustEffect(p.x, p.y, p.z, piece->m_Color);
        }
}

void PlainItem::PlaySound(const char* clip) {
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}

engine::Routine PlainItem::Co_Brust(Complete complete) {
    if (m_BrustEffect) DefaultBrustEffect(this);
    if (m_BrustSound) PlaySound("combo1");
    // Completion is reported even when effect and sound are both off.
    if (complete) complete();
    co_await engine::NextFrame{};
}
