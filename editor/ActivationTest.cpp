/*
 * Polls the keys each frame and flips the active state of the linked objects; an unset object is
 * skipped.
 */
#include "editor/ActivationTest.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"

void ActivationTest::Update() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::A) && child) child->SetActive(!child->activeSelf());
    if (Input::GetKeyDown(Key::S) && childChild) {
        childChild->transform()->localPosition = {(float)engine::Random::Range(0, 10), 0, 0};
        childChild->SetActive(!childChild->activeSelf());
    }
    if (Input::GetKeyDown(Key::Escape)) {
        // Switching the object off does not end the running Update, so the log line below is still
        // written.
        gameObject->SetActive(false);
        engine::Log::Info("Still getting routine");
    }
}
