#pragma once
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "ui/screens/StageData.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine
class GoldBox;

// One stage button of the map: number, lock cover, stars and gold box of its record.
class StageItem : public engine::Behaviour {
public:
    // the result popup's next-stage action leads back to the map: the after-clear sequence
    // then runs at once (true when the game starts)
    static bool isNextPlayButtonClick;

    std::shared_ptr<::StageData> StageData;     // the record shown; none: the button is off
    std::vector<engine::GameObject*> m_Stars;  // earned-star sprites, in order
    engine::GameObject* m_Cover = nullptr;     // the lock cover
    engine::UILabel* m_StageNum = nullptr;
    GoldBox* m_GoldBox = nullptr;

    void Init(std::shared_ptr<::StageData> record);
    void OnStageStartButtonClick();

    // the stars of a clear, from the stars shown so far up to cnt
    void StarDisplay(int cnt);
    void NowPlay(int previousStars, int cnt);

    void Start() override;

private:
    engine::Routine IStarDisplay(int previousStars, int cnt);
    void ShowStars(int count);
};
