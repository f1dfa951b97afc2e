/*
 * Logs the local zone's short name from the C library, after refreshing that library's zone
 * settings.
 */
#include "editor/Timetest.h"

#include <ctime>

#include "engine/Log.h"

std::string Timetest::ZoneName() {
    ::tzset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    const char* name = local.tm_zone ? local.tm_zone : ::tzname[0];
    return name ? name : "";
}

void Timetest::Start() { engine::Log::Info(ZoneName()); }
