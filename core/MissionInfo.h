#pragma once
#include "core/JsonMapper.h"
#include "core/MissionType.h"

// One stage goal: what to collect and how many.
struct MissionInfo {
    MissionType type = MissionType::OrderN;
    MissionKind kind = MissionKind::None;
    int count = 0;

    void Copy(const MissionInfo& info) {
        type = info.type;
        kind = info.kind;
        count = info.count;
    }
    bool operator==(const MissionInfo&) const = default;

    QJSON_FIELDS(type, kind, count)
};
