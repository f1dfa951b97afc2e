/*
 * Turns gameplay figures into analytics events and signs the device up for push messages. The
 * LogEvent_ methods shape a stage, a label and a number and pass them to LogEvent, which hands
 * them to AnalyticsSdk; LogByName reaches the purely numeric ones through a name table. LogScreen
 * goes to the SDK by itself, gated by a stored flag that Awake reads and an orderly quit sets.
 * Start must run for the push callbacks to be registered and for app to turn true.
 */
#include "services/analytics/FirebaseManager.h"

#include <cstdio>
#include <functional>
#include <map>

#include "core/PrefKeys.h"
#include "engine/Log.h"
#include "platform/AnalyticsSdk.h"
#include "platform/PushMessagingSdk.h"

FirebaseManager* FirebaseManager::Instance = nullptr;

namespace {
// part of a share of plays in percent, 0 without plays
int64_t Percent(int64_t count, int64_t plays) { return plays == 0 ? 0 : count * 100 / plays; }

// the registration token addresses this device: its head is enough to tell runs apart
std::string Redacted(const std::string& token) { return token.size() <= 8 ? "…" : token.substr(0, 8) + "…"; }
}  // namespace

// An instance created later does not replace the published one, but it still reads the stored flag
// for itself.
void FirebaseManager::Awake() {
    if (!Instance) Instance = this;
    isLogScreen = Keys::LogScreen.Get();
}

void FirebaseManager::Start() { InitFirebaseMessaging(); }

void FirebaseManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The preference is written but the field stays 0, so stage-less screen views go on until the
// process ends and stop from the next start.
void FirebaseManager::OnApplicationQuit() {
    if (isLogScreen == 0) Keys::LogScreen.Set(1);
}

std::string FirebaseManager::GetCategoryStage(int stage) {
    // The longest result is "Stage_", eleven characters for the smallest int and the terminator,
    // 18 bytes, so 32 is enough. The padding counts a minus sign: -1 would give "Stage_-0001".
    char buf[32];
    std::snprintf(buf, sizeof buf, "Stage_%05d", stage);
    return buf;
}

void FirebaseManager::LogEvent(const std::string& eventCategory, const std::string&, const std::string& eventLabel,
                               int64_t value) {
    AnalyticsSdk::LogEvent(eventCategory, eventLabel, value);
}

// The exact count is in the label, while the value just separates a first play from the rest:
// playcnt 1 sends 1, playcnt 5 sends "PlayCount_5" with 2.
void FirebaseManager::LogEvent_Play(int stage, int playcnt) {
    LogEvent(GetCategoryStage(stage), "Play", "PlayCount_" + std::to_string(playcnt), playcnt == 1 ? 1 : 2);
}
// The value is a whole percentage, rounded down: 2 clears in 3 plays send "ClearCount_2" with 66.
// With no plays it is 0 rather than a division by zero.
void FirebaseManager::LogEvent_Clear(int stage, int clearcnt, int playcnt) {
    LogEvent(GetCategoryStage(stage), "Clear", "ClearCount_" + std::to_string(clearcnt), Percent(clearcnt, playcnt));
}
void FirebaseManager::LogEvent_Fail(int stage, int failcnt, int playcnt) {
    LogEvent(GetCategoryStage(stage), "Fail", "FailCount_" + std::to_string(failcnt), Percent(failcnt, playcnt));
}
// The label goes out exactly as spelled here; changing a letter would start a separate parameter
// in the reports.
void FirebaseManager::LogEvent_Continue(int stage, int usecnt) {
    LogEvent(GetCategoryStage(stage), "Continue", "CountineCount", usecnt);
}
void FirebaseManager::LogEvent_Score(int stage, int score) {
    LogEvent(GetCategoryStage(stage), "Score", "StageScore", score);
}
void FirebaseManager::LogEvent_Star(int stage, int starcnt) {
    LogEvent(GetCategoryStage(stage), "Star", "StarCount", starcnt);
}
void FirebaseManager::LogEvent_PlayTime(int stage, int64_t playtime) {
    LogEvent(GetCategoryStage(stage), "PlayTime", "PlayTime", playtime);
}
void FirebaseManager::LogEvent_RemainMove(int stage, int movecnt) {
    LogEvent(GetCategoryStage(stage), "RemainMove", "MoveRemain", movecnt);
}
void FirebaseManager::LogEvent_CashItem_H(int stage, int usecnt) {
    LogEvent(GetCategoryStage(stage), "CashItem", "CashItem_H", usecnt);
}
void FirebaseManager::LogEvent_CashItem_B(int stage, int usecnt) {
    LogEvent(GetCategoryStage(stage), "CashItem", "CashItem_B", usecnt);
}
void FirebaseManager::LogEvent_CashItem_L(int stage, int usecnt) {
    LogEvent(GetCategoryStage(stage), "CashItem", "CashItem_L", usecnt);
}
void FirebaseManager::LogEvent_AdLocation(int stage, const std::string& location) {
    LogEvent(GetCategoryStage(stage), "ADLocation", "ADLocation_" + location, 1);
}
// The amount is sent twice, in the label and as the value: type "A" with 300 gold gives "UseGold_A
// : 300" and 300, so different amounts make different parameter names.
void FirebaseManager::LogEvent_UseGold(int stage, const std::string& type, int gold) {
    LogEvent(GetCategoryStage(stage), "UseGold", "UseGold_" + type + " : " + std::to_string(gold), gold);
}
void FirebaseManager::LogEvent_GDPR(int stage, const std::string& countryCode) {
    LogEvent(GetCategoryStage(stage), "GDPR", "GDPR_Click_" + countryCode, 1);
}

