// The cloud save: the bytes of rf_sd.bin as the game service hands them over, decoded and
// checked as the options' cloud load does before it takes them.
#include "core/CloudSave.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    auto d = GameData::FromJson(fuzz::Text(data, size));
    if (!d) return 0;
    for (int stages : {0, 20, 300}) (void)CloudSave::Valid(*d, stages);
    auto back = GameData::FromJson(d->ToJson());
    if (!back) fuzz::Fail("a decoded cloud save does not decode once written again");
    return 0;
}
