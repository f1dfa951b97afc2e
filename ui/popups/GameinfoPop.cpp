/*
 * Steps through the help pages with at most one active, nowpage holding the position. Init fills
 * the texts and shows page 0; NextPage advances through ShowPage or, at the end, leaves by the
 * same path as the back button.
 */
#include "ui/popups/GameinfoPop.h"

#include <string>

#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/Child_Pop.h"
#include "ui/widgets/UILocalize.h"

void GameinfoPop::Init() {
    if (title) title->SetText(UILocalize::Text(21));
    if (nextlabel) nextlabel->SetText(UILocalize::Text(23));
    // A null page is skipped but keeps its number, so page 2 reads row 27 whatever precedes it.
    for (size_t i = 0; i < infopage.size(); ++i) {
        if (!infopage[i]) continue;
        if (auto* t = infopage[i]->transform()->Find("Text"))
            if (auto* l = t->gameObject->GetComponent<engine::UILabel>()) l->SetText(UILocalize::Text(kFirstPageRow + (int)i));
    }
    ShowPage(0);
}

void GameinfoPop::ShowPage(int page) {
    nowpage = page;
    for (size_t i = 0; i < infopage.size(); ++i)
        if (infopage[i]) infopage[i]->SetActive((int)i == page);
    if (nowpagelabel) nowpagelabel->SetText(std::to_string(page + 1) + "/" + std::to_string(infopage.size()));
}

void GameinfoPop::NextPage() {
    // With three pages, page 2 gives 3 >= 3 and closes; an empty list closes on the first tap.
    if (nowpage + 1 >= (int)infopage.size()) {
        BackButtonClick();
        return;
    }
    ShowPage(nowpage + 1);
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("button_click");
}

void GameinfoPop::BackButtonClick() {
    if (auto* closer = GetComponent<Child_Pop>()) closer->MoveToTop();
}
