#pragma once
#include <optional>
#include <string>

#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/mappings/Manufacturer.h"
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad::mappings {

// How one controller model's raw ids (its button states by index) relate to the logical ids of
// FlxGamepadInputID, with the model's two sticks, its motion and pointer support and the labels
// of its inputs. The base answers for a model that maps nothing; each model derives from it.
class FlxGamepadMapping : public rt::Object {
    RT_CLASS(FlxGamepadMapping)
public:
    bool supportsMotion = false;
    bool supportsPointer = false;
    rt::Ref<FlxGamepadAnalogStick> leftStick;
    rt::Ref<FlxGamepadAnalogStick> rightStick;
    FlxGamepadAttachment attachment = FlxGamepadAttachment::NONE;
    std::optional<Manufacturer> manufacturer;

    // A given attachment reaches the model's set_attachment before initValues, while the sticks
    // are still null; none keeps NONE without calling it.
    void construct(std::optional<FlxGamepadAttachment> withAttachment = std::nullopt);

    virtual void initValues() {}
    // The logical id of a raw id; NONE when the raw id means nothing on the model.
    virtual rt::Int getID(rt::Int rawID);
    // The raw id of a logical id; -1 when the model lacks the input.
    virtual rt::Int getRawID(rt::Int ID);
    virtual bool isAxisFlipped(rt::Int /*axisID*/) { return false; }
    virtual bool isAxisForMotion(rt::Int /*ID*/) { return false; }
    virtual FlxGamepadAttachment set_attachment(FlxGamepadAttachment value);
    // A short label of the input for display; null when the model does not map it.
    virtual std::optional<std::string> getInputLabel(rt::Int id);

    // leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, else null.
    rt::Ref<FlxGamepadAnalogStick> getAnalogStick(rt::Int ID);
    // The same stick without taking a reference to it (the frame path reads it).
    FlxGamepadAnalogStick* analogStick(rt::Int ID) const;

    // The label of the base table by logical id alone; null for ids without a row.
    static const char* baseLabel(rt::Int id);
};

}  // namespace zazovu::input::gamepad::mappings
