/*
 * Keeps one stage record, CSD, in step with the 81 grid cells and the spawn-line toggles. Loading
 * parses text into CSD, then lets the cells and toggles read from it; saving runs the other way,
 * storing the toggles into CSD and then preparing and serializing a copy. The toggles show one of
 * two mask sets at a time, so they must be stored before the set is switched or the stage is
 * saved. The request sits outside the scene object, which lets Play return to the same stage.
 */
#include "editor/EditorManager.h"

#include <algorithm>
#include <filesystem>

#include "core/DataManager.h"
#include "core/JFileMgr.h"
#include "core/JsonMapper.h"
#include "editor/Comp.h"
#include "editor/CompManager.h"
#include "editor/DropEBoard.h"
#include "editor/EBoard.h"
#include "engine/FileIO.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/UILabel.h"
#include "engine/UIToggle.h"
#include "match/stage/StageScene.h"

namespace {
// A function-local static outlives the scene's objects, so a request set before a scene change is
// still there when the next manager wakes. It is built on first use, with stage 1, set 0 and no
// file.
EditorManager::Request& TheRequest() {
    static EditorManager::Request r;
    return r;
}
constexpr const char* kGameScene = "Threematch";
}  // namespace

void EditorManager::SetRequest(const Request& r) { TheRequest() = r; }
const EditorManager::Request& EditorManager::GetRequest() { return TheRequest(); }

// ---------------------------------------------------------------- engine

void EditorManager::Awake() {
    // The request is copied into members, so stepping through stages later changes this editor and
    // not the stored request.
    Instance = this;
    engine::Input::AcceptOtherButtons(true);  // the right button erases
    const Request& r = GetRequest();
    m_Stage = r.stage;
    m_Set = r.set;
    m_File = r.file;
}

void EditorManager::Start() {
    // The cells have to exist before the load, because LoadStageText fills whatever m_ListEBoard
    // holds.
    CreateCells();
    LoadStage();
    // the plain floor is in hand when the editor opens
    if (!m_Groups.empty() && !m_Groups.front()->Entries().empty()) m_Groups.front()->SetShowComp(m_Groups.front()->Entries().front());
}

void EditorManager::OnDestroy() {
    // The check keeps a newer manager's registration intact if this one is destroyed after the
    // other woke.
    if (Instance == this) Instance = nullptr;
    engine::Input::AcceptOtherButtons(false);
    // These are statics, so without the reset the next editor scene would start with this one's
    // cell list and button state.
    EBoard::List_EBoard.clear();
    EBoard::isDown = false;
    EBoard::isLeftDown = true;
}

void EditorManager::Update() {
    isControl = engine::Input::GetKey(engine::Key::LeftControl);
    if (ToggleSwitch && ToggleSwitch->value() != ToggleOn) {
        // The order matters: the ticks still belong to the old set, and SaveToggles picks its
        // masks by ToggleOn. Going from X to Y, they are stored in the column masks first, then
        // the flag flips, then the row masks are shown. Flipping first would write the column
        // ticks into the row masks.
        SaveToggles();
        ToggleOn = ToggleSwitch->value();
        LoadToggles();
        if (ToggleSwitchText) ToggleSwitchText->SetText(ToggleOn ? "X" : "Y");
    }
}

// ---------------------------------------------------------------- cells

void EditorManager::CreateCells() {
    m_ListEBoard.clear();
    // Without a template or a field the list stays empty, and the loops over the cells do nothing.
    if (!EBoard_Template || !EditorField) return;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            EBoard* c = EBoard_Template(EditorField);
            // Rows run downward, hence the minus sign. With 80-unit cells, row 2 and column 3
            // lands at (240, -160) and gets INDEX 21.
            c->transform()->localPosition = {CellWidth * (float)j, -CellHight * (float)i, 0};
            c->transform()->localScale = {1, 1, 1};
            c->X = j;
            c->Y = i;
            c->INDEX = 9 * i + j;
            c->Edit_Mgr = this;
            m_ListEBoard.push_back(c);
        }
}

