/*
 * Drives the editor the way a user would. A test leaves a static request naming a stage or a path,
 * loads the scene that picks it up, then works through palette captions, grid cells and scripted
 * mouse input. The mouse helpers step the game after each event, so the editor sees press, move
 * and release on separate ticks.
 */
#pragma once
// The stage editor's real scene, headless: the game fixture with the editor scene registered
// and the stage root in a temporary folder.
#include <string>

#include "core/DataManager.h"
#include "editor/CompManager.h"
#include "editor/EBoard.h"
#include "editor/EditorManager.h"
#include "editor/EditorScene.h"
#include "engine/GameObject.h"
#include "engine/ScriptedInput.h"
#include "tests/core/TempFolder.h"
#include "tests/game/GameTest.h"

class EditorTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EditorScene::Register();
        DataManager::SetStageRoot(root.Path());
    }
    // The stage root and the request are static and would carry over into the next test, so both
    // are put back here.
    void TearDown() override {
        DataManager::SetStageRoot(DataManager::Path_Stage);
        EditorManager::SetRequest({});
        GameTest::TearDown();
    }

    EditorManager* Open(int stage, int set = 0) {
        EditorManager::SetRequest({stage, set, ""});
        return Load();
    }
    EditorManager* OpenFile(const std::string& path) {
        EditorManager::SetRequest({1, 0, path});
        return Load();
    }
    // The request has to be set before this call; Open and OpenFile do both in that order.
    EditorManager* Load() {
        engine::SceneManager::LoadSceneNow(EditorScene::kName);
        Step(2);
        return EditorManager::Instance;
    }
    // Cells are numbered row by row, nine to a row: Cell(4, 4) is 4 + 9 * 4 = 40.
    EBoard* Cell(int x, int y) { return EditorManager::Instance->GetEBoard(x + 9 * y); }

    // the palette entry with this caption, selected as a click on it would
    Comp* Entry(const std::string& caption) {
        for (CompManager* g : EditorManager::Instance->m_Groups)
            for (Comp* c : g->Entries())
                if (c->m_Caption == caption) return c;
        // Records a failure without stopping the test, so the caller has to expect a null result.
        ADD_FAILURE() << "no palette entry " << caption;
        return nullptr;
    }
    // Looks up the group that owns the entry, since the selection is made through the group. The
    // cast is unchecked: T must be the entry's real type.
    template <class T = Comp>
    T* Select(const std::string& caption) {
        Comp* c = Entry(caption);
        for (CompManager* g : EditorManager::Instance->m_Groups)
            for (Comp* e : g->Entries())
                if (e == c) g->SetShowComp(c);
        return static_cast<T*>(c);
    }

    // ---- the mouse
    engine::Vector2 At(EBoard* c) { return engine::ScriptedInput::ScreenPointOf(c->gameObject); }
    void Click(engine::GameObject* g, int button = 0) {
        // The point is taken once, so the release lands where the press did even if the object
        // moves in between.
        auto p = engine::ScriptedInput::ScreenPointOf(g);
        engine::ScriptedInput::Press(p, button);
        Step(1);
        engine::ScriptedInput::Release(p);
        Step(1);
    }
    void Click(EBoard* c, int button = 0) { Click(c->gameObject, button); }
    // press on the first cell, move through the others, release on the last
    void Drag(std::initializer_list<EBoard*> cells, int button = 0) {
        // Needs at least one cell. The pointer jumps from cell to cell without points in between,
        // so list each cell the path should touch.
        auto it = cells.begin();
        engine::ScriptedInput::Press(At(*it), button);
        Step(1);
        for (++it; it != cells.end(); ++it) {
            engine::ScriptedInput::MoveTo(At(*it));
            Step(1);
        }
        engine::ScriptedInput::Release(At(*(cells.end() - 1)));
        Step(1);
    }
    engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }

    TempFolder root;
};
