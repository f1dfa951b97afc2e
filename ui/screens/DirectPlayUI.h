#pragma once
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine

// The next-stage panel of the map: the number and play button of the next stage, and the
// story strip whose pages open with the stars gained (one page per lockStarInverval stars).
class DirectPlayUI : public engine::Behaviour {
public:
    static DirectPlayUI* instance;

    engine::Camera* cam = nullptr;  // the world-map camera
    engine::GameObject* playPanel = nullptr;
    engine::GameObject* skyParallaxPanel = nullptr;
    engine::GameObject* storyScrollPanel = nullptr;  // the strip: a clipped panel at (-740 x page, -200)
    engine::UIButton* playButton = nullptr;
    engine::UILabel* nextLevelLabel = nullptr;
    std::vector<engine::UILabel*> lockStarLabel;   // stars owned / stars needed, one per locked page
    std::vector<engine::GameObject*> lockObjects;  // one lock per story page
    int lockStarInverval = 300;
    float originOrthoSize = 1;
    bool isDirectPlayActive = true;

    static constexpr float kStoryPageWidth = 740;

    int GetDirectPlayStage() const;
    void SetPanelElementsByData();
    int GetLastUnLockedStoryIndex() const;
    void CheckStoryUnLock();
    void RepositionStoryScroll(int page, float strength);
    void ActivateChildPanels(bool on);
    void TweenDirectPlayButton();
    void PlayDirectly();
    void ResizeCamOrthoSize(float size);

    void Awake() override;
    void OnDestroy() override;
};
