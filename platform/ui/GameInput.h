#pragma once
// The game controllers connected to the machine, one list for the whole program: each device
// keeps its place in the list while it is connected (a device that leaves leaves a hole, and
// the next one to arrive takes the first hole), so a place names one device for as long as it
// is there. Every GameInput object hears "deviceAdded" and "deviceRemoved" (a GameInputEvent
// carrying the device) on the main thread, as the platform sees controllers come and go.
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/ui/GameInputDevice.h"

namespace platform::ui {

class GameInput : public events::EventDispatcher {
    RT_CLASS(GameInput)
public:
    void construct();

    // One past the last place in use; places below it may be holes.
    static rt::Int get_numDevices();
    // The device at that place; null for a hole or a place outside the list.
    static rt::Ref<GameInputDevice> getDeviceAt(rt::Int index);

    // Called by the platform's controller support (and by tests) on the main thread.
    // Puts the device in the first hole (else at the end), then tells every GameInput; answers
    // its place. A device already listed keeps its place and is not announced again.
    static rt::Int addDevice(const rt::Ref<GameInputDevice>& device);
    // Takes the device out, leaving a hole, then tells every GameInput; nothing for a device
    // that is not listed.
    static void removeDevice(const rt::Ref<GameInputDevice>& device);
    // Forgets every device without announcing it (tests).
    static void reset();

private:
    static void announce(const char* type, const rt::Ref<GameInputDevice>& device);
};

}  // namespace platform::ui
