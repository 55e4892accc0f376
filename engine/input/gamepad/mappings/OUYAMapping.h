#pragma once
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

namespace zazovu::input::gamepad::mappings {

// The mapping of an OUYA controller; BACK and START are not mapped.
class OUYAMapping : public FlxGamepadMapping {
    RT_CLASS(OUYAMapping)
public:
    void initValues() override;
    rt::Int getID(rt::Int rawID) override;
    rt::Int getRawID(rt::Int ID) override;
    std::optional<std::string> getInputLabel(rt::Int id) override;
};

}  // namespace zazovu::input::gamepad::mappings
