#pragma once
#include "core/JsonMapper.h"

// role of a belt cell in its path
enum class ConveyerBeltType { Start = 0, Mid = 1, End = 2 };
QJSON_ENUM(ConveyerBeltType, Start, Mid, End)

// a side of a belt cell; the order is the order Extensions::Next steps in
enum class ConveyerBeltDir { Left = 0, Top = 1, Right = 2, Bottom = 3 };
QJSON_ENUM(ConveyerBeltDir, Left, Top, Right, Bottom)

// The belt record a belt cell carries as JSON in its panel record's extra data. Every cell of
// one path has the same WaropIndex; a start and an end cell with the same number form a loop.
struct ConveyerBeltInfo {
    ConveyerBeltType Type = ConveyerBeltType::Start;
    ConveyerBeltDir Dir_In = ConveyerBeltDir::Left;    // the side pieces enter from
    ConveyerBeltDir Dir_Out = ConveyerBeltDir::Right;  // the side pieces leave through
    int WaropIndex = 0;
    QJSON_FIELDS(Type, Dir_In, Dir_Out, WaropIndex)
};
