// The stage editor's load and save: a text laid on the real editor's 9 x 9 cells (its scene
// built once, headless), every cell written back as an edit would, then saved. A text the
// editor refuses gets a reason; one it opens saves to a text that it opens again and that
// saves the same once more (the editor never writes what it cannot read back).
#include <memory>

#include "core/DataManager.h"
#include "editor/EBoard.h"
#include "editor/EditorManager.h"
#include "editor/EditorScene.h"
#include "engine/App.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "fuzz/FuzzSupport.h"

namespace {

EditorManager* Editor() {
    static EditorManager* em = [] {
        fuzz::Scratch();
        static engine::App app;
        engine::App::ResetEngine();
        engine::Screen::Reset();
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPrefsStore>());
        engine::Random::InitState(1);
        // no stage of the set is in the scratch root: the editor opens on shipped stage 1
        DataManager::SetStageRoot((fuzz::Scratch() / "stages").string());
        EditorScene::Register();
        EditorManager::SetRequest({1, 0, ""});
        engine::SceneManager::LoadSceneNow(EditorScene::kName);
        app.RunFrames(2);
        if (!EditorManager::Instance || EditorManager::Instance->m_ListEBoard.size() != 81)
            fuzz::Fail("the editor scene did not come up with its 81 cells");
        return EditorManager::Instance;
    }();
    return em;
}

// load, every cell written back, save
bool LoadAndSave(EditorManager* em, const std::string& text, std::string& out, std::string& why) {
    if (!em->LoadStageText(text, why)) return false;
    for (EBoard* c : em->m_ListEBoard) c->SaveCopyData();
    out = em->SaveText();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EditorManager* em = Editor();
    std::string why, saved;
    if (!LoadAndSave(em, fuzz::Text(data, size), saved, why)) {
        if (why.empty()) fuzz::Fail("a stage text refused by the editor with no reason");
        return 0;
    }
    std::string again, savedAgain;
    if (!DataManager::ParseStageDraft(saved, again)) fuzz::Fail("the editor saved a text it cannot open");
    if (!LoadAndSave(em, saved, savedAgain, again)) fuzz::Fail("the editor cannot reopen what it saved");
    if (savedAgain != saved) fuzz::Fail("a saved stage saves differently once reopened");
    return 0;
}
