/*
 * Passes device queries on to NativePlugin and sorts the plugin's messages by exact name. The
 * object outlives scene loads, while the resume callback is static and belongs to no single
 * instance.
 */
#include "services/Native_Brige.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/NativePlugin.h"

void Native_Brige::Awake() {
    engine::SceneManager::DontDestroyOnLoad(gameObject);
    engine::Log::Info("Initializing Native Objects");
    engine::Log::Info("Not Null you man ~~~~~~~~~~~~~~~~~~~~~~~~~~");
}

bool Native_Brige::isOnline() { return NativePlugin::IsOnline(); }
std::string Native_Brige::GetLanguage() { return NativePlugin::Language(); }
std::string Native_Brige::GetCountry_ISO_3166_1() { return NativePlugin::CountryAlpha3(); }

// An unknown name is ignored without a log line, and the text is used by PluginLog alone.
void Native_Brige::OnMessage(const std::string& name, const std::string& text) {
    if (name == "onResume") {
        // Empty until bound, and calling an empty std::function throws.
        if (onResume) onResume();
    } else if (name == "GamePlaychk") {
        engine::Log::Info("GamePlaychk:::::::::::::::::::::");
    } else if (name == "AlarmSetting") {
        engine::Log::Info("AlarmSetting:::::::::::::::::::::");
    } else if (name == "releaseAlarm") {
        engine::Log::Info("releaseAlarm:::::::::::::::::::::");
    } else if (name == "PluginLog") {
        engine::Log::Info("Plugin : " + text);
    }
}
