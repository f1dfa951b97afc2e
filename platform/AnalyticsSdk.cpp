/*
 * Both logging calls build a Record and pass it to Write, which appends it to the file and then
 * hands it to the recorder, if one is set. The file, recorder and dependency status sit in one
 * State that all calls share. Name checks come before Write and only add a warning, so a bad name
 * is still recorded.
 */
#include "platform/AnalyticsSdk.h"

#include "engine/Log.h"
#include "platform/JsonLinesFile.h"
#include "platform/PlatformDriver.h"

namespace {
struct State {
    JsonLinesFile file{"analytics.jsonl"};
    std::function<void(const AnalyticsSdk::Record&)> recorder;
    std::string dependencyStatus = "Available";
};
// Built on first use, so no order of static initialisation matters.
State& S() {
    static State s;
    return s;
}

void Write(const AnalyticsSdk::Record& r) {
    nlohmann::ordered_json j;
    j["name"] = r.name;
    j["parameter"] = r.parameter;
    // The value keeps its type: a number is written as a JSON number, text as a JSON string.
    if (auto* n = std::get_if<int64_t>(&r.value)) j["value"] = *n;
    else j["value"] = std::get<std::string>(r.value);
    S().file.Append(j);
    if (S().recorder) S().recorder(r);
}
}  // namespace

bool AnalyticsSdk::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    if (!IsValidName(name)) engine::Log::Warning("analytics: event name \"" + name + "\" is not a valid name");
    if (!IsValidName(parameter))
        engine::Log::Warning("analytics: parameter name \"" + parameter + "\" of " + name + " is not a valid name");
    Write({name, parameter, value});
}

void AnalyticsSdk::LogScreenView(const std::string& screenName) {
    Write({kScreenViewEvent, kScreenNameParameter, screenName});
}

void AnalyticsSdk::CheckAndFixDependencies(std::function<void(const std::string&)> done) {
    // Copied now, so a status set before the posted answer runs does not change it.
    std::string status = S().dependencyStatus;
    PlatformDriver::Post(0, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void AnalyticsSdk::SetDependencyStatus(const std::string& status) { S().dependencyStatus = status; }

void AnalyticsSdk::SetRecorder(std::function<void(const Record&)> recorder) { S().recorder = std::move(recorder); }
