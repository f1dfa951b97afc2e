/*
 * Requests do no work when made: Later queues them with a due time and Pump runs them, so sign-in
 * and most injected failures are judged when the answer is delivered. Achievements and weekly
 * bests live in maps that the constructor loads and that are written out whole after each accepted
 * report. Saved games bypass those maps and go straight to the cloud folder as a .bin file with a
 * .meta.json beside it. The other players are not stored but computed again from the seed, board
 * and week.
 */
#include "platform/GameService.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Clock.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "platform/Settings.h"

using engine::Clock;
namespace fs = std::filesystem;

namespace {

// Handed out by reference so that SetInstance can replace the pointer itself. It is never null,
// which lets Instance dereference it unchecked. A reference taken from Instance should not be held
// across SetInstance, which may destroy the old service.
std::shared_ptr<GameService>& InstanceRef() {
    static std::shared_ptr<GameService> s = std::make_shared<GameService>();
    return s;
}

// 32-bit FNV-1a, used because the made-up scores need the same hash on every platform, which
// std::hash does not promise. The unsigned char keeps bytes above 127 from being sign-extended.
uint32_t Fnv(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

const char* const kFirst[] = {"Berry",   "Cocoa",   "Maple",  "Peach",  "Minty",   "Sunny",  "Lolly",
                              "Toffee",  "Pudding", "Sprink", "Caramel", "Honey",  "Jelly",  "Nougat",
                              "Waffle",  "Cupcake", "Fudge",  "Marzi",   "Praline", "Bonbon"};
const char* const kSecond[] = {"Fox", "Bee", "Cat", "Owl", "Pup", "Bun", "Duck", "Frog", "Mole", "Wren"};

// True only when the file holds a JSON object; on false the caller must ignore `out`. A refused or
// damaged file is logged, while other read failures, such as a file not there yet, pass silently.
bool ReadJson(const std::string& path, nlohmann::json& out) {
    std::string why;
    engine::FileIO::ReadError error;
    auto text = engine::FileIO::ReadFile(path, engine::FileIO::kStoreCap, &why, &error);
    if (!text) {
        if (error == engine::FileIO::ReadError::Refused)
            engine::Log::Warning("game service: " + path + " " + why + "; starting empty");
        return false;
    }
    // With exceptions turned off, bad text gives a discarded value, which the next check catches.
    out = nlohmann::json::parse(*text, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        engine::Log::Warning("game service: " + fs::path(path).filename().string() + " damaged; starting empty");
        return false;
    }
    return true;
}

// A failure is logged and not returned, so callers carry on as if the write had worked. The folder
// error is ignored because the write that follows would then fail and be reported.
void WriteJson(const std::string& path, const nlohmann::json& j) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string why;
    if (!engine::FileIO::WriteAtomic(path, j.dump(1) + "\n", &why))
        engine::Log::Error("game service: cannot write " + path + ": " + why);
}

}  // namespace

GameService& GameService::Instance() { return *InstanceRef(); }

void GameService::SetInstance(std::shared_ptr<GameService> service) {
    InstanceRef() = service ? std::move(service) : std::make_shared<GameService>();
}

GameService::Options GameService::OptionsFromSettings() {
    Options o;
    // The current value serves as the default, so a missing key changes nothing. Only "1" switches
    // a flag on; "true" counts as off.
    auto flag = [](const char* key, bool& v) { v = Settings::GetString(key, v ? "1" : "0") == "1"; };
    // No setting keeps the 0.3 default; "-2" is raised to 0, and text that is no number also gives
    // 0.
    if (auto d = Settings::GetString("gameServiceDelay"); !d.empty()) o.delay = std::max(0.0, std::atof(d.c_str()));
    flag("gameServiceFailSignIn", o.failSignIn);
    flag("gameServiceFailOpenSave", o.failOpenSave);
    flag("gameServiceFailCommit", o.failCommit);
    flag("gameServiceFailOpenRead", o.failOpenRead);
    flag("gameServiceFailRead", o.failRead);
    flag("gameServiceInvalidScores", o.invalidScores);
    flag("gameServiceProfilesNeverAnswer", o.profilesNeverAnswer);
    o.cloudFolder = Settings::GetString("gameServiceCloudFolder", "");
    o.playerName = Settings::GetString("gameServicePlayerName", o.playerName);
    return o;
}

