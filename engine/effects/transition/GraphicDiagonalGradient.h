#pragma once
#include "platform/display/BitmapData.h"

namespace zazovu::effects::transition {

// The fade's soft corner: a 128 × 128 opaque grey ramp along x + y, white at the top-left and
// black at the bottom-right, decoded from the image compiled into the program. The size
// arguments are ignored.
class GraphicDiagonalGradient : public platform::display::BitmapData {
    RT_CLASS(GraphicDiagonalGradient)
public:
    void construct(rt::Int width = 0, rt::Int height = 0);
};

}  // namespace zazovu::effects::transition
