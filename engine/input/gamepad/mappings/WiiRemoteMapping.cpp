/*
 * Translates between the Wii remote's own raw numbers and the engine's ids for the bare remote,
 * the nunchuk and the classic controller. Lookups go through a constant layout that selects a
 * table by attachment, and set_attachment keeps the mapping's sticks in step with it. The label
 * functions are static and take the attachment as an argument, which lets the adapter's mapping
 * share them.
 */
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/WiiRemoteID.h"
#include "engine/input/gamepad/mappings/WiiLayout.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::WiiRemoteID;
using Attachment = FlxGamepadAttachment;

namespace {

// Tilt rows name axes, which getID does not turn back.
using Buttons = WiiButtonRows<WiiRemoteID>;
// The bare remote and the nunchuk both get tilt rows; the classic table has none.
constexpr auto remoteRows = joinRows(Buttons::remote, std::array{MappingRow{ID::TILT_PITCH, WiiRemoteID::REMOTE_TILT_PITCH, nullptr, false},
                                                                 MappingRow{ID::TILT_ROLL, WiiRemoteID::REMOTE_TILT_ROLL, nullptr, false}});
constexpr auto nunchukRows =
    joinRows(Buttons::nunchuk, std::array{MappingRow{ID::TILT_PITCH, WiiRemoteID::NUNCHUK_TILT_PITCH, nullptr, false},
                                          MappingRow{ID::TILT_ROLL, WiiRemoteID::NUNCHUK_TILT_ROLL, nullptr, false}});
constexpr MappingTable remote(remoteRows), nunchuk(nunchukRows), classic(Buttons::classic);
// The layout keeps references to the tables and sticks, so they must outlive it; here they are all
// static.
const WiiLayout layout{remote, nunchuk, classic, WiiRemoteID::REMOTE_DPAD, WiiRemoteID::LEFT_ANALOG_STICK, WiiRemoteID::RIGHT_ANALOG_STICK};

}  // namespace

void WiiRemoteMapping::initValues() {
    // Sticks are left to set_attachment, because each attachment brings different ones.
    supportsMotion = true;
    supportsPointer = false;
}

FlxGamepadAttachment WiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    // Without this, getID would test classic controller input against the previous attachment's
    // sticks.
    layout.setSticks(*this, value);
    return FlxGamepadMapping::set_attachment(value);
}

// Uses the current attachment; the variants below fix it instead.
rt::Int WiiRemoteMapping::getID(rt::Int rawID) { return layout.getID(*this, attachment, rawID); }

rt::Int WiiRemoteMapping::getRawID(rt::Int ID) { return layout.getRawID(attachment, ID); }

rt::Int WiiRemoteMapping::getIDNunchuk(rt::Int rawID) { return layout.getID(*this, Attachment::WII_NUNCHUCK, rawID); }
// Still reads the mapping's current sticks, so its stick directions are complete only while the
// classic controller's sticks are set.
rt::Int WiiRemoteMapping::getIDClassicController(rt::Int rawID) { return layout.getID(*this, Attachment::WII_CLASSIC_CONTROLLER, rawID); }
rt::Int WiiRemoteMapping::getIDDefault(rt::Int rawID) { return layout.getID(*this, Attachment::NONE, rawID); }
// These need nothing from the mapping, since the layout supplies the sticks.
rt::Int WiiRemoteMapping::getRawNunchuk(rt::Int ID) { return layout.getRawID(Attachment::WII_NUNCHUCK, ID); }
rt::Int WiiRemoteMapping::getRawClassicController(rt::Int ID) { return layout.getRawID(Attachment::WII_CLASSIC_CONTROLLER, ID); }
rt::Int WiiRemoteMapping::getRawDefault(rt::Int ID) { return layout.getRawID(Attachment::NONE, ID); }

// The test ignores the attachment: axis 4 is flipped with all three.
bool WiiRemoteMapping::isAxisFlipped(rt::Int axisID) { return axisID == 4; }

