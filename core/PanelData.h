#pragma once
#include <optional>
#include <string>

#include "core/JsonMapper.h"
#include "core/PanelType.h"

// One panel layer of a cell in a stage file.
struct PanelData {
    PanelType paneltype = PanelType::Default_Full;
    int defence = 0;                     // hits the layer takes
    int value = 0;                       // kind-specific: warp channel, jelly-king anchor ...
    std::optional<std::string> addData;  // kind-specific text, null for most kinds

    bool operator==(const PanelData&) const = default;

    QJSON_FIELDS(paneltype, defence, value, addData)
};
