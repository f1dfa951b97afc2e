/*
 * Turns stage, world and weight JSON into records and writes the editor's copies back. A stage
 * load looks for the editor copy first, then the shipped asset, and hands the text to ParseStage,
 * which adds the play checks to ParseStageDraft's parsing and shape checks. Failures travel as an
 * empty optional with a why text, and an empty why from an asset read marks an absent file. Stage
 * lookups and editor writes share one root, so SetStageRoot has to run before them when the
 * default folder is not wanted.
 */
#include "core/DataManager.h"

#include <filesystem>

#include "core/SecurityPlayerPrefs.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/Resources.h"

std::optional<char> DataManager::SetLetter(int set) {
    if (set < 0 || set >= 26) return std::nullopt;
    return static_cast<char>('A' + set);
}

std::optional<std::string> DataManager::ReadAsset(const std::string& path, std::string& why) {
    return engine::Resources::LoadText(path, &why);
}

void DataManager::LogDamaged(const std::string& path, const std::string& why) {
    engine::Log::Error("DataManager: " + path + " does not load: " + why);
}

// The "-1" default is the marker LoadFromPlayerPrefs compares with to tell that nothing is stored,
// so the two must stay the same.
std::string DataManager::ReadPref(const std::string& key) { return SecurityPlayerPrefs::GetString(key, "-1"); }

void DataManager::WritePref(const std::string& key, const std::string& text) { SecurityPlayerPrefs::SetString(key, text); }

void DataManager::LogPrefDamaged(const std::string& key, const std::string& why) {
    engine::Log::Error("error Load Data!!!!!!!!!!!!!!" + key + why);
}

namespace {
// A function-local static is built on first use, so the root is ready however early a caller asks
// for it.
std::string& Root() {
    static std::string root = DataManager::Path_Stage;
    return root;
}
}  // namespace

void DataManager::SetStageRoot(const std::string& folder) {
    std::string f = JFileMgr::NormalizePath(folder);
    // Paths are built by putting the set letter straight after the root, so "save" has to become
    // "save/" to give "save/A/3.txt". An empty folder stays empty, which keeps the paths relative
    // instead of starting them at "/".
    if (!f.empty() && f.back() != '/') f += '/';
    Root() = f;
}

const std::string& DataManager::StageRoot() { return Root(); }

std::optional<std::string> DataManager::EditorStagePath(int stage, int set, std::string* why) {
    auto letter = SetLetter(set);
    if (!letter) {
        if (why) *why = "no data-set letter for set " + std::to_string(set);
        return std::nullopt;
    }
    if (stage < 1) {
        if (why) *why = "stage " + std::to_string(stage) + " is below 1";
        return std::nullopt;
    }
    return Root() + *letter + "/" + std::to_string(stage) + ".txt";
}

static std::optional<Stage> ParseStageChecked(const std::string& text, std::string& why) {
    auto r = DataManager::ParseStageDraft(text, why);
    if (!r) return r;
    if (!r->IsPlayable(&why)) return std::nullopt;
    if (r->limit_Move < 1) {
        why = "limit_Move is " + std::to_string(r->limit_Move) + ", below 1";
        return std::nullopt;
    }
    return r;
}

std::optional<Stage> DataManager::ParseStage(const std::string& text, std::string& why) {
    // A stage is read twice on the way in (checked before the scene loads, then by the stage
    // controller): the same text gives the same record, so the last one is kept.
    struct Last {
        std::string text, why;
        std::optional<Stage> record;
        bool set = false;
    };
    // One slot per thread, so no lock is needed; a different text replaces the previous one.
    thread_local Last last;
    if (last.set && last.text == text) {
        // A remembered failure repeats its reason, while a remembered success leaves the caller's
        // why untouched.
        if (!last.record) why = last.why;
        return last.record;
    }
    // The slot is marked unused until all its fields are replaced; an exception in between then
    // cannot leave new text paired with an old record.
    last.set = false;
    auto r = ParseStageChecked(text, why);
    last.text = text;
    last.why = why;
    last.record = r;
    last.set = true;
    return r;
}

std::optional<Stage> DataManager::ParseStageDraft(const std::string& text, std::string& why) {
    // one parse serves the mapping and the key checks below (unless the record needs the
    // text's key order, which the checks' form does not keep)
    std::optional<Stage> r;
    JsonTree tree;
    JsonIn j;
    const bool quick = tree.Parse(text);
    if (quick) {
        try {
            // Mapping fills a local record that is moved out only on success, so a throw halfway
            // leaves r empty rather than partly filled.
            Stage read{};
            JsonMapper::FromValue(tree.Root(), read);
            r = std::move(read);
        } catch (const std::exception& e) {
            why = e.what();
        }
    } else if (jsonmap_detail::HasDict<Stage>()) {
        r = JsonMapper::FromText<Stage>(text, &why);
        // The record is already mapped here; this second parse only gives laidOut a tree to look
        // for keys in.
        if (r) j = JsonIn::parse(text, nullptr, false);
    } else {
        try {
            j = JsonIn::parse(text);
            Stage read{};
            JsonMapper::FromValue(j, read);
            r = std::move(read);
        } catch (const std::exception& e) {  // parse errors and mapping errors, as FromText gives them
            why = e.what();
        }
    }
    if (!r) {
        if (why.empty()) why = "unreadable";
        return r;
    }
    // The mapping lets every key default, so "{}", "null" or a lone "panels" would read as an
    // empty board that clears at once; a stage must at least lay out its cells.
    auto laidOut = [&](const auto& root) {
        if (!root.is_object()) {
            why = "holds no stage (not a JSON object)";
            return false;
        }
        for (const char* key : {"panels", "items", "colors"})
            if (!root.contains(key) || root[key].is_null()) {
                // A key set to JSON null counts as missing, the same as one that is not there.
                why = std::string("has no ") + key;
                return false;
            }
        return true;
    };
    if (!(quick ? laidOut(tree.Root()) : laidOut(j))) return std::nullopt;
    // The limits are checked only once the board shape holds, and why keeps the reason of the
    // first check that fails.
    if (!r->HasBoardShape(&why) || !r->WithinLimits(&why)) return std::nullopt;
    return r;
}

