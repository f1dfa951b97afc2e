// The generic dialogs in the game scene: configured before the request, driven by taps on
// their buttons and by the back key.
#include <string>

#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "tests/ui/PopupTest.h"
#include "ui/popups/NoticePop.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/TwoButtonPopup.h"

namespace {

class DialogTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        quit = Stub(13);  // a stray close on the map would ask to quit
    }
    void TearDown() override {
        OneButtonPopup::OKButtonAction = nullptr;
        TwoButtonPopup::CloseButtonAction = nullptr;
        PopupTest::TearDown();
    }
    void Configure(int title, int notice, int count, const std::string& image) {
        OneButtonPopup::TitleIndex = title;
        OneButtonPopup::NoticeIndex = notice;
        OneButtonPopup::Count = count;
        OneButtonPopup::ImageName = image;
        OneButtonPopup::OKButtonAction = [this] { ++ok; };
    }
    // requests a slot and waits until it is up and done opening
    void Open(int slot) {
        pm->Popup_Push(slot);
        ASSERT_GT(FramesUntilShown(slot), 0);
        Step(20);
    }
    engine::GameObject* Child(int slot, const std::string& name) {
        auto* t = pm->popup_list[slot]->transform()->Find(name);
        return t ? t->gameObject : nullptr;
    }
    std::string Text(int slot, const std::string& name) { return Child(slot, name)->GetComponent<engine::UILabel>()->text(); }
    // the popup is gone and nothing else came up
    void ExpectClosedForGood() {
        Step(40);
        EXPECT_TRUE(pm->popup_stack.empty());
        EXPECT_FALSE(pm->popup_bg->activeSelf());
        EXPECT_EQ(quit->inits, 0);
        EXPECT_TRUE(gm->m_isTouch);
    }

    StubPop* quit = nullptr;
    int ok = 0, closed = 0;
};

TEST_F(DialogTest, OneButtonPopupShowsWhatItWasGivenAndItsOKActsOnce) {
    Configure(18, 289, 3, "c_item_02");
    Open(41);
    EXPECT_EQ(Text(41, "Title"), "Video Reward");
    EXPECT_EQ(Text(41, "NoticeText"), "Watch a video to get this reward!");
    EXPECT_EQ(Text(41, "CountText"), "+3");
    EXPECT_EQ(Child(41, "ImageSprite")->GetComponent<engine::UISprite>()->spriteName(), "c_item_02");
    EXPECT_EQ(Text(41, "OKButton/Label"), "OK");

    // a double tap: the first closes it at once and runs the action, the second finds nothing
    auto* okButton = Child(41, "OKButton");
    auto at = engine::ScriptedInput::ScreenPointOf(okButton);
    engine::ScriptedInput::Tap(at);
    engine::ScriptedInput::Tap(at);
    Step();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(pm->IsShowing(41));
    EXPECT_FALSE(OneButtonPopup::OKButtonAction);
    ExpectClosedForGood();

    // no message and no count
    Configure(10, -1, -1, "gold_05");
    Open(41);
    EXPECT_EQ(Text(41, "Title"), "OK");
    EXPECT_EQ(Text(41, "NoticeText"), "");
    EXPECT_EQ(Text(41, "CountText"), "");
}

TEST_F(DialogTest, TheBackKeyOnOneButtonPopupRunsItsOKAndClosesOnce) {
    Configure(18, -1, 1, "c_item_01");
    Open(41);
    BackKey();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(pm->IsShowing(41));
    ExpectClosedForGood();
}

TEST_F(DialogTest, ExitClosesByAnimationWithoutTheActionAndTheButtonsGoDead) {
    Configure(18, -1, 1, "c_item_01");
    Open(41);
    auto* pop = pm->popup_list[41]->GetComponent<OneButtonPopup>();
    pop->ExitClick();
    Tap(Child(41, "OKButton"));  // while it is closing
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(pm->IsShowing(41));
    ExpectClosedForGood();
    EXPECT_EQ(ok, 0);
    // the unused action does not carry over to the next dialog
    OneButtonPopup::TitleIndex = 10;
    Open(41);
    Tap(Child(41, "OKButton"));
    EXPECT_EQ(ok, 0);
    ExpectClosedForGood();
}

TEST_F(DialogTest, TwoButtonPopupKeepsItsTwoActionsApart) {
    Configure(288, 289, 5, "c_item_03");
    TwoButtonPopup::CloseButtonAction = [this] { ++closed; };
    Open(42);
    EXPECT_EQ(Text(42, "Title"), "Reward Box");
    EXPECT_EQ(Text(42, "CloseButton/Label"), "Cancel");
    BackKey();  // the back key is the close button
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ok, 0);
    ExpectClosedForGood();

    Configure(288, 289, 5, "c_item_03");
    TwoButtonPopup::CloseButtonAction = [this] { ++closed; };
    Open(42);
    Tap(Child(42, "OKButton"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(TwoButtonPopup::CloseButtonAction);
    ExpectClosedForGood();

    Configure(288, 289, 5, "c_item_03");
    TwoButtonPopup::CloseButtonAction = [this] { ++closed; };
    Open(42);
    Tap(Child(42, "CloseButton"));
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(ok, 1);
    ExpectClosedForGood();
}

TEST_F(DialogTest, NoticeRunsItsActionOnceAndOnlyFromItsButton) {
    auto* notice = pm->popup_list[33]->GetComponent<NoticePop>();
    pm->popup_index = 33;
    notice->notice_setting("Saved to the cloud.", [this] { ++ok; }, "notice");
    pm->Popup_Push(33);
    ASSERT_GT(FramesUntilShown(33), 0);
    Step(20);
    EXPECT_EQ(Text(33, "Title"), "Notice");
    EXPECT_EQ(Text(33, "notice_txt"), "Saved to the cloud.");
    EXPECT_TRUE(Child(33, "noticeSprite")->activeSelf());
    Tap(Child(33, "OKButton"));
    EXPECT_EQ(ok, 1);
    ExpectClosedForGood();

    // shown again without a new setting: its button only closes it
    Open(33);
    Tap(Child(33, "OKButton"));
    ExpectClosedForGood();
    EXPECT_EQ(ok, 1);

    // the cross and the back key close it without the action
    notice->notice_setting("Load the cloud save?", [this] { ++ok; }, "");
    Open(33);
    EXPECT_FALSE(Child(33, "noticeSprite")->activeSelf());
    Tap(Child(33, "Close"));
    ExpectClosedForGood();
    Open(33);
    BackKey();
    ExpectClosedForGood();
    EXPECT_EQ(ok, 1);
}

}  // namespace