EBoard* EditorManager::GetEBoard(int index) const {
    if (index < 0 || index >= (int)m_ListEBoard.size()) return nullptr;
    return m_ListEBoard[(size_t)index];
}

void EditorManager::SelectComp(Comp* entry) {
    // The direction marks show only while a drop entry is in hand. A null entry empties the hand,
    // hides them and leaves no group marked.
    bool drop = entry && entry->m_CompType == CompType::Drop;
    for (EBoard* c : m_ListEBoard)
        if (c->Drop_EBoard) c->Drop_EBoard->gameObject->SetActive(drop);
    m_SelectComp = entry;
    if (onSelect) onSelect(entry);
    for (CompManager* g : m_Groups) {
        const auto& e = g->Entries();
        g->MarkSelected(entry && std::find(e.begin(), e.end(), entry) != e.end());
    }
}

void EditorManager::TextInfoUpdate() {
    // Both counts are rebuilt from the cells rather than adjusted, so the result doesn't depend on
    // which edits came before. A cell with panels on two layers adds to both kinds; ordinary
    // pieces and plain floors are left out.
    Dic_TextInfo_Item.clear();
    Dic_TextInfo_Panel.clear();
    for (EBoard* c : m_ListEBoard) {
        if (c->HasItem() && c->m_ItemType != ItemType::Normal) ++Dic_TextInfo_Item[c->m_ItemType];
        for (EBoard::Layer l : {EBoard::M, EBoard::B, EBoard::F, EBoard::W})
            if (const PanelData* d = c->GetLayer(l); d && d->paneltype != PanelType::Default_Full)
                ++Dic_TextInfo_Panel[d->paneltype];
    }
    std::erase_if(Dic_TextInfo_Item, [](const auto& kv) { return kv.second <= 0; });
    std::erase_if(Dic_TextInfo_Panel, [](const auto& kv) { return kv.second <= 0; });
    if (TextInfo) TextInfo->SetText(TextInfoText());
}

std::string EditorManager::TextInfoText() const {
    // Pieces come before panels, each in enum order because the maps are sorted by key. The colour
    // tags need a label with encoding switched on, as the scene does for TextInfo.
    std::string text;
    for (auto& [kind, n] : Dic_TextInfo_Item)
        text += JsonMapper::EnumName(kind) + "\n<color=yellow>" + std::to_string(n) + "</color>\n";
    for (auto& [kind, n] : Dic_TextInfo_Panel)
        text += JsonMapper::EnumName(kind) + "\n<color=yellow>" + std::to_string(n) + "</color>\n";
    return text;
}

// ---------------------------------------------------------------- load

bool EditorManager::LoadStageText(const std::string& text, std::string& why) {
    auto stage = DataManager::ParseStageDraft(text, why);
    // A parse failure leaves before CSD is touched, so the grid keeps the stage it had and the
    // caller finds the reason in why.
    if (!stage) return false;
    CSD = *stage;
    for (EBoard* c : m_ListEBoard) c->Reset(&CSD);
    // Missing directions are created before the cells read the record. EmptyCheck likewise has to
    // run before LoadToggles, since a stage saved without gravity has null row masks and SpawnLine
    // dereferences them.
    if (CSD.DropDirs.empty()) CSD.CreateGravity();
    for (EBoard* c : m_ListEBoard) c->LoadFrom(CSD);
    EmptyCheck();
    LoadToggles();
    TextInfoUpdate();
    return true;
}

