#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of a PS Vita.
// The model has no triggers, stick clicks or guide button; the triggers still have labels.
class PSVitaMapping : public FlxGamepadMapping {
    RT_CLASS(PSVitaMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    // The y axes of both sticks.
    bool isAxisFlipped(rt::Int axisID) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;
};

}  // namespace zazovu::input::gamepad::mappings
