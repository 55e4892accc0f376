#pragma once
// Which copy of a key was pressed (left or right Shift, the number pad…).
#include "runtime/Num.h"

namespace platform::ui {

class KeyLocation {
public:
    static constexpr rt::Int STANDARD = 0, LEFT = 1, RIGHT = 2, NUM_PAD = 3;
};

}  // namespace platform::ui
