#include "engine/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
void Say(std::string* why, const std::string& text) {
    if (why) *why = text;
}
}  // namespace

std::optional<std::string> FileIO::ReadFile(const std::string& path, size_t maxBytes, std::string* why,
                                            ReadError* error) {
    if (error) *error = ReadError::None;
    auto refuse = [&](ReadError kind, const std::string& text) -> std::optional<std::string> {
        Say(why, text);
        if (error) *error = kind;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT || e == ENOTDIR) return refuse(ReadError::Missing, "no such file");
        return refuse(ReadError::Refused, std::string("cannot be read: ") + std::strerror(e));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(ReadError::Refused, std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return refuse(ReadError::Refused, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return refuse(ReadError::Refused, "is not a regular file");
    if ((unsigned long long)st.st_size > maxBytes)
        return refuse(ReadError::Refused, "is larger than " + std::to_string(maxBytes) + " bytes (" +
                                              std::to_string((long long)st.st_size) + ")");
    // back to blocking reads for a regular file (O_NONBLOCK is the only status flag it has)
    ::fcntl(fd, F_SETFL, 0);
    // read straight into the text, sized by the file and one more byte, so that a file that
    // grew meanwhile is seen; the loop stops at the cap even if it keeps growing
    const size_t limit = maxBytes + 1;
    std::string out((size_t)st.st_size + 1, '\0');
    size_t len = 0;
    while (true) {
        if (len == out.size()) {
            if (len >= limit) return refuse(ReadError::Refused, "is larger than " + std::to_string(maxBytes) + " bytes");
            out.resize(std::min(std::max(out.size() * 2, (size_t)4096), limit));
        }
        ssize_t n = ::read(fd, out.data() + len, out.size() - len);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(ReadError::Refused, std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        len += (size_t)n;
    }
    out.resize(len);
    return out;
}

std::optional<std::string> FileIO::ReadAll(const std::string& path) { return ReadFile(path, kStoreCap); }

bool FileIO::WriteSynced(const std::string& path, const std::string& text, std::string* why, bool fresh) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (fresh ? O_EXCL | O_NOFOLLOW : 0), 0600);
    if (fd < 0) {
        Say(why, std::strerror(errno));
        return false;
    }
    size_t off = 0;
    bool ok = true;
    while (ok && off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            Say(why, n < 0 ? std::strerror(errno) : "nothing written");
        } else {
            off += (size_t)n;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        Say(why, std::strerror(errno));
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        Say(why, std::strerror(errno));
    }
    return ok;
}

void FileIO::SyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool FileIO::WriteAtomic(const std::string& path, const std::string& text, std::string* why) {
    std::string tmp = path + ".tmp";
    // whatever sits at tmp (a killed write's leftover, a link someone placed) goes first, so
    // the write never lands in the file a link points at
    ::unlink(tmp.c_str());
    if (!WriteSynced(tmp, text, why, true)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Say(why, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    std::string dir = std::filesystem::path(path).parent_path().string();
    SyncDir(dir.empty() ? "." : dir);
    return true;
}

}  // namespace engine
