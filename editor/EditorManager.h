#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ItemType.h"
#include "core/PanelType.h"
#include "core/Stage.h"
#include "engine/Behaviour.h"

namespace engine {
class Transform;
class UILabel;
class UIToggle;
}  // namespace engine
class Comp;
class CompManager;
class EBoard;

// The stage editor's controller (scene "EditorMode"): the 9 x 9 editor cells, loading, new,
// save and play, the spawn-line toggles and the count read-out.
//
// A stage is opened by number and data set (m_Stage, m_Set: the editor copy of that set under
// DataManager::StageRoot() when there is one, else the shipped stage, else a fresh stage
// marked new) or from a file (m_File, saved back to that file). Saving goes only to the
// stage root, atomically; Play saves and opens the game scene straight into the stage.
class EditorManager : public engine::Behaviour {
public:
    static inline EditorManager* Instance = nullptr;

    enum class TOGGLE_TYPE { DEFAULT = 0, FOOD = 1, SPIRAL = 2, DONUT = 3, TIMEBOMB = 4, MYSTERY = 5, CHAMELEON = 6, KEY = 7, NUM = 8 };
    static constexpr int kGroups = (int)TOGGLE_TYPE::NUM;

    // ---- scene values
    engine::UILabel* TextInfo = nullptr;
    engine::Transform* EditorField = nullptr;
    float CellWidth = 80, CellHight = 80;
    std::array<std::vector<engine::UIToggle*>, kGroups> List_Toggle;  // Default, Food ... Key; toggle i: line i
    std::array<engine::UIToggle*, kGroups> AllCheck{};                // CheckGroups/AllCheckGroups/<TOGGLE_TYPE>
    engine::UIToggle* ToggleSwitch = nullptr;
    engine::UILabel* ToggleSwitchText = nullptr;
    engine::UILabel* TitleText = nullptr;   // set, stage and whether it is new
    engine::UILabel* StatusText = nullptr;  // what the last load or save did
    std::vector<CompManager*> m_Groups;     // the palette groups
    std::function<void(Comp*)> onSelect;    // the selected entry's caption line
    // makes one editor cell under the field (the cell template)
    EBoard* (*EBoard_Template)(engine::Transform* parent) = nullptr;

    // ---- state
    std::vector<EBoard*> m_ListEBoard;
    Stage CSD;
    int m_Set = 0, m_Stage = 1;
    std::string m_File;  // a stage file opened by path: it is saved back there
    std::string m_Kept;  // a file that is there but did not open: Save leaves it alone
    bool m_IsNew = false;
    bool isControl = false;
    bool ToggleOn = true;
    std::map<ItemType, int> Dic_TextInfo_Item;
    std::map<PanelType, int> Dic_TextInfo_Panel;

    // ---- engine
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- cells
    void CreateCells();
    EBoard* GetEBoard(int index) const;
    void TextInfoUpdate();
    std::string TextInfoText() const;
    Comp* SelectComp() const { return m_SelectComp; }
    void SelectComp(Comp* entry);

    // ---- stage
    void LoadStage();
    // lays a stage text on the grid (the editor's own checks: the board's shape only)
    bool LoadStageText(const std::string& text, std::string& why);
    // false when nothing was written (a write failure, or the file kept below)
    bool SaveStage();
    void NewStage();
    void PlayGame();
    // what Save writes: the toggles stored into the shown set, gravity worked out (SaveText:
    // as the file's text). One function, so a fuzzer can drive load -> save without files.
    Stage SaveRecord();
    std::string SaveText();
    // the save rule on its own: isUseGravity from the drop directions; without gravity every
    // direction becomes U and the eight row masks null
    static void PrepareForSave(Stage& stage);
    // a fresh stage: 81 plain floors, random ordinary pieces, the five first spawn lines and
    // every colour on, no goals
    static Stage NewStageRecord();

    // ---- stage number and set (the top bar)
    void StepStage(int delta);
    void StepSet(int delta);

    // ---- spawn-line toggles
    void EmptyCheck();
    void LoadToggles();
    void SaveToggles();
    void clickAllCheckToggle(TOGGLE_TYPE group);
    std::vector<bool>& SpawnLine(TOGGLE_TYPE group, bool xSet);

    // what the editor opens when its scene starts: a stage number and set, or a file
    struct Request {
        int stage = 1;
        int set = 0;
        std::string file;
    };
    static void SetRequest(const Request& r);
    static const Request& GetRequest();

private:
    // where Save writes: m_File, else the set's copy of m_Stage
    std::optional<std::string> SavePath() const;
    void ShowTitle();
    void Status(const std::string& text);
    Comp* m_SelectComp = nullptr;
};
