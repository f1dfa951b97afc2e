#pragma once
#include <string>

#include "engine/Behaviour.h"

// The game's side of the device's native plugin: online state, language, country, and the
// resume message.
class Native_Brige : public engine::Behaviour {
public:
    void Awake() override;

    static bool isOnline();
    static std::string GetLanguage();
    static std::string GetCountry_ISO_3166_1();
    // messages from the plugin, by name
    void OnMessage(const std::string& name, const std::string& text);
};
