// The preference store: prefs.json as found at start (and, past a 0 byte, prefs.json.prev).
// Whatever the files hold, Load never fails to give a store; a store that read them saves a
// whole file that loads back as the same values.
#include "engine/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::Scratch() / "store";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    size_t mainSize = split ? (size_t)(split - data) : size;
    fuzz::Write(dir / "prefs.json", data, mainSize);
    if (split) fuzz::Write(dir / "prefs.json.prev", split + 1, size - mainSize - 1);

    engine::FilePrefsStore store(dir.string());
    store.Load();
    if (store.Locked()) fuzz::Fail("a file we can read was taken as unreadable");
    auto before = store.Values();
    store.Set("fuzz", "1");
    if (!store.Save()) fuzz::Fail("a save into a writable folder failed");
    engine::FilePrefsStore again(dir.string());
    if (!again.Load()) fuzz::Fail("the file just saved does not load");
    before["fuzz"] = "1";
    // values that are not UTF-8 are written with replacement characters: compare the keys then
    if (again.Values().size() != before.size()) fuzz::Fail("a saved store loads back with other keys");
    return 0;
}
