// The world file (mission type per stage) and the two weight files, through the loaders the
// game calls, read from a data folder of the fuzzer's own. The first byte picks the file.
#include "core/DataManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseScratchData();
    if (size == 0) return 0;
    const int which = data[0] % 3;
    static const char* const kFiles[] = {"Data/Stage/World/WorldData.txt", "Data/Stage/Item/MysteryData.txt",
                                         "Data/Stage/Item/S_TreeData.txt"};
    fuzz::Write(fuzz::Scratch() / kFiles[which], data + 1, size - 1);
    if (which == 0) {
        if (auto w = DataManager::LoadWorld(0)) (void)DataManager::Serialize(*w);
    } else if (which == 1) {
        if (auto m = DataManager::LoadMysteryData(0)) {
            if (!m->HasShape()) fuzz::Fail("mystery weights loaded in the wrong shape");
            m->InitTotal();
        }
    } else if (auto t = DataManager::LoadSTreeData(0)) {
        if (!t->HasShape()) fuzz::Fail("tree weights loaded in the wrong shape");
        t->InitTotal();
    }
    return 0;
}
