#pragma once
#include <string>
#include <vector>

#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// Popup 32: the language. Seven languages have a button; a tap switches every screen to it at
// once and stores it, so it wins over the device's language at the next start.
class LanguagePop : public BackClickPop {
public:
    std::vector<engine::GameObject*> languagelist;  // marks by language index (11; null where none)
    int nowLanguageindex = 0;
    engine::UILabel* titletxt = nullptr;

    void Init() override;
    void ko_Click() { Choose("ko"); }
    void en_Click() { Choose("en"); }
    void ja_Click() { Choose("ja"); }
    void ch_tw_Click() { Choose("zh_TW"); }
    void ch_cn_Click() { Choose("zh_CN"); }
    void de_Click() { Choose("de"); }
    void fr_Click() { Choose("fr"); }
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }

    void Choose(const std::string& code);
};
