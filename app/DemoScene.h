/*
 * Builds the scene from components that hold plain pointers to each other. BuildDemoScene makes
 * one sound source and one particle system first, then hands both to each piece, so all presses
 * share them. A press reaches OnPress, which restarts the piece's scale tween, plays the sound and
 * moves the shared particle system to the piece before emitting. The progress bar has two writers,
 * the driver's Update and the button's click handler, and the automatic flag decides whether
 * Update may write. RegisterDemoScene has to run before the scene is loaded by name.
 */
#pragma once
// The engine demo shown until the game's scenes are wired in: pieces on checker tiles that
// pop and sound when pressed, a line in each of the game's eleven languages, a button and a
// progress bar. Header only, so the screenshot test can build the same scene.
#include <cmath>
#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/IPointerHandler.h"
#include "engine/LayerMask.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UIAnchor.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIProgressBar.h"
#include "engine/UIRoot.h"
#include "engine/UITools.h"

namespace app {

// A piece of the demo board: pops and plays a sound when pressed, sparkles on release.
class DemoPiece : public engine::Behaviour, public engine::IPointerHandler {
public:
    // Both this and sparkle are optional: OnPress skips whichever is null. The piece does not own
    // them.
    engine::AudioSource* sound = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    engine::Color sparkleColor = engine::Color::white();
    // The localScale at rest. Each press goes back to it first, so it must match the scale the
    // object was built with, or the first press would change the piece's size for good.
    float baseScale = 1;
    int presses = 0;

