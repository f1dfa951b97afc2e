#pragma once

class Agreement;
namespace engine {
class Transform;
}

// The terms and privacy consent panel over the title screen: its own dim, the frame, the
// two marks with their read links, and Continue under its cover. Hidden until Init shows it.
namespace AgreementScene {

// the panel sits over the screens and under the popup layer's dim, so a page opened from it
// covers it
constexpr int kDepth = 3;

// where the marks and Continue sit on the canvas (origin at the centre, y up)
constexpr float kServiceRowY = 70, kPrivacyRowY = -80, kBoxX = -205, kContinueY = -250;

Agreement* Build(engine::Transform* uiRoot);

}  // namespace AgreementScene
