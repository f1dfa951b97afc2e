#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "core/tables/FreeBox.h"
#include "engine/Behaviour.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class UI_ThreeMatch;

// The reward box: in some stages past the first ones a box on a balloon crosses the board
// once, some time into play, and offers a prize of "13_freeBox" for watching a video.
class RewardBox : public engine::Behaviour {
public:
    static inline RewardBox* Instance = nullptr;

    engine::GameObject* m_RewardBoxObj = nullptr;  // the box itself (tappable)
    engine::Transform* m_ShaftObj = nullptr;       // the carrier that crosses the screen
    int m_StartDelayTiemMin = 30, m_StartDelayTiemMax = 120;
    int m_StartDelayTiem = 30;
    int m_ExtensionDelayTiem = 3;
    float m_Time = 0;
    bool isPlay = false;
    int MaxCount = 1;
    int Count = 0;
    FreeBox m_CurrentReward;
    std::array<engine::GameObject*, 3> ChshItemEffects{};  // glows on booster buttons 0..2
    engine::GameObject* Shine = nullptr;
    int Percentage = 7;
    int VisibleTime = 7;
    engine::Sequence m_Sequence;
    static constexpr int kFirstStage = 23;  // no box below this stage
    static constexpr float kStartX = 650;

    // the stage the box reads (state, step, stage number, moves) is the HUD's
    UI_ThreeMatch* hud = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void ReStart() { Init(); }
    void Init();
    void PlayRewardBox(bool force);
    void OnRewardBoxClick();
    void ShowAd();
    void Close();
    void RewardResult();
    void CashItemEffectdisable();
    void ResetTime();

    // the row of the draw r in [0, total weight): the first whose running sum exceeds r, else
    // the last; -1 for an empty table or no weight (fills accumulateRate1)
    static int PickRow(std::vector<FreeBox>& rows, int r);
    static int TotalWeight(const std::vector<FreeBox>& rows);
    // the booster a prize's kind names by its digits (1..3), -1 when it names none of them
    static int BoosterIndex(const std::string& kind);

private:
    bool PopupOpen() const;
    int Draw(int min, int max);
    std::mt19937_64 m_Rng{0x5eedb0c5};  // its own draws: the board's stream is left as it is
    bool m_Seeded = false;
};
