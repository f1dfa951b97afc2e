/*
 * Pushes 3000 damaged copies of one real stage file through DataManager::LoadStage and lays each
 * copy that still loads on the fixture's grid, where every cell is queried. Mutator produces the
 * text from a fixed seed, and the test writes it over the same path in a temporary data folder
 * before each load. A refused copy has to leave exactly one log line, so the captured log is
 * cleared before every load. A crash or a failed check ends the run early, and afterwards the
 * undamaged file must still lay out normally.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/DataManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/core/TempFolder.h"
#include "tests/match/BoardFixture.h"

namespace {

// Damaged copies of a real stage file: cut, byte noise, dropped and doubled spans, and JSON
// that parses but holds hostile values (wrong types, odd sizes, any panel kind anywhere,
// shared-block anchors and warp channels that point nowhere, direction lists with cycles).
class Mutator {
public:
    // Members initialise in declaration order, so m_Base is filled before m_Json parses it. Moving
    // m_Json above m_Base would parse a string that is not constructed yet.
    Mutator(std::string base, uint32_t seed) : m_Base(std::move(base)), m_Rng(seed), m_Json(Json::parse(m_Base)) {}

    // Each call starts again from the intact base, so damage does not add up between calls. Cases
    // 0 to 3 get one draw in six each, while 4 and 5 both fall to Hostile, which makes a third of
    // the copies.
    std::string Next() {
        switch (Pick(6)) {
            case 0: return m_Base.substr(0, Pick((int)m_Base.size()));
            case 1: {
                std::string t = m_Base;
                static const char kNoise[] = "{}[]\":,0123456789-.etfnulrsaE\\ ";
                // One to four bytes are overwritten. The - 1 leaves out the terminating NUL of
                // kNoise.
                for (int i = 0, n = 1 + Pick(4); i < n; ++i) t[Pick((int)t.size())] = kNoise[Pick(sizeof kNoise - 1)];
                return t;
            }
            case 2: {
                std::string t = m_Base;
                int at = Pick((int)t.size());
                // The position is below the size, so erase cannot throw, and a span of up to 199
                // characters is clipped at the end of the text.
                return t.erase(at, Pick(200));
            }
            case 3: {
                std::string t = m_Base;
                int at = Pick((int)t.size());
                return t.insert(Pick((int)t.size()), t.substr(at, Pick(200)));
            }
            default: return Hostile();
        }
    }

private:
    // Gives 0 to n - 1, so Pick(6) is 0 to 5. With n of zero or less it returns 0 without drawing,
    // so callers must check for an empty container before they index with it.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_Rng); }

    Json AnyValue() {
        switch (Pick(8)) {
            case 0: return nullptr;
            case 1: return Pick(2) == 1;
            case 2: return Pick(300) - 150;
            case 3: return 1e12;
            case 4: return "Warp_In";
            case 5: return Json::array({1, "U", nullptr});
            case 6: return Json::object({{"listinfo", Json::array()}});
            default: return std::string(Pick(3), 'x');
        }
    }

    // E{} only selects the overload by type. The names come from the enum's own table, so the
    // damage lies in where a value stands, not in its spelling.
    template <class E>
    std::string AnyName() {
        auto& entries = QJsonEnumEntries(E{});
        return entries[Pick((int)entries.size())].name;
    }

    // Applies one to six mutations to a copy of the parsed stage. Each has its own try, so one
    // that throws, such as indexing "panels" after it became a number, does not stop the following
    // ones. What it changed before throwing stays.
    std::string Hostile() {
        Json j = m_Json;
        for (int k = 0, n = 1 + Pick(6); k < n; ++k) {
            try {
                Mutate(j);
            } catch (const Json::exception&) {
                // an earlier change made this one impossible: the copy is damaged enough
            }
        }
        return j.dump();
    }

    void Mutate(Json& j) {
        {
            switch (Pick(7)) {
                case 0: {  // any key gets any value, or goes
                    // An empty object has no element for the iterator to point at.
                    if (j.empty()) break;
                    auto it = j.begin();
                    std::advance(it, Pick((int)j.size()));
                    if (Pick(4) == 0) j.erase(it);
                    else *it = AnyValue();
                    break;
                }
                case 1: {  // a cell gets a stack of random layers
                    Json stack = Json::array();
                    // Zero to four layers, with defence from -1 to 3 and value from -10 to 89.
                    // addData is null or the string "{", which would not parse as JSON itself.
                    for (int l = 0, m = Pick(5); l < m; ++l)
                        stack.push_back({{"paneltype", AnyName<PanelType>()}, {"defence", Pick(5) - 1},
                                         {"value", Pick(100) - 10}, {"addData", Pick(2) ? Json(nullptr) : Json("{")}});
                    // Indexing past the end of a JSON array fills the gap with nulls, so a
                    // shortened "panels" grows back here instead of failing.
                    j["panels"][Pick(81)]["listinfo"] = stack;
                    break;
                }
                case 2: {  // direction lists of any length, List included
                    j["isUseGravity"] = Pick(2) == 1;
                    Json dirs = Json::array();
                    for (int l = 0, m = Pick(4); l < m; ++l) dirs.push_back(AnyName<DROP_DIR>());
                    // Anything but a filled array is replaced, then padded with "U" lists up to 81
                    // entries, so the cell picked below exists.
                    if (!j["DropDirs"].is_array() || j["DropDirs"].empty()) j["DropDirs"] = Json::array();
                    while (j["DropDirs"].size() < 81) j["DropDirs"].push_back(Json::array({"U"}));
                    j["DropDirs"][Pick(81)] = dirs;
                    break;
                }
                case 3: {  // an array grows or shrinks
                    static const char* kArrays[] = {"panels", "items", "colors", "DropDirs", "appearColor",
                                                    "defaultSpawnLine", "JewelTreeItem", "missionInfo"};
                    // A missing key is created as null by this lookup and then left alone by the
                    // array check.
                    Json& a = j[kArrays[Pick(8)]];
                    if (!a.is_array()) break;
                    if (Pick(2) && !a.empty()) a.erase(a.size() - 1);
                    else a.push_back(a.empty() ? Json(nullptr) : a[0]);
                    break;
                }
                // Two times in three a real item name, otherwise a number from -50 to 149.
                case 4: j["items"][Pick(81)] = Pick(3) ? Json(AnyName<ItemType>()) : Json(Pick(200) - 50); break;
                case 5: j["missionInfo"].push_back({{"type", AnyName<MissionType>()}, {"kind", Pick(50)}, {"count", Pick(99)}}); break;
                default: j[Pick(2) ? "foodSpawnLineY" : "KeySpawnLineY"] = Pick(2) ? Json(nullptr) : Json::array({true}); break;
            }
        }
    }

    std::string m_Base;
    std::mt19937 m_Rng;
    Json m_Json;
};

class StageFuzz : public BoardFixture {};

}  // namespace

TEST_F(StageFuzz, DamagedStageFilesNeverCrashTheLoaderOrTheBoard) {
    engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    auto base = engine::Resources::LoadText(DataManager::StageAsset(16));
    ASSERT_TRUE(base);
    TempFolder data;
    // The base text must be read before this switch, since from here on the loader looks in the
    // temporary folder.
    engine::Resources::SetDataDir(data.Path());
    engine::Log::SetStderr(false);
    engine::LogCapture log;

    Mutator mutate(*base, 4242);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = mutate.Next();
        data.Write("Data/Stage/1.txt", text);
        log.Clear();
        auto stage = DataManager::LoadStage(1, 0);
        if (!stage) {
            ++refused;
            // a refusal is one line naming the file
            ASSERT_EQ(log.Lines().size(), 1u) << text;
            EXPECT_NE(log.Lines()[0].find("Data/Stage/1"), std::string::npos);
            continue;
        }
        ++loaded;
        // A stage without gravity data of its own gets it generated before it is laid out.
        if (!stage->isUseGravity) stage->CreateGravity();
        grid.SetStage(*stage);
        // every query and neighbour walk on every cell, as play would ask them
        int answers = 0;
        for (Board* b : grid.m_ListBoard) {
            answers += b->IsNowItemDrop() + b->IsCondItemDrop() + b->IsPanelFixed() + b->IsNowBoardBrust() +
                       b->IsPanelNeverMission() + b->IsNowItemEmpty() + (b->GetPanel(PanelType::JellyKing) != nullptr);
            answers += (int)b->GetBoardAround(1, true).size() + (int)b->GetBoardDir(SQR_DIR::TOP, 0).size();
            answers += (b->m_WarpOutBoard != nullptr) + (b->m_WarpInBoard != nullptr) + (int)b->Drop_Dir();
            // Must hold even for a cell whose direction list in the file was empty.
            ASSERT_FALSE(b->PossibleDrop_Dirs.empty());
            for (Panel* p : b->m_ListPanel) ASSERT_NE(p, nullptr);
        }
        EXPECT_GT(answers, 0);
    }
    engine::Log::SetStderr(true);
    // both sides were exercised
    EXPECT_GT(loaded, 300);
    // Without these two floors, a loader that refused everything, or mutations too mild to matter,
    // would still pass.
    EXPECT_GT(refused, 300);
    // after all that, a good stage still lays cleanly
    data.Write("Data/Stage/1.txt", *base);
    // Shows that nothing from the damaged stages lingers in the loader or the grid.
    auto stage = DataManager::LoadStage(1, 0);
    ASSERT_TRUE(stage);
    stage->CreateGravity();
    log.Clear();
    grid.SetStage(*stage);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ActiveCopies(Panel::PlainTemplate()), 77 + 4 + 4 + 18);  // floors, holes, bread, wafer
}
