#pragma once
// The SDL side of the game controllers: opens each controller SDL announces as a game
// controller, lists it with GameInput (which keeps its place while it stays), and writes its
// buttons and axes into the device's controls in the standard layout. Face buttons are read by
// place, never swapped by their printed labels.
#include <map>

#include "runtime/Ref.h"

union SDL_Event;

namespace platform::ui {
class GameInputDevice;
}

namespace platform::app {

class GameControllers {
public:
    // Starts SDL's controller support; false (traced) when it cannot start.
    bool start();
    // Closes every controller (each leaves GameInput) and stops the support.
    void stop();
    // True when the event was a controller event (handled).
    bool handle(const SDL_Event& event);
    // Fetches SDL's pending events and handles the controller ones, dropping the raw joystick
    // events beside them: for a program (or test) without the application's event loop.
    void pump();
    bool started() const { return started_; }

private:
    struct Pad {
        void* controller;
        rt::Ref<ui::GameInputDevice> device;
    };
    void open(int joystickIndex);
    void close(int instanceId);
    std::map<int, Pad> pads_;  // by SDL's instance id
    bool started_ = false;
};

}  // namespace platform::app
