#pragma once
// What the touch hardware offers, and how touches are to be delivered.
#include "platform/ui/MultitouchInputMode.h"

namespace platform::ui {

class Multitouch {
public:
    // Touch-point events are sent only in TOUCH_POINT mode (the default).
    inline static MultitouchInputMode inputMode = MultitouchInputMode::TOUCH_POINT;
    // How many touches at once the platform can follow: 0 without a touch device.
    static int maxTouchPoints();
    static bool supportsTouchEvents() { return maxTouchPoints() > 0; }
};

}  // namespace platform::ui