bool WiiRemoteMapping::isAxisForMotion(rt::Int ID) {
    // With the classic controller attached no axis counts as motion, so axis 2 gives false there
    // but true with the nunchuk or the bare remote.
    if (attachment == Attachment::WII_CLASSIC_CONTROLLER) return false;
    return ID == 2 || ID == 3;
}

std::optional<std::string> WiiRemoteMapping::getInputLabel(rt::Int id) {
    // The Wii label wins; the base is asked only when there is none, as for A on the bare remote.
    if (auto label = getWiiInputLabel(id, attachment)) return label;
    return FlxGamepadMapping::getInputLabel(id);
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(rt::Int id, FlxGamepadAttachment attachment) {
    // These three names are the same for every attachment, so they are settled before the switch
    // and the nunchuk and classic tables can omit them.
    if (id == ID::BACK) return "minus";
    if (id == ID::START) return "plus";
    if (id == ID::GUIDE) return "home";
    switch (attachment) {
        case Attachment::WII_NUNCHUCK:
            return getLabelNunchuk(id);
        case Attachment::WII_CLASSIC_CONTROLLER:
            return getLabelClassicController(id);
        case Attachment::NONE:
            return getLabelDefault(id);
    }
    return std::nullopt;
}

// BACK, START and GUIDE are repeated here for direct calls; getWiiInputLabel answers them before
// it gets this far.
std::optional<std::string> WiiRemoteMapping::getLabelDefault(rt::Int id) {
    switch (id) {
        case ID::X:
            return "1";
        case ID::Y:
            return "2";
        case ID::BACK:
            return "minus";
        case ID::START:
            return "plus";
        case ID::GUIDE:
            return "home";
        default:
            return std::nullopt;
    }
}

// X and Y are the remote's own 1 and 2, while c and z are on the nunchuk. A direct call with BACK
// gives no label.
std::optional<std::string> WiiRemoteMapping::getLabelNunchuk(rt::Int id) {
    switch (id) {
        case ID::X:
            return "1";
        case ID::Y:
            return "2";
        case ID::LEFT_SHOULDER:
            return "c";
        case ID::LEFT_TRIGGER:
            return "z";
        default:
            return std::nullopt;
    }
}

// Labels follow the crossed rows of the classic table: ID::A is the button printed B, so it reads
// "b". The names 1 and 2 belong to EXTRA_0 and EXTRA_1 here, because X and Y are taken by real
// face buttons. ZL and ZR are the shoulders, L and R the triggers.
std::optional<std::string> WiiRemoteMapping::getLabelClassicController(rt::Int id) {
    switch (id) {
        case ID::A:
            return "b";
        case ID::B:
            return "a";
        case ID::X:
            return "y";
        case ID::Y:
            return "x";
        case ID::LEFT_SHOULDER:
            return "zl";
        case ID::RIGHT_SHOULDER:
            return "zr";
        case ID::LEFT_TRIGGER:
            return "l";
        case ID::RIGHT_TRIGGER:
            return "r";
        case ID::EXTRA_0:
            return "1";
        case ID::EXTRA_1:
            return "2";
        default:
            return std::nullopt;
    }
}

}  // namespace zazovu::input::gamepad::mappings

using zazovu::input::gamepad::mappings::WiiRemoteMapping;

// Lists the methods this class adds, with the label functions registered as static because they
// need no instance.
RT_REGISTER(WiiRemoteMapping, "zazovu.input.gamepad.mappings.WiiRemoteMapping", zazovu::input::gamepad::mappings::FlxGamepadMapping) {
    RT_METHOD(c, getIDNunchuk);
    RT_METHOD(c, getIDClassicController);
    RT_METHOD(c, getIDDefault);
    RT_METHOD(c, getRawNunchuk);
    RT_METHOD(c, getRawClassicController);
    RT_METHOD(c, getRawDefault);
    RT_STATIC_METHOD(c, getWiiInputLabel);
    RT_STATIC_METHOD(c, getLabelNunchuk);
    RT_STATIC_METHOD(c, getLabelClassicController);
    RT_STATIC_METHOD(c, getLabelDefault);
}
