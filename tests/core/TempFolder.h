/*
 * Gives tests a scratch folder and a temporary change of working folder, both undone by
 * destructors at the end of the scope.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system temp folder, removed at the end of the test.
class TempFolder {
public:
    // The process id separates programs running side by side, the counter separates folders within
    // one. Leftovers under a reused process id are cleared first.
    TempFolder() {
        static std::atomic<int> n{0};
        m_Path = std::filesystem::temp_directory_path() /
                 ("quillaby-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    // The overload with an error code reports failure without throwing, since an exception leaving
    // a destructor would end the program.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    // The destructor of a copy would delete the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return m_Path.string(); }
    std::string operator/(const std::string& rel) const { return (m_Path / rel).string(); }

    void Write(const std::string& rel, const std::string& text) const {
        auto p = m_Path / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_Path;
};

// Runs the test body in another working folder.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& dir) : m_Old(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_Old); }

private:
    std::filesystem::path m_Old;
};
