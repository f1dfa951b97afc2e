#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/JsonMapper.h"
#include "core/ObjectPool.h"
#include "core/SecurityPlayerPrefs.h"
#include "core/Stage.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/IBoardHost.h"
#include "match/panels/PanelManager.h"
#include "match/pieces/IMatchStage.h"
#include "match/pieces/ItemManager.h"
#include "match/stage/IMissionHUD.h"
#include "match/stage/MissionManager.h"

// Stands in for the stage controller: each frame it runs the refill pass, as the Matching step
// does, it keeps what the cells report (steps asked for, score labels), and it is the stage
// the pieces read (Playing, six colours, no combo).
class StageDriver : public engine::Behaviour, public IBoardHost, public IMatchStage {
public:
    struct Label {
        int score;
        Board* at;
        ColorType color;
    };
    BoardGrid* grid = nullptr;
    bool refill = true;
    int matchingCalls = 0;
    std::vector<Label> labels;

    void SetStepMatching() override { ++matchingCalls; }
    void ScoreTextShow(int score, Board* at, ColorType color) override { labels.push_back({score, at, color}); }
    void Update() override {
        if (refill && grid) grid->GravityDrop();
    }

    MatchState state = MatchState::Playing;
    std::vector<ColorType> colors{ColorType::RED,  ColorType::YELLOW, ColorType::GREEN,
                                  ColorType::BLUE, ColorType::PURPLE, ColorType::ORANGE};
    MatchState GetMatchState() const override { return state; }
    StepType GetStepType() const override { return StepType::Matching; }
    TouchState GetTouchState() const override { return TouchState::NotTouch; }
    const std::vector<ColorType>& GetAppearColor() const override { return colors; }
    int GetCrazyColorProb() const override { return 0; }
    int GetComboCnt() const override { return 1; }
    void StartSwitching(Item*, Item*) override {}
};

// Keeps the HUD calls of the goal logic; a goal flight lands after flightTime.
class TestHUD : public IMissionHUD {
public:
    struct Flight {
        engine::GameObject* target;
        int slot;
        MissionKind kind;
        int sequence;
        bool scale;
    };
    float flightTime = 0.5f;
    std::vector<Flight> flights;
    std::vector<std::pair<int, int>> updates;  // slot, shown count
    std::vector<int> moveLabels;
    int warnings = 0, timeMachineOn = 0, timeMachineOff = 0, scoreInits = 0, missionInits = 0;

    void MoveLimitSetting(int movesLeft) override { moveLabels.push_back(movesLeft); }
    void ScoreUIInit() override { ++scoreInits; }
    void MissionInit(const std::vector<MissionInfo>&) override { ++missionInits; }
    void MissionUpdate(int slot, const MissionInfo& shown) override { updates.push_back({slot, shown.count}); }
    engine::Routine GetMissionItemAnim(engine::GameObject* target, int slot, MissionKind kind, int sequence,
                                       bool scale, std::function<void()> arrival) override {
        flights.push_back({target, slot, kind, sequence, scale});
        co_await engine::WaitForSeconds{flightTime};
        arrival();
    }
    void MoveWarning() override { ++warnings; }
    void DoTimeMachineUIAnim() override { ++timeMachineOn; }
    void StopTimeMachineUIAnim() override { ++timeMachineOff; }
};

