/*
 * Builds a small running game for piece and panel tests, with FakeStage standing behind
 * IMatchStage::Instance. Code under test reads its state from the fake's public fields and its
 * requests are recorded in lists, so a test sets fields, steps the app and looks at the lists.
 * SetUp resets the engine and static state, then creates the pool, the factories and the grid
 * before it lays a stage. Lay can be called again by a test to replace that stage.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ObjectPool.h"
#include "core/SoundManager.h"
#include "core/Stage.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/NullAudioBackend.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/effects/EffectManager.h"
#include "match/panels/Panel.h"
#include "match/panels/PanelManager.h"
#include "match/pieces/IMatchStage.h"
#include "match/pieces/Item.h"
#include "match/pieces/ItemManager.h"
#include "match/stage/MissionManager.h"

// The stage as the pieces see it, set by the test; what the pieces asked of it is kept.
class FakeStage : public IMatchStage {
public:
    // The defaults describe an idle board in play that accepts touches; a test changes just the
    // field it is about.
    MatchState state = MatchState::Playing;
    StepType step = StepType::Wait;
    TouchState touch = TouchState::Switching;
    bool switching = false;
    bool tutorial = false;
    std::vector<ColorType> colours{ColorType::RED,  ColorType::YELLOW, ColorType::GREEN,
                                   ColorType::BLUE, ColorType::PURPLE, ColorType::ORANGE};
    int crazy = 0;
    int combo = 0;

    // Requests are only recorded: no swap, booster or drop is carried out, so the board stays as
    // the test left it.
    std::vector<std::pair<Item*, Item*>> swaps;
    std::vector<Board*> boosters;
    std::vector<Board*> drops;

    MatchState GetMatchState() const override { return state; }
    StepType GetStepType() const override { return step; }
    TouchState GetTouchState() const override { return touch; }
    bool IsSwitching() const override { return switching; }
    // Returns a reference to the field, so a colour list changed in the middle of a test is seen
    // by the next draw.
    const std::vector<ColorType>& GetAppearColor() const override { return colours; }
    int GetCrazyColorProb() const override { return crazy; }
    int GetComboCnt() const override { return combo; }
    void StartSwitching(Item* a, Item* b) override { swaps.push_back({a, b}); }
    bool IsTutorial() const override { return tutorial; }
    void CashItemUse(Board* cell) override { boosters.push_back(cell); }
    void JellyMonDrop(Board* cell) override { drops.push_back(cell); }
};

// A headless game field with the pool, the piece, panel and effect factories, the 81 cells
// of a plain stage, null audio that counts what played, and a board camera for touches
// (100 screen pixels per scene unit), stepped on the fixed tick with a fixed seed.
class PieceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::ResetEngine();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::SetRenderer(nullptr);
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        audio = std::make_shared<engine::NullAudioBackend>();
        engine::Audio::SetBackend(audio);
        engine::Random::InitState(20240612);
        // An empty scene is enough: the objects below are created in code, but they need a loaded
        // scene to live in.
        engine::SceneManager::Register("pieces", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("pieces");
        engine::Input::Attach(app);
        // Set before any manager, panel or piece exists, so code that asks for the stage finds one
        // from the start.
        IMatchStage::Instance = &stage;
        // These are static and would otherwise carry a half-done swap or a click listener over
        // from the test before.
        Item::Swap_A = Item::Swap_B = nullptr;
        Item::SwitchStart = Item::SwitchingTouch = false;
        Item::OnClickItem.Clear();

        pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        field = engine::GameObject::Create("GameField");
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->transform()->localPosition = {2.88f, -2.88f, -10};
        cam->AddComponent<engine::Camera>()->orthographicSize = 5.68f;
        SoundManager::Instance();
        panels = engine::GameObject::Create("PanelManager")->AddComponent<PanelManager>();
        items = engine::GameObject::Create("ItemManager")->AddComponent<ItemManager>();
        // Has to be set before the first CreateItem, which Put relies on.
        items->m_GameField = field->transform();
        effects = engine::GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        effects->SetField(field->transform());
        missions = engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
        // The cells must exist before Lay hands them a stage.
        grid.Create(field->transform());
        Lay(PlainStage());
        app.Step();
    }
    void TearDown() override {
        // The pointer refers to a member of this fixture, so it must not outlive the test.
        IMatchStage::Instance = nullptr;
        Item::OnClickItem.Clear();
        engine::App::ResetEngine();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Audio::SetBackend(nullptr);
    }

    // every cell a floor tile, pieces falling down
    static Stage PlainStage() {
        Stage s;
        // Replaces each cell's list as a whole, leaving exactly one layer; tests push further
        // layers behind it.
        for (auto& p : s.panels) p.listinfo = {{PanelType::Default_Full, 1, 0, std::nullopt}};
        s.CreateGravity();
        return s;
    }
    void Lay(const Stage& s) {
        // The stage is copied first and the grid gets the copy, so a caller may pass a temporary,
        // and tests can give the same csd to MissionSetting.
        csd = s;
        grid.SetStage(csd);
    }

    Board* B(int x, int y) const { return grid.GetBoard(x, y); }

    // a piece of the factory set up on the cell and standing on it
    Item* Put(Board* b, ItemType type = ItemType::Normal, ColorType color = ColorType::RED) {
        Item* it = items->CreateItem(type);
        if (!it) return nullptr;
        // Links both ways: Init gives the piece its cell and m_Item gives the cell its piece. The
        // cell should be empty, because m_Item is simply overwritten.
        it->Init(b, type, color, 0, false);
        it->transform()->SetPosition(b->GetBoardPos());
        b->m_Item = it;
        return it;
    }

    // Counts from SetUp on, as each test gets a new backend.
    int Played(const std::string& clip) const { return audio->playCount(clip); }

    engine::App app;
    FakeStage stage;
    std::shared_ptr<engine::NullAudioBackend> audio;
    // The raw pointers below belong to engine objects and are valid only until TearDown resets the
    // engine.
    ObjectPool* pool = nullptr;
    engine::GameObject* field = nullptr;
    PanelManager* panels = nullptr;
    ItemManager* items = nullptr;
    EffectManager* effects = nullptr;
    MissionManager* missions = nullptr;
    BoardGrid grid;
    Stage csd;
};
