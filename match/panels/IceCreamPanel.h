#pragma once
#include "match/panels/Panel.h"

// A spreading ice-cream blocker: one scoop less per hit. The ice-cream step reads how many are
// out and whether one was hit since it last looked.
class IceCreamPanel : public Panel {
public:
    static inline int m_Count = 0;                // active objects
    static inline bool m_IceCreamBrust = false;  // one was hit since the ice-cream step looked

    void Init(Board* board, PanelType type, int def, int val, const std::optional<std::string>& addInfo) override;
    void Brust(Board* arroundRoot, Complete complete) override;
    void MissionApply() override;
    void OnEnable() override { ++m_Count; }
    void OnDisable() override { --m_Count; }
};