GameService::GameService(std::string folder) : GameService(std::move(folder), Options{}) {}

GameService::GameService(std::string folder, Options opts) : options(std::move(opts)), m_Folder(std::move(folder)) {
    Load();
}

std::string GameService::Path(const std::string& file) const { return (fs::path(m_Folder) / file).string(); }

// Empty for a memory-only service with no cloud folder set; opening, committing and reading saves
// then all answer false.
std::string GameService::CloudFolder() const {
    if (!options.cloudFolder.empty()) return options.cloudFolder;
    return m_Folder.empty() ? "" : Path("cloud");
}

// The due time counts from the last Pump, not from a clock: after Pump(10.0), a delay of 0.3 makes
// the answer due at 10.3.
void GameService::Later(std::function<void()> fn) { m_Queue.push_back({m_Now + options.delay, std::move(fn)}); }

void GameService::Pump(double now) {
    m_Now = now;
    std::vector<std::function<void()>> due;
    // Due answers are taken out of the queue before any of them runs, because an answer may call
    // Later and so change m_Queue. The 1e-9 absorbs rounding in the sum of time and delay.
    std::erase_if(m_Queue, [&](auto& e) {
        if (e.first > now + 1e-9) return false;
        due.push_back(std::move(e.second));
        return true;
    });
    for (auto& fn : due) fn();
}

// The state is set before `done` runs, so the callback already sees the new sign-in. When a dialog
// is asked, `finish` holds `this` until the player answers, so the service must live that long. A
// refusal also ends an earlier sign-in.
void GameService::Authenticate(std::function<void(bool, std::string)> done) {
    auto finish = [this, done](bool accepted) {
        m_SignedIn = accepted && !options.failSignIn;
        if (done) done(m_SignedIn, m_SignedIn ? "Signed in as " + options.playerName : "Sign-in cancelled");
    };
    Later([this, finish] {
        if (askSignIn) askSignIn(finish);
        else finish(true);
    });
}

ServiceProfile GameService::LocalUser() const { return {kLocalId, options.playerName, "ui_mascot"}; }

void GameService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
    Later([this, id, percent, done] {
        bool ok = m_SignedIn && !id.empty();
        if (ok) {
            double& p = m_Achievements[id];
            // A lower report does not undo progress: with 50 stored, 30 leaves 50, and 140 is
            // clamped to 100.
            p = std::max(p, std::clamp(percent, 0.0, 100.0));
            SaveAchievements();
        }
        if (done) done(ok);
    });
}

double GameService::AchievementPercent(const std::string& id) const {
    auto it = m_Achievements.find(id);
    return it == m_Achievements.end() ? 0 : it->second;
}

// The 7 hours are taken off first, so a week begins on Sunday at 07:00 UTC. Day 6 is a Sunday and
// gives 6; day 7, the Monday after, has dow 1 and also gives 6.
int GameService::WeekOf(int64_t utcTicks) {
    int64_t t = utcTicks - 7 * 3600 * Clock::kTicksPerSecond;
    int64_t days = t / Clock::kTicksPerDay;
    // Division rounds toward zero, so one tick before day 0 would land on day 0; this moves it to
    // day -1. The double modulo below does the same job for weekdays.
    if (t % Clock::kTicksPerDay < 0) --days;
    int dow = (int)(((days + 1) % 7 + 7) % 7);  // 0 Sunday; 0001-01-01 was a Monday
    return (int)(days - dow);
}

void GameService::ReportScore(int64_t value, const std::string& board, std::function<void(bool)> done) {
    Later([this, value, board, done] {
        bool ok = m_SignedIn && !board.empty();
        if (ok) {
            // The week is that of delivery, not of the request. A new entry starts at 0, so a
            // negative score is stored as 0.
            int64_t& best = m_Boards[board][WeekOf(Clock::UtcNowTicks())];
            best = std::max(best, value);
            SaveBoards();
        }
        if (done) done(ok);
    });
}

