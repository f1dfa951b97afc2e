#pragma once
// The garage's tutorial in four pages (popups 28 to 31): into the garage, the merging drag,
// the new best truck, and the way out.
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UISprite;
}  // namespace engine

// a talk box and a looping finger, the parts the pages share
class FoodTruckTutorialPage : public BackClickPop {
public:
    engine::GameObject* TalkBox = nullptr;  // a label among its children
    engine::UISprite* Finger = nullptr;
    engine::GameObject* skipbutton = nullptr;
    engine::Sequence Finger_Seq;

protected:
    void TalkIn(float y, int row);
    void TalkOut();
    void FingerLoop(engine::Vector3 from, engine::Vector3 to, float moveTime, float fadeAt);
    void StopFinger();
    static void LogScreen(const char* name);
    static void StoreDone();
};

class FoodTruckTutorial1 : public FoodTruckTutorialPage {
public:
    engine::GameObject* gotocarport = nullptr;
    void Init() override;
    void FingerMove();
    void TruckIconClick();
    void SkipClick();
    void BackButtonClick() override;

private:
    engine::Routine Co_End();
    bool m_Ending = false;
};

class FoodTruckTutorial2 : public FoodTruckTutorialPage {
public:
    void Init() override;
    void FingerMove();
    void FingerEnd();
    void trucktutorialend();
    void BackButtonClick() override;

private:
    engine::Routine Co_End();
};

class FoodTruckTutorial3 : public FoodTruckTutorialPage {
public:
    engine::UISprite* donebutton = nullptr;
    void Init() override;
    void DonebtnClick();
    void BackButtonClick() override { DonebtnClick(); }

private:
    engine::Routine Co_End();
    bool m_Ending = false;
};

class FoodTruckTutorial4 : public FoodTruckTutorialPage {
public:
    void Init() override;
    void FingerMove();
    void trucktutorialend();
    void BackButtonClick() override { trucktutorialend(); }
};
