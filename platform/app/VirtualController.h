#pragma once
// A game controller made in software through SDL's virtual joysticks, for runs without
// hardware (tests, scripted runs): it arrives, is pressed and moved, and leaves like a
// plugged-in pad, through SDL's own events. Its controls follow the standard layout of
// GameInputDevice: axes 0 to 5, buttons from 0 (A) in SDL's order.
#include <cstdint>
#include <string>

namespace platform::app {

class VirtualController {
public:
    // The USB vendor and product say which kind of pad SDL takes it for (a Nintendo pad also
    // has the capture button).
    struct Kind {
        std::string name;
        std::uint16_t vendor = 0;
        std::uint16_t product = 0;
    };
    VirtualController() = default;
    ~VirtualController() { detach(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Plugs the controller in (SDL's controller support must be running); false, with SDL's
    // reason in `error`, when SDL cannot make it. Plugging in again first unplugs it.
    bool attach(const Kind& kind, std::string* error = nullptr);
    void detach();
    bool attached() const { return joystick_ != nullptr; }

    // A button by its index in the standard layout (0 A … 14 pad right, 15 capture).
    void setButton(int button, bool down);
    // An axis by its index (0 left x … 5 right trigger): sticks from -1 to 1, triggers 0 to 1.
    void setAxis(int axis, double value);

private:
    void* joystick_ = nullptr;
    int deviceIndex_ = -1;
};

}  // namespace platform::app
