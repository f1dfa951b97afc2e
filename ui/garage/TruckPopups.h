/*
 * Declares the garage popups on top of BackClickPop, so the popup manager runs Init each time one
 * is shown and the back key reaches BackButtonClick. Widgets are raw pointers that start null, and
 * nothing declared here frees them. Shop and box rules that need no widget are static and take the
 * player's progress as an argument. The reveal, info, best and reward popups each carry a grade, a
 * truck and its text lines side by side.
 */
#pragma once
// The garage's popups: the truck shop (36) with its random boxes and the reveal (37), the
// album (21, 22) and its cells, the truck info (19), the best truck (25) and the reward
// truck (24).
#include <string>
#include <vector>

#include "engine/IPointerHandler.h"
#include "engine/Routine.h"
#include "ui/popups/BackClickPop.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine
class CarPortTruck;
class truckinfotxt;
class WidgetAnimator;

// The selection starts on MIN_TRUCK_GRADE, and static rules decide from the player's best grade
// what can be reached and bought.
class TruckShopPop : public BackClickPop {
public:
    static constexpr int MIN_TRUCK_GRADE = 9;
    static constexpr int TRUCK_COUNT = 5;
    engine::UILabel* titletxt = nullptr;
    engine::UILabel* TruckName = nullptr;
    engine::UILabel* TruckStatus = nullptr;
    engine::UILabel* TruckPrice = nullptr;
    engine::UISprite* TruckSprite = nullptr;
    engine::GameObject* TruckCover = nullptr;
    engine::GameObject* BuyCover = nullptr;
    engine::GameObject* ItemRoot = nullptr;
    std::vector<engine::GameObject*> HideButtons;
    int SelectedItemIndex = 0;
    int SelectedTruckIndex = 9;

    // the grade a best grade opens the shop on, and whether a grade can be bought
    static int OpeningGrade(int best);
    // The lowest shop grade is reachable whatever the best is; a higher one needs a best no more
    // than one grade below it. With best 11, grade 12 passes (11 >= 11) and 13 fails (11 >= 12).
    static bool Reachable(int grade, int best) { return grade == MIN_TRUCK_GRADE || best >= grade - 1; }
    // Also requires the grade to beat the best, which leaves one choice among grades from 9 up:
    // best 5 gives 9, best 9 gives 10, best 11 gives 12.
    static bool Buyable(int grade, int best) { return Reachable(grade, best) && best < grade; }

    void Init() override;
    void ShowTruck(int truckIndex);
    void OnClickLeftItem();
    void OnClickRightItem();
    void OnClickBuyItem();
    void ExitClick();
    void BackButtonClick() override { ExitClick(); }

private:
    void Step(int delta);
    bool m_Sliding = false;
};

// price, randomgrade and lockLevel are parallel arrays read by box number, so a box is 0 to 2 and
// a new one needs an entry in all three.
class RandomTruckBox : public engine::Behaviour {
public:
    static constexpr int price[3] = {5000, 12000, 25000};
    static constexpr int randomgrade[3] = {5, 9, 13};
    static constexpr int lockLevel[3] = {100, 250, 250};
    int randomboxindex = 0;
    engine::UILabel *infotext1 = nullptr, *infotext2 = nullptr, *pricetext = nullptr, *opentext = nullptr;
    engine::UISprite* closebg = nullptr;

    // Strictly less, so the threshold itself opens the box: for box 0, 99 cleared is locked and
    // 100 is not. Boxes 1 and 2 open together at 250.
    static bool Locked(int box, int cleared) { return cleared < lockLevel[box]; }
    void Init(int index);
    void RandomBoxClick();
};

class RandomBoxTruckPop : public BackClickPop {
public:
    int effect_index = 0;
    engine::UISprite* mybesttruck = nullptr;
    int truckGrade = 0;
    CarPortTruck* MyTruck = nullptr;
    std::vector<std::string> infotxtlist;
    // truckinfotxt::Show blanks the labels past the last line, so a shorter list leaves no old
    // text behind.
    truckinfotxt* info = nullptr;
    engine::UILabel* titletxt = nullptr;
    engine::GameObject* okbtn = nullptr;

