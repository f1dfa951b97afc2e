/*
 * Plain events and revenue differ just in the JSON they build; both go through Track, which checks
 * the token's length, appends the line and then tells the recorder. A token of the wrong length is
 * still written. The recorder gets the token without amount or currency.
 */
#include "platform/AttributionSdk.h"

#include "engine/Log.h"
#include "platform/JsonLinesFile.h"

namespace {
struct State {
    JsonLinesFile file{"attribution.jsonl"};
    std::function<void(const std::string&)> recorder;
};
State& S() {
    static State s;
    return s;
}

void Track(const std::string& token, nlohmann::ordered_json j) {
    if (token.size() != 6) engine::Log::Warning("attribution: token \"" + token + "\" is not six characters");
    S().file.Append(j);
    if (S().recorder) S().recorder(token);
}
}  // namespace

void AttributionSdk::TrackEvent(const std::string& token) { Track(token, {{"token", token}}); }

void AttributionSdk::TrackRevenue(const std::string& token, double amount, const std::string& currency) {
    Track(token, {{"token", token}, {"revenue", amount}, {"currency", currency}});
}

void AttributionSdk::SetRecorder(std::function<void(const std::string&)> recorder) {
    S().recorder = std::move(recorder);
}
