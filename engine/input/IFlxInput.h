#pragma once

namespace zazovu::input {

// What a holder of a pressable input may ask of it: the four states of the last update.
class IFlxInput {
public:
    virtual ~IFlxInput() = default;
    virtual bool get_justReleased() const = 0;
    virtual bool get_released() const = 0;
    virtual bool get_pressed() const = 0;
    virtual bool get_justPressed() const = 0;
};

}  // namespace zazovu::input