void EditorManager::LoadStage() {
    // The text in why steers the branches below: "no such stage" leads to a fresh stage, and any
    // other failure is reported as a stage that cannot be opened.
    std::string why;
    std::optional<std::string> text;
    std::string source;
    // The protection belongs to the latest load, so a path kept by an earlier one is dropped here.
    m_Kept.clear();
    if (!m_File.empty()) {
        source = m_File;
        text = JFileMgr::File_Read_String(m_File, &why);
        if (!text && why == "no such file") why = "no such stage";  // a new file: written at the first save
    } else if (auto copy = DataManager::EditorStagePath(m_Stage, m_Set, &why)) {
        // the editor copy of the set first, then the shipped stage
        source = *copy;
        text = JFileMgr::File_Read_String(*copy, &why);
        // Only a missing copy falls back to the shipped stage. A copy that exists but cannot be
        // read keeps its own error, so the shipped stage doesn't hide it.
        if (!text && why == "no such file") {
            source = DataManager::StageAsset(m_Stage);
            text = engine::Resources::LoadText(source);
            if (!text) why = "no such stage";
        }
    }
    m_IsNew = false;
    if (text && LoadStageText(*text, why)) {
        Status("opened " + source);
    } else if (why == "no such stage") {
        // a number with no file yet: a fresh stage, written at the first save
        LoadStageText(DataManager::Serialize(NewStageRecord()), why);
        m_IsNew = true;
        Status("new stage (no file yet)");
    } else {
        engine::Log::Error("EditorManager: " + (source.empty() ? std::string("the stage") : source) +
                           " does not open: " + why);
        Status("cannot open: " + why);
        // a file that is there but does not open is the maker's work: a save never replaces it
        if (!source.empty()) m_Kept = SavePath().value_or("");
        // A fresh stage fills the grid so that editing can go on, while m_Kept holds the path that
        // Save must leave alone.
        LoadStageText(DataManager::Serialize(NewStageRecord()), why);
        m_IsNew = true;
    }
    ShowTitle();
}

std::optional<std::string> EditorManager::SavePath() const {
    if (!m_File.empty()) {
        // a save replaces the file whole: through a link, it is the linked file that is replaced
        std::string path = JFileMgr::NormalizePath(m_File);
        std::error_code ec;
        if (std::filesystem::is_symlink(path, ec)) {
            auto target = std::filesystem::weakly_canonical(path, ec);
            // If the link cannot be resolved, the path of the link itself is returned below.
            if (!ec) return target.string();
        }
        return path;
    }
    return DataManager::EditorStagePath(m_Stage, m_Set);
}

// ---------------------------------------------------------------- save

void EditorManager::PrepareForSave(Stage& s) {
    // A direction list that is missing or too short is rebuilt first, so the test below sees an
    // entry for each cell.
    if (s.DropDirs.size() < (size_t)Stage::Cells) s.CreateGravity();
    bool gravity = false;
    for (const auto& dirs : s.DropDirs)
        for (DROP_DIR d : dirs) gravity = gravity || d != DROP_DIR::U;
    // One direction other than U is enough: with 80 cells on U and one on L the flag is true, and
    // the directions and row masks are kept as they are.
    s.isUseGravity = gravity;
    if (gravity) return;
    for (auto& dirs : s.DropDirs)
        for (DROP_DIR& d : dirs) d = DROP_DIR::U;
    for (auto* y : {&s.defaultSpawnLineY, &s.foodSpawnLineY, &s.SpiralSpawnLineY, &s.DonutSpawnLineY,
                    &s.TimeBombSpawnLineY, &s.MysterySpawnLineY, &s.ChameleonSpawnLineY, &s.KeySpawnLineY})
        y->reset();
}

Stage EditorManager::SaveRecord() {
    // Ticks live in the toggle widgets until they are stored, so this comes before the copy is
    // taken.
    SaveToggles();
    // The work is done on a copy because PrepareForSave may null the row masks, while SpawnLine
    // still needs them present in CSD. Only the gravity flag is copied back.
    Stage out = CSD;
    PrepareForSave(out);
    CSD.isUseGravity = out.isUseGravity;
    return out;
}

std::string EditorManager::SaveText() { return DataManager::Serialize(SaveRecord()); }

