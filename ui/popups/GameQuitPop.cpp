/*
 * Asks before leaving the app, then saves and quits after half a second. Once GameQuit has set
 * m_Quitting, KeepPlay is refused as well, so its slide cannot start during the wait; Init clears
 * the flag for the next showing.
 */
#include "ui/popups/GameQuitPop.h"

#include "core/SecurityPlayerPrefs.h"
#include "core/TableDataManager.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "ui/popups/Parent_Pop.h"

namespace {
std::string Text(int row) {
    auto* t = TableDataManager::Instance();
    return t ? t->GetLocalizeText(row) : std::string();
}
}  // namespace

void GameQuitPop::Init() {
    m_Quitting = false;
    if (title) title->SetText(Text(35));
    if (info) info->SetText(Text(36));
    if (quit) quit->SetText(Text(37));
    if (keepgame) keepgame->SetText(Text(38));
}

void GameQuitPop::GameQuit() {
    if (m_Quitting) return;  // a second tap while the store is written does nothing more
    m_Quitting = true;
    StartCoroutine(Co_Quit());
}

engine::Routine GameQuitPop::Co_Quit() {
    co_await engine::WaitForSeconds{0.5f};
    // The save comes first, because code after Quit cannot be counted on to run.
    SecurityPlayerPrefs::Save();
    if (auto* app = engine::App::Current()) app->Quit();
}

void GameQuitPop::KeepPlay() {
    if (m_Quitting) return;
    if (auto* closer = GetComponent<Parent_Pop>()) closer->MoveToBottom();
}
