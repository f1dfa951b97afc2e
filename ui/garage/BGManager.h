#pragma once
#include "engine/Behaviour.h"
#include "engine/IPointerHandler.h"

class CursorManager;
class CarPortManager;

// A tap on the empty garage ground clears the cursor.
class BGManager : public engine::Behaviour, public engine::IPointerHandler {
public:
    CursorManager* m_cursorManager = nullptr;
    CarPortManager* m_carportManager = nullptr;
    void OnClick() override;
};
