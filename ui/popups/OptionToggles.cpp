/*
 * Reads and flips the music, effect and reminder switches and keeps the copies of each state in
 * step. A toggle writes the stored key, GameData and the running manager's own field, because
 * readers use different copies. Music and effects are read from GameData once the game manager
 * exists and from the key before that; the reminder is read from the key.
 */
#include "ui/popups/OptionToggles.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/Random.h"

namespace {

GameData* Data() { return GameManager::Instance ? &GameManager::Instance->m_GameData : nullptr; }

void Click() {
    if (auto* s = SoundManager::Instance()) s->PlayEffect("button_click");
}

// The reminders follow the option at once: the start-up's reminder step honours it (off
// cancels everything and schedules nothing), so running it again is the switch.
void ApplyReminders() {
    if (auto* gm = GameManager::Instance; gm && gm->hooks.initNotifications) gm->hooks.initNotifications();
}

}  // namespace

bool OptionToggles::MusicOn() {
    auto* d = Data();
    return d ? d->Bg_Snd : Keys::isBGM.Get();
}

bool OptionToggles::EffectOn() {
    auto* d = Data();
    return d ? d->Effect_Snd : Keys::isEffect.Get();
}

bool OptionToggles::NotificationOn() { return Keys::notification.Get() == 1; }

bool OptionToggles::ToggleMusic(MusicOnClip clip) {
    bool on = !MusicOn();
    auto* sound = SoundManager::Instance();
    // The manager's flag changes before StopBGM or PlayBGM is called below, so those calls already
    // meet the new state.
    if (sound) sound->isBGM = on;
    Keys::isBGM.Set(on);
    if (auto* d = Data()) d->Bg_Snd = on;
    if (sound) {
        if (!on) {
            sound->StopBGM(false);
        } else if (clip == MusicOnClip::Intro) {
            sound->PlayBGM("intro_bgm", true, true, 0.5f);
        } else {
            sound->PlayBGM(engine::Random::Range(0, 2) == 0 ? "play_bgm1" : "play_bgm2", true, true, 0.5f);
        }
    }
    Click();
    return on;
}

bool OptionToggles::ToggleEffect() {
    bool on = !EffectOn();
    if (auto* sound = SoundManager::Instance()) sound->isEffect = on;
    Keys::isEffect.Set(on);
    if (auto* d = Data()) d->Effect_Snd = on;
    // Switching effects off stays silent; switching them on plays the click as the first effect
    // heard.
    if (on) Click();
    return on;
}

std::optional<bool> OptionToggles::ToggleNotification() {
    int stored = Keys::notification.Get();
    // Any other stored value leaves before a write, so the subtraction below only turns 0 into 1
    // and 1 into 0.
    if (stored != 0 && stored != 1) return std::nullopt;
    int now = 1 - stored;
    Keys::notification.Set(now);
    if (auto* d = Data()) d->Notification = now;
    if (auto* time = TimeManager::Instance()) time->notification = now;
    // Runs after the writes above, because the reminder step acts on the option it finds.
    ApplyReminders();
    Click();
    return now == 1;
}
