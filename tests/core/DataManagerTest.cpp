/*
 * Checks how stages, world data and item weight tables go from file to record and back. Reads of
 * shipped data go through the resource folder, which the fixture points at a temp folder, while
 * saves go to relative Assets/ paths, so tests that save also switch the working folder. A load
 * answers with an empty result when it fails, and the captured log tells the cases apart: a
 * missing file leaves no line, a damaged one leaves exactly one. The remaining tests cover the
 * parser's repeated reads, the weight totals, path handling and records kept in the secure
 * preferences.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "tests/core/TempFolder.h"

namespace {

// data assets in a temp folder, written files under a temp working folder
class DataManagerTest : public ::testing::Test {
protected:
    // The data folder is a static setting shared by the whole test program, so the old one is kept
    // and put back in TearDown, which runs before m_Data is destroyed.
    void SetUp() override {
        m_OldData = engine::Resources::DataDir();
        engine::Resources::SetDataDir(m_Data.Path());
    }
    void TearDown() override { engine::Resources::SetDataDir(m_OldData); }

    TempFolder m_Data;
    std::string m_OldData;
};

std::string StageText(const Stage& s) { return DataManager::Serialize(s); }

// the record's defaults plus what a stage needs to load: moves and colours in play
Stage Loadable(int moves) {
    // A default stage has no moves and would be refused, since limit_Move must be at least 1. Five
    // of the six colours are on, above the minimum of three.
    Stage s;
    s.limit_Move = moves;
    s.appearColor = {true, true, true, true, true, false};
    return s;
}

// "key":[...] of an array field as the stage's text holds it
std::string Field(const std::string& text, const std::string& key) {
    // Stops at the first "]" followed by a comma and a quote, that is, where the next key starts;
    // the "[]}" of an empty panel cell doesn't match. The field must exist, or substr throws, and
    // must not be the last one, or the rest of the text comes along with it.
    size_t at = text.find("\"" + key + "\":"), end = text.find("],\"", at);
    return text.substr(at, end + 1 - at);
}

}  // namespace

TEST_F(DataManagerTest, ASetReadsItsEditorCopyFirstElseTheShippedStageAndWritesGoToTheSetFolder) {
    Stage a = Loadable(7);
    m_Data.Write("Data/Stage/7.txt", StageText(a));
    // Neither set has a copy of its own, so both reads end at the one shipped file.
    auto s0 = DataManager::LoadStage(7, 0), s3 = DataManager::LoadStage(7, 3);
    ASSERT_TRUE(s0 && s3);
    EXPECT_EQ(s0->limit_Move, 7);
    EXPECT_EQ(*s0, *s3);

    TempFolder work;
    // Saves use paths relative to the working folder, so it has to be switched before the first
    // one. cd is declared after work and is therefore destroyed first, while the folder object
    // still exists.
    WorkingFolder cd(work.Path());
    Stage edited = a;
    edited.limit_Move = 9;
    ASSERT_TRUE(DataManager::SaveStage(7, edited, 3));
    EXPECT_EQ(JFileMgr::File_Read_String("Assets/Data/Stage/D/7.txt"), StageText(edited));
    // A finished save leaves no .tmp file beside the stage.
    EXPECT_FALSE(JFileMgr::File_Exist("Assets/Data/Stage/D/7.txt.tmp"));
    // what the editor saved is what the game reads for that set; the others keep the shipped one
    EXPECT_EQ(DataManager::LoadStage(7, 3)->limit_Move, 9);
    // The set number picks the folder letter: 0 is A, 1 is B, 3 is D and 25 is Z. Saving to set 3
    // therefore leaves set 0 untouched.
    EXPECT_EQ(DataManager::LoadStage(7, 0)->limit_Move, 7);
    // a broken copy is refused with its own name in the log, not passed over silently
    {
        // The capture has its own scope so that its count covers this one load. The text is valid
        // JSON, but panels is a number instead of an array; the load fails even though the shipped
        // stage 7 is still there to fall back on.
        engine::LogCapture broken;
        JFileMgr::File_Create_String("Assets/Data/Stage/D/7.txt", "{\"panels\":3}");
        EXPECT_FALSE(DataManager::LoadStage(7, 3));
        ASSERT_EQ(broken.Lines().size(), 1u);
        EXPECT_NE(broken.Lines()[0].find("Assets/Data/Stage/D/7.txt"), std::string::npos);
    }
    WorldData w;
    // Mission keys are strings even though they hold numbers, and the mission type is saved by
    // name.
    w.m_DicMissionType["3"] = MissionType::Food;
    ASSERT_TRUE(DataManager::SaveGame(w, 0));
    EXPECT_EQ(JFileMgr::File_Read_String("Assets/Data/Stage/A/World/WorldData.txt"),
              "{\"m_DicMissionType\":{\"3\":\"Food\"}}");
    ASSERT_TRUE(DataManager::SaveMysteryData(MysteryData{}, 1));
    ASSERT_TRUE(DataManager::SaveSTreeData(S_TreeData{}, 25));
    EXPECT_TRUE(JFileMgr::File_Exist("Assets/Data/Stage/B/Item/MysteryData.txt"));
    EXPECT_TRUE(JFileMgr::File_Exist("Assets/Data/Stage/Z/Item/S_TreeData.txt"));

    engine::LogCapture log;
    // 25 is the last set with a letter, so 26 and -1 lie just outside either end. Each refused
    // save logs one line, which makes two.
    EXPECT_FALSE(DataManager::SaveStage(7, a, 26));
    EXPECT_FALSE(DataManager::SaveStage(7, a, -1));
    EXPECT_EQ(log.Lines().size(), 2u);
}

// the last text read is kept (a stage is read twice on its way in), never served for another
TEST(ParseStage, RepeatsGiveTheSameAnswerAndOtherTextsTheirOwn) {
    Stage a = Loadable(7), b = Loadable(9);
    std::string why;
    // The order matters: the same text twice, then another, then a broken one twice. The second
    // round starts with a good text straight after a failure, so a kept result that outlived its
    // text would show up here.
    for (int round = 0; round < 2; ++round) {
        auto ra = DataManager::ParseStage(StageText(a), why);
        auto ra2 = DataManager::ParseStage(StageText(a), why);
        ASSERT_TRUE(ra && ra2);
        EXPECT_EQ(*ra, a);
        EXPECT_EQ(*ra2, a);
        EXPECT_EQ(DataManager::ParseStage(StageText(b), why)->limit_Move, 9);
        for (int i = 0; i < 2; ++i) {
            // A fresh string for each try, so the second failure must supply its reason again and
            // can't pass on the one left by the first.
            std::string broken;
            EXPECT_FALSE(DataManager::ParseStage("{\"panels\":3}", broken));
            EXPECT_FALSE(broken.empty());
        }
    }
}

TEST_F(DataManagerTest, SaveGameMissionSetsOneEntryOfTheWorld) {
    m_Data.Write("Data/Stage/World/WorldData.txt", "{\"m_DicMissionType\":{\"1\":\"OrderN\",\"2\":\"OrderN\"}}");
    TempFolder work;
    WorkingFolder cd(work.Path());
    // The whole world is read from the shipped file, entry "2" is changed and everything is
    // written to set A. Entry "1" must come through unchanged.
    ASSERT_TRUE(DataManager::SaveGame_Mission(2, MissionType::Jam));
    EXPECT_EQ(JFileMgr::File_Read_String("Assets/Data/Stage/A/World/WorldData.txt"),
              "{\"m_DicMissionType\":{\"1\":\"OrderN\",\"2\":\"Jam\"}}");
}

TEST_F(DataManagerTest, MissingKeysKeepTheConstructorValues) {
    // only what a tiny stage needs; everything else is the record's default
    Stage d;
    std::string full = StageText(d);
    // The board arrays are borrowed from a default stage because a stage without panels, items or
    // colors is refused. Three colours is the fewest allowed, and with gravity off DropDirs may be
    // left out.
    m_Data.Write("Data/Stage/1.txt", "{\"limit_Move\":12,\"isUseGravity\":false," + Field(full, "panels") + "," +
                                         Field(full, "items") + "," + Field(full, "colors") +
                                         ",\"appearColor\":[true,true,true,false,false,false]}");
    auto s = DataManager::LoadStage(1, 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->limit_Move, 12);
    EXPECT_EQ(s->TimeBomb_FirstCount, 15);
    EXPECT_EQ(s->IceCream_Interval, 1);
    EXPECT_EQ(s->IceCreamCreator_Interval, 1);
    EXPECT_EQ(s->defaultSpawnLineY, Stage::RowMask(Stage::Mask(9, true)));
    EXPECT_EQ(s->KeySpawnLineY, Stage::RowMask(Stage::Mask(9, true)));
    EXPECT_EQ(s->defaultSpawnLine, Stage::Mask(9, false));
    EXPECT_EQ(s->Mystery_SettingType, MysterySettingType::Mystery_Basic);
    EXPECT_EQ(s->S_Tree_SettingType, S_TreeSettingType::Basic);
    EXPECT_EQ(s->JewelTreeItem, std::vector<ItemType>(4, ItemType::Line_X));
    EXPECT_EQ(s->JewelTreeItemColor, std::vector<ColorType>(4, ColorType::Rnd));
    EXPECT_EQ(s->items, d.items);
    EXPECT_EQ(s->panels, d.panels);
    EXPECT_TRUE(s->DropDirs.empty());

    // no directions of its own: every cell receives from above
    s->CreateGravity();
    // One list for each of the 81 cells.
    ASSERT_EQ(s->DropDirs.size(), 81u);
    for (auto& dirs : s->DropDirs) EXPECT_EQ(dirs, std::vector<DROP_DIR>{DROP_DIR::U});

    // directions the file held stay in front
    Stage withDirs;
    withDirs.DropDirs.assign(81, {DROP_DIR::R});
    withDirs.CreateGravity();
    // CreateGravity appends and does not replace: 81 lists from the file plus 81 new ones make
    // 162, with the file's at 0 to 80 and the new ones from 81 on.
    ASSERT_EQ(withDirs.DropDirs.size(), 162u);
    EXPECT_EQ(withDirs.DropDirs[80], std::vector<DROP_DIR>{DROP_DIR::R});
    EXPECT_EQ(withDirs.DropDirs[81], std::vector<DROP_DIR>{DROP_DIR::U});
}

TEST_F(DataManagerTest, DamagedFilesLoadAsNothingWithOneLineNamingTheFile) {
    Stage good = Loadable(20);
    // These values give the cases below something to edit. 0 and 80 are the two ends of the valid
    // focus range, so the unedited stage also shows that both ends are accepted.
    good.focus = {0, 80};
    good.missionInfo = {MissionInfo{MissionType::OrderN, MissionKind::Bread, 12}};
    good.panels[0].listinfo = {PanelData{PanelType::Bread_Block, 1, 0, std::nullopt}};
    std::string text = StageText(good);
    // cell 0 with n layers of bread
    auto layers = [&](int n) {
        std::string cell = "{\"listinfo\":[";
        for (int i = 0; i < n; ++i) cell += std::string(i ? "," : "") + "{\"paneltype\":\"Bread_Block\",\"defence\":1,\"value\":0}";
        std::string t = text;
        // Replaces the first empty cell, whose text is 15 characters long. Cell 0 already holds
        // its bread, so that is cell 1, the one the expected reason names.
        t.replace(t.find("{\"listinfo\":[]}"), 15, cell + "]}");
        return t;
    };
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        // Only the first match is changed. If the text isn't found, find returns npos and replace
        // throws, so a case can't quietly run on an unedited stage.
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The comma goes with the field so that what remains is still valid JSON and the load fails on
    // the missing key, not on a parse error.
    auto drop = [&](const std::string& key) { return replace(Field(text, key) + ",", ""); };
    std::string shortPanels = text;
    // Takes one empty cell out together with its comma, 16 characters, which leaves 80 of the 81
    // cells.
    shortPanels.replace(shortPanels.find("{\"listinfo\":[]},"), 16, "");
    // file, and the reason its one line must give
    const std::tuple<std::string, std::string, std::string> stages[] = {
        {"not json", "{\"limit_Move\":", "parse error"},
        {"truncated", text.substr(0, text.size() / 2), "parse error"},
        {"wrong type", replace("\"limit_Move\":20", "\"limit_Move\":\"20\""), "limit_Move"},
        {"unknown kind", replace("\"items\":[\"Normal\"", "\"items\":[\"Nomal\""), "Nomal"},
        {"unknown number", replace("\"items\":[\"Normal\"", "\"items\":[55"), "55"},
        {"80 cells", shortPanels, "panels holds 80 cells, not 81"},
        {"short mask", replace("\"appearColor\":[true,", "\"appearColor\":["), "appearColor holds 5 flags, not 6"},
        {"gravity without directions", replace("\"isUseGravity\":false", "\"isUseGravity\":true"),
         "DropDirs holds 0 cells, not 81"},
        {"an array", "[]", "expected an object, found array"},
        // no stage in them: these used to load as an empty board that cleared at once
        {"empty object", "{}", "has no panels"},
        {"null", "null", "not a JSON object"},
        {"BOM and empty object", "\xEF\xBB\xBF{}", "has no panels"},
        {"only panels", "{" + Field(text, "panels") + "}", "has no items"},
        {"no colors", drop("colors"), "has no colors"},
        {"null items", replace("\"items\":[", "\"items\":null,\"x\":["), "has no items"},
        {"no moves", replace("\"limit_Move\":20", "\"limit_Move\":0"), "limit_Move is 0, below 1"},
        {"negative moves", replace("\"limit_Move\":20", "\"limit_Move\":-3"), "limit_Move is -3, below 1"},
        {"moves left out", replace("\"limit_Move\":20,", ""), "limit_Move is 0, below 1"},
        // values no board can hold or play
        {"nine layers on a cell", layers(9), "cell 1: 9 layers, more than 8"},
        {"a defence past 99", replace("\"defence\":1,", "\"defence\":100,"), "cell 0: defence of Bread_Block is 100, outside -1 to 99"},
        {"a defence near INT_MAX", replace("\"defence\":1,", "\"defence\":2147483647,"), "is 2147483647, outside -1 to 99"},
        {"two colours", replace("\"appearColor\":[true,true,true,true,true,", "\"appearColor\":[true,true,false,false,false,"),
         "appearColor has 2 colours in play, fewer than 3"},
        {"no colour", replace("\"appearColor\":[true,true,true,true,true,", "\"appearColor\":[false,false,false,false,false,"),
         "appearColor has 0 colours in play"},
        {"a focus entry off the board", replace("\"focus\":[0,80]", "\"focus\":[0,81]"), "focus entry is 81, outside 0 to 80"},
        {"a longer focus list than the board", replace("\"focus\":[0,80]", "\"focus\":[" + [] {
             std::string f;
             // Every entry is 1, a valid cell, so only the length of 82 can be the reason for
             // refusal.
             for (int i = 0; i < 82; ++i) f += (i ? ",1" : "1");
             return f;
         }() + "]"), "focus holds 82 entries, more than 81"},
        {"a negative goal count", replace("\"count\":12", "\"count\":-1"), "goal count of Bread is -1, outside 0 to 9999"},
        {"a goal count near INT_MAX", replace("\"count\":12", "\"count\":2147483647"), "outside 0 to 9999"},
        {"1000 moves", replace("\"limit_Move\":20", "\"limit_Move\":1000"), "limit_Move is 1000, outside 1 to 999"},
        {"a negative spawn interval", replace("\"Donut_Interval\":0", "\"Donut_Interval\":-5"), "Donut_Interval is -5, outside 0 to 999"},
    };
    m_Data.Write("Data/Stage/5.txt", text);
    // The unedited text must load first; otherwise the refusals below would prove nothing about
    // the edits.
    ASSERT_TRUE(DataManager::LoadStage(5, 0));
    TempFolder files;
    for (auto& [what, body, reason] : stages) {
        SCOPED_TRACE(what);
        m_Data.Write("Data/Stage/5.txt", body);
        // A new capture for each case keeps the count at one line per load.
        engine::LogCapture log;
        EXPECT_FALSE(DataManager::LoadStage(5, 0));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Data/Stage/5 does not load: "), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(reason), std::string::npos) << log.Lines()[0];
        // the same file from disk gives the same reason, logging nothing itself
        files.Write("p.txt", body);
        std::string why;
        EXPECT_FALSE(DataManager::LoadStageFile(files / "p.txt", why));
        // Still one line, the one from LoadStage: LoadStageFile hands its reason back through why
        // and leaves logging to the caller.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
    std::string why;
    // A missing file does get a reason here, whereas LoadStage stays silent about one.
    EXPECT_FALSE(DataManager::LoadStageFile(files / "none.txt", why));
    EXPECT_EQ(why, "no such file");

    // Each entry holds the file, its damaged text, the load to try and a part of the line it must
    // log. The S_TreeData cases, one with a wrong type and one with a row of just two weights, end
    // in the same line.
    const std::tuple<const char*, const char*, std::function<bool()>, const char*> others[] = {
        {"Data/Stage/World/WorldData.txt", "{\"m_DicMissionType\":{\"1\":\"Orders\"}}",
         [] { return DataManager::LoadWorld(0).has_value(); }, "Data/Stage/World/WorldData"},
        {"Data/Stage/Item/MysteryData.txt", "{\"List_Prob\":[[1,2]]}",
         [] { return DataManager::LoadMysteryData(0).has_value(); }, "Data/Stage/Item/MysteryData"},
        {"Data/Stage/Item/S_TreeData.txt", "{\"List_Prob\":[[1,\"2\"]]}",
         [] { return DataManager::LoadSTreeData(0).has_value(); }, "S_TreeData.txt 파일이 존재하지 않습니다."},
        {"Data/Stage/Item/S_TreeData.txt", "{\"List_Prob\":[[1,2]]}",
         [] { return DataManager::LoadSTreeData(0).has_value(); }, "S_TreeData.txt 파일이 존재하지 않습니다."},
    };
    for (auto& [file, body, load, line] : others) {
        SCOPED_TRACE(file);
        m_Data.Write(file, body);
        engine::LogCapture log;
        EXPECT_FALSE(load());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(line), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(DataManagerTest, MissingFilesLoadAsNothingSilently) {
    // One capture spans all five loads, so a line from any of them fails the test.
    engine::LogCapture log;
    EXPECT_FALSE(DataManager::LoadStage(123, 0));
    EXPECT_FALSE(DataManager::LoadWorld(0));
    EXPECT_FALSE(DataManager::LoadMysteryData(0));
    EXPECT_FALSE(DataManager::LoadSTreeData(0));
    EXPECT_FALSE(DataManager::LoadFromResource<WorldData>("Data/Nothing"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(WeightTotals, SumRowsAndThePieceOutcomes) {
    MysteryData m;
    // Row 0 gives every outcome weight 1, so the totals simply count outcomes: 21 in all, nine of
    // them pieces.
    m.List_Prob[0].assign(21, 1);
    m.List_Prob[1].assign(21, 0);
    m.List_Prob[1][5] = 4;   // a panel outcome
    m.List_Prob[1][20] = 3;  // a piece outcome
    m.InitTotal();
    EXPECT_EQ(m.total[0], 21);
    EXPECT_EQ(m.totalonlyItem[0], 9);
    // 4 + 3 = 7 over all outcomes, but only the 3 at index 20 belongs to a piece.
    EXPECT_EQ(m.total[1], 7);
    EXPECT_EQ(m.totalonlyItem[1], 3);
    EXPECT_EQ(m.total.size(), 10u);

    S_TreeData t;
    t.List_Prob[4].assign(15, 2);
    t.InitTotal();
    // Fifteen weights of 2 give 30 in row 4, and the untouched rows add up to 0. The totals are
    // derived from the weights, so they stay out of the saved text.
    EXPECT_EQ(t.total, (std::vector<int>{0, 0, 0, 0, 30}));
    EXPECT_EQ(DataManager::Serialize(t).find("total"), std::string::npos);
}

TEST(JFileMgr, BackslashesBecomeForwardSlashes) {
    TempFolder dir;
    // On systems where a backslash is an ordinary file name character this would name a single odd
    // file. The subfolder isn't created here, so the write has to make it.
    std::string p = dir.Path() + "\\sub\\f.txt";
    ASSERT_TRUE(JFileMgr::File_Create_String(p, "한글"));
    EXPECT_TRUE(JFileMgr::File_Exist(dir / "sub/f.txt"));
    EXPECT_EQ(JFileMgr::File_Read_String(dir / "sub/f.txt"), "한글");
    EXPECT_EQ(JFileMgr::File_Read_String(p), "한글");
    EXPECT_FALSE(JFileMgr::File_Read_String(dir / "none.txt"));

    MissionInfo g{MissionType::Bear, MissionKind::Bear, 4};
    ASSERT_TRUE(DataManager::SaveToFile(dir.Path() + "\\g.txt", g));
    auto back = DataManager::LoadFromFile<MissionInfo>(dir / "g.txt");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, g);
    MissionInfo copy;
    copy.Copy(*back);
    EXPECT_EQ(copy, g);
}

TEST(DataManagerPrefs, RecordsUnderAKeyOfTheSecureStore) {
    // The memory store keeps these records out of the real preferences. Both the store and the
    // cipher settings are shared by the program, which is why the end of the test resets them.
    auto store = std::make_shared<engine::MemoryPrefsStore>();
    engine::PlayerPrefs::SetStore(store);
    SecurityPlayerPrefs::Configure("DataManagerTestCipherPassphrase0123456", "datamanagertestsaltpassphrase0",
                                   {1, 2, 3, 4, 5, 6, 7, 8});
    engine::LogCapture log;

    EXPECT_FALSE(DataManager::LoadFromPlayerPrefs<MissionInfo>("never"));
    // "-1" marks an empty record: it reads as nothing and logs nothing, just like a key that was
    // never set.
    SecurityPlayerPrefs::SetString("nothing", "-1");
    EXPECT_FALSE(DataManager::LoadFromPlayerPrefs<MissionInfo>("nothing"));
    EXPECT_TRUE(log.Lines().empty());

    MissionInfo g{MissionType::Jam, MissionKind::Jam, 40};
    DataManager::SaveToPlayerPrefs("goal", g);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("goal", ""), "{\"type\":\"Jam\",\"kind\":\"Jam\",\"count\":40}");
    EXPECT_EQ(DataManager::LoadFromPlayerPrefs<MissionInfo>("goal"), g);

    SecurityPlayerPrefs::SetString("broken", "{bad");
    EXPECT_FALSE(DataManager::LoadFromPlayerPrefs<MissionInfo>("broken"));
    // The capture has been open since before the first read, so a count of one also shows that the
    // good record loaded without a line.
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 matches only at the start, so the line must begin with this message
    // and the key.
    EXPECT_EQ(log.Lines()[0].rfind("error Load Data!!!!!!!!!!!!!!broken", 0), 0u) << log.Lines()[0];

    SecurityPlayerPrefs::ResetConfiguration();
    engine::PlayerPrefs::SetStore(nullptr);
}
