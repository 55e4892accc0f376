#pragma once
// The container the game and the engine derive their root objects from.
#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class Sprite : public DisplayObjectContainer {
    RT_CLASS(Sprite)
public:
    bool buttonMode = false;
    bool mouseEnabled = true;
    bool mouseChildren = true;

    void construct();
};

}  // namespace platform::display
