#pragma once
#include <vector>

#include "core/JsonMapper.h"
#include "core/PanelData.h"

// The layer stack of one cell, in the order set-up applies it (floor first).
struct Pannels {
    std::vector<PanelData> listinfo;

    bool operator==(const Pannels&) const = default;

    QJSON_FIELDS(listinfo)
};
