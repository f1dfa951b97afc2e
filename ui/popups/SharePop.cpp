/*
 * Fills the share popup's texts and closes it through Parent_Pop on either button, with the share
 * button also recording that it was pressed.
 */
#include "ui/popups/SharePop.h"

#include "engine/GameObject.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "core/PrefKeys.h"
#include "engine/UILabel.h"
#include "ui/popups/MenuLinks.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/widgets/UILocalize.h"

void SharePop::Init() {
    if (title_txt) title_txt->SetText(UILocalize::Text(190));
    if (notice_txt) notice_txt->SetText(UILocalize::Text(223));
}

void SharePop::ButtonClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
    if (MenuLinks::Get().bottomUIGrid) MenuLinks::Get().bottomUIGrid();
    if (auto* gm = GameManager::Instance) gm->m_GameData.sharechk = true;
    // Stored even without a GameManager, while the copy in memory is updated only when one exists.
    Keys::sharechk.Set(true);
}

void SharePop::ExitClick() {
    if (auto* closer = GetComponent<Parent_Pop>()) closer->ComeBackGame();
}
