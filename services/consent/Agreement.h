#pragma once
#include <functional>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

// Asks the player to accept the terms of service and the privacy policy before play: two
// check marks and a Continue button that is covered until both are ticked. Acceptance is
// stored once ("GamePlayAgreement" = 1); after that Init completes at once and shows nothing.
class Agreement : public engine::Behaviour {
public:
    static Agreement* Instance;

    bool isAgreePrivacy = false;
    bool isAgreeService = false;
    engine::GameObject* Panel = nullptr;  // what is shown while the player decides
    engine::GameObject* PrivacyCheck = nullptr;
    engine::GameObject* ServiceCheck = nullptr;
    engine::GameObject* ButtonCover = nullptr;  // blocks Continue
    std::function<void()> OnComplete;

    // the panel's texts: text rows, shown in the current language when the panel opens
    std::vector<std::pair<engine::UILabel*, int>> texts;

    // the terms and privacy pages, for reading (unset: the links do nothing)
    struct Hooks {
        std::function<void()> openTerms;
        std::function<void()> openPrivacy;
    };
    Hooks hooks;

    void Awake() override;
    void OnDestroy() override;

    void Init(std::function<void()> onComplete);
    void OnClickAgreePrivacy();
    void OnClickAgreeService();
    void OnClickContinue();
    void CheckContinue();
    void OnClickReadTerms();
    void OnClickReadPrivacy();

    bool IsShowing() const;
};
