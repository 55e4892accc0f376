#pragma once
#include "platform/display/BitmapData.h"

namespace zazovu::input::mouse {

// The built-in cursor: a 24 × 32 arrow pointing up and left, its tip on the top-left pixel,
// decoded from the image compiled into the program.
class GraphicCursor : public platform::display::BitmapData {
public:
    void construct();
};

}  // namespace zazovu::input::mouse
