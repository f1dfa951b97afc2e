#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MissionType.h"
#include "core/PanelType.h"
#include "core/Prefab.h"
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}
class Board;
class EffectManager;
class IMatchStage;
struct PanelRule;

// Base of a panel layer of a cell (or of a special marker: belt, warp, food exit, bear start).
// The rule flags decide what the cell allows; its defence counts the hits it takes; its burst
// hook reacts to a hit and reports goals. Flags, scores and sprites are the kind's template
// values (PanelRules.cpp) and never change at run time.
class Panel : public engine::Behaviour, public engine::IPointerHandler {
public:
    using Complete = std::function<void(bool counted, Panel* panel)>;

    // ---- template values
    std::vector<std::string> List_Sprite;  // by defence (index defence - 1) or by colour
    int CreateScore = 0;
    int DestoryScore = 0;           // added to the cell's burst score per counted hit
    bool ItemExist = true;        // the cell may hold a piece
    bool ItemDrop = true;         // the piece may fall and pieces may pass
    bool ItemMatch = true;        // the piece may match
    bool ItemSwitch = true;       // the piece may be swapped
    bool ItemBrust = true;        // the piece may be burst
    bool PanelBrust = true;       // the panel can be hit
    bool PanelDestroy = true;     // the panel can be destroyed by hits
    bool ArountBrust = true;      // hit by bursts on side neighbours
    bool TogetherMission = true;  // counts for goals (butterfly targets, jam) though it lasts

    // ---- state
    engine::SpriteRenderer* m_SpriteRender = nullptr;  // the first sprite renderer of the children
    Board* m_Board = nullptr;
    PanelType m_PanelType = PanelType::Default_Full;
    int Defence = 1;
    int Value = 0;
    float PanelDestoryTime = 0.25f;  // from a destroying hit to the removal

    // ---- the kinds' hooks
    // binds a pooled panel to its cell; addInfo is the stage file's extra text
    virtual void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo);
    // One hit; arroundRoot is the neighbour whose burst caused a side hit (none for a direct
    // hit). Calls complete exactly once: true when the hit counted. A kind without a burst of
    // its own has no effect (false), so a hit never leaves its cell busy.
    virtual void Brust(Board* arroundRoot, Complete complete);
    // laid during play
    virtual void Create();
    // report one counted hit to the goals
    virtual void MissionApply();
    // shows List_Sprite[def - 1] when 1 <= def <= the list's length, else keeps the sprite
    virtual void SetSprite(int def);
    // small animation when the cell's creator spawns
    virtual void AddAction();
    void SetVisible(bool on);
    // the cells that list this one object besides its own (a 2 x 2 layer): a removal takes it
    // off all of them
    virtual std::vector<Board*> SharedCells() const { return {}; }

    // copies a rules row into the template values
    void ApplyRule(const PanelRule& rule);
    // the stage in play, and the effect factory, as the panel found them
    IMatchStage* Stage() const;
    EffectManager* Effects() const;

    // ---- engine
    void Awake() override;  // the creation hook: finds the sprite renderer
    // a booster aimed at the board goes off on this panel's cell
    void OnPress(bool pressed) override;

    // Makes the pooled object of one kind under a cell. The panel factory installs its maker
    // when the scene starts; without one every kind is a plain Panel (Panel::PlainTemplate).
    using Maker = std::function<Panel*(PanelType type, engine::Transform* parent)>;
    static void SetMaker(Maker maker);
    static Panel* Make(PanelType type, engine::Transform* parent);
    static const Prefab& PlainTemplate();

protected:
    // where the cell is in the scene (effects play there)
    engine::Vector3 CellPos() const;
    void PlaySound(const std::string& clip, float volume = 1);
    // one report to the goals (MissionManager::MissionApply) with this panel's object
    void Report(MissionType type, MissionKind kind);
};
