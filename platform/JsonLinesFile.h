#pragma once
#include <string>

#include <nlohmann/json.hpp>

// One JSON object per line in <save folder>/<name>, rotated like the log: the first write
// of a run moves the previous run's file to <name>.1. Every object gets "time" (ISO 8601,
// UTC, from the device clock) in front. Without a save folder nothing is written.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string name) : m_Name(std::move(name)) {}

    void Append(const nlohmann::ordered_json& fields);
    // the file of this run ("" without a save folder)
    std::string Path() const;
    // the next write starts a new run (tests, a new save folder)
    void Restart() { m_Opened = false; }

    static std::string IsoTime();  // "2026-03-14T10:00:00.000Z"

private:
    std::string m_Name;
    bool m_Opened = false;
    std::string m_OpenedIn;
};
