#pragma once
#include <functional>
#include <string>

// Desktop stand-in of the attribution service: each tracked event goes to attribution.jsonl
// in the save folder ({"time","token"} and, for a purchase, "revenue" and "currency").
// Tokens are six characters; another length is warned about in the log.
class AttributionSdk {
public:
    static void TrackEvent(const std::string& token);
    static void TrackRevenue(const std::string& token, double amount, const std::string& currency);
    // tests: every tracked token also goes here (null: none)
    static void SetRecorder(std::function<void(const std::string& token)> recorder);
};
