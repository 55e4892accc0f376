#pragma once
// The SDL side of the game controllers: opens each pad SDL announces, gives it the lowest free
// device id, and hands its buttons and axes to GameInput in the standard layout.
#include <map>

union SDL_Event;

namespace platform::app {

class GameControllers {
public:
    // Starts SDL's controller support; false (traced) when it cannot start.
    bool start();
    // Closes every pad and stops the support.
    void stop();
    // True when the event was a controller event (handled).
    bool handle(const SDL_Event& event);

private:
    struct Pad {
        void* controller;
        int device;
    };
    void open(int joystickIndex);
    void close(int instanceId);
    std::map<int, Pad> pads_;  // by SDL's instance id
    bool started_ = false;
};

}  // namespace platform::app