    void OnPress(bool down) override {
        // Release is ignored, so the pop, the sound and the sparkle all come with the press.
        if (!down) return;
        ++presses;
        auto* t = transform();
        // A second press can land in the middle of a pop. The old tween is ended and the scale put
        // back to rest, or two tweens would drive localScale at once.
        engine::Tweens::Kill(t);
        t->localScale = {baseScale, baseScale, 1};
        engine::Sequence s = engine::Tweens::Sequence();
        // Up to 1.3 times in 0.08 s, then back in 0.2 s: a piece at rest at 0.5175 peaks near
        // 0.673.
        s.Append(t->DOScale(baseScale * 1.3f, 0.08f).SetEase(engine::Ease::OutQuad))
            .Append(t->DOScale(baseScale, 0.2f).SetEase(engine::Ease::OutBack));
        // Ties the whole sequence to the transform, the target that Kill looks for at the next
        // press.
        s.SetTarget(t);
        if (sound) sound->PlayOneShot("combo1");
        if (sparkle) {
            // Position and colour are set before Emit, since the last piece pressed left its own
            // values in the shared system.
            sparkle->transform()->SetPosition(t->position() + engine::Vector3{0, 0, -1});
            sparkle->main.startColor = engine::MinMaxGradient(sparkleColor, engine::Color::white());
            sparkle->Emit(14);
        }
    }
};

// Keeps the bar moving on its own until the button is pressed.
class DemoBarDriver : public engine::Behaviour {
public:
    engine::UIProgressBar* bar = nullptr;
    engine::UILabel* label = nullptr;
    // While true, Update overwrites the bar each frame; the button clears it so that its own steps
    // stay.
    bool automatic = true;
    void Update() override {
        if (!bar) return;
        // Maps the sine's -1 to 1 onto 0 to 1; a full swing takes 2π / 1.3, about 4.8 seconds.
        if (automatic) bar->SetValue(0.5f + 0.5f * std::sin(engine::Time::time * 1.3f));
        // The label is refreshed in either mode, so a step made by the button shows too; a value
        // of 0.5 reads 50%.
        if (label) label->SetText(std::to_string((int)std::lround(bar->value() * 100)) + "%");
    }
};

inline constexpr const char* kDemoScene = "demo";

inline void BuildDemoScene(engine::Scene&) {
    using namespace engine;
    static const char* const kColours[] = {"red", "yellow", "green", "blue", "purple", "orange"};
    static const char* const kKinds[] = {"item_", "line_x_", "line_y_", "cross_", "bomb_", "butterfly_"};
    static const Color kTint[] = {{1, .35f, .4f}, {1, .85f, .2f}, {.4f, .9f, .4f}, {.3f, .7f, 1}, {.75f, .4f, 1}, {1, .6f, .2f}};

    // the board camera: half height 5.817, so a 0.72 cell is 70.3 UI units
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5.817f;
    // Every layer bit except the UI one, so the board camera leaves the UI out.
    cam->cullingMask = ~(1 << LayerMask::kUI);
    cam->backgroundColor = Color::FromHex("f6e9ff");

    auto* soundGo = GameObject::Create("Sound");
    auto* sound = soundGo->AddComponent<AudioSource>();

    auto* fxGo = GameObject::Create("Sparkle");
    auto* fx = fxGo->AddComponent<ParticleSystem>();
    fx->main.playOnAwake = false;
    fx->main.startLifetime = MinMaxFloat(0.35f, 0.6f);
    fx->main.startSpeed = MinMaxFloat(1.5f, 3.f);
    fx->main.startSize = MinMaxFloat(0.12f, 0.26f);
    fx->main.startRotation = MinMaxFloat(0, 360);
    fx->main.gravityModifier = 0.3f;
    // The one emitter jumps from piece to piece; in world space the particles already flying stay
    // where they are instead of jumping along.
    fx->main.worldSpace = true;
    // No steady stream: the particles come from Emit in OnPress.
    fx->emission.rateOverTime = 0;
    fx->rotationOverLifetime.enabled = true;
    fx->rotationOverLifetime.angularVelocity = MinMaxFloat(-360, 360);
    fx->colorOverLifetime.enabled = true;
    // The white keys leave the start colour as it is; alpha holds at 1 for the first 60% of life,
    // then falls to 0.
    fx->colorOverLifetime.color = Gradient({{0, Color::white()}, {1, Color::white()}}, {{0, 1}, {0.6f, 1}, {1, 0}});
    fx->sortingOrder = 10;
    fx->SetSprite("fx_star");

    // six colours by six kinds, and a last column with the rainbow piece over holes
    const float cell = 0.72f;
    const int cols = 7, rows = 6;
    auto* board = GameObject::Create("Board");
    board->transform()->localPosition = {0, 2.51f, 0};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            // Centres the grid on the board with row 0 on top: x runs from -2.16 to 2.16, y from
            // 1.8 down to -1.8.
            Vector3 p{(x - (cols - 1) * 0.5f) * cell, ((rows - 1) * 0.5f - y) * cell, 0};
            bool last = x == cols - 1;
            auto* tile = GameObject::Create("Tile", board->transform());
            tile->transform()->localPosition = p;
            tile->transform()->localScale = {cell / 1.28f, cell / 1.28f, 1};
            tile->AddComponent<SpriteRenderer>()->SetSprite(last && y > 0 ? "tile_hole" : ((x + y) & 1) ? "tile_dark" : "tile_light");
            // The last column has a piece in its top row only. There x is 6, past the end of the
            // six-entry colour and tint tables, so the tests of last below must come before any
            // lookup by x.
            if (last && y > 0) continue;
            auto* piece = GameObject::Create("Piece", board->transform());
            piece->transform()->localPosition = p + Vector3{0, 0, -1};
            float s = cell * 0.92f / 1.28f;
            piece->transform()->localScale = {s, s, 1};
            auto* sr = piece->AddComponent<SpriteRenderer>();
            sr->sortingOrder = 1;
            // The row picks the kind and the column the colour: y = 2 and x = 3 give line_y_blue.
            sr->SetSprite(last ? std::string("rainbow") : std::string(kKinds[y]) + kColours[x]);
            piece->AddComponent<CircleCollider2D>()->radius = 0.6f;
            auto* dp = piece->AddComponent<DemoPiece>();
            dp->sound = sound;
            dp->sparkle = fx;
            dp->sparkleColor = last ? Color::white() : kTint[x];
            dp->baseScale = s;
        }

