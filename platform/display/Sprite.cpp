#include "platform/display/Sprite.h"

namespace platform::display {

void Sprite::construct() { DisplayObjectContainer::construct(); }

}  // namespace platform::display

using platform::display::Sprite;
RT_REGISTER(platform::display::Sprite, "platform.display.Sprite", platform::display::DisplayObjectContainer) {
    c.field("buttonMode", &Sprite::buttonMode);
    c.field("mouseEnabled", &Sprite::mouseEnabled);
    c.field("mouseChildren", &Sprite::mouseChildren);
}
