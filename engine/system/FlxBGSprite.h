#pragma once
#include "engine/FlxSprite.h"

namespace zazovu::system {

// A sprite that covers the whole view of each of its cameras with the colour of its one pixel
// (the sub-state's background in tile rendering). Its graphic is unique, so every background
// owns its pixel; position, scale and angle play no part in drawing.
class FlxBGSprite : public FlxSprite {
    RT_CLASS(FlxBGSprite)
public:
    void construct();

    void draw() override;
};

}  // namespace zazovu::system
