#pragma once
// Game controllers as the platform reports them: a device id from 0 up for each connected pad
// (the lowest free one), its name, its buttons and its axes in the standard controller layout
// (buttons A, B, X, Y, back, guide, start, left and right stick clicks, left and right
// shoulders, pad up, down, left, right as 0 to 14; axes left x, left y, right x, right y from
// -1 to 1 and the left and right triggers from 0 to 1 as 0 to 5). One listener hears them;
// main thread only.
#include <functional>
#include <map>
#include <string>

namespace platform::ui {

class GameInput {
public:
    struct Listener {
        std::function<void(int device, const std::string& name)> connected;
        std::function<void(int device)> disconnected;
        std::function<void(int device, int button, bool down)> button;
        std::function<void(int device, int axis, double value)> axis;
    };

    // The new listener hears at once of every pad already connected. Answers a token for
    // clearListener, so that an old owner cannot clear a newer one.
    static int setListener(Listener listener);
    static void clearListener(int token);

    // Called by the application's event loop (and by tests).
    static void deliverConnected(int device, const std::string& name);
    static void deliverDisconnected(int device);
    static void deliverButton(int device, int button, bool down);
    static void deliverAxis(int device, int axis, double value);

    static const std::map<int, std::string>& connectedDevices();
    // Forgets the devices and the listener (tests).
    static void reset();
};

}  // namespace platform::ui
