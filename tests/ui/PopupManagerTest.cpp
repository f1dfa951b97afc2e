// The popup framework in the real game scene: requests, show delays, the stack and its dim
// background, closes and their hooks, the back key and the application's resume.
#include <functional>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Log.h"
#include "tests/ui/PopupTest.h"
#include "ui/popups/Banner_Pop.h"
#include "ui/popups/Child_Pop.h"
#include "ui/popups/Parent_Pop.h"
#include "ui/widgets/AnimatorControllers.h"

using Stack = std::vector<int>;

// Each row is timed in frames from the request to the showing. At 60 frames a second a 0.2 s delay
// is 12 frames, so the table tells 1 from 12. Slots 41 and 42 are not stubbed here, so their rows
// use the scene's own popups.
TEST_F(PopupTest, APopupComesUpOverTheDimAfterTheDelayOfItsKind) {
    for (int slot : {6, 14, 17}) Stub(slot);
    // The before field exists because some slots take their delay from the request that preceded
    // them. The earlier popup is closed again first, so what is left of it is the remembered kind
    // and not a stack entry.
    struct Case {
        int before;  // requested and closed first (-1: none)
        int slot;
        int frames;
        const char* why;
    };
    // Slot 6 is shown three times over the whole table, once as the slot in the first row and
    // twice as the popup before, in the fourth and last rows. The set-up count after the loop
    // rests on that, so adding a row with slot 6 changes it.
    const Case cases[] = {
        {-1, 6, 1, "a child popup: the next frame"},
        {-1, 17, 12, "a parents popup: 0.2 s"},
        {-1, 14, 1, "game over: one frame, though a parents popup"},
        {6, 42, 1, "42 keeps the kind of the request before it: child"},
        {17, 42, 12, "42 keeps the kind of the request before it: parents"},
        {6, 41, 12, "41 is a parents popup whatever came before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        pm->Init();
        if (c.before >= 0) {
            pm->Popup_Push(c.before);
            ASSERT_GT(FramesUntilShown(c.before), 0);
            pm->Popup_Pop();
        }
        // The count and the log capture start after the earlier popup has come and gone, so the
        // checks below see what this one request caused.
        int sounds = audio->playCount("popup");
        engine::LogCapture log;
        pm->Popup_Push(c.slot);
        // pushed at once: the dim under it, input blocked, the popup not up yet
        EXPECT_EQ(pm->popup_stack, Stack{c.slot});
        EXPECT_TRUE(pm->popup_bg->activeSelf());
        // The dim sits exactly one depth below the popup, which leaves it above whatever that
        // popup covers.
        EXPECT_EQ(BgDepth(), Depth(pm->popup_list[c.slot]) - 1);
        // Input is off from the request until the popup is up, and the showing itself turns it
        // back on. A tap during the delay therefore cannot reach the screen below.
        EXPECT_FALSE(gm->m_isTouch);
        EXPECT_FALSE(pm->IsShowing(c.slot));
        EXPECT_EQ(FramesUntilShown(c.slot), c.frames);
        EXPECT_TRUE(gm->m_isTouch);
        EXPECT_EQ(audio->playCount("popup"), sounds + 1);
        EXPECT_TRUE(log.Contains("popup_index::::::::::::::::::::" + std::to_string(c.slot)));
        EXPECT_TRUE(log.Contains("popup_stack::::::::::::::::::::1"));
    }
    // set-up once per showing
    EXPECT_EQ(pm->popup_list[6]->GetComponent<StubPop>()->inits, 3);
}

// The number of set-ups is the real witness here: the stack alone would not reveal a popup that
// was initialised a second time in place. It stays at 1 through three requests and reaches 2 after
// the close and the new request.
TEST_F(PopupTest, ARepeatedRequestIsIgnoredUntilAClose) {
    auto* s6 = Stub(6);
    pm->Popup_Push(6);
    pm->Popup_Push(6);
    EXPECT_EQ(pm->popup_stack, Stack{6});
    Step(5);
    EXPECT_EQ(s6->inits, 1);
    pm->Popup_Push(6);  // still open, still the last request
    Step(5);
    EXPECT_EQ(pm->popup_stack, Stack{6});
    EXPECT_EQ(s6->inits, 1);

    pm->Popup_Pop();
    EXPECT_FALSE(pm->IsShowing(6));
    EXPECT_FALSE(pm->popup_bg->activeSelf());
    // after a close it comes again; callers may also set popup_index and request 0
    pm->popup_index = 6;
    // The argument 0 does not open slot 0 here. The slot comes from popup_index, set to 6 just
    // before, and popup 6 comes up with its usual delay of one frame.
    pm->Popup_Push(0);
    EXPECT_EQ(FramesUntilShown(6), 1);
    EXPECT_EQ(s6->inits, 2);
}

// A dropped request must leave no trace: no stack entry, no dim, and input still on. If input were
// switched off before the slot was checked, no popup would ever come up to switch it on again.
TEST_F(PopupTest, ASlotWhosePopupHasNotLandedDropsTheRequest) {
    engine::LogCapture log;
    // If a popup were ever placed in slot 23 the checks below would test nothing, so the test
    // stops here instead.
    ASSERT_FALSE(pm->popup_list[23]) << "slot 23 never holds a popup";
    pm->Popup_Push(23);
    EXPECT_TRUE(pm->popup_stack.empty());
    EXPECT_FALSE(pm->popup_bg->activeSelf());
    EXPECT_TRUE(gm->m_isTouch);
    EXPECT_TRUE(log.Contains("23"));
    // The table has 48 entries, 0 to 47, so 48 is the first index past its end and -3 lies below
    // its start. Both are refused like an empty slot.
    pm->Popup_Push(48);
    pm->Popup_Push(-3);
    EXPECT_TRUE(pm->popup_stack.empty());
    // every slot is in the table, with its popup, set-up, sound and kind
    EXPECT_EQ(std::string(Popup_Manager::Slot(4).sound), "gameover");
    EXPECT_EQ(Popup_Manager::Slot(16).setup, Popup_Manager::SetUp::StageClear_Pop);
    EXPECT_EQ(Popup_Manager::Slot(25).kind, Popup_Manager::Kind::previous);
    EXPECT_EQ(std::string(Popup_Manager::Slot(47).popup), "RankPop");
    EXPECT_EQ(pm->popup_list.size(), 48u);
}

// Waiting requests form a queue: a short delay does not let a later request overtake an earlier
// one. The stack already holds both at once, and the dim goes straight under the later one
// although neither is up yet.
TEST_F(PopupTest, TwoRequestsInOneWaitBothShowInTheOrderAsked) {
    Stub(17);
    Stub(6);
    pm->Popup_Push(17);  // 0.2 s
    pm->Popup_Push(6);   // one frame, but after 17
    EXPECT_EQ(pm->popup_stack, (Stack{17, 6}));
    EXPECT_EQ(BgDepth(), Depth(pm->popup_list[6]) - 1);
    // One frame would be enough for popup 6 on its own. It is still down and input is still
    // blocked, because 17 is ahead of it.
    Step();
    EXPECT_FALSE(pm->IsShowing(6));
    EXPECT_FALSE(gm->m_isTouch);
    // One frame has already passed, so 11 more make the 12 of popup 17. Popup 6 is checked without
    // another step, which means it comes up within that same frame.
    EXPECT_EQ(FramesUntilShown(17), 11);
    EXPECT_TRUE(pm->IsShowing(6));
    EXPECT_EQ(trace, (std::vector<std::string>{"init Stub17", "init Stub6"}));
    EXPECT_TRUE(gm->m_isTouch);
    // Twenty more frames give a leftover timer the chance to show either popup again. The trace
    // must still hold two entries.
    Step(20);
    EXPECT_EQ(trace.size(), 2u);

    // a popup closed before it came up never comes up
    pm->Popup_Pop();
    pm->Popup_Pop();
    trace.clear();
    pm->Popup_Push(17);
    pm->Popup_Push(6);
    // This close takes the top entry, 6, while both are still waiting. Popup 17 keeps its place
    // and its full 12 frames, and input returns once it is up even though the second request never
    // finished.
    pm->Popup_Pop();
    EXPECT_EQ(pm->popup_stack, Stack{17});
    EXPECT_EQ(FramesUntilShown(17), 12);
    Step(5);
    EXPECT_FALSE(pm->IsShowing(6));
    EXPECT_EQ(trace, std::vector<std::string>{"init Stub17"});
    EXPECT_TRUE(gm->m_isTouch);
}

// Three popups are stacked so that each close uncovers another one. This separates the effects
// tied to the popup that closed from those tied to the one that becomes the top.
TEST_F(PopupTest, TheDimFollowsTheTopAndEachCloseRunsTheHookOfThePopupThatClosed) {
    Stub(4);   // the continue offer
    Stub(2);   // the coin shop, over it
    Stub(34);  // the free-reward list, over the shop
    int continueRefresh = 0;
    pm->hooks.continueGoldSetting = [&] { ++continueRefresh; };
    for (int slot : {4, 2, 34}) {
        pm->Popup_Push(slot);
        ASSERT_GT(FramesUntilShown(slot), 0);
    }
    // The stubs do not set this flag, so the test does. Closing slot 34 must leave it alone and
    // closing slot 2 must clear it.
    pm->shopActive = true;
    // The depths have to rise with the stack, or the dim checks below could pass with the dim
    // under the wrong popup.
    ASSERT_LT(Depth(pm->popup_list[4]), Depth(pm->popup_list[2]));
    ASSERT_LT(Depth(pm->popup_list[2]), Depth(pm->popup_list[34]));
    EXPECT_EQ(BgDepth(), Depth(pm->popup_list[34]) - 1);

    pm->Popup_Pop();
    Step();
    EXPECT_EQ(pm->popup_stack, (Stack{4, 2}));
    EXPECT_EQ(BgDepth(), Depth(pm->popup_list[2]) - 1);
    EXPECT_TRUE(pm->IsShowing(4));  // covered, still up
    EXPECT_TRUE(pm->shopActive);    // the list closed, not the shop
    EXPECT_EQ(continueRefresh, 0);

    pm->Popup_Pop();
    Step();
    EXPECT_FALSE(pm->shopActive);
    EXPECT_EQ(continueRefresh, 1);  // uncovered: its gold label again
    EXPECT_EQ(BgDepth(), Depth(pm->popup_list[4]) - 1);
    pm->Popup_Pop();
    EXPECT_TRUE(pm->popup_stack.empty());
    EXPECT_FALSE(pm->popup_bg->activeSelf());
    // The click sound comes with the close itself, one for each of the three.
    EXPECT_EQ(audio->playCount("button_click"), 3);
}

// Several hooks depend on a flag that the close uses up. Such slots are closed twice, and the
// second close shows that the effect does not repeat.
TEST_F(PopupTest, AfterCloseHooks) {
    int daily = 0, stageStart = 0, goldAnim = 0, mapStart = 0;
    std::vector<int> gold;
    pm->hooks.myInfoSetting = [&] { ++daily; };
    pm->hooks.stageStartSetting = [&] { ++stageStart; };
    pm->hooks.goldSetting = [&](int g) { gold.push_back(g); };
    pm->hooks.worldmapStart = [&] { ++mapStart; };
    int totalNowStage = 29;
    pm->hooks.totalNowStage = [&] { return totalNowStage; };
    for (int slot : {0, 1, 7, 8, 9}) Stub(slot);
    // The close goes straight through Popup_Pop, so no closing animation has to be waited for. A
    // failed ASSERT inside the lambda leaves the lambda only, and the test carries on after it.
    auto openAndClose = [&](int slot) {
        pm->Popup_Push(slot);
        ASSERT_GT(FramesUntilShown(slot), 0);
        pm->Popup_Pop();
    };

    openAndClose(0);
    EXPECT_EQ(daily, 1);
    // With this flag set the close clears it instead of running myInfoSetting, so the count stays
    // at 1 from the close before.
    gm->m_adsRewardchk = true;  // a video booster card: granted when it opened
    openAndClose(0);
    EXPECT_EQ(daily, 1);
    EXPECT_FALSE(gm->m_adsRewardchk);

    // The flag decides whether the amount is handed on. The first close passes 300 to goldSetting
    // and clears the flag, so the second passes nothing.
    gm->m_coupongoldechk = true;
    gm->m_coupongold = 300;
    openAndClose(1);
    EXPECT_EQ(gold, std::vector<int>{300});
    EXPECT_FALSE(gm->m_coupongoldechk);
    openAndClose(1);
    EXPECT_EQ(gold.size(), 1u);

    // stageStartSetting follows newstageclear: slot 7 closes with it set and the count becomes 1,
    // slot 8 closes with it clear and the count stays there. Each popup's own flag is cleared
    // either way.
    pm->addfree_popupchk = true;
    gm->newstageclear = true;
    openAndClose(7);
    EXPECT_FALSE(pm->addfree_popupchk);
    EXPECT_EQ(stageStart, 1);
    gm->m_ratepopchk = true;
    gm->newstageclear = false;
    openAndClose(8);
    EXPECT_FALSE(gm->m_ratepopchk);
    EXPECT_EQ(stageStart, 1);

    // the gold box's gift: input waits for the map's gold animation, when there is one
    pm->hooks.dailyRewardGold = {};
    // With no dailyRewardGold hook nothing would ever give input back after the close, so the
    // close must leave it on.
    openAndClose(9);
    EXPECT_TRUE(gm->m_isTouch);
    pm->hooks.dailyRewardGold = [&] { ++goldAnim; };
    openAndClose(9);
    EXPECT_EQ(goldAnim, 1);
    EXPECT_FALSE(gm->m_isTouch);
    // The hook here only counts and plays no animation, so the test has to turn input back on
    // itself.
    gm->m_isTouch = true;

    // the notice at 29 stages cleared leads once into the special-mission notice
    gm->m_specialPopchk = false;
    openAndClose(33);
    EXPECT_EQ(mapStart, 1);
    EXPECT_TRUE(gm->m_specialPopchk);
    // The flag is also written to the stored key, so it outlasts the running game. On the second
    // close it is already set, and worldmapStart is not run again.
    EXPECT_TRUE(Keys::SpecialPopchk.Get());
    openAndClose(33);
    EXPECT_EQ(mapStart, 1);
}

// With an empty stack a close turns into a request for slot 13, unless a stage is on screen. Init
// empties the stack in between, so the second half starts from the same point and differs in the
// game state alone.
TEST_F(PopupTest, ACloseWithNothingOpenAsksToQuitOutsideAStage) {
    Stub(13);
    pm->Popup_Pop();
    EXPECT_EQ(pm->popup_stack, Stack{13});
    pm->Init();
    gm->SetGameState(GAMESTATE::ThreeMatch);
    pm->Popup_Pop();
    EXPECT_TRUE(pm->popup_stack.empty());
}

// Here the closes start from the popup's own component, not from Popup_Pop. The stack entry goes
// and the callbacks run when the animation ends, so each step counts frames until the popup is
// gone.
TEST_F(PopupTest, TheEndOfACloseAnimationClosesThePopup) {
    auto* parent = Stub(17);
    auto* child = Stub(6, PopupScene::Closer::Child);
    auto* banner = Stub(4, PopupScene::Closer::Banner);
    int completer = 0, childDone = 0, endGame = 0;
    pm->hooks.endGame = [&] { ++endGame; };
    auto open = [&](StubPop* s, int slot) {
        pm->Popup_Push(slot);
        ASSERT_GT(FramesUntilShown(slot), 0);
        Step(20);  // its opening is over
        (void)s;
    };
    // frames from the close until the popup is gone
    auto closeFrames = [&](int slot) {
        // The wait is capped at 60 frames. A popup that never closes gives -1, which fails the
        // greater-than-zero checks instead of hanging the test.
        for (int i = 1; i <= 60; ++i) {
            Step();
            if (!pm->IsShowing(slot)) return i;
        }
        return -1;
    };

    open(parent, 17);
    auto* pp = parent->GetComponent<Parent_Pop>();
    pp->Completer = [&] { ++completer; };
    pp->ComeBackGame();
    EXPECT_FALSE(gm->m_isTouch);  // blocked for the whole close
    int frames = closeFrames(17);
    // The close may not end before the animation's length in frames, rounded down, and may take up
    // to two frames more. A popup that vanished at once would fail the lower bound.
    EXPECT_GE(frames, (int)(AnimatorControllers::kPopupClose * 60));
    EXPECT_LE(frames, (int)(AnimatorControllers::kPopupClose * 60) + 2);
    EXPECT_TRUE(pm->popup_stack.empty());
    EXPECT_TRUE(gm->m_isTouch);
    EXPECT_EQ(completer, 1);

    // down to the map: a stage ends only when it is a stage that is left
    open(parent, 17);
    // MoveToBottom is run twice with the same popup and only the game state changed: on the map
    // endGame stays at 0, in a stage it becomes 1. The completer count stays at 1 because the
    // callback was dropped after its first run.
    pp->MoveToBottom();
    EXPECT_GT(closeFrames(17), 0);
    EXPECT_EQ(endGame, 0);
    EXPECT_EQ(completer, 1);  // run once, then gone
    gm->SetGameState(GAMESTATE::ThreeMatch);
    open(parent, 17);
    pp->MoveToBottom();
    EXPECT_GT(closeFrames(17), 0);
    EXPECT_EQ(endGame, 1);

    open(child, 6);
    child->GetComponent<Child_Pop>()->completeAction = [&] { ++childDone; };
    child->GetComponent<Child_Pop>()->MoveToTop();
    EXPECT_GT(closeFrames(6), 0);
    EXPECT_EQ(childDone, 1);
    EXPECT_TRUE(pm->popup_stack.empty());

    open(banner, 4);
    banner->GetComponent<Banner_Pop>()->MoveToBottom();
    EXPECT_GT(closeFrames(4), 0);
    EXPECT_TRUE(pm->popup_stack.empty());
    EXPECT_TRUE(gm->m_isTouch);
}

// ComeBackGame itself takes no stage number. What starts is decided by the flags set before the
// close: a replay starts the stage index 7 from the hook, a special mission starts 10013, and with
// no flag nothing starts.
TEST_F(PopupTest, BackToTheGameStartsTheStageThatWasAskedFor) {
    auto* s = Stub(17);
    auto* pp = s->GetComponent<Parent_Pop>();
    std::vector<int> started;
    gm->hooks.startGame = [&](int stage) { started.push_back(stage); };
    pm->hooks.stageIndex = [] { return 7; };
    pm->hooks.currentPart = [] { return 1; };
    gm->m_GameData.NowMissionLevel = 2;
    struct Case {
        bool inStage, special;
        int stage;
    };
    for (Case c : {Case{true, false, 7}, Case{true, true, 10013}, Case{false, true, 10013}}) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.inStage ? " from a stage" : " from the map"));
        started.clear();
        gm->SetGameState(c.inStage ? GAMESTATE::ThreeMatch : GAMESTATE::WorldMap);
        pm->Popup_Push(17);
        ASSERT_GT(FramesUntilShown(17), 0);
        // The flags are set after the popup is up and just before its close, which is when they
        // are read.
        if (c.special) gm->m_specialmissionchk = gm->m_specialmissionstart = true;
        else gm->m_replaychk = true;
        pp->ComeBackGame();
        ASSERT_TRUE(StepUntil([&] { return !pm->IsShowing(17); }, 60));
        Step(2);  // from the map the stage starts a frame after the switch
        EXPECT_EQ(started, std::vector<int>{c.stage});
        EXPECT_EQ(gm->GetGameState(), GAMESTATE::ThreeMatch);
        // The request flags must be used up by the close, or the next close of the popup would
        // start a stage again. m_specialmissionchk is not among them, so the test resets it by
        // hand before the next row.
        EXPECT_FALSE(gm->m_replaychk || gm->m_restatchk || gm->m_specialmissionstart);
        gm->m_specialmissionchk = false;
    }
    // nothing asked for: nothing starts
    started.clear();
    pm->Popup_Push(17);
    ASSERT_GT(FramesUntilShown(17), 0);
    pp->ComeBackGame();
    Step(30);
    EXPECT_TRUE(started.empty());
}