// -1 stands for no stage. A view with a real stage is sent whatever the flag says.
void FirebaseManager::LogScreen(const std::string& log, int stage) {
    if (stage == -1 && isLogScreen == 1) return;
    std::string screen = stage == -1 ? "" : GetCategoryStage(stage);
    AnalyticsSdk::LogScreenView(screen);
    engine::Log::Info("LogScreen() : " + log + screen);
}

bool FirebaseManager::LogByName(const std::string& method, const std::vector<int64_t>& v) {
    using Fn = std::function<void(FirebaseManager&, const std::vector<int64_t>&)>;
    // args is the smallest number of values the entry may be called with, since its function
    // indexes them without a check of its own.
    struct Entry {
        size_t args;
        Fn fn;
    };
    // Built once, on the first call. The events that take a text are absent, as the values are
    // numbers. Stage and counts are narrowed to int, while the play time keeps its 64 bits.
    static const std::map<std::string, Entry> kEvents = {
        {"LogEvent_Play", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_Play((int)a[0], (int)a[1]); }}},
        {"LogEvent_Clear", {3, [](FirebaseManager& f, auto& a) { f.LogEvent_Clear((int)a[0], (int)a[1], (int)a[2]); }}},
        {"LogEvent_Fail", {3, [](FirebaseManager& f, auto& a) { f.LogEvent_Fail((int)a[0], (int)a[1], (int)a[2]); }}},
        {"LogEvent_Continue", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_Continue((int)a[0], (int)a[1]); }}},
        {"LogEvent_Score", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_Score((int)a[0], (int)a[1]); }}},
        {"LogEvent_Star", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_Star((int)a[0], (int)a[1]); }}},
        {"LogEvent_PlayTime", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_PlayTime((int)a[0], a[1]); }}},
        {"LogEvent_RemainMove", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_RemainMove((int)a[0], (int)a[1]); }}},
        {"LogEvent_CashItem_H", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_CashItem_H((int)a[0], (int)a[1]); }}},
        {"LogEvent_CashItem_B", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_CashItem_B((int)a[0], (int)a[1]); }}},
        {"LogEvent_CashItem_L", {2, [](FirebaseManager& f, auto& a) { f.LogEvent_CashItem_L((int)a[0], (int)a[1]); }}},
    };
    auto it = kEvents.find(method);
    // Surplus values are ignored. For example "LogEvent_Clear" with {7, 3, 5} sends "Stage_00007",
    // "ClearCount_3" and 60, while {7, 3} returns false and sends nothing.
    if (it == kEvents.end() || v.size() < it->second.args) return false;
    it->second.fn(*this, v);
    return true;
}

void FirebaseManager::InitFirebaseMessaging() {
    PushMessagingSdk::Subscribe(
        [](const std::string& token) { engine::Log::Info("Received Registration Token: " + Redacted(token)); },
        [](const std::string& from) { engine::Log::Info("Received a new message from: " + from); });
    AnalyticsSdk::CheckAndFixDependencies([this](const std::string& status) {
        if (status == "Available") {
            app = true;
            engine::Log::Info("Success Firebase App init");
        } else {
            engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
        }
    });
}
