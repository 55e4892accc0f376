/*
 * Translates between the raw numbers of a Wii remote's USB adapter and the engine's gamepad ids,
 * with one table per attachment. Lookups pass through a single constant layout, which picks the
 * table from the attachment it is given. Setting the attachment also swaps the mapping's sticks,
 * and later id lookups read those. Labels do not depend on the numbering, so they come from
 * WiiRemoteMapping.
 */
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/MayflashWiiRemoteID.h"
#include "engine/input/gamepad/mappings/WiiLayout.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::MayflashWiiRemoteID;
using Attachment = FlxGamepadAttachment;

namespace {

// The pointer rows name axes, which getID does not turn back. The adapter does not report the
// classic controller's 1 and 2 (raw -1), which keep their labels.
using Buttons = WiiButtonRows<MayflashWiiRemoteID>;
// Only the nunchuk table gains pointer rows, so with the other two attachments a pointer id has no
// row to match.
constexpr auto nunchukRows =
    joinRows(Buttons::nunchuk, std::array{MappingRow{ID::POINTER_X, MayflashWiiRemoteID::NUNCHUK_POINTER_X, nullptr, false},
                                          MappingRow{ID::POINTER_Y, MayflashWiiRemoteID::NUNCHUK_POINTER_Y, nullptr, false}});
constexpr MappingTable remote(Buttons::remote), nunchuk(nunchukRows), classic(Buttons::classic);
const WiiLayout layout{remote,
                       nunchuk,
                       classic,
                       MayflashWiiRemoteID::REMOTE_DPAD,
                       MayflashWiiRemoteID::LEFT_ANALOG_STICK,
                       MayflashWiiRemoteID::RIGHT_ANALOG_STICK};

}  // namespace

void MayflashWiiRemoteMapping::initValues() {
    // The sticks are not set here because they depend on the attachment; set_attachment supplies
    // them.
    supportsMotion = false;
    supportsPointer = true;
}

FlxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    // The sticks are chosen from the incoming value, not from the attachment field, so this step
    // does not rely on the base having stored it.
    layout.setSticks(*this, value);
    return FlxGamepadMapping::set_attachment(value);
}

rt::Int MayflashWiiRemoteMapping::getID(rt::Int rawID) { return layout.getID(*this, attachment, rawID); }

rt::Int MayflashWiiRemoteMapping::getRawID(rt::Int ID) { return layout.getRawID(attachment, ID); }

rt::Int MayflashWiiRemoteMapping::getIDNunchuk(rt::Int rawID) { return layout.getID(*this, Attachment::WII_NUNCHUCK, rawID); }
// The attachment is fixed but the sticks are still the mapping's current ones, so stick directions
// follow the last attachment set.
rt::Int MayflashWiiRemoteMapping::getIDClassicController(rt::Int rawID) {
    return layout.getID(*this, Attachment::WII_CLASSIC_CONTROLLER, rawID);
}
rt::Int MayflashWiiRemoteMapping::getIDDefault(rt::Int rawID) { return layout.getID(*this, Attachment::NONE, rawID); }
// The raw lookups use the layout's own sticks and ignore the mapping's state.
rt::Int MayflashWiiRemoteMapping::getRawNunchuk(rt::Int ID) { return layout.getRawID(Attachment::WII_NUNCHUCK, ID); }
rt::Int MayflashWiiRemoteMapping::getRawClassicController(rt::Int ID) { return layout.getRawID(Attachment::WII_CLASSIC_CONTROLLER, ID); }
rt::Int MayflashWiiRemoteMapping::getRawDefault(rt::Int ID) { return layout.getRawID(Attachment::NONE, ID); }

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(rt::Int id) {
    // An id without a Wii label, such as DPAD_UP, falls through to the base mapping.
    if (auto label = WiiRemoteMapping::getWiiInputLabel(id, attachment)) return label;
    return FlxGamepadMapping::getInputLabel(id);
}

}  // namespace zazovu::input::gamepad::mappings

using zazovu::input::gamepad::mappings::MayflashWiiRemoteMapping;

RT_REGISTER(MayflashWiiRemoteMapping, "zazovu.input.gamepad.mappings.MayflashWiiRemoteMapping",
            zazovu::input::gamepad::mappings::FlxGamepadMapping) {
    RT_METHOD(c, getIDNunchuk);
    RT_METHOD(c, getIDClassicController);
    RT_METHOD(c, getIDDefault);
    RT_METHOD(c, getRawNunchuk);
    RT_METHOD(c, getRawClassicController);
    RT_METHOD(c, getRawDefault);
}
