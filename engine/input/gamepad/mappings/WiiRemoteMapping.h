#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of the Wii remote as the system reports it: one table for the remote alone, one
// with the nunchuk and one with the classic controller, chosen by the attachment, which also
// chooses the sticks.
class WiiRemoteMapping : public FlxGamepadMapping {
    RT_CLASS(WiiRemoteMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    // Axis 4 only, which is no stick axis: no stick reading turns.
    bool isAxisFlipped(rt::Int axisID) override;
    // The raw tilt axes 2 and 3, with no attachment or the nunchuk.
    bool isAxisForMotion(rt::Int ID) override;
    FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;

    rt::Int getIDNunchuk(rt::Int rawID);
    rt::Int getIDClassicController(rt::Int rawID);
    rt::Int getIDDefault(rt::Int rawID);
    rt::Int getRawNunchuk(rt::Int ID);
    rt::Int getRawClassicController(rt::Int ID);
    rt::Int getRawDefault(rt::Int ID);

    // BACK, START and GUIDE are "minus", "plus" and "home" under every attachment; the rest
    // follow the attachment's labels. Null where the remote prints nothing of its own.
    static std::optional<std::string> getWiiInputLabel(rt::Int id, FlxGamepadAttachment attachment);
    static std::optional<std::string> getLabelNunchuk(rt::Int id);
    static std::optional<std::string> getLabelClassicController(rt::Int id);
    static std::optional<std::string> getLabelDefault(rt::Int id);
};

}  // namespace zazovu::input::gamepad::mappings
