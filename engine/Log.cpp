/*
 * Sends a log line, prefixed by its level, to stderr and the open log file, and hands the bare
 * line with its level to the registered sinks. The shorthand calls all go through Write, which
 * reads one shared state built on first use, so logging needs no setup call. A capture is just a
 * sink tied to the lifetime of its object.
 */
#include "engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace engine {

namespace {
struct LogState {
    bool toStderr = true;
    FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
    auto& s = State();
    if (s.toStderr) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
        // Flushed line by line, so the last lines are already out if the program dies.
        std::fflush(s.file);
    }
    // copy: a sink may remove itself
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

bool Log::OpenFile(const std::string& dir) {
    // Reopening must release the earlier handle before the file may be renamed.
    CloseFile();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::path(dir) / "quillaby.log";
    if (fs::exists(p, ec) && fs::file_size(p, ec) > 256 * 1024) fs::rename(p, fs::path(dir) / "quillaby.log.1", ec);
    State().file = std::fopen(p.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetStderr(bool on) { State().toStderr = on; }

int Log::AddSink(Sink sink) {
    // Ids count up and are not reused, so removing a stale id cannot drop a newer sink.
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it.
    m_Id = Log::AddSink([this](LogLevel, const std::string& l) { m_Lines.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(m_Id); }

bool LogCapture::Contains(const std::string& part) const { return Count(part) > 0; }
size_t LogCapture::Count(const std::string& part) const {
    size_t n = 0;
    for (auto& l : m_Lines)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
