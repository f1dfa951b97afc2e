#pragma once
#include <array>
#include <vector>

#include "engine/Routine.h"
#include "match/panels/Panel.h"

namespace engine {
class SpriteRenderer;
}

// A 2 x 2 jewel tree, one object listed by its four cells. Every hit grows a jewel; the fourth
// throws four pieces (the stage's JewelTreeItem kinds and colours) onto ordinary pieces of the
// board, which turn into them. The tree never loses defence and stays for the whole stage.
class JewelTreePanel : public Panel {
public:
    static constexpr int kJewels = 4;
    int JewelCnt = 0;
    std::vector<engine::SpriteRenderer*> m_ListJewel;
    bool isCo_Jewel = false;

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void Jewel_Init();
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Co_Jewel(Complete complete);
    engine::Routine Co_Throw();
};