bool EditorManager::SaveStage() {
    Stage out = SaveRecord();
    bool ok = false;
    std::string where;
    auto target = SavePath();
    // The guard compares paths, so stepping to another stage lets a save through, while coming
    // back to the kept one is refused again until a load or a successful New clears it.
    if (target && !m_Kept.empty() && *target == m_Kept) {
        Status("NOT saved: " + m_Kept + " did not open and is kept as it is");
        engine::Log::Error("EditorManager: not saving over " + m_Kept + ", which did not open");
        return false;
    }
    if (!m_File.empty()) {
        where = m_File;
        std::string why;
        // With m_File set, SavePath returns a path on each branch, so target holds a value here.
        ok = engine::FileIO::WriteAtomic(*target, DataManager::Serialize(out), &why);
        if (!ok) engine::Log::Error("EditorManager: cannot write " + m_File + ": " + why);
    } else {
        std::string why;
        // The path is asked for again to get the reason as well; where then holds either the path
        // or why there is none, and the status line shows it.
        auto path = DataManager::EditorStagePath(m_Stage, m_Set, &why);
        where = path ? *path : why;
        ok = path && DataManager::SaveStage(m_Stage, out, m_Set);
    }
    // A failed save keeps the "(new)" mark in the title.
    if (ok) m_IsNew = false;
    Status(ok ? "saved " + where : "NOT saved: " + where);
    ShowTitle();
    return ok;
}

Stage EditorManager::NewStageRecord() {
    Stage s;
    for (auto& p : s.panels) p.listinfo = {PanelData{PanelType::Default_Full, -1, 0, std::nullopt}};
    std::fill(s.items.begin(), s.items.end(), ItemType::Normal);
    std::fill(s.colors.begin(), s.colors.end(), ColorType::Rnd);
    // std::fill keeps the length of each mask. The mystery, chameleon and key lines are not in
    // this list and stay as Stage creates them.
    for (auto* line : {&s.defaultSpawnLine, &s.foodSpawnLine, &s.SpiralSpawnLine, &s.DonutSpawnLine,
                       &s.TimeBombSpawnLine, &s.appearColor})
        std::fill(line->begin(), line->end(), true);
    s.missionInfo.clear();
    return s;
}

void EditorManager::NewStage() {
    // written at once; the grid shows it after the next load
    bool ok = !m_File.empty() ? engine::FileIO::WriteAtomic(*SavePath(), DataManager::Serialize(NewStageRecord()))
                              : DataManager::SaveStage(m_Stage, NewStageRecord(), m_Set);
    // New was asked for: the file that did not open is replaced on purpose
    if (ok) m_Kept.clear();
    Status(ok ? "new stage written; open it to edit" : "new stage NOT written");
}

void EditorManager::PlayGame() {
    // what is played is what was saved: no play of a stage that did not save
    if (!SaveStage()) return;
    CompManager::Destory_Comp();
    if (!m_File.empty()) {
        StageScene::SetPlayStage(m_File);
    } else {
        // The same call takes a file path or a number as text, such as "12"; a number needs the
        // data set beside it.
        StageScene::SetPlayStage(std::to_string(m_Stage));
        StageScene::SetPlaySet(m_Set);
    }
    // back here from the stage: the same stage again
    SetRequest(Request{m_Stage, m_Set, m_File});
    engine::SceneManager::LoadScene(kGameScene);
}

// ---------------------------------------------------------------- top bar

void EditorManager::StepStage(int delta) {
    // Clearing the file makes title, load and save go by number and set again. The grid keeps its
    // content until Open, so a Save after stepping writes that content under the new number.
    m_File.clear();
    // Stage numbers start at 1: stepping back from 1 stays at 1.
    m_Stage = std::max(1, m_Stage + delta);
    ShowTitle();
}

void EditorManager::StepSet(int delta) {
    m_File.clear();
    // The range matches the title's single letter: 0 shows as A and 25 as Z.
    m_Set = std::clamp(m_Set + delta, 0, 25);
    ShowTitle();
}

void EditorManager::ShowTitle() {
    if (!TitleText) return;
    std::string t = m_File.empty() ? std::string("Set ") + (char)('A' + m_Set) + "   Stage " + std::to_string(m_Stage)
                                   : m_File;
    if (m_IsNew) t += "  (new)";
    TitleText->SetText(t);
}

