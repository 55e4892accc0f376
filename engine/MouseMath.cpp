/*
 * Reads the shared mouse for the helpers that aim at it, with 0, 0 standing in until one exists.
 */
#include "engine/MouseMath.h"

namespace zazovu {

void MouseMath::mouseScreenPosition(double& x, double& y) {
    const auto& mouse = FlxG::mouse;
    x = mouse ? mouse->screenX : 0;
    y = mouse ? mouse->screenY : 0;
}

bool MouseMath::mouseInFlxRect(bool useWorldCoords, const rt::Ref<math::FlxRect>& rect) {
    using math::FlxMath;
    if (!rect) return true;
    const auto& mouse = FlxG::mouse;
    // Without a mouse, useWorldCoords makes no difference: a rect that covers 0, 0 answers true.
    if (!mouse) return FlxMath::pointInFlxRect(0, 0, rect);
    return useWorldCoords ? FlxMath::pointInFlxRect(mouse->x, mouse->y, rect)
                          : FlxMath::pointInFlxRect(mouse->screenX, mouse->screenY, rect);
}

}  // namespace zazovu
