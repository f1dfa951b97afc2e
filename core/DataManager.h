#pragma once
#include <optional>
#include <string>

#include "core/JFileMgr.h"
#include "core/JsonMapper.h"
#include "core/MissionType.h"
#include "core/MysteryData.h"
#include "core/S_TreeData.h"
#include "core/Stage.h"
#include "core/WorldData.h"

// Where the game's records become JSON and back: the stage, world and weight files shipped
// under data/, the editor's written copies under Path_Stage, and records kept in the secure
// preference store. Static; nothing cached: every load parses again.
//
// A file that does not parse, holds a value of the wrong type or lacks the sizes the board
// reads loads as nothing, with one log line naming it. A missing file loads as nothing
// silently.
class DataManager {
public:
    static constexpr const char* Path_Stage = "Assets/Data/Stage/";

    // the data-set letter of an editor folder: A for 0, B for 1 ... (none past Z)
    static std::optional<char> SetLetter(int set);
    static std::string StageAsset(int stage) { return "Data/Stage/" + std::to_string(stage); }
    static constexpr const char* WorldAsset = "Data/Stage/World/WorldData";
    static constexpr const char* MysteryAsset = "Data/Stage/Item/MysteryData";
    static constexpr const char* STreeAsset = "Data/Stage/Item/S_TreeData";

    // The stage root: the folder the editor writes its copies to, one folder per data-set
    // letter ("<root>/A/3.txt"). The game consults it first, so what the editor saved is
    // what Load and Play show. Default Path_Stage (under the working folder); the game sets
    // a folder in its save folder.
    static void SetStageRoot(const std::string& folder);
    static const std::string& StageRoot();
    // the editor copy of a stage of a set: none (with why) when the set is not 0 to 25 or the
    // stage is below 1; the file need not exist
    static std::optional<std::string> EditorStagePath(int stage, int set, std::string* why = nullptr);

    // the editor copy of the set when there is one, else the shipped asset (which every set
    // shares)
    static std::optional<Stage> LoadStage(int stage, int set);
    // the same, logging nothing: why gets the reason ("no such stage" when the asset is absent)
    static std::optional<Stage> LoadStage(int stage, int set, std::string& why);
    // a stage file on disk (the makers' play, quillaby-sim); why as above
    static std::optional<Stage> LoadStageFile(const std::string& path, std::string& why);
    // a stage text: a JSON object with panels, items and colors at the board's sizes and a
    // move limit of at least 1; other missing keys keep their defaults
    static std::optional<Stage> ParseStage(const std::string& text, std::string& why);
    // the same without the play checks (a move limit of at least 1, IsPlayable): a stage the
    // editor may open while it is being made
    static std::optional<Stage> ParseStageDraft(const std::string& text, std::string& why);
    static std::optional<WorldData> LoadWorld(int set);
    static std::optional<MysteryData> LoadMysteryData(int set);
    static std::optional<S_TreeData> LoadSTreeData(int set);

    // editor writes: StageRoot() + letter + "/" + tail, atomically (a crash leaves the old
    // file or the new one whole); false (logged) when not written
    static bool SaveStage(int stage, const Stage& csd, int set);
    static bool SaveGame(const WorldData& cgd, int set);
    static bool SaveMysteryData(const MysteryData& info, int set);
    static bool SaveSTreeData(const S_TreeData& info, int set);
    static bool SaveGame_Mission(int stage, MissionType type);

    // ---- generic

    template <class T>
    static std::string Serialize(const T& obj) {
        return JsonMapper::ToText(obj);
    }
    template <class T>
    static std::optional<T> Deserialize(const std::string& text) {
        return JsonMapper::FromText<T>(text);
    }

    // the text asset at path; none when absent, none and one log line when damaged
    template <class T>
    static std::optional<T> LoadFromResource(const std::string& path) {
        std::string why;
        auto r = ParseResource<T>(path, why);
        if (!r && !why.empty()) LogDamaged(path, why);
        return r;
    }

    // a record kept as JSON under a key of the secure preference store; none when nothing is
    // stored ("-1"), none and one log line when the stored text does not read
    template <class T>
    static std::optional<T> LoadFromPlayerPrefs(const std::string& key) {
        std::string text = ReadPref(key);
        if (text == "-1") return std::nullopt;
        std::string why;
        auto r = JsonMapper::FromText<T>(text, &why);
        if (!r) LogPrefDamaged(key, why);
        return r;
    }
    // stored at once, not flushed (SecurityPlayerPrefs::Save does that)
    template <class T>
    static void SaveToPlayerPrefs(const std::string& key, const T& obj) {
        WritePref(key, Serialize(obj));
    }

    template <class T>
    static bool SaveToFile(const std::string& path, const T& obj) {
        return JFileMgr::File_Create_String(path, Serialize(obj));
    }
    template <class T>
    static std::optional<T> LoadFromFile(const std::string& path) {
        std::string why;
        auto text = JFileMgr::File_Read_String(path, &why);
        if (!text) {
            if (why != "no such file") LogDamaged(path, why);
            return std::nullopt;
        }
        auto r = JsonMapper::FromText<T>(*text, &why);
        if (!r) LogDamaged(path, why.empty() ? "unreadable" : why);
        return r;
    }

private:
    template <class T>
    static std::optional<T> ParseResource(const std::string& path, std::string& why) {
        auto text = ReadAsset(path, why);
        if (!text) return std::nullopt;
        auto r = JsonMapper::FromText<T>(*text, &why);
        if (!r && why.empty()) why = "unreadable";
        return r;
    }
    static std::optional<std::string> ReadAsset(const std::string& path, std::string& why);
    static void LogDamaged(const std::string& path, const std::string& why);
    static std::string ReadPref(const std::string& key);
    static void WritePref(const std::string& key, const std::string& text);
    static void LogPrefDamaged(const std::string& key, const std::string& why);
    static bool WriteEditorFile(int set, const std::string& tail, const std::string& text);
};
