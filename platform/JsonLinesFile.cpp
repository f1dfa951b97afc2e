/*
 * Appends a caller's JSON fields as one timestamped line to a file in the save folder. Append gets
 * its target from Path, moves an older file aside when this object has not yet written there, then
 * opens, writes and closes the stream within the one call. A file that cannot be opened costs a
 * log warning and that line.
 */
#include "platform/JsonLinesFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/SaveFolder.h"

namespace fs = std::filesystem;

std::string JsonLinesFile::IsoTime() {
    int64_t ticks = engine::Clock::UtcNowTicks();
    engine::DateTime d = engine::Clock::FromTicks(ticks);
    // The ticks left over from the whole second, divided by 10000, are milliseconds: 1230000 left
    // over prints as .123.
    int ms = (int)((ticks % engine::Clock::kTicksPerSecond) / 10000);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", d.year, d.month, d.day, d.hour, d.minute,
                  d.second, ms);
    return buf;
}

std::string JsonLinesFile::Path() const {
    const std::string& dir = SaveFolder::Path();
    return dir.empty() ? "" : dir + "/" + m_Name;
}

void JsonLinesFile::Append(const nlohmann::ordered_json& fields) {
    std::string path = Path();
    if (path.empty()) return;
    // Comparing the path as well makes a changed save folder start a new run, so a file already
    // there is rotated before the first line goes in.
    if (!m_Opened || m_OpenedIn != path) {
        std::error_code ec;
        if (fs::exists(path, ec)) fs::rename(path, path + ".1", ec);
        m_Opened = true;
        m_OpenedIn = path;
    }
    // ordered_json keeps insertion order, so setting the time first puts it in front; a "time"
    // among the caller's fields is passed over and cannot replace it.
    nlohmann::ordered_json line;
    line["time"] = IsoTime();
    for (auto& [k, v] : fields.items())
        if (k != "time") line[k] = v;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Warning("cannot write " + path);
        return;
    }
    // replace: a broken UTF-8 text from a caller must not throw out of the event
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}
