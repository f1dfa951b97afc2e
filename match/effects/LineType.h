#pragma once

// The projectile pattern of a beam.
enum class LineType { LineX = 0, LineY = 1, CrossLT = 2, CrossRT = 3 };
