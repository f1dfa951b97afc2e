#pragma once
#include <optional>

// The music, sound-effect and reminder switches. The side menu, the options popup and the
// pause popup each draw them with marks of their own; what a tap does is here, once.
namespace OptionToggles {

// which music a switch back on starts: the map's, or one of the two stage tracks
enum class MusicOnClip { Intro, Stage };

bool MusicOn();         // GameData.Bg_Snd
bool EffectOn();        // GameData.Effect_Snd
bool NotificationOn();  // the stored "notification" is 1

// a tap on each; returns the state after it
bool ToggleMusic(MusicOnClip clip);
bool ToggleEffect();
// nothing when the stored value is neither 0 nor 1
std::optional<bool> ToggleNotification();

}  // namespace OptionToggles
