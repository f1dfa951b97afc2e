#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

// Desktop stand-in of the analytics service: every event goes, as the game hands it over,
// to analytics.jsonl in the save folder ({"time","name","parameter","value"}); nothing
// leaves the machine. Names that the real service would refuse (letters, digits and
// underscores, a letter first, at most 40 characters) are kept as they are but warned about
// in the log, as the service's debug log would.
class AnalyticsSdk {
public:
    static constexpr const char* kScreenViewEvent = "screen_view";
    static constexpr const char* kScreenNameParameter = "screen_name";

    struct Record {
        std::string name;
        std::string parameter;
        std::variant<int64_t, std::string> value;
    };

    static void LogEvent(const std::string& name, const std::string& parameter, int64_t value);
    static void LogScreenView(const std::string& screenName);

    // the dependency check: answered from a later frame with "Available" (or the status set
    // by SetDependencyStatus)
    static void CheckAndFixDependencies(std::function<void(const std::string& status)> done);
    static void SetDependencyStatus(const std::string& status);

    // tests: every record also goes here (null: none)
    static void SetRecorder(std::function<void(const Record&)> recorder);

    static bool IsValidName(const std::string& name);
};
