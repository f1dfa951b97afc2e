/*
 * Runs the consent panel from opening to acceptance. Init either completes at once, when
 * acceptance is already stored, or resets the marks, fills the texts and shows the panel. The two
 * toggles feed CheckContinue, which lifts the cover, and OnClickContinue stores the acceptance,
 * hides the panel and runs the callback.
 */
#include "services/consent/Agreement.h"

#include "core/PrefKeys.h"
#include "core/TableDataManager.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"

Agreement* Agreement::Instance = nullptr;

void Agreement::Awake() { Instance = this; }

void Agreement::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool Agreement::IsShowing() const { return Panel && Panel->activeSelf(); }

void Agreement::Init(std::function<void()> onComplete) {
    if (Keys::GamePlayAgreement.Get()) {
        if (onComplete) onComplete();
        return;
    }
    isAgreePrivacy = isAgreeService = false;
    if (PrivacyCheck) PrivacyCheck->SetActive(false);
    if (ServiceCheck) ServiceCheck->SetActive(false);
    if (ButtonCover) ButtonCover->SetActive(true);
    if (auto* tables = TableDataManager::Instance()) {
        std::string lang = TableDataManager::LanguageCode(tables->currentLanguage);
        for (auto& [label, row] : texts) {
            label->SetLanguage(lang);
            label->SetText(tables->GetLocalizeText(row));
        }
    }
    if (Panel) Panel->SetActive(true);
    // An empty argument leaves a callback set earlier on OnComplete in place.
    if (onComplete) OnComplete = std::move(onComplete);
}

void Agreement::OnClickAgreePrivacy() {
    isAgreePrivacy = !isAgreePrivacy;
    if (PrivacyCheck) PrivacyCheck->SetActive(isAgreePrivacy);
    CheckContinue();
}

void Agreement::OnClickAgreeService() {
    isAgreeService = !isAgreeService;
    if (ServiceCheck) ServiceCheck->SetActive(isAgreeService);
    CheckContinue();
}

void Agreement::CheckContinue() {
    if (ButtonCover) ButtonCover->SetActive(!(isAgreePrivacy && isAgreeService));
}

void Agreement::OnClickContinue() {
    // the cover is not the only guard: both marks are checked here too
    if (!IsShowing() || !isAgreePrivacy || !isAgreeService) return;
    Keys::GamePlayAgreement.Set(true);
    Panel->SetActive(false);
    // The callback is taken out before it runs, so it runs once and may itself set a new
    // OnComplete. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    auto done = std::move(OnComplete);
    OnComplete = nullptr;
    if (done) done();
}

void Agreement::OnClickReadTerms() {
    if (IsShowing() && hooks.openTerms) hooks.openTerms();
}

void Agreement::OnClickReadPrivacy() {
    if (IsShowing() && hooks.openPrivacy) hooks.openPrivacy();
}
