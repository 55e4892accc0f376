#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of the Wii remote read through a USB adapter: its own numbering, the same three
// attachments and the remote's labels; the nunchuk brings a pointer instead of tilt.
class MayflashWiiRemoteMapping : public FlxGamepadMapping {
    RT_CLASS(MayflashWiiRemoteMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;

    rt::Int getIDNunchuk(rt::Int rawID);
    rt::Int getIDClassicController(rt::Int rawID);
    rt::Int getIDDefault(rt::Int rawID);
    rt::Int getRawNunchuk(rt::Int ID);
    rt::Int getRawClassicController(rt::Int ID);
    rt::Int getRawDefault(rt::Int ID);
};

}  // namespace zazovu::input::gamepad::mappings