    // the UI: a title at the top edge, the languages, a button and a bar at the bottom
    UIRoot* root = UIRoot::Create("UI Root");
    Transform* ui = root->transform();
    auto* title = UITools::AddLabel(ui, "Quillaby", 60, 10, "Font/JandaManateeSolid");
    title->SetEffect(TextEffect::Outline, Color::FromHex("3f2260"), {3, 3});
    title->SetColor(Color::FromHex("ffcc1a"));
    auto* anchor = title->gameObject->AddComponent<UIAnchor>();
    anchor->side = UIAnchorSide::Top;
    anchor->pixelOffset = {0, -52};

    struct Line {
        const char* lang;
        const char* text;
    };
    static const Line kLines[] = {
        {"ko", "KO  안녕하세요! 퍼즐을 시작해요"},
        {"en", "EN  Hello! Let's play a stage"},
        {"ja", "JA  こんにちは！パズルを始めよう"},
        {"zh_TW", "ZH_TW  你好！開始遊戲吧"},
        {"zh_CN", "ZH_CN  你好！开始游戏吧"},
        {"hi", "HI  नमस्ते! खेल शुरू करें"},
        {"ar", "AR  مرحبا! لنبدأ المرحلة 12"},
        {"ru", "RU  Привет! Начнём игру"},
        {"de", "DE  Hallo! Los geht’s – Spaß"},
        {"pl", "PL  Cześć! Zaczynamy grę"},
        {"fr", "FR  Bonjour ! À vous de jouer"},
    };
    auto* card = UITools::AddSprite(ui, "ui_panel", 0, 580, 430, UISpriteType::Sliced);
    card->transform()->localPosition = {0, -200, 0};
    // Eleven rows 35.8 apart run from -22 to -380, about evenly around the card's y of -200;
    // adding a language means changing the step or the card.
    float y = -22;
    for (const Line& l : kLines) {
        auto* label = UITools::AddLabel(ui, l.text, 25, 2);
        label->SetLanguage(l.lang);
        label->SetColor(Color::FromHex("3f2260"));
        label->pivot = UIPivot::Left;
        label->transform()->localPosition = {-250, y, 0};
        y -= 35.8f;
    }
    auto* moves = UITools::AddLabel(ui, "[c3c3c3]12[-] / 30", 28, 2);
    moves->SetColor(Color::FromHex("3f2260"));
    moves->pivot = UIPivot::Right;
    moves->transform()->localPosition = {300, 516, 0};

    auto* bar = UITools::AddProgressBar(ui, "Bar", 420, 40, 4);
    bar->transform()->localPosition = {0, -530, 0};
    auto* barLabel = UITools::AddLabel(bar->transform(), "", 24, 8);
    barLabel->SetEffect(TextEffect::Outline, Color::FromHex("3f2260"), {2, 2});
    auto* driver = bar->gameObject->AddComponent<DemoBarDriver>();
    driver->bar = bar;
    driver->label = barLabel;
    bar->SetValue(0.5f);

    auto* button = UITools::AddButton(ui, "Button", "ui_button_green", 240, 84, "Play", 4);
    button->transform()->localPosition = {0, -462, 0};
    // The handler keeps copies of these pointers, so the driver, the bar and the sound source must
    // live as long as the button can be clicked.
    button->onClick.push_back([driver, bar, sound] {
        driver->automatic = false;
        // Steps by a tenth and starts over past the end: 0.95 goes to 1.05 and so to 0. The margin
        // in 1.001 lets a sum that rounds to just above 1 still show a full bar.
        float v = bar->value() + 0.1f;
        bar->SetValue(v > 1.001f ? 0.f : v);
        sound->PlayOneShot("button_click");
    });
}

inline void RegisterDemoScene() { engine::SceneManager::Register(kDemoScene, BuildDemoScene); }

}  // namespace app
