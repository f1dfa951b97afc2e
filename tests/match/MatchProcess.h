/*
 * Starts a program as a child process, waits for it to end and returns its exit code with the text
 * of both output streams. The text passes through two files in the given folder, read only after
 * the child has ended.
 */
#pragma once
// Runs one of the game's binaries in a scratch folder and keeps what it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProcessResult {
    int code = -1;
    std::string out, err;
};

inline ProcessResult RunProcess(const std::string& bin, std::vector<std::string> args, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    fs::path outFile = dir / "stdout", errFile = dir / "stderr";
    // Empties the stdio buffers first; otherwise the child would inherit pending text and write it
    // out a second time.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QUILLABY_HOME", (dir / "home").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!std::freopen(outFile.c_str(), "w", stdout) || !std::freopen(errFile.c_str(), "w", stderr)) ::_exit(127);
        std::vector<char*> argv{const_cast<char*>(bin.c_str())};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(bin.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    ProcessResult r;
    // A child ended by a signal gets 128 plus its number, as in a shell: signal 11 gives 139.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}
