#pragma once
#include <string>

#include "engine/Math.h"

#include "ui/popups/BackClickPop.h"

namespace engine {
class UILabel;
class UIScrollView;
}  // namespace engine

// Popups 39 and 40: the terms of service and the privacy policy, read in the game's own
// popup. The texts are ours, one per language, in data/Text/legal.json.
class LegalPage : public BackClickPop {
public:
    enum class Kind { Terms, Privacy };
    Kind kind = Kind::Terms;
    engine::UILabel *title = nullptr, *body = nullptr;
    engine::UIScrollView* scroll = nullptr;  // each showing starts at the top

    engine::Vector3 scrollHome{0, 0, 0};     // the scroll view's place at the top

    void OnEnable() override;  // these slots have no set-up: the page fills itself when shown
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }

    // the text of a page in a language ("en" when that language has none)
    static std::string PageText(Kind kind, const std::string& languageCode);
    static constexpr int kTermsTitleRow = 1702, kPrivacyTitleRow = 1703;
};
