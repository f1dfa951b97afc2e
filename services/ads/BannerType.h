#pragma once

// The three banner slots of the ad manager.
enum class BannerType { Top = 0, Result = 1, Bottom = 2 };
