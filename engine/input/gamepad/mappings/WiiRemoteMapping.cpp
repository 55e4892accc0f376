#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/id/WiiRemoteID.h"
#include "engine/input/gamepad/mappings/WiiLayout.h"

namespace zazovu::input::gamepad::mappings {

using ID = FlxGamepadInputID;
using id::WiiRemoteID;
using Attachment = FlxGamepadAttachment;

namespace {

// The labels come from the attachment's label table, so the rows carry none. Tilt rows name
// axes, which getID does not turn back.
constexpr MappingRow remoteRows[] = {
    {ID::A, WiiRemoteID::REMOTE_A, nullptr},
    {ID::B, WiiRemoteID::REMOTE_B, nullptr},
    {ID::X, WiiRemoteID::REMOTE_ONE, nullptr},
    {ID::Y, WiiRemoteID::REMOTE_TWO, nullptr},
    {ID::BACK, WiiRemoteID::REMOTE_MINUS, nullptr},
    {ID::START, WiiRemoteID::REMOTE_PLUS, nullptr},
    {ID::GUIDE, WiiRemoteID::REMOTE_HOME, nullptr},
    {ID::DPAD_UP, WiiRemoteID::REMOTE_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, WiiRemoteID::REMOTE_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, WiiRemoteID::REMOTE_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, WiiRemoteID::REMOTE_DPAD_RIGHT, nullptr},
    {ID::TILT_PITCH, WiiRemoteID::REMOTE_TILT_PITCH, nullptr, false},
    {ID::TILT_ROLL, WiiRemoteID::REMOTE_TILT_ROLL, nullptr, false},
};
constexpr MappingRow nunchukRows[] = {
    {ID::A, WiiRemoteID::NUNCHUK_A, nullptr},
    {ID::B, WiiRemoteID::NUNCHUK_B, nullptr},
    {ID::X, WiiRemoteID::NUNCHUK_ONE, nullptr},
    {ID::Y, WiiRemoteID::NUNCHUK_TWO, nullptr},
    {ID::LEFT_SHOULDER, WiiRemoteID::NUNCHUK_C, nullptr},
    {ID::BACK, WiiRemoteID::NUNCHUK_MINUS, nullptr},
    {ID::START, WiiRemoteID::NUNCHUK_PLUS, nullptr},
    {ID::GUIDE, WiiRemoteID::NUNCHUK_HOME, nullptr},
    {ID::DPAD_UP, WiiRemoteID::NUNCHUK_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, WiiRemoteID::NUNCHUK_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, WiiRemoteID::NUNCHUK_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, WiiRemoteID::NUNCHUK_DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, WiiRemoteID::NUNCHUK_Z, nullptr},
    {ID::TILT_PITCH, WiiRemoteID::NUNCHUK_TILT_PITCH, nullptr, false},
    {ID::TILT_ROLL, WiiRemoteID::NUNCHUK_TILT_ROLL, nullptr, false},
};
constexpr MappingRow classicRows[] = {
    {ID::A, WiiRemoteID::CLASSIC_B, nullptr},
    {ID::B, WiiRemoteID::CLASSIC_A, nullptr},
    {ID::X, WiiRemoteID::CLASSIC_Y, nullptr},
    {ID::Y, WiiRemoteID::CLASSIC_X, nullptr},
    {ID::LEFT_SHOULDER, WiiRemoteID::CLASSIC_ZL, nullptr},
    {ID::RIGHT_SHOULDER, WiiRemoteID::CLASSIC_ZR, nullptr},
    {ID::BACK, WiiRemoteID::CLASSIC_SELECT, nullptr},
    {ID::START, WiiRemoteID::CLASSIC_START, nullptr},
    {ID::GUIDE, WiiRemoteID::CLASSIC_HOME, nullptr},
    {ID::DPAD_UP, WiiRemoteID::CLASSIC_DPAD_UP, nullptr},
    {ID::DPAD_DOWN, WiiRemoteID::CLASSIC_DPAD_DOWN, nullptr},
    {ID::DPAD_LEFT, WiiRemoteID::CLASSIC_DPAD_LEFT, nullptr},
    {ID::DPAD_RIGHT, WiiRemoteID::CLASSIC_DPAD_RIGHT, nullptr},
    {ID::LEFT_TRIGGER, WiiRemoteID::CLASSIC_L, nullptr},
    {ID::RIGHT_TRIGGER, WiiRemoteID::CLASSIC_R, nullptr},
    {ID::EXTRA_0, WiiRemoteID::CLASSIC_ONE, nullptr},
    {ID::EXTRA_1, WiiRemoteID::CLASSIC_TWO, nullptr},
};
constexpr MappingTable remote(remoteRows), nunchuk(nunchukRows), classic(classicRows);
const WiiLayout layout{remote, nunchuk, classic, WiiRemoteID::REMOTE_DPAD, WiiRemoteID::LEFT_ANALOG_STICK, WiiRemoteID::RIGHT_ANALOG_STICK};

}  // namespace

void WiiRemoteMapping::initValues() {
    supportsMotion = true;
    supportsPointer = false;
}

FlxGamepadAttachment WiiRemoteMapping::set_attachment(FlxGamepadAttachment value) {
    layout.setSticks(*this, value);
    return FlxGamepadMapping::set_attachment(value);
}

rt::Int WiiRemoteMapping::getID(rt::Int rawID) { return layout.getID(*this, attachment, rawID); }

rt::Int WiiRemoteMapping::getRawID(rt::Int ID) { return layout.getRawID(attachment, ID); }

rt::Int WiiRemoteMapping::getIDNunchuk(rt::Int rawID) { return layout.getID(*this, Attachment::WII_NUNCHUCK, rawID); }
rt::Int WiiRemoteMapping::getIDClassicController(rt::Int rawID) { return layout.getID(*this, Attachment::WII_CLASSIC_CONTROLLER, rawID); }
rt::Int WiiRemoteMapping::getIDDefault(rt::Int rawID) { return layout.getID(*this, Attachment::NONE, rawID); }
rt::Int WiiRemoteMapping::getRawNunchuk(rt::Int ID) { return layout.getRawID(Attachment::WII_NUNCHUCK, ID); }
rt::Int WiiRemoteMapping::getRawClassicController(rt::Int ID) { return layout.getRawID(Attachment::WII_CLASSIC_CONTROLLER, ID); }
rt::Int WiiRemoteMapping::getRawDefault(rt::Int ID) { return layout.getRawID(Attachment::NONE, ID); }

bool WiiRemoteMapping::isAxisFlipped(rt::Int axisID) { return axisID == 4; }

bool WiiRemoteMapping::isAxisForMotion(rt::Int ID) {
    if (attachment == Attachment::WII_CLASSIC_CONTROLLER) return false;
    return ID == 2 || ID == 3;
}

std::optional<std::string> WiiRemoteMapping::getInputLabel(rt::Int id) {
    if (auto label = getWiiInputLabel(id, attachment)) return label;
    return FlxGamepadMapping::getInputLabel(id);
}

std::optional<std::string> WiiRemoteMapping::getWiiInputLabel(rt::Int id, FlxGamepadAttachment attachment) {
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
