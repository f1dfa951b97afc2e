#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"

// The game's side of the device's native plugin: online state, language, country, and the
// messages the plugin sends back, of which only the resume message acts. On the desktop the
// engine's focus pause and resume is the one resume path: the stand-in never sends
// "onResume", so the resume check does not run twice.
class Native_Brige : public engine::Behaviour {
public:
    void Awake() override;

    static bool isOnline();
    static std::string GetLanguage();
    static std::string GetCountry_ISO_3166_1();
    // messages from the plugin, by name, with their one text
    void OnMessage(const std::string& name, const std::string& text);

    // the popup framework's resume check (Popup_Manager), bound by the scene
    static inline std::function<void()> onResume;
};