// 0 stands both for no entry this week and for a best of 0; Standings leaves the player out in
// either case.
int64_t GameService::WeeklyScore(const std::string& board) const {
    auto b = m_Boards.find(board);
    if (b == m_Boards.end()) return 0;
    auto w = b->second.find(WeekOf(Clock::UtcNowTicks()));
    return w == b->second.end() ? 0 : w->second;
}

// Ids run from p1000 up and are unique, while names can repeat, so players must be matched by id.
std::vector<ServiceProfile> GameService::FakeProfiles() const {
    std::vector<ServiceProfile> out;
    std::mt19937 names(options.seed);
    for (int i = 0; i < options.fakePlayers; ++i) {
        std::string name = std::string(kFirst[names() % std::size(kFirst)]) + kSecond[names() % std::size(kSecond)];
        out.push_back({"p" + std::to_string(1000 + i), name, "ui_mascot"});
    }
    return out;
}

std::vector<std::pair<ServiceProfile, int64_t>> GameService::FakePlayers(const std::string& board, int week) const {
    std::vector<std::pair<ServiceProfile, int64_t>> out;
    // Board and week are mixed into the seed, so repeated calls within a week agree and another
    // board or week gets its own scores. One number is drawn per player even when the score is
    // dropped, which keeps later players' scores in step.
    std::mt19937 scores(options.seed ^ Fnv(board) ^ (uint32_t)week);
    for (auto& p : FakeProfiles()) {
        // a few players play little in a week: some score nothing and do not show
        int64_t score = (int64_t)(scores() % 160);
        // Scores run from 0 to 159: a draw of 167 gives 7 and is dropped, 168 gives 8 and is kept.
        if (score >= 8) out.push_back({p, score});
    }
    return out;
}

std::vector<ServiceScore> GameService::Standings(const std::string& board) const {
    std::vector<ServiceScore> all;
    for (auto& [p, score] : FakePlayers(board, WeekOf(Clock::UtcNowTicks()))) all.push_back({score, 0, p.id});
    // Added last, so in a tie the local player ranks below the made-up ones. Ranks are not shared:
    // 90, 90, 70 become 1, 2, 3.
    if (int64_t mine = WeeklyScore(board); mine > 0) all.push_back({mine, 0, kLocalId});
    // higher first; ties keep the order they came in
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.value > b.value; });
    for (size_t i = 0; i < all.size(); ++i) all[i].rank = (int)i + 1;
    return all;
}

void GameService::LoadScores(const std::string& board, bool playerCentered, int rows,
                             std::function<void(ServiceScoreResult)> done) {
    Later([this, board, playerCentered, rows, done] {
        ServiceScoreResult r;
        // Being signed out takes precedence over the injected failure in the status.
        if (!m_SignedIn || options.invalidScores) {
            r.status = m_SignedIn ? "NetworkError" : "NotAuthorized";
            if (done) done(r);
            return;
        }
        r.valid = true;
        r.status = "Success";
        std::vector<ServiceScore> all = Standings(board);
        // `rows` is ignored here; the single row keeps its rank from the full board.
        if (playerCentered) {
            for (auto& s : all)
                if (s.playerId == kLocalId) r.scores.push_back(s);
        } else {
            // A negative `rows` gives an empty list, still marked valid.
            if ((int)all.size() > rows) all.resize(std::max(0, rows));
            r.scores = std::move(all);
        }
        if (done) done(r);
    });
}

void GameService::LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<ServiceProfile>)> done) {
    // Checked when asked, not when delivered: nothing is queued, so Pending does not count the
    // request and `done` is dropped.
    if (options.profilesNeverAnswer) return;
    Later([this, ids, done] {
        std::vector<ServiceProfile> out;
        auto fakes = FakeProfiles();
        // The result follows the order of `ids`, repeats included, but unknown ids are left out,
        // so it can be shorter than the request.
        for (auto& id : ids) {
            if (id == kLocalId) {
                out.push_back(LocalUser());
                continue;
            }
            for (auto& p : fakes)
                if (p.id == id) out.push_back(p);
        }
        if (done) done(out);
    });
}

