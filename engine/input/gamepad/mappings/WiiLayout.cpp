/*
 * Chooses tables and sticks by attachment for both Wii remote mappings. The layout itself is never
 * changed; setSticks writes to the mapping passed in, and getID later reads the classic
 * controller's sticks back from it.
 */
#include "engine/input/gamepad/mappings/WiiLayout.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad::mappings {

using Attachment = FlxGamepadAttachment;

void WiiLayout::setSticks(FlxGamepadMapping& mapping, FlxGamepadAttachment attachment) const {
    switch (attachment) {
        case Attachment::WII_NUNCHUCK:
            mapping.leftStick = leftStick;
            // Clears the right stick so that one left by a classic controller does not linger.
            mapping.rightStick = nullptr;
            break;
        case Attachment::WII_CLASSIC_CONTROLLER:
            mapping.leftStick = leftStick;
            mapping.rightStick = rightStick;
            break;
        case Attachment::NONE:
            // With the bare remote, the cross pad also acts as the left stick.
            mapping.leftStick = remoteDpad;
            mapping.rightStick = nullptr;
            break;
    }
}

rt::Int WiiLayout::getID(const FlxGamepadMapping& mapping, FlxGamepadAttachment attachment, rt::Int raw) const {
    switch (attachment) {
        case Attachment::WII_NUNCHUCK:
            return nunchuk.getID(raw, nullptr, nullptr);
        case Attachment::WII_CLASSIC_CONTROLLER:
            return classic.getID(raw, mapping.leftStick.get(), mapping.rightStick.get());
        case Attachment::NONE:
            return remote.getID(raw, nullptr, nullptr);
    }
    // An attachment value outside the three cases gives no id.
    return FlxGamepadInputID::NONE;
}

rt::Int WiiLayout::getRawID(FlxGamepadAttachment attachment, rt::Int id) const {
    switch (attachment) {
        case Attachment::WII_NUNCHUCK:
            return nunchuk.getRawID(id, leftStick.get(), nullptr);
        case Attachment::WII_CLASSIC_CONTROLLER:
            return classic.getRawID(id, leftStick.get(), rightStick.get());
        case Attachment::NONE:
            // The cross pad's directions are found through their DPAD rows, so no stick is passed.
            return remote.getRawID(id, nullptr, nullptr);
    }
    return -1;
}

}  // namespace zazovu::input::gamepad::mappings
