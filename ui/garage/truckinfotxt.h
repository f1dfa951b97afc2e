#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/UILabel.h"

// A box of bonus lines: one label per line.
class truckinfotxt : public engine::Behaviour {
public:
    std::vector<engine::UILabel*> infotxt;
    void Show(const std::vector<std::string>& lines) {
        for (size_t i = 0; i < infotxt.size(); ++i)
            if (infotxt[i]) infotxt[i]->SetText(i < lines.size() ? lines[i] : "");
    }
};
