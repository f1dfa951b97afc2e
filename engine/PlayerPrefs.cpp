#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/Log.h"

namespace engine {

std::optional<std::string> MemoryPrefsStore::Get(const std::string& key) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    return it->second;
}
void MemoryPrefsStore::Set(const std::string& key, const std::string& value) {
    auto it = m_Values.find(key);
    if (it != m_Values.end() && it->second == value) return;
    m_Values[key] = value;
    m_Dirty = true;
}
bool MemoryPrefsStore::Has(const std::string& key) const { return m_Values.count(key) > 0; }
void MemoryPrefsStore::Delete(const std::string& key) {
    if (m_Values.erase(key)) m_Dirty = true;
}
void MemoryPrefsStore::DeleteAll() {
    if (!m_Values.empty()) m_Dirty = true;
    m_Values.clear();
}
bool MemoryPrefsStore::Save() {
    m_Dirty = false;
    return true;
}

// ---------------------------------------------------------------- file store

namespace {
namespace fs = std::filesystem;

// Why a store file gave no values: it is absent, its bytes could not be read (permissions, not
// a regular file, too large), or it was read and does not decode.
enum class PrefsRead { Ok, Missing, Unreadable, Damaged };

PrefsRead ReadPrefsFile(const fs::path& p, std::map<std::string, std::string>& out, std::string& why) {
    FileIO::ReadError error;
    auto text = FileIO::ReadFile(p.string(), FileIO::kStoreCap, &why, &error);
    if (!text) return error == FileIO::ReadError::Missing ? PrefsRead::Missing : PrefsRead::Unreadable;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = j.is_discarded() ? "does not parse" : "is not a JSON object";
        return PrefsRead::Damaged;
    }
    out.clear();
    for (auto& [k, v] : j.items()) {
        if (!v.is_string()) {
            why = "the value of \"" + k + "\" is not a text";
            return PrefsRead::Damaged;
        }
        out[k] = v.get<std::string>();
    }
    return PrefsRead::Ok;
}

std::string Bytes(const std::string& path) { return FileIO::ReadFile(path, FileIO::kStoreCap).value_or(""); }

ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

FilePrefsStore::FilePrefsStore(std::string folder) : m_Folder(std::move(folder)) {
    m_Path = (fs::path(m_Folder) / "prefs.json").string();
}

void FilePrefsStore::FinishInterruptedSave() {
    // A save links the current file as prefs.json.prev.tmp, renames the new file over
    // prefs.json, then renames the link over prefs.json.prev. A kill between the two renames
    // leaves the link behind: it is the generation before prefs.json unless prefs.json was never
    // replaced (then it is prefs.json itself and goes).
    std::string prevTmp = m_Path + ".prev.tmp";
    std::error_code ec;
    if (!fs::exists(prevTmp, ec)) return;
    bool replaced = Inode(prevTmp) != Inode(m_Path) && Bytes(prevTmp) != Bytes(m_Path);
    if (replaced) ::rename(prevTmp.c_str(), (m_Path + ".prev").c_str());
    else ::unlink(prevTmp.c_str());
}

std::string FilePrefsStore::KeepAside(const std::string& path, const std::string& suffix) {
    std::error_code ec;
    // an earlier file kept aside is never overwritten
    std::string to = path + suffix;
    for (int n = 2; fs::exists(to, ec); ++n) to = path + suffix + "." + std::to_string(n);
    fs::rename(path, to, ec);
    return ec ? std::string() : to;
}

bool FilePrefsStore::Load() {
    std::string prev = m_Path + ".prev";
    m_Values.clear();
    m_Dirty = false;
    m_MainGood = false;
    m_Locked = false;
    m_LostProgress = false;
    m_WriteError.clear();
    std::map<std::string, std::string> values;
    std::string why, prevWhy;
    PrefsRead prevRead = PrefsRead::Missing;
    switch (ReadPrefsFile(m_Path, values, why)) {
        case PrefsRead::Ok:
            m_Values = std::move(values);
            m_MainGood = true;
            FinishInterruptedSave();
            return true;
        case PrefsRead::Missing:
            prevRead = ReadPrefsFile(prev, values, prevWhy);
            if (prevRead == PrefsRead::Ok) m_Values = std::move(values);
            if (prevRead != PrefsRead::Damaged) return true;  // a first launch, or the copy before
            m_LostProgress = true;
            Log::Warning("the saved progress could not be read (its only copy damaged: " + prevWhy + ", kept as " +
                         KeepAside(prev, ".bad") + "); starting afresh");
            return false;
        case PrefsRead::Unreadable:
            // not damage: the player's data may be whole behind a permission; leave it be
            m_Locked = true;
            Log::Error("preference store: " + m_Path + " " + why +
                       "; left in place and not written over, playing on defaults");
            return false;
        case PrefsRead::Damaged:
            break;
    }
    std::string kept = KeepAside(m_Path, ".bad");
    ::unlink((m_Path + ".prev.tmp").c_str());
    prevRead = ReadPrefsFile(prev, values, prevWhy);
    if (prevRead == PrefsRead::Ok) {
        Log::Warning("preference store: " + m_Path + " is damaged (" + why + "); kept aside as " + kept +
                     ", reading the previous copy");
        m_Values = std::move(values);
        m_Dirty = true;  // the next save writes a whole prefs.json again
        return false;
    }
    // nothing readable: every damaged generation is kept for whoever wants to look at it, and
    // the game starts as on a first launch
    if (prevRead == PrefsRead::Damaged) kept += " and " + KeepAside(prev, ".bad");
    m_LostProgress = true;
    Log::Warning("the saved progress could not be read (" +
                 std::string(prevRead == PrefsRead::Damaged ? "both copies" : "its only copy") + " damaged: " + why +
                 ", kept as " + kept + "); starting afresh");
    return false;
}

