/*
 * Shows the logo object if one is set and leaves the timed scene change to a coroutine.
 */
#include "core/boot/Splash.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void Splash::Start() {
    if (googlelogo) googlelogo->SetActive(true);
    StartCoroutine(Co_Load());
}

engine::Routine Splash::Co_Load() {
    co_await engine::WaitForSeconds{0.9f};
    engine::SceneManager::LoadScene("Threematch");
}
