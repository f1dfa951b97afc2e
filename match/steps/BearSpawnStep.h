#pragma once
#include <vector>

#include "match/steps/BaseStep.h"

// Every so many moves a bear appears on one of the stage's bear starts, up to the stage's
// number of bears at once.
class BearSpawnStep : public BaseStep {
public:
    using BaseStep::BaseStep;
    std::vector<int> List_PanelIndex;
    int SpwanCnt = 0;
    int Bear_Interval = 0;

    void Step_Init() override;
    void Step_Play() override;
    void Step_Process() override;
};
