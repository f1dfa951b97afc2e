#include "match/pieces/PlainItem.h"

#include "core/SoundManager.h"
#include "match/board/Board.h"
#include "match/effects/EffectManager.h"
#include "match/effects/ItemEffect.h"

void PlainItem::Brust(Complete complete) { StartCoroutine(Co_Brust(std::move(complete))); }

engine::Routine PlainItem::Co_Brust(Complete complete) {
    if (m_BrustEffect)
        if (auto* fx = EffectManager::Instance)
            if (ItemEffect* e = fx->GetDefaultEffect()) {
                engine::Vector3 p = m_Board ? m_Board->GetBoardPos() : transform()->position();
                e->DefaultBrustEffect(p.x, p.y, p.z, m_Color);
            }
    if (m_BrustSound)
        if (auto* sound = SoundManager::Instance()) sound->PlayEffect("combo1");
    if (complete) complete();
    co_await engine::NextFrame{};
}
