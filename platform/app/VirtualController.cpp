#include "platform/app/VirtualController.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::app {

bool VirtualController::attach(const Kind& kind, std::string* error) {
    detach();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MISC1 + 1;
    desc.vendor_id = kind.vendor;
    desc.product_id = kind.product;
    desc.name = kind.name.c_str();
    auto fail = [&] {
        if (error) *error = SDL_GetError();
        return false;
    };
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return fail();
    // SDL would take the layout of a known pad of that name (an Xbox pad's d-pad on a hat); a
    // virtual controller's buttons and axes are the standard layout itself, one to one.
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    std::string mapping = std::string(guid) + "," + kind.name +
                          ",a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,"
                          "dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,misc1:b15,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,"
                          "righttrigger:a5,";
    SDL_GameControllerAddMapping(mapping.c_str());
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        SDL_JoystickDetachVirtual(index);
        return fail();
    }
    joystick_ = joystick;
    deviceIndex_ = index;
    return true;
}

void VirtualController::detach() {
    if (!joystick_) return;
    auto* joystick = static_cast<SDL_Joystick*>(joystick_);
    // The device index of a virtual joystick can move as others come and go: find it again.
    SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == instance) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    deviceIndex_ = -1;
}

void VirtualController::setButton(int button, bool down) {
    if (joystick_) SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down ? 1 : 0);
}

void VirtualController::setAxis(int axis, double value) {
    if (!joystick_) return;
    Sint16 raw;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        // SDL spreads a trigger's whole joystick range over 0 … 1.
        raw = static_cast<Sint16>(std::lround(-32768.0 + std::clamp(value, 0.0, 1.0) * 65535.0));
    } else {
        double clamped = std::clamp(value, -1.0, 1.0);
        raw = static_cast<Sint16>(clamped < 0 ? std::lround(clamped * 32768.0) : std::lround(clamped * 32767.0));
    }
    SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, raw);
}

}  // namespace platform::app