void EditorManager::Status(const std::string& text) {
    if (StatusText) StatusText->SetText(text);
}

// ---------------------------------------------------------------- spawn lines

std::vector<bool>& EditorManager::SpawnLine(TOGGLE_TYPE g, bool x) {
    // The result refers into CSD, so callers change the stage in place. With x false it
    // dereferences an optional mask, which must have been filled by EmptyCheck.
    Stage& s = CSD;
    switch (g) {
        case TOGGLE_TYPE::FOOD: return x ? s.foodSpawnLine : *s.foodSpawnLineY;
        case TOGGLE_TYPE::SPIRAL: return x ? s.SpiralSpawnLine : *s.SpiralSpawnLineY;
        case TOGGLE_TYPE::DONUT: return x ? s.DonutSpawnLine : *s.DonutSpawnLineY;
        case TOGGLE_TYPE::TIMEBOMB: return x ? s.TimeBombSpawnLine : *s.TimeBombSpawnLineY;
        case TOGGLE_TYPE::MYSTERY: return x ? s.MysterySpawnLine : *s.MysterySpawnLineY;
        case TOGGLE_TYPE::CHAMELEON: return x ? s.ChameleonSpawnLine : *s.ChameleonSpawnLineY;
        case TOGGLE_TYPE::KEY: return x ? s.KeySpawnLine : *s.KeySpawnLineY;
        default: return x ? s.defaultSpawnLine : *s.defaultSpawnLineY;
    }
}

void EditorManager::EmptyCheck() {
    Stage& s = CSD;
    // An absent mask becomes nine entries switched off; a mask that has entries keeps them. Null
    // and empty row masks are treated alike.
    for (auto* m : {&s.defaultSpawnLine, &s.foodSpawnLine, &s.SpiralSpawnLine, &s.DonutSpawnLine, &s.TimeBombSpawnLine,
                    &s.MysterySpawnLine, &s.ChameleonSpawnLine, &s.KeySpawnLine})
        if (m->empty()) *m = std::vector<bool>(9, false);
    for (auto* m : {&s.defaultSpawnLineY, &s.foodSpawnLineY, &s.SpiralSpawnLineY, &s.DonutSpawnLineY,
                    &s.TimeBombSpawnLineY, &s.MysterySpawnLineY, &s.ChameleonSpawnLineY, &s.KeySpawnLineY})
        if (!*m || (*m)->empty()) *m = std::vector<bool>(9, false);
}

void EditorManager::LoadToggles() {
    for (int g = 0; g < kGroups; ++g) {
        auto& line = SpawnLine((TOGGLE_TYPE)g, ToggleOn);
        auto& toggles = List_Toggle[(size_t)g];
        // Stopping at the shorter of the two keeps either from being read past its end.
        for (size_t i = 0; i < toggles.size() && i < line.size(); ++i) toggles[i]->Set(line[i], false);
    }
}

void EditorManager::SaveToggles() {
    for (int g = 0; g < kGroups; ++g) {
        auto& line = SpawnLine((TOGGLE_TYPE)g, ToggleOn);
        auto& toggles = List_Toggle[(size_t)g];
        for (size_t i = 0; i < toggles.size(); ++i) {
            // A mask shorter than the toggle row grows to fit; entries past the last toggle are
            // left as they were.
            if (i >= line.size()) line.resize(i + 1, false);
            line[i] = toggles[i]->value();
        }
    }
}

void EditorManager::clickAllCheckToggle(TOGGLE_TYPE group) {
    int g = (int)group;
    if (g < 0 || g >= kGroups || !AllCheck[(size_t)g]) return;
    // The row takes the master's state, ticked or not. Only the widgets change here; CSD gets the
    // values at the next SaveToggles.
    bool on = AllCheck[(size_t)g]->value();
    for (auto* t : List_Toggle[(size_t)g]) t->Set(on, false);
}
