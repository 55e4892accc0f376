// The platform's pads reach the gamepad manager: a pad connected before or after the manager
// exists gets its device id, its buttons and sticks move the engine's pad, and a pad that goes
// away is disconnected.
#include <gtest/gtest.h>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/ui/GameInput.h"

using platform::ui::GameInput;
using zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::gamepad::FlxGamepadManager;
using zazovu::input::gamepad::FlxGamepadModel;

namespace {
// Feeds pad events straight into GameInput and reads the result back from the gamepad manager by
// device id. GameInput is static state that outlives a single test, so the fixture resets it on
// both sides of each one; otherwise a pad left connected would already be there when the next
// manager is made. Connecting and disconnecting show at once, whereas a button or an axis is read
// only after manager->update(). The model lookup at the end needs neither a manager nor the
// fixture.
struct PlatformPads : ::testing::Test {
    void SetUp() override { GameInput::reset(); }
    void TearDown() override { GameInput::reset(); }
};
}  // namespace

TEST_F(PlatformPads, PadsConnectPressMoveAndLeave) {
    GameInput::deliverConnected(0, "Xbox 360 Controller");  // before the manager exists
    auto manager = rt::make<FlxGamepadManager>();
    int connected = 0, disconnected = 0;
    manager->deviceConnected->add([&](rt::Ref<zazovu::input::gamepad::FlxGamepad>) { ++connected; });
    manager->deviceDisconnected->add([&](rt::Ref<zazovu::input::gamepad::FlxGamepad>) { ++disconnected; });
    // Pad 0 was delivered before there was a manager, so making the manager must itself pick up
    // the pads already connected; no update runs in between.
    ASSERT_TRUE(manager->getByID(0));
    EXPECT_EQ(manager->getByID(0)->model, std::optional<FlxGamepadModel>(FlxGamepadModel::XBOX360));

    GameInput::deliverConnected(1, "Some Pad");
    ASSERT_TRUE(manager->getByID(1));
    // The count is 1 and not 2 because pad 0 was taken up before this listener was added.
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(manager->get_numActiveGamepads(), 2);

    GameInput::deliverButton(1, 0, true);  // A
    manager->update();
    EXPECT_TRUE(manager->getByID(1)->checkStatus(FlxGamepadInputID::A, zazovu::input::FlxInputState::JUST_PRESSED));
    // The press was delivered for device 1, so the same button on pad 0 must stay up.
    EXPECT_FALSE(manager->getByID(0)->checkStatus(FlxGamepadInputID::A, zazovu::input::FlxInputState::PRESSED));
    GameInput::deliverButton(1, 0, false);
    manager->update();
    EXPECT_TRUE(manager->getByID(1)->checkStatus(FlxGamepadInputID::A, zazovu::input::FlxInputState::JUST_RELEASED));

    GameInput::deliverAxis(0, 0, -1.0);  // left stick fully left
    manager->update();
    // A full axis deflection also counts as a digital direction, so a stick can be queried with
    // checkStatus like a button.
    EXPECT_TRUE(manager->getByID(0)->checkStatus(FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT, zazovu::input::FlxInputState::PRESSED));

    GameInput::deliverDisconnected(1);
    EXPECT_FALSE(manager->getByID(1));
    EXPECT_EQ(disconnected, 1);
    GameInput::deliverButton(1, 0, true);  // a gone pad's input goes nowhere
    manager->update();

    // A destroyed manager no longer hears the platform; a newer one does.
    manager->destroy();
    auto next = rt::make<FlxGamepadManager>();
    // Destroying the first manager does not disconnect the pad at the platform, so the new manager
    // still finds pad 0.
    EXPECT_TRUE(next->getByID(0));
    manager->destroy();  // an old owner cannot silence the new one
    GameInput::deliverConnected(1, "Another");
    EXPECT_TRUE(next->getByID(1));
}

TEST_F(PlatformPads, TheLastPadToShowInputStaysTheLastActiveUntilItLeaves) {
    auto manager = rt::make<FlxGamepadManager>();
    GameInput::deliverConnected(0, "One");
    GameInput::deliverConnected(1, "Two");
    EXPECT_FALSE(manager->lastActive) << "no pad has shown input yet";

    GameInput::deliverButton(1, 0, true);
    GameInput::deliverButton(1, 0, false);
    // The press and the release both arrive before this one update, so the button is not held
    // afterwards, yet the pad still counts as having shown input.
    manager->update();
    EXPECT_EQ(manager->lastActive, manager->getByID(1));
    EXPECT_FALSE(manager->getFirstActiveGamepad()) << "nothing is held now";
    manager->update();
    EXPECT_EQ(manager->lastActive, manager->getByID(1)) << "it stays after the input ends";

    GameInput::deliverAxis(0, 0, 0.0);  // a stick at rest shows nothing
    manager->update();
    EXPECT_EQ(manager->lastActive, manager->getByID(1));
    GameInput::deliverAxis(0, 1, 0.5);
    manager->update();
    EXPECT_EQ(manager->lastActive, manager->getByID(0));

    GameInput::deliverDisconnected(0);
    EXPECT_FALSE(manager->lastActive) << "a pad that left is no longer the last active";
    manager->destroy();
}

TEST(PadModels, NamesTellTheModel) {
    struct Case {
        const char* name;
        FlxGamepadModel model;
    } cases[] = {
        {"Xbox 360 Controller", FlxGamepadModel::XBOX360}, {"Xbox One Controller", FlxGamepadModel::XBOXONE},
        {"PS4 Controller", FlxGamepadModel::PS4},          {"DualSense Wireless Controller", FlxGamepadModel::PS5},
        {"PS3 Controller", FlxGamepadModel::PS3},          {"Nintendo Switch Pro Controller", FlxGamepadModel::SWITCH_PRO},
        {"Generic USB Joystick", FlxGamepadModel::UNKNOWN},
    };
    // A name that fits no known pad gives UNKNOWN, and the streamed name tells which row failed.
    for (auto& c : cases) EXPECT_EQ(FlxGamepadManager::modelFromName(c.name), c.model) << c.name;
}
