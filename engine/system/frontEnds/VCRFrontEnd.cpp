#include "engine/system/frontEnds/VCRFrontEnd.h"

#include "engine/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/ui/Mouse.h"

namespace zazovu::system::frontEnds {

namespace {
// Read by name, so the answer follows whatever mouse is installed; no mouse draws no cursor.
bool mouseUsesSystemCursor() { return FlxG::mouse && FlxG::mouse->getFieldByName("useSystemCursor").asBool(); }
}  // namespace

void VCRFrontEnd::construct() {}

void VCRFrontEnd::pause() {
    if (paused) return;
    if (!mouseUsesSystemCursor()) platform::ui::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (!mouseUsesSystemCursor()) platform::ui::Mouse::hide();
    paused = false;
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::VCRFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::VCRFrontEnd, "zazovu.system.frontEnds.VCRFrontEnd", rt::Object) {
    RT_FIELD(c, paused);
    RT_FIELD(c, stepRequested);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
}
