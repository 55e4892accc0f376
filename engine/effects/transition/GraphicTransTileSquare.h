#pragma once
#include "platform/display/BitmapData.h"

namespace zazovu::effects::transition {

// A tile strip of the tile transition, a centred square growing by 2 pixels a frame: 17 frames of 32 × 32 side
// by side, white on transparent, from empty (frame 0) to the full square (frame 16), decoded
// from the image compiled into the program. The size arguments are ignored.
class GraphicTransTileSquare : public platform::display::BitmapData {
    RT_CLASS(GraphicTransTileSquare)
public:
    void construct(rt::Int width = 0, rt::Int height = 0);
};

}  // namespace zazovu::effects::transition
