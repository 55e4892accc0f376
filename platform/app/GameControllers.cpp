/*
 * Keeps the engine's game input devices in step with the controllers SDL reports. Until start
 * succeeds, pump does nothing; afterwards, added events open pads, button and axis events write
 * into the matching device, and a removed event or stop closes them. Pads are keyed by SDL's
 * joystick instance id. A device's controls hold the axes first and then the buttons.
 */
#include "platform/app/GameControllers.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Trace.h"
#include "platform/ui/GameInput.h"

namespace platform::app {

namespace {

constexpr int AXES = SDL_CONTROLLER_AXIS_MAX;  // left x, left y, right x, right y, the triggers
constexpr int BUTTONS = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;

// Nintendo pads also show their capture button (SDL's first extra button) as the control after
// the standard ones; other pads stop there, since the engine's pads read the places past them
// as stick directions.
bool showsCapture(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return true;
        default:
            return false;
    }
}

// Sticks from -1 to 1 (the most negative reading is exactly -1, up is negative), triggers 0 to 1.
double axisValue(Sint16 raw) { return std::max(-1.0, raw / 32767.0); }

}  // namespace

bool GameControllers::start() {
    // SDL counts subsystem starts, and stop undoes just one, so a repeated call must not start it
    // again.
    if (started_) return true;
    // The engine's mappings read the face buttons by place.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::trace(std::string("no game controller support: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

void GameControllers::stop() {
    while (!pads_.empty()) close(pads_.begin()->first);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

// Takes a device index, as an added event carries it; removal, button and axis events carry the
// instance id instead, hence the lookup below.
void GameControllers::open(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (!controller) {
        log::trace(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A controller announced twice is already open. SDL counts opens of the same controller, so
    // this close gives back the extra one and the stored handle stays valid.
    if (pads_.count(instance)) {
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    int controls = showsCapture(controller) ? ui::GameInputDevice::WITH_CAPTURE : ui::GameInputDevice::STANDARD_CONTROLS;
    auto device = rt::make<ui::GameInputDevice>(name ? std::optional<std::string>(name) : std::nullopt, controls);
    // The current state is copied before the device is registered, so a button already held or a
    // stick already tilted shows from the start.
    for (int axis = 0; axis < AXES; ++axis)
        device->setControlValue(axis, axisValue(SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis))));
    // With six axes, button 0 becomes control 6. The bound on controls decides whether the capture
    // button is read.
    for (int button = 0; button + AXES < controls; ++button)
        device->setControlValue(AXES + button, SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)));
    pads_[instance] = Pad{controller, device};
    ui::GameInput::addDevice(device);
}

void GameControllers::close(int instanceId) {
    auto found = pads_.find(instanceId);
    if (found == pads_.end()) return;
    // Taken out first because erase invalidates the iterator, and removeDevice still needs the
    // device.
    auto device = found->second.device;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second.controller));
    pads_.erase(found);
    ui::GameInput::removeDevice(device);
}

// True means the event was a controller event, even if its pad is not open and nothing was
// written.
bool GameControllers::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = pads_.find(event.cbutton.which);
            if (found != pads_.end())
                found->second.device->setControlValue(AXES + event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = pads_.find(event.caxis.which);
            if (found != pads_.end()) found->second.device->setControlValue(event.caxis.axis, axisValue(event.caxis.value));
            return true;
        }
        default:
            return event.type >= SDL_CONTROLLERAXISMOTION && event.type <= SDL_CONTROLLERSENSORUPDATE;
    }
}

void GameControllers::pump() {
    if (!started_) return;
    SDL_PumpEvents();
    SDL_Event events[64];
    int count;
    // Takes only controller events, leaving others queued. A backlog of 150 is read as 64, 64 and
    // 22; the next call returns 0 and ends the loop, as would a negative error result.
    while ((count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < count; ++i) handle(events[i]);
    // SDL also queues raw joystick events for the same pads; nothing here reads them, so they are
    // dropped rather than left to pile up.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

}  // namespace platform::app
