#pragma once
#include <cstdint>
#include <string>

// The kill test of the preference store: a child process saves the store over and over as the
// game does (FilePrefsStore::Save, every key rewritten per generation) and is killed with
// SIGKILL at a random moment; after each kill the store must open, decode and hold one whole
// generation, no older than the last one seen, with prefs.json.prev the generation before it.
struct StoreKillTest {
    std::string folder;  // an empty folder of the test's own
    int kills = 50;
    uint32_t seed = 20260101;
    int keys = 40;
    int maxWaitUs = 6000;  // the kill lands 0 to this many µs after the first save

    struct Result {
        int kills = 0;
        int midSave = 0;      // kills that caught a save half done (a temporary file left)
        int finished = 0;     // of those, saves the next start finished (prefs.json.prev.tmp)
        long saves = 0;       // generations written in all
        int torn = 0;         // prefs.json did not open or decode
        int mixed = 0;        // keys from different generations, or missing
        int wentBack = 0;     // a generation older than one seen before
        int badPrev = 0;      // prefs.json.prev not the generation before
        std::string firstFault;
        bool ok() const { return torn == 0 && mixed == 0 && wentBack == 0 && badPrev == 0 && kills > 0; }
    };
    Result Run() const;
};