    void Init() override;
    void Okclick();
    // The back key takes the same path as Okclick, so both ways out have one outcome.
    void BackButtonClick() override { Okclick(); }

private:
    engine::Routine Co_Reveal();
};

// One album cell that handles its own clicks: the pointer interface forwards OnClick to Truckinfo.
class AlbumTruck : public engine::Behaviour, public engine::IPointerHandler {
public:
    engine::UISprite* truckicon = nullptr;
    engine::UILabel* gradelabel = nullptr;
    engine::UISprite* bg = nullptr;
    int Grade = 0;
    void setinfo(int grade);
    void Truckinfo();
    void OnClick() override { Truckinfo(); }
};

class TruckAlbumPop : public BackClickPop {
public:
    engine::UIScrollView* m_scrollView = nullptr;
    engine::UIGrid* m_grid = nullptr;
    engine::UILabel* titletxt = nullptr;
    void Init() override;
    void GridSetting();
    void BackButtonClick() override;
};

class TruckInfoPop : public BackClickPop {
public:
    // Unlike the popups with a single truckinfotxt, this one keeps a separate box object per line
    // count.
    std::vector<engine::GameObject*> infolist;  // boxes for 1 to 4 lines
    engine::UILabel *titletxt = nullptr, *sharetxt = nullptr, *oktxt = nullptr, *firsttrucklabel = nullptr;
    CarPortTruck* MyTruck = nullptr;
    std::vector<std::string> infotxtlist;
    int truckGrade = 0;
    engine::GameObject* okbtn = nullptr;
    engine::UISprite* truckbg = nullptr;
    void Init() override;
    void TruckinfoSetting();
    void OnShareButton();
    // Forwards to the share handler, so both names start the same action.
    void buttonclick() { OnShareButton(); }
    void BackButtonClick() override;
};

class MyBestTruckPop : public BackClickPop {
public:
    int effect_index = 0;
    engine::UISprite* mybesttruck = nullptr;
    int truckGrade = 0;
    CarPortTruck* MyTruck = nullptr;
    std::vector<std::string> infotxtlist;
    truckinfotxt* info = nullptr;
    engine::UILabel* titletxt = nullptr;
    engine::GameObject* okbtn = nullptr;
    void Init() override;
    void mybesttruckinfosetting();
    void TruckinfoSetting();
    void Okclick();
    void BackButtonClick() override { Okclick(); }

private:
    engine::Routine EffectStart();
};

class RewardtruckPop : public BackClickPop {
public:
    truckinfotxt* info = nullptr;
    engine::UILabel *titletxt = nullptr, *sharetxt = nullptr, *garagetxt = nullptr, *oktxt = nullptr;
    CarPortTruck* MyTruck = nullptr;
    std::vector<std::string> infotxtlist;
    int truckGrade = 0;
    int effect_index = 0;
    engine::GameObject* gotocarport = nullptr;
    engine::UISprite* carporticon = nullptr;
    WidgetAnimator* carporticonAnimator = nullptr;
    int gradecnt = 0;
    engine::UILabel* warnninglabel = nullptr;
    engine::UISprite* fadeinbg = nullptr;
    engine::GameObject* okbtn = nullptr;
    int icondisplaycnt = 0;
    bool tutorialstatus = false;
    bool isClicked = false;

    // owned trucks that share their grade with another owned truck
    static int MergeableCount(const std::vector<int>& grades);
    void Init() override;
    void foodtruckdisplayChk();
    void TruckinfoSetting();
    void buttonclick();
    void OnShareButton();
    void carportmoveclick();
    void BackButtonClick() override;

private:
    engine::Routine EffectStart();
};
