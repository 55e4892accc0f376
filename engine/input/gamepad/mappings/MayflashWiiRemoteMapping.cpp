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

constexpr MappingRow remoteRows[] = {
    {ID::A, MayflashWiiRemoteID::REMOTE_A, nullptr},
    {ID::B, MayflashWiiRemoteID::REMOTE_B, nullptr},
    {ID::X, MayflashWiiRemoteID::REMOTE_ONE, nullptr},
    {ID::Y, MayflashWiiRemoteID::REMOTE_TWO, nullptr},
    {ID::BACK, MayflashWiiRemoteID::REMOTE_MINUS, nullptr},
    {ID::START, MayflashWiiRemoteID::REMOTE_PLUS, nullptr},
    {ID::GUIDE, MayflashWiiRemoteID::REMOTE_HOME, nullptr},
    {ID::DPAD_UP, MayflashWiiRemoteID::REMOTE_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, MayflashWiiRemoteID::REMOTE_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, MayflashWiiRemoteID::REMOTE_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, MayflashWiiRemoteID::REMOTE_DPAD_RIGHT, nullptr},
};
// The pointer rows name axes, which getID does not turn back.
constexpr MappingRow nunchukRows[] = {
    {ID::A, MayflashWiiRemoteID::NUNCHUK_A, nullptr},
    {ID::B, MayflashWiiRemoteID::NUNCHUK_B, nullptr},
    {ID::X, MayflashWiiRemoteID::NUNCHUK_ONE, nullptr},
    {ID::Y, MayflashWiiRemoteID::NUNCHUK_TWO, nullptr},
    {ID::LEFT_SHOULDER, MayflashWiiRemoteID::NUNCHUK_C, nullptr},
    {ID::BACK, MayflashWiiRemoteID::NUNCHUK_MINUS, nullptr},
    {ID::START, MayflashWiiRemoteID::NUNCHUK_PLUS, nullptr},
    {ID::GUIDE, MayflashWiiRemoteID::NUNCHUK_HOME, nullptr},
    {ID::DPAD_UP, MayflashWiiRemoteID::NUNCHUK_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, MayflashWiiRemoteID::NUNCHUK_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, MayflashWiiRemoteID::NUNCHUK_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, MayflashWiiRemoteID::NUNCHUK_DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, MayflashWiiRemoteID::NUNCHUK_Z, nullptr},
    {ID::POINTER_X, MayflashWiiRemoteID::NUNCHUK_POINTER_X, nullptr, false},
    {ID::POINTER_Y, MayflashWiiRemoteID::NUNCHUK_POINTER_Y, nullptr, false},
};
// The adapter does not report the classic controller's 1 and 2 (raw -1), which keep their labels.
constexpr MappingRow classicRows[] = {
    {ID::A, MayflashWiiRemoteID::CLASSIC_B, nullptr},
    {ID::B, MayflashWiiRemoteID::CLASSIC_A, nullptr},
    {ID::X, MayflashWiiRemoteID::CLASSIC_Y, nullptr},
    {ID::Y, MayflashWiiRemoteID::CLASSIC_X, nullptr},
    {ID::LEFT_SHOULDER, MayflashWiiRemoteID::CLASSIC_ZL, nullptr},
    {ID::RIGHT_SHOULDER, MayflashWiiRemoteID::CLASSIC_ZR, nullptr},
    {ID::BACK, MayflashWiiRemoteID::CLASSIC_SELECT, nullptr},
    {ID::START, MayflashWiiRemoteID::CLASSIC_START, nullptr},
    {ID::GUIDE, MayflashWiiRemoteID::CLASSIC_HOME, nullptr},
    {ID::DPAD_UP, MayflashWiiRemoteID::CLASSIC_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, MayflashWiiRemoteID::CLASSIC_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, MayflashWiiRemoteID::CLASSIC_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, MayflashWiiRemoteID::CLASSIC_DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, MayflashWiiRemoteID::CLASSIC_L, nullptr},
    {ID::RIGHT_TRIGGER, MayflashWiiRemoteID::CLASSIC_R, nullptr},
    {ID::EXTRA_0, MayflashWiiRemoteID::CLASSIC_ONE, nullptr},
    {ID::EXTRA_1, MayflashWiiRemoteID::CLASSIC_TWO, nullptr},
};
constexpr MappingTable remote(remoteRows), nunchuk(nunchukRows), classic(classicRows);
const WiiLayout layout{remote,
                       nunchuk,
                       classic,
                       MayflashWiiRemoteID::REMOTE_DPAD,
                       MayflashWiiRemoteID::LEFT_ANALOG_STICK,
                       MayflashWiiRemoteID::RIGHT_ANALOG_STICK};

}  // namespace

void MayflashWiiRemoteMapping::initValues() {
    supportsMotion = false;
    supportsPointer = true;
}

FlxGamepadAttachment MayflashWiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    layout.setSticks(*this, value);
    return FlxGamepadMapping::set_attachment(value);
}

rt::Int MayflashWiiRemoteMapping::getID(rt::Int rawID) { return layout.getID(*this, attachment, rawID); }

rt::Int MayflashWiiRemoteMapping::getRawID(rt::Int ID) { return layout.getRawID(attachment, ID); }

rt::Int MayflashWiiRemoteMapping::getIDNunchuk(rt::Int rawID) { return layout.getID(*this, Attachment::WII_NUNCHUCK, rawID); }
rt::Int MayflashWiiRemoteMapping::getIDClassicController(rt::Int rawID) {
    return layout.getID(*this, Attachment::WII_CLASSIC_CONTROLLER, rawID);
}
rt::Int MayflashWiiRemoteMapping::getIDDefault(rt::Int rawID) { return layout.getID(*this, Attachment::NONE, rawID); }
rt::Int MayflashWiiRemoteMapping::getRawNunchuk(rt::Int ID) { return layout.getRawID(Attachment::WII_NUNCHUCK, ID); }
rt::Int MayflashWiiRemoteMapping::getRawClassicController(rt::Int ID) { return layout.getRawID(Attachment::WII_CLASSIC_CONTROLLER, ID); }
rt::Int MayflashWiiRemoteMapping::getRawDefault(rt::Int ID) { return layout.getRawID(Attachment::NONE, ID); }

std::optional<std::string> MayflashWiiRemoteMapping::getInputLabel(rt::Int id) {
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
