/*
 * Builds the result popup's object tree and later connects it to the running match. Build creates
 * the card, stars, reward buttons, navigation buttons and flying coins, and stores in
 * GameResultPop the parts it has to change while running. The buttons made here go through Press,
 * so ButtonsLive gates them all. Bind is a separate step: it finds the popup in slot 18 and gives
 * it closures that read score, stage and earlier record from the MatchManager. It therefore has to
 * run after the popup is in its slot.
 */
#include "ui/popups/ResultPopScene.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "engine/UIRoot.h"
#include "engine/UITools.h"
#include "match/stage/MatchManager.h"
#include "ui/popups/CameraShake.h"
#include "ui/popups/GameResultPop.h"
#include "ui/popups/PopupScene.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/RewardBankCoin.h"
#include "ui/widgets/UIBurst.h"
#include "ui/widgets/UILocalize.h"

using namespace engine;

namespace {

using PopupScene::kGold;
using PopupScene::kPlum;

UILabel* Label(Transform* parent, const std::string& name, float size, Vector3 pos, int depth, Color color,
               bool outline = false) {
    auto* l = UITools::AddLabel(parent, "", size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetAlignment(TextAlignment::Center);
    l->SetColor(color);
    if (outline) l->SetEffect(TextEffect::Outline, kPlum, {2, 2});
    return l;
}

// Turns an existing sprite into a button. The handler is wrapped so that the popup's state is
// checked at the moment of the press, not when the button is built.
UIButton* Press(UISprite* face, GameResultPop* pop, std::function<void()> handler) {
    auto* b = face->gameObject->AddComponent<UIButton>();
    b->onClick.push_back([pop, handler] {
        if (pop->ButtonsLive()) handler();
    });
    return b;
}

// a candy button with a caption from the text table, or an icon
UISprite* Button(Transform* parent, const std::string& name, const std::string& sprite, float w, Vector3 pos,
                 GameResultPop* pop, std::function<void()> handler, int row = -1, const std::string& icon = "") {
    auto* face = PopupScene::Sprite(parent, name, sprite, w, 96, pos, 6, true);
    // A row of 0 or more is a text key for the caption; the default of -1 leaves the button
    // without one.
    if (row >= 0) {
        auto* l = Label(face->transform(), "Label", 32, {0, 4, 0}, 7, Color::white(), true);
        l->gameObject->AddComponent<UILocalize>()->key = row;
    }
    // Beside a caption the icon moves to the left end: a width of 250 gives -125 + 40 = -85.
    // Without a caption it stays centred at 0.
    if (!icon.empty()) PopupScene::Sprite(face->transform(), "icon", icon, 52, 52, {row >= 0 ? -w / 2 + 40 : 0.f, 4, 0}, 8);
    Press(face, pop, std::move(handler));
    return face;
}

}  // namespace

GameResultPop* ResultPopScene::Build(Popup_Manager* pm) {
    if (!pm) return nullptr;
    GameObject* g = PopupScene::MakePopup(pm, 18, "GameResultPop", PopupScene::Closer::Parent);
    auto* pop = g->AddComponent<GameResultPop>();
    // The parts hang under this one child, so the popup can handle the whole card through
    // pop->body.
    Transform* t = UITools::AddChild(g->transform(), "Body")->transform();
    pop->body = t;
    // a tap on the card skips the reveal, a second brings the buttons
    auto* card = PopupScene::Sprite(t, "Background", "ui_popup", 600, 760, {0, -20, 0}, 0, true);
    Press(card, pop, [pop] { pop->BgClickEventback(); });

    PopupScene::Sprite(t, "Ribbon", "ui_ribbon_blue", 460, 112, {0, 340, 0}, 4, true);
    pop->titletxt = Label(t, "titletxt", 40, {0, 348, 0}, 5, Color::white(), true);
    pop->titletxt->ShrinkInto(310, 56);
    for (int i = 0; i < 3; ++i) {
        // The middle star is bigger and higher: i = 1 gives x = 0, y = 215, size 150, while i = 0
        // and i = 2 give x = -150 and 150, y = 195, size 120.
        float x = (i - 1) * 150.f, y = i == 1 ? 215.f : 195.f, size = i == 1 ? 150.f : 120.f;
        PopupScene::Sprite(t, "starslot" + std::to_string(i), "ui_star_empty", size, size, {x, y, 0}, 2);
        auto* star = PopupScene::Sprite(t, "resultstar" + std::to_string(i), "ui_star", size, size, {x, y, 0}, 3);
        // The filled star starts hidden, leaving the empty slot at the same place, one depth
        // lower, in view until the popup reveals it.
        star->gameObject->SetActive(false);
        pop->m_resultstar.push_back(star);
        UIBurst::Look burst;
        burst.sprite = "fx_star_gold";
        burst.count = 18;
        // The burst scales with its star: radius 45 for the middle one and 36 for the outer two.
        burst.radius = size * 0.3f;
        burst.speedMin = 220, burst.speedMax = 420;
        burst.sizeMin = 18, burst.sizeMax = 38;
        // Pushed in the same loop as the star, so an index means the same star in m_resultstar and
        // effectstar.
        pop->effectstar.push_back(UIBurst::Build(t, "effectstar" + std::to_string(i), burst, {x, y, 0}));
    }
    pop->myscore = Label(t, "myscore", 34, {0, 100, 0}, 3, kPlum);
    pop->myscore->ShrinkInto(520, 48);

    // the star gold
    PopupScene::Sprite(t, "GoldBG", "ui_panel", 300, 80, {0, 30, 0}, 1, true);
    PopupScene::Sprite(t, "GoldIcon", "ui_coin", 56, 56, {-95, 30, 0}, 2);
    pop->rewardgold = Label(t, "rewardgold", 40, {20, 28, 0}, 3, kGold, true);

    // the extra-gold video, the gift box and the bank
    auto* extra = Button(t, "AdditionalCoinButton", "ui_button_green", 250, {-140, -70, 0}, pop,
                         [pop] { pop->OnAdditionalCoinButtonClick(); }, -1, "");
    // No caption or icon was passed to Button, because this face carries its own video sprite with
    // the gold amount beside it.
    PopupScene::Sprite(extra->transform(), "video", "ui_icon_video", 48, 48, {-85, 4, 0}, 8);
    pop->adRewardGold = Label(extra->transform(), "adRewardGold", 30, {20, 4, 0}, 8, Color::white(), true);
    // The cover has the button's full size and depth 9, over the label and icon at 8, so showing
    // it dims the whole face.
    pop->AdCoverObj = PopupScene::Sprite(extra->transform(), "AdCover", "ui_button_shade", 250, 96, {0, 0, 0}, 9, true)->gameObject;
    pop->AdCoverObj->GetComponent<UISprite>()->SetColor(Color{0.2f, 0.1f, 0.3f, 0.55f});

    auto* bank = PopupScene::Sprite(t, "BankButton", "ui_panel", 250, 96, {140, -70, 0}, 5, true);
    Press(bank, pop, [pop] { pop->OnClickOpenBank(); });
    // The background and the label are kept because the popup updates the bank as coins arrive;
    // the label is also the coins' target below.
    pop->bankCoinBackground = bank;
    PopupScene::Sprite(bank->transform(), "bankicon", "ui_coinbank_box", 70, 52, {-80, 0, 0}, 6);
    pop->bankCoinLabel = Label(bank->transform(), "bankCoinLabel", 26, {30, 0, 0}, 7, kPlum);
    pop->bankCoinSaleRate = PopupScene::Sprite(bank->transform(), "bankCoinSaleRate", "ui_sale", 52, 52, {110, 40, 0}, 8)->gameObject;

    auto* gift = PopupScene::Sprite(t, "GiftBoxButton", "ui_panel", 250, 96, {-140, -180, 0}, 5, true);
    Press(gift, pop, [pop] { pop->OnClickGiftBoxWithStar(); });
    PopupScene::Sprite(gift->transform(), "gifticon", "ui_gift", 64, 64, {-80, 0, 0}, 6);
    PopupScene::Sprite(gift->transform(), "staricon", "ui_star", 32, 32, {-20, 0, 0}, 6);
    pop->giftBoxStarLabel = Label(gift->transform(), "giftBoxStarLabel", 26, {45, 0, 0}, 7, kPlum);
    auto* giftAd = Button(t, "GiftBoxAdButton", "ui_button_green", 250, {140, -180, 0}, pop,
                          [pop] { pop->OnClickGiftBoxWithAd(); }, -1, "");
    PopupScene::Sprite(giftAd->transform(), "video", "ui_icon_video", 52, 52, {-40, 4, 0}, 8);
    PopupScene::Sprite(giftAd->transform(), "gift", "ui_gift", 60, 60, {30, 4, 0}, 8);
    // Works as the cover of the extra-gold button does: same size as the face, one depth over its
    // icons.
    pop->giftBoxAdCover = PopupScene::Sprite(giftAd->transform(), "giftBoxAdCover", "ui_button_shade", 250, 96, {0, 0, 0}, 9, true)->gameObject;
    pop->giftBoxAdCover->GetComponent<UISprite>()->SetColor(Color{0.2f, 0.1f, 0.3f, 0.55f});

    // leave, replay, next
    Button(t, "ExitButton", "ui_button", 130, {-200, -300, 0}, pop, [pop] { pop->PlayExit(); }, -1, "ui_icon_home");
    pop->restart =
        Button(t, "RestartButton", "ui_button", 130, {-50, -300, 0}, pop, [pop] { pop->restartclick(); }, -1, "ui_icon_replay")
            ->gameObject;
    pop->nextlevel = Button(t, "NextButton", "ui_button_green", 230, {150, -300, 0}, pop, [pop] { pop->nextlevelclick(); },
                            -1, "ui_icon_next")
                         ->gameObject;
    // Relies on the child name "icon" that Button gives. Button centred the icon for lack of a
    // caption, so it is moved left here to make room for the label.
    pop->nextlevel->transform()->Find("icon")->localPosition = {-70, 4, 0};
    pop->nextlabel = Label(pop->nextlevel->transform(), "nextlabel", 32, {25, 4, 0}, 8, Color::white(), true);
    pop->nextlabel->ShrinkInto(140, 44);
    // The caption is added by hand rather than through Button's row argument, because the popup
    // needs the label pointer and the label needs its own place and size limit.
    pop->nextlabel->gameObject->AddComponent<UILocalize>()->key = 23;

    // a coin per star, from under its star into the bank
    for (int i = 0; i < 3; ++i) {
        auto* coin = PopupScene::Sprite(t, "rewardBankCoin" + std::to_string(i), "ui_coin", 48, 48, {0, 0, 0}, 10);
        auto* fly = coin->gameObject->AddComponent<RewardBankCoin>();
        // The x formula is the one used for the stars, so coin i leaves from the column of star i:
        // -150, 0 or 150.
        fly->startPosition = {(i - 1) * 150.f, 180, 0};
        // A transform is passed rather than a position, since the coin works out its target during
        // the flight. The bank label must exist before this loop.
        fly->bankCoinLabel = pop->bankCoinLabel->transform();
        fly->arrived = [pop] { pop->CoinArrived(); };
        // Stays hidden until RewardBankCoin::Init activates it for the flight.
        coin->gameObject->SetActive(false);
        pop->rewardBankCoins.push_back(fly);
    }
    // the sparkle where the coins land
    UIBurst::Look sparkle;
    sparkle.sprite = "fx_spark";
    sparkle.count = 10;
    // Parented to the bank label, so the sparkle appears wherever the label is.
    pop->coinEffect.push_back(UIBurst::Build(pop->bankCoinLabel->transform(), "coinEffect", sparkle));
    // the popup layer's camera shakes with each star
    if (auto* root = UIRoot::Find(); root && root->uiCamera())
        pop->uiCamera = root->uiCamera()->gameObject->AddComponent<CameraShake>();
    return pop;
}

void ResultPopScene::Bind(MatchManager* mm) {
    auto* pm = Popup_Manager::instance;
    // Slot 18 needs a list of at least 19 entries. If the manager, slot or component is absent,
    // Bind returns quietly and leaves the links as they were.
    if (!pm || !mm || pm->popup_list.size() <= 18 || !pm->popup_list[18]) return;
    auto* pop = pm->popup_list[18]->GetComponent<GameResultPop>();
    if (!pop) return;
    auto& l = pop->link;
    // The closures hold the raw controller pointer and read it on each call, so the popup sees
    // current values. A new controller needs a new Bind, and the links must not be called after
    // theirs is destroyed.
    l.score = [mm] { return mm->GameScore; };
    // Hands out the address of the controller's own stage data, not a copy, so it is valid only as
    // long as the controller is.
    l.stage = [mm] { return &mm->m_CSD; };
    l.stageIndex = [mm] { return mm->m_StageIndex; };
    l.beforeRecord = [mm] { return mm->m_BeforeSSD; };
}