// The rows also fix which rule wins. The tutorial row has a popup open and still skips, the
// blocked row has one and still does nothing, and the garage row coming from a result leaves the
// garage although a popup is on top.
TEST_F(PopupTest, BackKeyRouting) {
    Stub(13);
    Stub(17);
    Stub(18);
    PopupScene::MakePopup(pm, 16, "StageClearPop", PopupScene::Closer::Parent);  // no back key of its own
    enum Outcome { None, Skip, TopBack, Quit, Pause, Garage };
    struct World {
        bool tutorial = false, blocked = false, waiting = false, swapping = false, timeMachine = false, cleared = false;
        bool fromResult = false;
    };
    struct Case {
        const char* name;
        GAMESTATE screen;
        int open;  // -1: nothing open
        World w;
        Outcome expect;
    };
    const Case cases[] = {
        {"stage tutorial: skips it", GAMESTATE::ThreeMatch, 17, {.tutorial = true}, Skip},
        {"input blocked: ignored", GAMESTATE::WorldMap, 17, {.blocked = true}, None},
        {"a popup open: its own back", GAMESTATE::WorldMap, 17, {}, TopBack},
        {"the stage-clear popup has none", GAMESTATE::ThreeMatch, 16, {}, None},
        {"garage from a result with the result on top", GAMESTATE::CarPort, 18, {.fromResult = true}, Garage},
        {"garage with the result on top otherwise", GAMESTATE::CarPort, 18, {}, TopBack},
        {"title: quit?", GAMESTATE::Main, -1, {}, Quit},
        {"map: quit?", GAMESTATE::WorldMap, -1, {}, Quit},
        {"stage waiting for a move: pause", GAMESTATE::ThreeMatch, -1, {.waiting = true}, Pause},
        {"stage mid-cascade: nothing", GAMESTATE::ThreeMatch, -1, {}, None},
        {"stage mid-swap: nothing", GAMESTATE::ThreeMatch, -1, {.waiting = true, .swapping = true}, None},
        {"time machine up: nothing", GAMESTATE::ThreeMatch, -1, {.waiting = true, .timeMachine = true}, None},
        {"stage cleared: pause", GAMESTATE::ThreeMatch, -1, {.cleared = true}, Pause},
        {"garage: back to the map", GAMESTATE::CarPort, -1, {}, Garage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pm->Init();
        gm->m_isTouch = true;
        gm->gameresultchk = c.w.fromResult;
        gm->SetGameState(c.screen);
        int skips = 0, garage = 0;
        // The hooks capture this copy and the counters by reference, and all of them end with the
        // loop pass. That is why the hooks are emptied at its end.
        World w = c.w;
        pm->hooks.isTutorial = [&] { return w.tutorial; };
        pm->hooks.tutorialSkip = [&] { ++skips; };
        pm->hooks.stepIsWait = [&] { return w.waiting; };
        pm->hooks.isSwitching = [&] { return w.swapping; };
        pm->hooks.timeMachineState = [&] { return w.timeMachine; };
        pm->hooks.isGameClear = [&] { return w.cleared; };
        pm->hooks.moveToWorldMap = [&] { ++garage; };
        StubPop* top = nullptr;
        if (c.open >= 0) {
            pm->Popup_Push(c.open);
            ASSERT_GT(FramesUntilShown(c.open), 0);
            top = pm->popup_list[c.open]->GetComponent<StubPop>();
        }
        int backs = top ? top->backs : 0;
        Stack before = pm->popup_stack;
        // Input can be blocked only now, because a popup coming up turns it on again. Blocking it
        // before the push would make this row the same as the plain one with a popup open.
        if (w.blocked) gm->m_isTouch = false;
        BackKey();
        // Every outcome is checked in every row, so a key press that takes the right route and a
        // second one as well also fails.
        EXPECT_EQ(skips, c.expect == Skip ? 1 : 0);
        EXPECT_EQ(garage, c.expect == Garage ? 1 : 0);
        EXPECT_EQ(top ? top->backs - backs : 0, c.expect == TopBack ? 1 : 0);
        Stack after = before;
        if (c.expect == Quit) after.push_back(13);
        if (c.expect == Pause) after.push_back(17);
        EXPECT_EQ(pm->popup_stack, after);
        pm->hooks = {};
    }
}

// A pause followed by a resume runs the whole routing, and each row checks two separate results:
// whether slot 17 is pushed and whether the ad cool-down starts again. No row expects both, since
// a return from a video or the rate page replaces the pause popup.
TEST_F(PopupTest, ResumeRouting) {
    Stub(17);
    Stub(2);
    struct World {
        bool firstLaunch = false, fromVideo = false, fromRate = false, gpgs = false, popupOpen = false;
        bool tutorial = false, ending = false;
    };
    struct Case {
        const char* name;
        GAMESTATE screen;
        World w;
        bool pause;     // the pause popup comes up
        bool coolDown;  // the interstitial cool-down starts again
    };
    const Case cases[] = {
        {"first launch: ignored", GAMESTATE::WorldMap, {.firstLaunch = true}, false, false},
        {"back from a video", GAMESTATE::WorldMap, {.fromVideo = true}, false, true},
        {"back from the rate page", GAMESTATE::ThreeMatch, {.fromRate = true}, false, true},
        {"map", GAMESTATE::WorldMap, {}, true, false},
        {"map under the game-service screen", GAMESTATE::WorldMap, {.gpgs = true}, false, false},
        {"map with a popup open", GAMESTATE::WorldMap, {.popupOpen = true}, false, false},
        {"stage in play", GAMESTATE::ThreeMatch, {}, true, false},
        {"stage tutorial", GAMESTATE::ThreeMatch, {.tutorial = true}, false, false},
        {"stage ending", GAMESTATE::ThreeMatch, {.ending = true}, false, false},
        {"title", GAMESTATE::Main, {}, false, false},
        {"garage", GAMESTATE::CarPort, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pm->Init();
        gm->SetGameState(c.screen);
        World w = c.w;
        int gpgsCleared = 0;
        pm->hooks.isShowingGPGSUI = [&] { return w.gpgs; };
        pm->hooks.clearShowingGPGSUI = [&] { ++gpgsCleared; };
        pm->hooks.isTutorial = [&] { return w.tutorial; };
        pm->hooks.isStageEnding = [&] { return w.ending; };
        gm->m_GameData.GamePlayFirst = w.firstLaunch;
        gm->freemovechk = w.fromVideo;
        gm->m_ratechk = w.fromRate;
        gm->OnResumechk = false;
        // The flag is true while an ad may be shown. A restarted cool-down is visible as the
        // change to false, so it has to start as true.
        gm->m_add_displaychk = true;  // the cool-down had run out
        if (w.popupOpen) {
            pm->Popup_Push(2);
            ASSERT_GT(FramesUntilShown(2), 0);
        }
        Stack before = pm->popup_stack;
        app.SetPaused(true);
        app.SetPaused(false);
        Stack after = before;
        if (c.pause) after.push_back(17);
        EXPECT_EQ(pm->popup_stack, after);
        EXPECT_EQ(gm->OnResumechk, c.pause);
        EXPECT_EQ(!gm->m_add_displaychk, c.coolDown);
        // The return from a video is used up by one resume, or the next ordinary resume would be
        // taken for another. A first launch is left out of this check because it is ignored before
        // these flags matter.
        EXPECT_FALSE(gm->freemovechk && !w.firstLaunch);
        EXPECT_FALSE(gm->m_ratechk);
        // The game-service flag is cleared on each resume that is handled, even when that screen
        // was not showing. The first launch leaves before that point, so it counts 0.
        EXPECT_EQ(gpgsCleared, w.firstLaunch ? 0 : 1);
        EXPECT_FALSE(pm->isPause);
        pm->hooks = {};
    }
    // a resume without a pause before it does nothing
    pm->Init();
    // First launch is ruled out and the map is on screen, the conditions under which the map row
    // pushed slot 17. The absent pause is then what keeps the stack empty.
    gm->m_GameData.GamePlayFirst = false;
    gm->SetGameState(GAMESTATE::WorldMap);
    pm->OnApplicationPause(false);
    EXPECT_TRUE(pm->popup_stack.empty());
}
