// SDL's controllers reach GameInput: a virtual controller attached to SDL is listed as a device
// with its name and 21 controls in the standard layout (22 with a Nintendo pad's capture
// button), its values normalised, in a place it keeps while others come and go; face buttons
// are read by place, and a disabled device reads 0.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/app/GameControllers.h"
#include "platform/app/VirtualController.h"
#include "platform/ui/GameInput.h"
#include "platform/ui/GameInputEvent.h"

using platform::app::VirtualController;
using platform::ui::GameInput;
using platform::ui::GameInputEvent;

namespace {

// GameInput is reset both before and after each test because its device list is static: a device
// left by one test would shift the places the next one reads.
struct Controllers : ::testing::Test {
    platform::app::GameControllers controllers;
    rt::Ref<GameInput> input;
    std::vector<std::string> heard;

    void SetUp() override {
        GameInput::reset();
        // A skip in SetUp keeps the test body from running, but TearDown still runs, so stop() is
        // also called after a start() that returned false.
        if (!controllers.start()) GTEST_SKIP() << "SDL cannot start its controller support here";
        input = rt::make<GameInput>();
        // Each line heard is the event type and the device name, such as "deviceAdded Xbox 360
        // Controller". A device without a name gives "?", and an event without a device gives
        // "none".
        for (const char* type : {GameInputEvent::DEVICE_ADDED, GameInputEvent::DEVICE_REMOVED})
            input->addEventListener(type, [this](const rt::Ref<platform::events::Event>& e) {
                auto event = rt::cast<GameInputEvent>(e);
                heard.push_back(e->type + " " + (event && event->device ? event->device->name.value_or("?") : std::string("none")));
            });
    }
    void TearDown() override {
        controllers.stop();
        GameInput::reset();
    }
    // GTEST_SKIP returns from this helper only, not from the test that called it. Callers
    // therefore check HasFatalFailure() and IsSkipped() before they touch a device. The pump
    // delivers the arrival before attach returns.
    void attach(VirtualController& pad, const VirtualController::Kind& kind) {
        std::string error;
        if (!pad.attach(kind, &error)) GTEST_SKIP() << "no virtual controller: " << error;
        controllers.pump();
    }
    // Values set on a virtual pad are picked up when SDL updates its joysticks, so the update
    // comes first and the pump then passes on what it found.
    void settle() {
        SDL_JoystickUpdate();
        controllers.pump();
    }
};

const VirtualController::Kind xbox{"Xbox 360 Controller", 0x045e, 0x028e};
const VirtualController::Kind switchPro{"Pro Controller", 0x057e, 0x2009};
const VirtualController::Kind dualShock{"Wireless Controller", 0x054c, 0x05c4};

}  // namespace

TEST_F(Controllers, AControllerArrivesWithItsNameAndTheStandardControls) {
    VirtualController pad;
    attach(pad, xbox);
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_EQ(heard, std::vector<std::string>{"deviceAdded Xbox 360 Controller"});
    ASSERT_EQ(GameInput::get_numDevices(), 1);
    auto device = GameInput::getDeviceAt(0);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->name, std::optional<std::string>("Xbox 360 Controller"));
    EXPECT_EQ(device->get_numControls(), 21);
    // Enabled before the reads, since a disabled device reads 0 and the check of the resting
    // trigger would prove nothing.
    device->enabled = true;
    EXPECT_EQ(device->controlValue(4), 0) << "a trigger at rest";

    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -1);
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.5);  // up is negative
    pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    settle();
    EXPECT_EQ(device->controlValue(0), -1);
    // SDL axes are 16-bit integers, where one step is about 0.00003, so a tolerance of 0.0001
    // leaves room for rounding.
    EXPECT_NEAR(device->controlValue(1), -0.5, 1e-4);
    EXPECT_NEAR(device->controlValue(5), 1, 1e-4);
    EXPECT_EQ(device->controlValue(6), 1) << "A";
    EXPECT_EQ(device->controlValue(20), 1) << "pad right";
    EXPECT_EQ(device->getControlAt(6)->get_value(), 1);
    // Button and stick are still held here, so the zeros below come from the flag and not from a
    // release.
    device->enabled = false;
    EXPECT_EQ(device->controlValue(6), 0) << "a disabled device reads 0";
    EXPECT_EQ(device->getControlAt(0)->get_value(), 0);
}

TEST_F(Controllers, PlacesStayWhileOthersLeaveAndAFreedPlaceIsTakenAgain) {
    VirtualController first, second, third;
    attach(first, xbox);
    attach(second, dualShock);
    if (HasFatalFailure() || IsSkipped()) return;
    auto secondDevice = GameInput::getDeviceAt(1);
    ASSERT_TRUE(secondDevice);
    first.detach();
    settle();
    EXPECT_EQ(heard.back(), "deviceRemoved Xbox 360 Controller");
    EXPECT_FALSE(GameInput::getDeviceAt(0)) << "a hole, not a move";
    EXPECT_EQ(GameInput::getDeviceAt(1), secondDevice);
    // Place 0 is free and place 1 is taken, so the newcomer must fill the hole instead of being
    // appended as place 2.
    attach(third, switchPro);
    EXPECT_EQ(GameInput::getDeviceAt(1), secondDevice);
    ASSERT_TRUE(GameInput::getDeviceAt(0));
    EXPECT_EQ(GameInput::getDeviceAt(0)->name, std::optional<std::string>("Pro Controller"));
}

TEST_F(Controllers, ANintendoPadsBottomButtonIsItsFirstButtonAndItsCaptureButtonFollows) {
    VirtualController pad;
    attach(pad, switchPro);
    if (HasFatalFailure() || IsSkipped()) return;
    auto device = GameInput::getDeviceAt(0);
    ASSERT_TRUE(device);
    device->enabled = true;
    EXPECT_EQ(device->get_numControls(), 22);
    pad.setButton(SDL_CONTROLLER_BUTTON_A, true);  // the bottom button, labelled B on this pad
    pad.setButton(SDL_CONTROLLER_BUTTON_MISC1, true);
    settle();
    EXPECT_EQ(device->controlValue(6), 1) << "by place, not swapped by its label";
    // A swap by label would put the press on control 7 and leave 6 at rest.
    EXPECT_EQ(device->controlValue(7), 0);
    // The standard controls fill 0 to 20, so the extra button comes right after them.
    EXPECT_EQ(device->controlValue(21), 1) << "capture";
}
