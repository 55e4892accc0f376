#pragma once
#include "engine/math/FlxPoint.h"
#include "engine/system/debug/interaction/tools/Tool.h"

namespace zazovu::system::debug::interaction::tools {

// Drags the selected objects with the mouse: while active, or with Shift held whichever tool
// is active.
class Mover : public Tool {
    RT_CLASS(Mover)
public:
    bool _dragging = false;
    // The world pointer at the mover's last update that passed its guard.
    rt::Ref<math::FlxPoint> _lastCursorPosition;

    void construct() {
        _dragging = false;
        Tool::construct();
    }

    rt::Ref<Tool> init(Interaction* brain) override;
    void update() override;

    void startDragging();
    void doDragging();
    void stopDragging() { _dragging = false; }
};

}  // namespace zazovu::system::debug::interaction::tools
