/*
 * Starts the movie and polls the real-time clock each frame until the next scene is due.
 */
#include "core/boot/GoogleLogo.h"

#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/MoviePlayer.h"

void GoogleLogo::Start() {
    Starttime = engine::Time::realtimeSinceStartup;
    MoviePlayer::PlayFullScreenMovie("play.mp4", engine::Color::white());
}

void GoogleLogo::Update() {
    // m_Loading keeps later frames from requesting the scene again while this object still
    // updates.
    if (m_Loading || engine::Time::realtimeSinceStartup - Starttime <= 2.f) return;
    m_Loading = true;
    engine::SceneManager::LoadScene("logo");
}