void GameService::OpenSavedGame(const std::string& name, std::function<void(bool, SavedGameMetadata)> done) {
    Later([this, name, done] {
        SavedGameMetadata meta;
        meta.name = name;
        bool ok = m_SignedIn && !options.failOpenSave && !options.failOpenRead && !CloudFolder().empty();
        if (ok) {
            nlohmann::json j;
            // A save with no readable metadata still opens successfully, with a played time of 0
            // and no description.
            if (ReadJson((fs::path(CloudFolder()) / (name + ".meta.json")).string(), j)) {
                meta.playedTimeMs = j.value("playedTimeMs", (int64_t)0);
                meta.description = j.value("description", "");
            }
        }
        if (done) done(ok, meta);
    });
}

void GameService::CommitUpdate(const SavedGameMetadata& meta, int64_t playedTimeMs, const std::string& description,
                               const std::string& bytes, std::function<void(bool)> done) {
    Later([this, meta, playedTimeMs, description, bytes, done] {
        bool ok = m_SignedIn && !options.failCommit && !CloudFolder().empty();
        if (ok) {
            fs::path dir = CloudFolder();
            nlohmann::json j;
            // -1 means no readable copy, so even a first save with 0 play time passes the test
            // below.
            int64_t cloudTime = -1;
            if (ReadJson((dir / (meta.name + ".meta.json")).string(), j)) cloudTime = j.value("playedTimeMs", (int64_t)-1);
            // Equal time overwrites: against a cloud copy of 5000, a commit of 5000 is written,
            // while 4000 is skipped and still answers true.
            if (playedTimeMs >= cloudTime) {
                std::error_code ec;
                fs::create_directories(dir, ec);
                // The bytes go first and the metadata follows only if they were written, so a
                // failed write does not leave the new play time beside the old data.
                ok = engine::FileIO::WriteAtomic((dir / (meta.name + ".bin")).string(), bytes);
                if (ok)
                    WriteJson((dir / (meta.name + ".meta.json")).string(),
                              {{"playedTimeMs", playedTimeMs}, {"description", description}});
            } else {
                engine::Log::Info("game service: the cloud copy of " + meta.name + " has more play time; kept");
            }
        }
        if (done) done(ok);
    });
}

void GameService::ReadBinaryData(const SavedGameMetadata& meta, std::function<void(bool, std::string)> done) {
    Later([this, meta, done] {
        std::string bytes;
        bool ok = m_SignedIn && !options.failRead && !CloudFolder().empty();
        if (ok) {
            std::string path = (fs::path(CloudFolder()) / (meta.name + ".bin")).string(), why;
            engine::FileIO::ReadError error;
            // A file that cannot be read still answers true with empty bytes, so callers must
            // treat empty data as no save.
            if (auto b = engine::FileIO::ReadFile(path, engine::FileIO::kStoreCap, &why, &error)) bytes = *b;
            else if (error == engine::FileIO::ReadError::Refused)
                engine::Log::Warning("game service: cloud save " + path + " " + why);
        }
        if (done) done(ok, bytes);
    });
}

// Entries of the wrong type are skipped one by one, so one bad value does not cost the rest of the
// file.
void GameService::Load() {
    if (m_Folder.empty()) return;
    nlohmann::json j;
    if (ReadJson(Path("achievements.json"), j))
        for (auto& [id, v] : j.items())
            if (v.is_number()) m_Achievements[id] = v.get<double>();
    if (ReadJson(Path("leaderboards.json"), j))
        for (auto& [board, weeks] : j.items())
            if (weeks.is_object())
                for (auto& [week, v] : weeks.items())
                    if (v.is_number_integer()) m_Boards[board][std::atoi(week.c_str())] = v.get<int64_t>();
}

void GameService::SaveAchievements() const {
    if (m_Folder.empty()) return;
    WriteJson(Path("achievements.json"), nlohmann::json(m_Achievements));
}

void GameService::SaveBoards() const {
    if (m_Folder.empty()) return;
    // Starts as an object so that no boards gives {} rather than null, which ReadJson would report
    // as damaged. JSON keys are text, so week 739199 becomes "739199" and Load turns it back with
    // atoi.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [board, weeks] : m_Boards)
        for (auto& [week, v] : weeks) j[board][std::to_string(week)] = v;
    WriteJson(Path("leaderboards.json"), j);
}