// A headless game field with the pool, the panel and piece factories, the goals and the 81
// cells, laid from a small stage fixture.
//
// Fixture files (tests/match/fixtures/NAME.json) draw the board as text:
//   {"rows": ["v v v ...", ...], "legend": {"A": {"panels": ["Default_Full", "Warp_In/1/1"],
//    "dirs": ["U"]}}, "stage": { ...any Stage keys... }}
// A cell's character picks its panel stack ("Type" or "Type/defence/value") and directions;
// rows and columns not drawn are holes. Built in: '.' and 'v' floor fed from above, '^' from
// below, '>' from the left, '<' from the right, '#' a hole, 'X' a fixed block, 'C' a
// creator-empty cell. The stage uses its own gravity when some cell is not fed from above.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::ResetEngine();
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(store);
        SecurityPlayerPrefs::Configure("StageFixtureCipherPassphrase0123456789", "stagefixturesaltpassphrase01",
                                       {3, 1, 4, 1, 5, 9, 2, 6});
        engine::Random::InitState(Seed());
        engine::SceneManager::Register("stage", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("stage");
        pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        panels = engine::GameObject::Create("PanelManager")->AddComponent<PanelManager>();
        field = engine::GameObject::Create("GameField");
        items = engine::GameObject::Create("ItemManager")->AddComponent<ItemManager>();
        items->m_GameField = field->transform();
        mission = engine::GameObject::Create("MissionManager")->AddComponent<MissionManager>();
        mission->m_Grid = &grid;
        mission->MatchUI = &hud;
        grid.Create(field->transform());
        driver = engine::GameObject::Create("Driver")->AddComponent<StageDriver>();
        driver->grid = &grid;
        grid.m_Host = driver;
        IMatchStage::Instance = driver;
    }
    void TearDown() override {
        IMatchStage::Instance = nullptr;
        engine::App::ResetEngine();
        SecurityPlayerPrefs::ResetConfiguration();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    virtual uint64_t Seed() const { return 20240601; }

    static std::string FixturePath(const std::string& name) {
        return std::string(QUILLABY_TEST_DIR) + "/match/fixtures/" + name + ".json";
    }

    // "Type" or "Type/defence/value" as a panel record
    static nlohmann::json PanelRecord(const std::string& text) {
        std::vector<std::string> parts;
        std::stringstream ss(text);
        for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
        return {{"paneltype", parts[0]},
                {"defence", parts.size() > 1 ? std::stoi(parts[1]) : 1},
                {"value", parts.size() > 2 ? std::stoi(parts[2]) : 0},
                {"addData", nullptr}};
    }

    static Stage BuildStage(const nlohmann::json& j) {
        std::map<char, nlohmann::json> legend = {
            {'.', {{"panels", {"Default_Full"}}, {"dirs", {"U"}}}},
            {'v', {{"panels", {"Default_Full"}}, {"dirs", {"U"}}}},
            {'^', {{"panels", {"Default_Full"}}, {"dirs", {"D"}}}},
            {'>', {{"panels", {"Default_Full"}}, {"dirs", {"L"}}}},
            {'<', {{"panels", {"Default_Full"}}, {"dirs", {"R"}}}},
            {'#', {{"panels", {"Default_Empty"}}, {"dirs", {"U"}}}},
            {'X', {{"panels", {"Default_Full", "Fixed_Block"}}, {"dirs", {"U"}}}},
            {'C', {{"panels", {"Creator_Empty"}}, {"dirs", {"U"}}}},
        };
        if (j.contains("legend"))
            for (auto& [k, v] : j["legend"].items()) legend[k[0]] = v;
        std::vector<std::string> rows = j.value("rows", std::vector<std::string>{});
        nlohmann::json stage = j.value("stage", nlohmann::json::object());
        nlohmann::json cells = nlohmann::json::array(), dirs = nlohmann::json::array();
        bool ownGravity = false;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                // a row is drawn with a space between cells
                char c = y < (int)rows.size() && 2 * x < (int)rows[y].size() ? rows[y][2 * x] : '#';
                auto it = legend.find(c);
                const nlohmann::json& e = it == legend.end() ? legend['#'] : it->second;
                nlohmann::json list = nlohmann::json::array();
                for (auto& p : e["panels"]) list.push_back(PanelRecord(p.get<std::string>()));
                cells.push_back({{"listinfo", list}});
                nlohmann::json d = e.value("dirs", nlohmann::json::array({"U"}));
                if (d != nlohmann::json::array({"U"})) ownGravity = true;
                dirs.push_back(d);
            }
        stage["panels"] = cells;
        stage["DropDirs"] = dirs;
        if (!stage.contains("isUseGravity")) stage["isUseGravity"] = ownGravity;
        std::string why;
        auto s = JsonMapper::FromText<Stage>(stage.dump(), &why);
        EXPECT_TRUE(s.has_value()) << why;
        return s ? *s : Stage{};
    }

    static Stage LoadFixture(const std::string& name) {
        std::ifstream in(FixturePath(name));
        EXPECT_TRUE(in.good()) << FixturePath(name);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << name;
        return BuildStage(j);
    }

    // the stage controller's set-up: cells, panels, drop starts, spawn counters, goals
    void Lay(const Stage& s) {
        stage = s;
        if (!stage.isUseGravity) {
            stage.DropDirs.clear();
            stage.CreateGravity();
        }
        grid.SetStage(stage);
        grid.GetBoardDropStartSetting();
        items->Init();
        mission->MissionSetting(stage);
    }
    void Lay(const std::string& fixture) { Lay(LoadFixture(fixture)); }

    Board* B(int x, int y) const { return grid.GetBoard(x, y); }

    // an ordinary piece of a random colour on every cell that can hold one
    void Fill() {
        for (Board* b : grid.m_ListBoard)
            if (b->IsNowItemEmpty()) b->GenItem(ItemType::Normal, ColorType::Rnd, 0, false, false, false);
    }
    // a piece of that kind in place of what the cell holds (the old one goes unreported)
    Item* Put(int x, int y, ItemType type = ItemType::Normal, ColorType color = ColorType::RED) {
        B(x, y)->ItemDestroy();
        return B(x, y)->GenItem(type, color, 0, false, false, false);
    }
    void Empty(int x, int y) { B(x, y)->ItemDestroy(); }

    // every cell that can hold a piece holds one
    bool Full() const {
        for (const Board* b : grid.m_ListBoard)
            if (b->IsNowItemEmpty()) return false;
        return true;
    }
    // nothing falls, grows or bursts
    bool Still() const {
        for (const Board* b : grid.m_ListBoard) {
            if (b->IsBrustBusy()) return false;
            if (b->m_Item && (b->m_Item->IsFalling() || b->m_Item->m_CreateAnim)) return false;
        }
        return true;
    }
    // steps until the board is full and still; the frames it took, or -1
    int RunToFull(int maxFrames = 600) {
        for (int f = 0; f < maxFrames; ++f) {
            if (Full() && Still()) return f;
            app.Step();
        }
        return Full() && Still() ? maxFrames : -1;
    }

    // the board as text, for failure messages: a piece's colour digit, '.' empty, '#' no piece
    // can be here, '+' a stage piece, '*' a falling piece
    std::string Picture() const {
        std::string out;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const Board* b = B(x, y);
                char c = '.';
                if (b->m_Item) c = b->m_Item->IsFalling() ? '*' : b->m_Item->m_ItemType == ItemType::Normal ? (char)('0' + (int)b->m_Item->m_Color) : '+';
                else if (!b->IsNowItemEmpty()) c = '#';
                out += c;
            }
            out += '\n';
        }
        return out;
    }

    std::shared_ptr<engine::MemoryPrefsStore> store;
    engine::App app;
    ObjectPool* pool = nullptr;
    PanelManager* panels = nullptr;
    ItemManager* items = nullptr;
    MissionManager* mission = nullptr;
    StageDriver* driver = nullptr;
    TestHUD hud;
    engine::GameObject* field = nullptr;
    BoardGrid grid;
    Stage stage;
};
