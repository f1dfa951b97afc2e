#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The device preference store: string keys to string values.
class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, const std::string& value) = 0;
    virtual bool Has(const std::string& key) const = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool Save() = 0;  // true when written (or nothing to write)
    virtual bool Dirty() const = 0;
};

// In memory only (tests).
class MemoryPrefsStore : public IPrefsStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    void Set(const std::string& key, const std::string& value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;
    bool Dirty() const override { return m_Dirty; }
    const std::map<std::string, std::string>& Values() const { return m_Values; }

protected:
    std::map<std::string, std::string> m_Values;
    bool m_Dirty = false;
};

// prefs.json in the save folder: a JSON object from stored key to stored value text,
// written atomically (temp file, fsync, rename), one previous generation kept as
// prefs.json.prev; a damaged file is moved aside to prefs.json.bad.
class FilePrefsStore : public MemoryPrefsStore {
public:
    explicit FilePrefsStore(std::string folder);
    // false when prefs.json was damaged: it is moved to prefs.json.bad and the values come
    // from prefs.json.prev (the next Save writes a whole prefs.json again). Also false when
    // it cannot be read at all (permissions, not a regular file, too large): it stays where it
    // is, the store starts empty and never writes over it (Locked). When no generation can be
    // read, the damaged ones are kept as prefs.json.bad / prefs.json.prev.bad and the store
    // starts empty (LostProgress).
    bool Load();
    // false when not written; the cause is logged once until it changes or a write succeeds
    bool Save() override;
    const std::string& Path() const { return m_Path; }
    bool Locked() const { return m_Locked; }
    bool LostProgress() const { return m_LostProgress; }
    // moves prefs.json and prefs.json.prev aside whole (name + suffix, never over an earlier
    // one) and empties the store; the names they were kept under
    std::vector<std::string> MoveAside(const std::string& suffix);
    // renames path to path + suffix, or path + suffix + ".2", ".3" ... when that is taken
    static std::string KeepAside(const std::string& path, const std::string& suffix);

private:
    void FinishInterruptedSave();
    bool WriteFailed(const std::string& what);

    std::string m_Folder, m_Path;
    bool m_MainGood = false;  // prefs.json is known to be whole (read or written by us)
    bool m_Locked = false;    // prefs.json was there but unreadable: hands off
    bool m_LostProgress = false;
    std::string m_WriteError;  // the failure logged last
};

// Static front: the store the game writes through.
class PlayerPrefs {
public:
    static void SetStore(std::shared_ptr<IPrefsStore> store);  // null: a fresh memory store
    static IPrefsStore& Store();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
    // end of frame: writes a changed store at most every 0.5 s
    static void FlushIfDue(double now);
};

}  // namespace engine
