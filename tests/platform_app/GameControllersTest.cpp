// SDL's controllers reach GameInput: a virtual pad attached to SDL is opened with the lowest
// free device id, its button and axis events arrive in the standard layout, and its removal
// disconnects it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/app/GameControllers.h"
#include "platform/ui/GameInput.h"

using platform::ui::GameInput;

namespace {

struct Heard {
    std::vector<std::string> lines;
};

void pump(platform::app::GameControllers& controllers) {
    SDL_Event event;
    SDL_PumpEvents();
    while (SDL_PollEvent(&event)) controllers.handle(event);
}

}  // namespace

TEST(GameControllers, AVirtualPadConnectsPressesMovesAndLeaves) {
    GameInput::reset();
    platform::app::GameControllers controllers;
    if (!controllers.start()) GTEST_SKIP() << "SDL cannot start its controller support here";
    Heard heard;
    GameInput::Listener listener;
    listener.connected = [&](int device, const std::string&) { heard.lines.push_back("connected " + std::to_string(device)); };
    listener.disconnected = [&](int device) { heard.lines.push_back("disconnected " + std::to_string(device)); };
    listener.button = [&](int device, int button, bool down) {
        heard.lines.push_back("button " + std::to_string(device) + " " + std::to_string(button) + (down ? " down" : " up"));
    };
    listener.axis = [&](int device, int axis, double value) {
        heard.lines.push_back("axis " + std::to_string(device) + " " + std::to_string(axis) + " " + std::to_string(value));
    };
    int token = GameInput::setListener(listener);

    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        controllers.stop();
        GTEST_SKIP() << "no virtual pad: " << SDL_GetError();
    }
    pump(controllers);
    ASSERT_EQ(heard.lines, (std::vector<std::string>{"connected 0"}));

    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_TRUE(joystick);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickUpdate();
    pump(controllers);
    EXPECT_NE(std::find(heard.lines.begin(), heard.lines.end(), "button 0 13 down"), heard.lines.end());
    EXPECT_NE(std::find(heard.lines.begin(), heard.lines.end(), "axis 0 0 -1.000000"), heard.lines.end());

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    pump(controllers);
    EXPECT_EQ(heard.lines.back(), "disconnected 0");
    EXPECT_TRUE(GameInput::connectedDevices().empty());
    GameInput::clearListener(token);
    controllers.stop();
}
