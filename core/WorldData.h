#pragma once
#include "core/JsonMapper.h"
#include "core/MissionType.h"

// The world file: stage number as decimal text -> the stage's goal group. The game uses only
// the number of entries (the stages of the world map).
struct WorldData {
    JsonDict<MissionType> m_DicMissionType;

    QJSON_FIELDS(m_DicMissionType)
};
