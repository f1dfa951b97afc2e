#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/tables/FoodTruckinfo.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace engine
class CarPortTruck;

// The garage field: every owned truck, the carried one, merges into the next grade and the
// best truck, kept in the record "myfoodtruckdata".
class CarPortManager : public engine::Behaviour {
public:
    static CarPortManager* Instance;

    static constexpr int kTopGrade = 29;

    engine::GameObject* album = nullptr;
    std::vector<CarPortTruck*> m_MyFoodTruckList;
    std::vector<int> m_myFoodTruckindex;
    CarPortTruck* m_myBestFoodTruck = nullptr;
    std::function<CarPortTruck*(engine::Transform* parent)> FoodTruck;  // builds a truck from the template
    engine::Transform* field = nullptr;  // where the trucks stand
    int m_nowTruckIndex = 0;
    engine::UISprite* SuperSaleIcon = nullptr;
    engine::UILabel* saletime = nullptr;
    engine::UILabel* m_mytruckname = nullptr;
    std::vector<engine::UISprite*> combinespr;
    int combineindex = 0;
    engine::Vector3 combinePos;
    bool m_mybesttruckclickchk = false;
    engine::UISprite* m_truckshop = nullptr;

    // The parts of the game the garage reports to; unset hooks do nothing.
    struct Hooks {
        std::function<void(int series, int value)> achievement;  // GPGS_AchivenmentCompare
        std::function<void()> newBest;                           // a merge or a purchase made a new best
        std::function<void(int page)> tutorialPage;              // the food-truck tutorial's pages
        std::function<void(const std::string& screen)> logScreen;  // analytics screen views
    };
    static Hooks hooks;

    void Init();
    void MyfoodTruckNameChange();
    void MyFoodTruckSetting();
    void AddFoodTruck(int Grade);
    bool MyFoodTruckChange(const FoodTruckinfo& iteminfo);
    void CursorTruckDrop();
    void FoodTruckDestroy();
    void truckcombineeffect(engine::Vector3 position);
    void MoveToAlbum();
    void truckshopClick();

    // the carry: a tap (press) on a truck picks it up or, while one is carried, is the drop
    void TruckTapped(CarPortTruck* t);
    void Combine(CarPortTruck* target);
    CarPortTruck* Carried() const { return m_Carried; }
    bool mergePending() const { return m_MergePending != nullptr; }
    // the first truck of the field (not carried) whose picture covers a world point
    CarPortTruck* TruckAt(engine::Vector3 world) const;
    CarPortTruck* FindTruck(int index) const;
    // a same-grade pair on the field, for the tutorial's finger; false when none
    bool SameGradePair(CarPortTruck*& a, CarPortTruck*& b) const;

    void Awake() override;
    void OnDestroy() override;

private:
    CarPortTruck* MakeTruck(int grade);
    void SaveRecord();
    engine::Routine combineeffect();
    engine::Routine Co_CombineLater(CarPortTruck* target);

    CarPortTruck* m_Carried = nullptr;  // the one truck this drag carries
    engine::Vector3 m_CarriedFrom;      // where it stood, for a drop outside the field
    CarPortTruck* m_MergePending = nullptr;
};
