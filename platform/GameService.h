#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Desktop stand-in of the game service: sign-in, achievements, leaderboards, player profiles
// and saved games. It keeps its records in its own folder under the save folder
// (achievements.json, leaderboards.json); saved games live in the cloud folder, which a
// second install can be pointed at. Nothing is remembered of a sign-in across runs. Every
// answer arrives through Pump, after the configured delay, on the caller's thread.

struct ServiceScore {
    int64_t value = 0;
    int rank = 0;
    std::string playerId;
};

struct ServiceScoreResult {
    bool valid = false;
    std::string status;  // "Success", "NotAuthorized", "NetworkError"
    std::vector<ServiceScore> scores;
};

struct ServiceProfile {
    std::string id;
    std::string name;
    std::string image;  // a sprite name of ours
};

struct SavedGameMetadata {
    std::string name;
    int64_t playedTimeMs = 0;
    std::string description;
};

class GameService {
public:
    struct Options {
        double delay = 0.3;  // seconds before an answer arrives
        // injected failures
        bool failSignIn = false;
        bool failOpenSave = false;   // notice 1011
        bool failCommit = false;     // 1012
        bool failOpenRead = false;   // 1021
        bool failRead = false;       // 1022
        bool invalidScores = false;  // leaderboard results not valid
        bool profilesNeverAnswer = false;
        std::string cloudFolder;  // "" : "cloud" in the service's folder
        std::string playerName = "You";
        int fakePlayers = 40;
        uint32_t seed = 20260314;
    };

    // folder "": memory only
    explicit GameService(std::string folder = "");
    GameService(std::string folder, Options options);

    static GameService& Instance();
    static void SetInstance(std::shared_ptr<GameService> service);  // null: a fresh memory one
    // the options of the settings file's "gameService" object laid over the defaults
    static Options OptionsFromSettings();

    Options options;

    // delivers the answers due at `now` (seconds); answers asked for meanwhile wait for the next call
    void Pump(double now);
    size_t Pending() const { return m_Queue.size(); }

    bool IsAuthenticated() const { return m_SignedIn; }
    void Authenticate(std::function<void(bool, std::string)> done);
    // When set, a sign-in asks the player first (the stand-in's dialog): the answer comes
    // back through `answer`; unset, a sign-in is granted (or fails as injected) unasked.
    std::function<void(std::function<void(bool accepted)> answer)> askSignIn;
    void SignOut() { m_SignedIn = false; }
    static constexpr const char* kLocalId = "local";
    ServiceProfile LocalUser() const;

    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done);
    void ReportScore(int64_t value, const std::string& board, std::function<void(bool)> done);
    // weekly scores of a board: the top `rows`, or the local player's own row (none when absent)
    void LoadScores(const std::string& board, bool playerCentered, int rows,
                    std::function<void(ServiceScoreResult)> done);
    void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<ServiceProfile>)> done);

    void OpenSavedGame(const std::string& name, std::function<void(bool, SavedGameMetadata)> done);
    // A copy with more played time than this one already in the cloud is kept (it came from
    // a longer game elsewhere); the commit still succeeds, as the service resolves it.
    void CommitUpdate(const SavedGameMetadata& meta, int64_t playedTimeMs, const std::string& description,
                      const std::string& bytes, std::function<void(bool)> done);
    void ReadBinaryData(const SavedGameMetadata& meta, std::function<void(bool, std::string)> done);

    // what the service holds
    double AchievementPercent(const std::string& id) const;
    const std::map<std::string, double>& Achievements() const { return m_Achievements; }
    int64_t WeeklyScore(const std::string& board) const;  // the local player's, this week
    // this week's board as the service ranks it: made-up players and the local one, higher first
    std::vector<ServiceScore> Standings(const std::string& board) const;
    std::string CloudFolder() const;

    // the week of the weekly boards: Sunday's day number on the UTC - 7 h clock
    static int WeekOf(int64_t utcTicks);
    // the made-up players (the same on every install), and their scores of a week on a board
    std::vector<ServiceProfile> FakeProfiles() const;
    std::vector<std::pair<ServiceProfile, int64_t>> FakePlayers(const std::string& board, int week) const;

private:
    void Later(std::function<void()> fn);
    void Load();
    void SaveAchievements() const;
    void SaveBoards() const;
    std::string Path(const std::string& file) const;

    std::string m_Folder;
    bool m_SignedIn = false;
    double m_Now = 0;
    std::vector<std::pair<double, std::function<void()>>> m_Queue;
    std::map<std::string, double> m_Achievements;
    // board -> week -> best score of the local player
    std::map<std::string, std::map<int, int64_t>> m_Boards;
};
