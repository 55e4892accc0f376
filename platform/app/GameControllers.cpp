#include "platform/app/GameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <set>

#include "platform/log/Trace.h"
#include "platform/ui/GameInput.h"

namespace platform::app {

bool GameControllers::start() {
    if (started_) return true;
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

void GameControllers::open(int joystickIndex) {
    if (!SDL_IsGameController(joystickIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (!controller) {
        log::trace(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(instance)) {
        SDL_GameControllerClose(controller);
        return;
    }
    std::set<int> used;
    for (auto& [id, pad] : pads_) used.insert(pad.device);
    int device = 0;
    while (used.count(device)) ++device;
    pads_[instance] = Pad{controller, device};
    const char* name = SDL_GameControllerName(controller);
    ui::GameInput::deliverConnected(device, name ? name : "");
}

void GameControllers::close(int instanceId) {
    auto found = pads_.find(instanceId);
    if (found == pads_.end()) return;
    int device = found->second.device;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second.controller));
    pads_.erase(found);
    ui::GameInput::deliverDisconnected(device);
}

bool GameControllers::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = pads_.find(event.cbutton.which);
            if (found != pads_.end())
                ui::GameInput::deliverButton(found->second.device, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = pads_.find(event.caxis.which);
            if (found != pads_.end()) {
                // Sticks from -1 to 1 (the most negative reading is exactly -1), triggers 0 to 1.
                double value = std::max(-1.0, event.caxis.value / 32767.0);
                ui::GameInput::deliverAxis(found->second.device, event.caxis.axis, value);
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace platform::app
