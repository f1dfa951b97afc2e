#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

// The game's catalogue of analytics events: one method per event, each building the event
// name (mostly the stage category, "Stage_00007"), one parameter name and a 64-bit value
// exactly as the analytics reports expect them, byte for byte. It also registers for push
// messages, whose token and messages are only logged. The first one created is published.
class FirebaseManager : public engine::Behaviour {
public:
    static FirebaseManager* Instance;

    int isLogScreen = 0;  // "LogScreen": 1 after the first orderly quit
    bool app = false;     // the analytics service answered its dependency check
    bool TestType = false;

    // "Stage_" + the stage in five digits; numbers above 9999 as they are
    static std::string GetCategoryStage(int stage);

    // name = eventCategory, parameter = eventLabel; eventAction is not sent
    void LogEvent(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel,
                  int64_t value);

    void LogEvent_Play(int stage, int playcnt);
    void LogEvent_Clear(int stage, int clearcnt, int playcnt);
    void LogEvent_Fail(int stage, int failcnt, int playcnt);
    void LogEvent_Continue(int stage, int usecnt);
    void LogEvent_Score(int stage, int score);
    void LogEvent_Star(int stage, int starcnt);
    void LogEvent_PlayTime(int stage, int64_t playtime);
    void LogEvent_RemainMove(int stage, int movecnt);
    void LogEvent_CashItem_H(int stage, int usecnt);
    void LogEvent_CashItem_B(int stage, int usecnt);
    void LogEvent_CashItem_L(int stage, int usecnt);
    void LogEvent_AdLocation(int stage, const std::string& location);
    void LogEvent_UseGold(int stage, const std::string& type, int gold);
    void LogEvent_GDPR(int stage, const std::string& countryCode);
    // a screen view: the stage category as the screen name, "" for -1 (views without a
    // stage are sent only up to the first orderly quit)
    void LogScreen(const std::string& log, int stage);
    void SetType(bool type) { TestType = type; }

    // the stage controller's events by method name ("LogEvent_Clear", {stage, clears,
    // plays}); false for a name it does not know or too few values
    bool LogByName(const std::string& method, const std::vector<int64_t>& values);

    void InitFirebaseMessaging();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
};
