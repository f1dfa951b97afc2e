#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Debug log: stderr plus a rotating file in the save folder; tests capture lines.
class Log {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    // Opens <dir>/quillaby.log to append; one grown past 256 KB becomes quillaby.log.1 first.
    static bool OpenFile(const std::string& dir);
    static void CloseFile();
    static void SetStderr(bool on);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Captures every line written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return m_Lines; }
    bool Contains(const std::string& part) const;
    size_t Count(const std::string& part) const;
    void Clear() { m_Lines.clear(); }

private:
    std::vector<std::string> m_Lines;
    int m_Id;
};

}  // namespace engine
