/*
 * Sells a pack of one item kind, 0 to 3, for gold. Init brings itemkind into range and derives the
 * texts and the price from it; itembuy then charges that stored price, so a changed itemkind needs
 * Init again before a purchase. Both outcomes of itembuy, the purchase and the detour to the coin
 * shop, end by calling cashItemUpdate.
 */
#include "ui/popups/ItemBuyPop.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "services/analytics/FirebaseManager.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Popup_Manager.h"

namespace {

constexpr int kHammerInfoRow = 2200;

std::string Text(int row) {
    auto* tables = TableDataManager::Instance();
    return tables ? tables->GetLocalizeText(row) : std::string();
}

// The row is found by its index field, not its position: kind 2 looks for index 6. A missing table
// or row gives 0.
int Price(int kind) {
    auto* tables = TableDataManager::Instance();
    if (!tables) return 0;
    for (const auto& r : tables->m_buyprice)
        if (r.index == kind + 4) return r.buyprice;
    return 0;
}

}  // namespace

// Rows 51 to 54 would give the hammer the time machine's name (row 51) as its description,
// so the hammer reads a row of its own.
int ItemBuyPop::InfoRow(int kind) { return kind == 0 ? kHammerInfoRow : kind + 51; }

void ItemBuyPop::Init() {
    // The kind later indexes the item counts and picks the text rows, so anything outside 0 to 3,
    // such as 5, falls back to 0 here.
    if (itemkind < 0 || itemkind > 3) itemkind = 0;
    for (size_t i = 0; i < itemeffectlist.size(); ++i)
        if (itemeffectlist[i]) itemeffectlist[i]->SetActive((int)i == itemkind);
    if (titletxt) titletxt->SetText(Text(185));
    if (buylabel) buylabel->SetText(Text(186));
    if (itemname) itemname->SetText(Text(itemkind + 48));
    if (iteminfo) iteminfo->SetText(Text(InfoRow(itemkind)));
    itemprice = Price(itemkind);
    if (itempricelabel) itempricelabel->SetText(std::to_string(itemprice));
}

void ItemBuyPop::itembuy() {
    if (!ButtonsLive()) return;
    auto* gm = GameManager::Instance;
    if (!gm) return;
    GameData& d = gm->m_GameData;
    if (d.MyGold < itemprice) {
        Popup_Manager::INSTANCE()->Popup_Push(2);  // the coin shop, over this popup
    } else {
        if (auto* s = SoundManager::Instance()) s->PlayEffect("buy");
        // The count list may be shorter than the kind needs, so it is padded with zeros first: one
        // entry and kind 3 adds three. Gold and count change in memory before either is stored, so
        // the keys receive the new values.
        d.MyGold -= itemprice;
        while ((int)d.MyItemCnt.size() <= itemkind) d.MyItemCnt.push_back(0);
        d.MyItemCnt[itemkind] += kPack;
        Keys::MyGold.Set(d.MyGold);
        Keys::MyItem(itemkind).Set(d.MyItemCnt[itemkind]);
        // Without a stageIndex callback the purchase is logged under stage 0.
        if (auto* fb = FirebaseManager::Instance) fb->LogEvent_UseGold(stageIndex ? stageIndex() : 0, Text(itemkind + 48), itemprice);
        if (childpop) childpop->MoveToTop();
    }
    if (cashItemUpdate) cashItemUpdate(itemkind);
}

void ItemBuyPop::ExitClick() {
    if (!ButtonsLive()) return;
    if (childpop) childpop->MoveToTop();
}