std::optional<Stage> DataManager::LoadStage(int stage, int set, std::string& why) {
    // An existing editor copy decides the result even when it is damaged: its error is returned
    // and the shipped asset is not tried. A set without a letter has no copy and goes on to the
    // asset.
    if (auto copy = EditorStagePath(stage, set); copy && JFileMgr::File_Exist(*copy)) return LoadStageFile(*copy, why);
    auto text = ReadAsset(StageAsset(stage), why);
    if (!text) {
        // The logging overload compares with this exact text to keep a missing stage silent, so
        // change both together.
        if (why.empty()) why = "no such stage";
        return std::nullopt;
    }
    return ParseStage(*text, why);
}

std::optional<Stage> DataManager::LoadStage(int stage, int set) {
    std::string why;
    auto r = LoadStage(stage, set, why);
    if (!r && why != "no such stage") {
        auto copy = EditorStagePath(stage, set);
        // The path is worked out again so the log names the file that was read: the editor copy if
        // it exists, else the asset.
        LogDamaged(copy && JFileMgr::File_Exist(*copy) ? *copy : StageAsset(stage), why);
    }
    return r;
}

std::optional<Stage> DataManager::LoadStageFile(const std::string& path, std::string& why) {
    auto text = JFileMgr::File_Read_String(path, &why);
    if (!text) return std::nullopt;
    return ParseStage(*text, why);
}

std::optional<WorldData> DataManager::LoadWorld(int /*set*/) { return LoadFromResource<WorldData>(WorldAsset); }

std::optional<MysteryData> DataManager::LoadMysteryData(int /*set*/) {
    std::string why;
    auto r = ParseResource<MysteryData>(MysteryAsset, why);
    // Parsing alone does not prove the table's size, so a record of the wrong shape is dropped
    // here and reported like a damaged file.
    if (r && !r->HasShape()) {
        why = "expected 10 rows of 21 weights";
        r.reset();
    }
    // An empty why means the asset is absent, which is not logged.
    if (!r && !why.empty()) LogDamaged(MysteryAsset, why);
    return r;
}

std::optional<S_TreeData> DataManager::LoadSTreeData(int /*set*/) {
    std::string why;
    auto r = ParseResource<S_TreeData>(STreeAsset, why);
    if (r && !r->HasShape()) {
        why = "expected 5 rows of 15 weights";
        r.reset();
    }
    if (!r && !why.empty()) engine::Log::Error("S_TreeData.txt 파일이 존재하지 않습니다. (" + why + ")");
    return r;
}

bool DataManager::WriteEditorFile(int set, const std::string& tail, const std::string& text) {
    auto letter = SetLetter(set);
    if (!letter) {
        engine::Log::Error("DataManager: no data-set letter for set " + std::to_string(set));
        return false;
    }
    std::string path = Root() + *letter + "/" + tail;
    // A failure to create the folders is not examined here; it shows up as a failed write below,
    // which is logged.
    std::error_code ec;
    // Tails such as "World/WorldData.txt" carry their own subfolder, so the parent of the whole
    // path is created, not just the letter folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!engine::FileIO::WriteAtomic(path, text)) {
        engine::Log::Error("DataManager: cannot write " + path);
        return false;
    }
    return true;
}

bool DataManager::SaveStage(int stage, const Stage& csd, int set) {
    // WriteEditorFile sees only a finished tail, so the stage number has to be checked before it
    // becomes a file name.
    if (stage < 1) {
        engine::Log::Error("DataManager: no stage file for stage " + std::to_string(stage));
        return false;
    }
    return WriteEditorFile(set, std::to_string(stage) + ".txt", Serialize(csd));
}

bool DataManager::SaveGame(const WorldData& cgd, int set) {
    return WriteEditorFile(set, "World/WorldData.txt", Serialize(cgd));
}

bool DataManager::SaveMysteryData(const MysteryData& info, int set) {
    return WriteEditorFile(set, "Item/MysteryData.txt", Serialize(info));
}

bool DataManager::SaveSTreeData(const S_TreeData& info, int set) {
    return WriteEditorFile(set, "Item/S_TreeData.txt", Serialize(info));
}

bool DataManager::SaveGame_Mission(int stage, MissionType type) {
    WorldData world = LoadWorld(0).value_or(WorldData{});
    // The map is keyed by the stage number as text, so stage 12 is stored under "12" and an
    // earlier entry for it is overwritten.
    world.m_DicMissionType[std::to_string(stage)] = type;
    return SaveGame(world, 0);
}
