/*
 * Builds the consent panel in code and wires it to an Agreement component. Build creates the root
 * and a hidden panel, then the dim, the frame, two mark rows and Continue with its cover, and
 * stores the objects Agreement switches on and off. Text registers its labels with the component,
 * which fills them when the panel opens. The helpers take a depth that decides what is drawn over
 * what.
 */
#include "services/consent/AgreementScene.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "services/consent/Agreement.h"

using namespace engine;

namespace {

const Color kPlum = Color::FromHex("3f2260");

// text rows of the panel
enum Row { kTitle = 2800, kIntro = 2801, kTerms = 2802, kPrivacy = 2803, kRead = 2804, kContinue = 2805, kHint = 2806 };

UISprite* Image(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                 int depth, bool sliced = false) {
    auto* s = UITools::AddSprite(parent, sprite, depth, w, h, sliced ? UISpriteType::Sliced : UISpriteType::Simple);
    s->gameObject->name = name;
    s->transform()->localPosition = pos;
    return s;
}

UILabel* Text(Agreement* a, Transform* parent, const std::string& name, int row, float size, Vector3 pos, int depth,
              Color color, float wrap, TextAlignment align = TextAlignment::Center) {
    auto* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetAlignment(align);
    l->SetColor(color);
    l->SetOverflow(UILabelOverflow::ResizeHeight);
    // The height is a starting value, 30 for size 24, and grows with the wrapped lines; the width
    // stays at wrap.
    l->SetDimensions(wrap, size * 1.25f);
    // The label was made empty and gets its words from this entry in Agreement::Init, so a label
    // left out of the list would stay blank.
    a->texts.push_back({l, row});
    return l;
}

UIButton* Clickable(UISprite* s, std::function<void()> onClick) {
    auto* b = s->gameObject->AddComponent<UIButton>();
    b->onClick.push_back(std::move(onClick));
    return b;
}

// one mark: a card that ticks and unticks when touched, its text, and a link to read the page
GameObject* MarkRow(Agreement* a, Transform* parent, const std::string& name, float y, int row,
                    std::function<void()> toggle, std::function<void()> read) {
    // Across the card, 260 to either side of its centre, the box covers -237 to -173, the label
    // -162 to 134 and the link 146 to 250. Widening one of them means moving its neighbours.
    auto* card = Image(parent, name, "ui_panel", 520, 132, {0, y, 0}, 2, true);
    Clickable(card, std::move(toggle))->pressedScale = 0.97f;
    Image(card->transform(), "Box", "ui_checkbox", 64, 64, {AgreementScene::kBoxX, 0, 0}, 3);
    auto* tick = Image(card->transform(), "Check", "ui_tick", 60, 60, {AgreementScene::kBoxX + 4, 4, 0}, 4);
    Text(a, card->transform(), "Label", row, 24, {-14, 0, 0}, 4, kPlum, 296, TextAlignment::Left);
    auto* link = Image(card->transform(), "Read", "ui_button", 104, 60, {198, 0, 0}, 4, true);
    Clickable(link, std::move(read));
    auto* linkText = Text(a, link->transform(), "Label", kRead, 24, {0, 3, 0}, 5, Color::white(), 96);
    linkText->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    // The tick alone is handed back, so switching it off leaves the empty box visible.
    return tick->gameObject;
}

}  // namespace

Agreement* AgreementScene::Build(Transform* uiRoot) {
    auto* root = UITools::AddChild(uiRoot, "Agreement");
    auto* a = root->AddComponent<Agreement>();
    auto* panel = UITools::AddPanel(root->transform(), "Panel", kDepth)->gameObject;
    // Hidden before anything is added, and it stays so until Agreement::Init switches it on.
    panel->SetActive(false);
    a->Panel = panel;
    Transform* t = panel->transform();

    // the dim takes every touch meant for the title under it
    auto* dim = Image(t, "Dim", "ui_dim", UIRoot::manualWidth + 4, UIRoot::manualHeight + 4, {}, 0);
    dim->SetColor({0.09f, 0.03f, 0.16f, 0.62f});
    dim->gameObject->AddComponent<BoxCollider2D>();
    dim->ResizeCollider();

    // The frame reaches up to y 390 and the ribbon spans 319 to 431, so the ribbon hangs 41 units
    // over the top edge.
    Image(t, "Frame", "ui_popup", 590, 820, {0, -20, 0}, 1, true);
    Image(t, "Ribbon", "ui_ribbon", 520, 112, {0, 375, 0}, 4, true);
    auto* title = Text(a, t, "Title", kTitle, 40, {0, 383, 0}, 5, Color::white(), 440);
    title->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    Text(a, t, "Intro", kIntro, 27, {0, 232, 0}, 3, kPlum, 510);

    // The callbacks hold a plain pointer to the component. That works because the buttons sit
    // under the component's own root object; keep them there.
    a->ServiceCheck = MarkRow(a, t, "ServiceRow", AgreementScene::kServiceRowY, kTerms,
                              [a] { a->OnClickAgreeService(); }, [a] { a->OnClickReadTerms(); });
    a->PrivacyCheck = MarkRow(a, t, "PrivacyRow", AgreementScene::kPrivacyRowY, kPrivacy,
                              [a] { a->OnClickAgreePrivacy(); }, [a] { a->OnClickReadPrivacy(); });

    const Vector3 continueAt{0, AgreementScene::kContinueY, 0};
    auto* cont = Image(t, "ContinueButton", "ui_button_green", 300, 96, continueAt, 3, true);
    Clickable(cont, [a] { a->OnClickContinue(); });
    auto* contText = Text(a, cont->transform(), "Label", kContinue, 36, {0, 4, 0}, 4, Color::white(), 280);
    contText->SetEffect(TextEffect::Outline, kPlum, {2, 2});

    // the cover: a greyed Continue that takes the touch while a mark is missing
    auto* cover = Image(t, "ButtonCover", "ui_button_grey", 300, 96, continueAt, 6, true);
    // Depth 6 puts the cover above the button (3) and its label (4), and the shared position makes
    // it hide them exactly. The collider has to exist before it can be fitted to the sprite.
    cover->gameObject->AddComponent<BoxCollider2D>();
    cover->ResizeCollider();
    auto* coverText = Text(a, cover->transform(), "Label", kContinue, 36, {0, 4, 0}, 7, Color::white(), 280);
    coverText->SetEffect(TextEffect::Outline, {0.42f, 0.4f, 0.48f, 1}, {2, 2});
    // As a child of the cover, the hint disappears together with it once both marks are set.
    Text(a, cover->transform(), "Hint", kHint, 24, {0, -78, 0}, 7, kPlum, 470);
    a->ButtonCover = cover->gameObject;
    return a;
}
