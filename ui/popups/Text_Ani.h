#pragma once
#include <vector>

#include "engine/Behaviour.h"

class ArchedText;

// The pooled combo and shuffle banner: one arched word per banner index; it goes back to
// the pool 1.03 s after it is shown.
class Text_Ani : public engine::Behaviour {
public:
    std::vector<ArchedText*> text_ArchedText;

    Text_Ani();
    void SetTextAni(int index);
};
