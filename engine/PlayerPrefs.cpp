#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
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

std::optional<std::map<std::string, std::string>> ReadPrefsFile(const fs::path& p) {
    auto text = FileIO::ReadAll(p.string());
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, std::string> out;
    for (auto& [k, v] : j.items()) {
        if (!v.is_string()) return std::nullopt;
        out[k] = v.get<std::string>();
    }
    return out;
}

}  // namespace

FilePrefsStore::FilePrefsStore(std::string folder) : m_Folder(std::move(folder)) {
    m_Path = (fs::path(m_Folder) / "prefs.json").string();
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
    std::error_code ec;
    fs::path main = m_Path, prev = m_Path + ".prev";
    m_Values.clear();
    m_Dirty = false;
    m_MainGood = false;
    m_LostProgress = false;
    bool hasMain = fs::exists(main, ec);
    if (hasMain) {
        if (auto v = ReadPrefsFile(main)) {
            m_Values = *v;
            m_MainGood = true;
            return true;
        }
    }
    bool hasPrev = fs::exists(prev, ec);
    if (hasPrev)
        if (auto p = ReadPrefsFile(prev)) {
            m_Values = *p;
            if (hasMain) {
                m_Dirty = true;  // the next save writes a whole prefs.json again
                Log::Warning("preference store damaged; kept aside as " + KeepAside(m_Path, ".bad") +
                             ", reading the previous copy");
            }
            return !hasMain;
        }
    if (!hasMain && !hasPrev) return true;  // a first launch
    // nothing readable: every damaged generation is kept for whoever wants to look at it, and
    // the game starts as on a first launch
    std::string kept;
    if (hasMain) kept = KeepAside(m_Path, ".bad");
    if (hasPrev) kept += (kept.empty() ? "" : " and ") + KeepAside(prev.string(), ".bad");
    m_LostProgress = true;
    Log::Warning("the saved progress could not be read (" + std::string(hasMain && hasPrev ? "both copies" : "its only copy") +
                 " damaged, kept as " + kept + "); starting afresh");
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

bool FilePrefsStore::Save() {
    if (!m_Dirty) return true;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : m_Values) j[k] = v;
    // a value that is not UTF-8 is written with replacement characters rather than lost
    std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    fs::create_directories(m_Folder, ec);
    std::string tmp = m_Path + ".tmp";
    if (!FileIO::WriteSynced(tmp, text)) {
        Log::Error("preference store: cannot write " + tmp);
        return false;
    }
    // The current file becomes the previous generation: a second name for the same (already
    // synced) bytes, switched in by rename, so at every moment prefs.json and prefs.json.prev
    // are each a whole file.
    if (!m_MainGood && fs::exists(m_Path, ec)) m_MainGood = ReadPrefsFile(m_Path).has_value();
    if (m_MainGood) {
        std::string prevTmp = m_Path + ".prev.tmp";
        ::unlink(prevTmp.c_str());
        bool linked = ::link(m_Path.c_str(), prevTmp.c_str()) == 0;
        if (!linked) {  // a file system without hard links
            fs::copy_file(m_Path, prevTmp, fs::copy_options::overwrite_existing, ec);
            int pfd = ec ? -1 : ::open(prevTmp.c_str(), O_RDONLY);
            linked = pfd >= 0 && ::fsync(pfd) == 0;
            if (pfd >= 0) ::close(pfd);
        }
        if (linked) ::rename(prevTmp.c_str(), (m_Path + ".prev").c_str());
    }
    if (::rename(tmp.c_str(), m_Path.c_str()) != 0) {
        Log::Error("preference store: cannot replace " + m_Path);
        return false;
    }
    FileIO::SyncDir(m_Folder);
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
