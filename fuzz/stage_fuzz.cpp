// Stage files: the loader either refuses a text with a reason or gives a stage that the board's
// readers can index, and that the editor's writer turns into a text loading as the same stage.
#include "core/DataManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    std::string why;
    auto stage = DataManager::ParseStage(fuzz::Text(data, size), why);
    if (!stage) {
        if (why.empty()) fuzz::Fail("a stage refused with no reason");
        return 0;
    }
    if (!stage->HasBoardShape() || !stage->WithinLimits() || !stage->IsPlayable() || stage->limit_Move < 1)
        fuzz::Fail("a stage loaded that its own checks refuse");
    std::string again;
    auto back = DataManager::ParseStage(DataManager::Serialize(*stage), again);
    if (!back || !(*back == *stage)) fuzz::Fail("a loaded stage does not load back the same once written");
    return 0;
}
