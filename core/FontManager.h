#pragma once
#include <map>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Transform;
class UILabel;
}  // namespace engine

// Gives the label on its object the font of the current language each time the label is
// switched on (Korean its own face, the languages with a text column of their own the round
// display face, the four that read English keep what they had), and the language, which
// picks the Han glyph forms (Japanese, Korean, Simplified or Traditional).
class FontManager : public engine::Behaviour {
public:
    // font name -> the font asset labels carry, filled the first time a font is asked for
    static std::map<std::string, std::string> Fonts;

    void OnEnable() override { FontSetting(); }
    void FontSetting();

    // the language changed: every label of the loaded scenes, shown or not, takes the new
    // language's font now (labels without a FontManager get one)
    static void FontSettingAll();
    // a FontManager on every label under root that has none (scene and template builders)
    static void AttachAll(engine::Transform* root);
    // the font and the Han forms of the current language on one label
    static void Apply(engine::UILabel* label);
};