std::vector<std::string> FilePrefsStore::MoveAside(const std::string& suffix) {
    std::vector<std::string> kept;
    std::error_code ec;
    for (const std::string& p : {m_Path, m_Path + ".prev"})
        if (fs::exists(p, ec))
            if (std::string to = KeepAside(p, suffix); !to.empty()) kept.push_back(to);
    m_Values.clear();
    m_Dirty = false;
    m_MainGood = false;
    return kept;
}

bool FilePrefsStore::WriteFailed(const std::string& what) {
    // one line per cause, not one per flush
    if (what != m_WriteError) Log::Error("preference store: " + what);
    m_WriteError = what;
    return false;
}

bool FilePrefsStore::Save() {
    if (!m_Dirty) return true;
    if (m_Locked) return WriteFailed("not written: " + m_Path + " could not be read at start and is left as it is");
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : m_Values) j[k] = v;
    // a value that is not UTF-8 is written with replacement characters rather than lost
    std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    fs::create_directories(m_Folder, ec);
    std::string tmp = m_Path + ".tmp", why;
    if (!FileIO::WriteSynced(tmp, text, &why)) {
        ::unlink(tmp.c_str());
        return WriteFailed("cannot write " + tmp + ": " + why);
    }
    // The current file becomes the previous generation: a second name for the same (already
    // synced) bytes. It is made before and switched in after the new file's rename, so that
    // prefs.json.prev never names the bytes prefs.json holds (see FinishInterruptedSave).
    std::string prevTmp = m_Path + ".prev.tmp";
    bool havePrev = false;
    if (!m_MainGood && fs::exists(m_Path, ec)) {
        std::map<std::string, std::string> v;
        m_MainGood = ReadPrefsFile(m_Path, v, why) == PrefsRead::Ok;
    }
    if (m_MainGood) {
        ::unlink(prevTmp.c_str());
        havePrev = ::link(m_Path.c_str(), prevTmp.c_str()) == 0;
        if (!havePrev) {  // a file system without hard links
            fs::copy_file(m_Path, prevTmp, fs::copy_options::overwrite_existing, ec);
            int pfd = ec ? -1 : ::open(prevTmp.c_str(), O_RDONLY | O_CLOEXEC);
            havePrev = pfd >= 0 && ::fsync(pfd) == 0;
            if (pfd >= 0) ::close(pfd);
        }
    }
    if (::rename(tmp.c_str(), m_Path.c_str()) != 0) {
        std::string cause = std::strerror(errno);
        ::unlink(tmp.c_str());
        ::unlink(prevTmp.c_str());
        return WriteFailed("cannot replace " + m_Path + ": " + cause);
    }
    if (havePrev) ::rename(prevTmp.c_str(), (m_Path + ".prev").c_str());
    FileIO::SyncDir(m_Folder);
    if (!m_WriteError.empty()) Log::Info("preference store: " + m_Path + " written again");
    m_WriteError.clear();
    m_MainGood = true;
    m_Dirty = false;
    return true;
}

// ---------------------------------------------------------------- facade

namespace {
std::shared_ptr<IPrefsStore>& StoreRef() {
    static std::shared_ptr<IPrefsStore> s = std::make_shared<MemoryPrefsStore>();
    return s;
}
double g_LastFlush = -1e9;
}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<IPrefsStore> store) {
    StoreRef() = store ? std::move(store) : std::make_shared<MemoryPrefsStore>();
    g_LastFlush = -1e9;
}
IPrefsStore& PlayerPrefs::Store() { return *StoreRef(); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().Set(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto v = Store().Get(key);
    return v ? *v : defaultValue;
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().Has(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().Delete(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

void PlayerPrefs::FlushIfDue(double now) {
    if (now < g_LastFlush) g_LastFlush = -1e9;  // the clock was reset
    if (!Store().Dirty() || now - g_LastFlush + 1e-9 < 0.5) return;
    g_LastFlush = now;
    Store().Save();
}

}  // namespace engine
