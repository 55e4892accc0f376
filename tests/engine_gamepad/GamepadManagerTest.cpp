// The gamepad manager over the platform's controller list: pads made and removed as devices
// come and go, their ids and slots, model detection from the name, the questions asked of all
// pads at once, and the pads' named button and value lists.
#include <gtest/gtest.h>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "tests/support/TestPads.h"

using namespace zazovu::input::gamepad;
using testsupport::TestPad;
using zazovu::input::FlxInputState;
using ID = FlxGamepadInputID;
using S = FlxInputState;

namespace {

// The platform's controller list is shared by the whole process, so it is reset on both sides of a
// test. Otherwise a device left plugged in would take place 0 and shift the ids that the next test
// expects.
struct Pads : ::testing::Test {
    void SetUp() override { platform::ui::GameInput::reset(); }
    void TearDown() override {
        // A test may already have destroyed the manager itself, so destroy has to bear a second
        // call. The pointer is null only if the test never called make.
        if (manager) manager->destroy();
        platform::ui::GameInput::reset();
    }
    rt::Ref<FlxGamepadManager> manager;
    std::vector<std::string> heard;

    // Kept out of SetUp so that a test can plug a device in before the manager exists. The
    // listeners are added after construction, so pads made for devices already present are not
    // heard.
    void make() {
        manager = rt::make<FlxGamepadManager>();
        manager->deviceConnected->add([this](rt::Ref<FlxGamepad> pad) { heard.push_back("connected " + std::to_string(pad->id)); });
        manager->deviceDisconnected->add([this](rt::Ref<FlxGamepad> pad) { heard.push_back("disconnected " + std::to_string(pad->id)); });
    }
};

}  // namespace

TEST_F(Pads, WithNoControllersNothingIsActive) {
    make();
    EXPECT_EQ(manager->get_numActiveGamepads(), 0);
    EXPECT_FALSE(manager->getFirstActiveGamepad());
    // Ids start at 0, so -1 is the answer for no pad.
    EXPECT_EQ(manager->getFirstActiveGamepadID(), -1);
    EXPECT_FALSE(manager->anyButton());
    EXPECT_FALSE(manager->anyInput());
    EXPECT_FALSE(manager->anyPressed(ID::A));
    EXPECT_FALSE(manager->anyHasState(ID::ANY, S::PRESSED));
    EXPECT_FALSE(manager->anyHasState(ID::NONE, S::PRESSED)) << "no pad counts";
    // Without a stick to ask about, the answer is 0 and not a failure.
    EXPECT_EQ(manager->anyMovedXAxis(nullptr), 0);
    EXPECT_FALSE(manager->getByID(0));
    EXPECT_FALSE(manager->getByID(-1));
}

TEST_F(Pads, DeviceNamesTellTheModel) {
    struct Case {
        std::optional<std::string> name;
        FlxGamepadModel model;
    };
    using M = FlxGamepadModel;
    // The second name differs from the first in case and separator and still gives the same model.
    // Some names hold words that fit more than one model, so the order in which a matcher tries
    // them matters. A device with no name, or one not recognised, answers UNKNOWN.
    for (auto& c :
         {Case{"Xbox 360 Controller", M::XINPUT}, Case{"XBOX_360", M::XINPUT}, Case{"Xbox One Controller", M::UNKNOWN},
          Case{"Wireless Controller", M::PS4}, Case{"Joy-Con (L)", M::SWITCH_JOYCON_LEFT}, Case{"Joy-Con (R)", M::SWITCH_JOYCON_RIGHT},
          Case{"Joy-Con L+R", M::SWITCH_PRO}, Case{"Nintendo RVL-CNT-01-TR", M::WII_REMOTE}, Case{"PS4 Pro Controller", M::PS4},
          Case{"OUYA Game Controller", M::OUYA}, Case{"Logitech Dual Action", M::LOGITECH},
          Case{"Mayflash Wiimote PC Adapter", M::MAYFLASH_WII_REMOTE}, Case{"MFi Gamepad", M::MFI}, Case{"XInput Controller", M::XINPUT},
          Case{std::nullopt, M::UNKNOWN}})
        EXPECT_EQ(FlxGamepadManager::getModelFromDeviceName(c.name), c.model) << c.name.value_or("(no name)");
}

TEST_F(Pads, DevicesPresentBeforeTheManagerAndAfterGetPads) {
    auto first = TestPad::plug("Wireless Controller");
    make();
    ASSERT_TRUE(manager->getByID(0));
    EXPECT_EQ(manager->getByID(0)->model, FlxGamepadModel::PS4);
    EXPECT_EQ(manager->getByID(0)->get_name(), std::optional<std::string>("Wireless Controller"));
    EXPECT_TRUE(first.device->enabled);
    auto second = TestPad::plug("Xbox 360 Controller");
    // Pad 0 is missing here because it was made inside the manager's constructor, before anyone
    // could listen. Code that needs the pads present at the start must ask the manager for them.
    EXPECT_EQ(heard, std::vector<std::string>{"connected 1"});
    EXPECT_EQ(manager->get_numActiveGamepads(), 2);
    EXPECT_EQ(manager->lastActive, manager->getByID(1)) << "the pad made last";
    EXPECT_EQ(manager->firstActive, manager->getByID(0));

    // Removing null is accepted and changes nothing, as the count of 2 below confirms.
    manager->removeGamepad(nullptr);
    manager->addGamepad(rt::make<platform::ui::GameInputDevice>("unlisted"));
    EXPECT_EQ(manager->get_numActiveGamepads(), 2) << "a device the platform does not list makes no pad";
}

TEST_F(Pads, AnUnpluggedPadLeavesItsSlotAndANewControllerNeverTakesOverALiveOne) {
    make();
    auto first = TestPad::plug("Xbox 360 Controller");
    auto second = TestPad::plug("Wireless Controller");
    // These references keep both pad objects alive, so the first can still be questioned after its
    // device is gone.
    auto firstPad = manager->getByID(0), secondPad = manager->getByID(1);
    first.unplug();
    // A pad's id is its slot. Unplugging empties slot 0 and does not move pad 1 down, so an id
    // held by other code keeps its meaning.
    EXPECT_FALSE(manager->getByID(0));
    EXPECT_EQ(manager->getByID(1), secondPad);
    EXPECT_EQ(manager->get_numActiveGamepads(), 1);
    // The field is cleared and not passed on to pad 1, which is still connected. Readers must
    // expect null here while pads remain.
    EXPECT_FALSE(manager->firstActive) << "it was pad 0";
    EXPECT_EQ(heard, (std::vector<std::string>{"connected 0", "connected 1", "disconnected 0"}));
    EXPECT_FALSE(firstPad->connected);

    // The next controller takes the freed place, and pad 1 keeps reading its own device.
    auto third = TestPad::plug("Nintendo RVL-CNT-01-TR");
    EXPECT_EQ(third.place(), 0);
    ASSERT_TRUE(manager->getByID(0));
    EXPECT_EQ(manager->getByID(0)->model, FlxGamepadModel::WII_REMOTE);
    EXPECT_EQ(manager->getByID(1), secondPad);
    // Comparing the device itself catches a pad that kept its id but was switched to the
    // newcomer's controls.
    EXPECT_EQ(secondPad->_device, second.device);
    // Only the second device is touched, so the press must show on pad 1 and leave pad 0 with
    // nothing pressed.
    second.set(6, 1);
    manager->update();
    EXPECT_TRUE(secondPad->checkStatus(ID::A, S::JUST_PRESSED));
    EXPECT_FALSE(manager->getByID(0)->checkStatus(ID::ANY, S::PRESSED));

    // Plugged back, the first controller is a new pad in the next free place.
    first = TestPad::plug("Xbox 360 Controller");
    // Place 0 went to the third controller and place 1 is still in use, so the returning one gets
    // 2 and not its old place.
    EXPECT_EQ(first.place(), 2);
    EXPECT_EQ(manager->get_numActiveGamepads(), 3);
}

TEST_F(Pads, QueriesOverAllPadsAndTheActivePads) {
    make();
    auto first = TestPad::plug();
    auto second = TestPad::plug();
    second.hold(manager, ID::A, true);
    manager->update();
    EXPECT_TRUE(manager->anyJustPressed(ID::A));
    EXPECT_TRUE(manager->anyHasState(ID::ANY, S::JUST_PRESSED));
    EXPECT_TRUE(manager->anyHasState(ID::NONE, S::PRESSED)) << "pad 0 has nothing pressed";
    EXPECT_EQ(manager->getFirstActiveGamepadID(), 1);
    // The list starts with a 7 that is no pad's id. It must survive in front of the 1, and pad 0
    // adds nothing because it has no button down.
    auto ids = rt::newList<rt::Int>({7});
    EXPECT_EQ(*manager->getActiveGamepadIDs(ids), (std::vector<rt::Int>{7, 1})) << "appended to the list given";
    // No input changes before this update. The step alone turns a just-pressed button into a
    // pressed one, so a press counts as new for a single update.
    manager->update();
    EXPECT_FALSE(manager->anyJustPressed(ID::A));
    EXPECT_TRUE(manager->anyPressed(ID::A));
    second.hold(manager, ID::A, false);
    manager->update();
    EXPECT_TRUE(manager->anyJustReleased(ID::A));

    first.set(0, -0.8);
    // The axis is read from the device at the moment of asking, so no update is needed after the
    // value is set. The stick of pad 0 serves as the description of which axes to read.
    EXPECT_DOUBLE_EQ(manager->anyMovedXAxis(manager->getByID(0)->mapping->leftStick), -0.8);
    EXPECT_EQ(manager->anyMovedYAxis(manager->getByID(0)->mapping->leftStick), 0);

    second.hold(manager, ID::B, true);
    manager->update();
    manager->onFocusLost();
    // No update runs after the focus loss, so the release has taken effect by the time the call
    // returns.
    EXPECT_FALSE(manager->anyButton()) << "focus loss releases every button";
}

TEST_F(Pads, ButtonListsReadTheLastActivePadByName) {
    make();
    auto pad = TestPad::plug();
    auto& last = manager->lastActive;
    ASSERT_TRUE(last);
    // With no buttons made yet, ALL and NONE are both true and ANY is false, as for any question
    // over an empty set. A caller must not take ALL alone as proof of a press.
    EXPECT_TRUE(last->pressed->get_ALL()) << "no buttons yet";
    EXPECT_TRUE(last->pressed->get_NONE());
    EXPECT_FALSE(last->pressed->get_ANY());
    pad.hold(manager, ID::A, true);
    manager->update();
    EXPECT_TRUE(last->justPressed->get_A());
    EXPECT_TRUE(last->pressed->get_A()) << "pressed counts a just-pressed button";
    EXPECT_TRUE(last->justPressed->check(ID::ANY));
    EXPECT_FALSE(last->pressed->get_GUIDE());
    EXPECT_FALSE(last->released->get_GUIDE()) << "an input the model lacks is in no state";
    manager->update();
    EXPECT_FALSE(last->justPressed->get_A());
    EXPECT_TRUE(last->pressed->get_A());
    // Buttons exist by now and B among them is released, so ALL turns false although A is held.
    EXPECT_FALSE(last->pressed->get_ALL());
    EXPECT_TRUE(last->released->get_B());
}

TEST_F(Pads, StickStateAndValueLists) {
    make();
    auto pad = TestPad::plug("Wireless Controller");
    // This is a reference to the manager's field, not to one pad. Once another controller is
    // plugged in further down, it names the new pad, so the first pad's checks must all come
    // before that.
    auto& p = manager->lastActive;
    pad.set(0, 0.9);
    manager->update();
    // The whole stick counts as just moved only when it leaves rest: one axis has just moved and
    // the other is still. When y joins an x that is already out, the stick was moving before, so
    // the answer below is false.
    EXPECT_TRUE(p->analog->justMoved->get_LEFT_STICK()) << "x just left the dead zone, y rests";
    EXPECT_TRUE(p->analog->justMoved->get_LEFT_STICK_X());
    EXPECT_FALSE(p->analog->justMoved->get_LEFT_STICK_Y());
    pad.set(1, 0.9);
    manager->update();
    EXPECT_FALSE(p->analog->justMoved->get_LEFT_STICK()) << "y just left it while x stays out";
    pad.set(0, 0);
    pad.set(1, 0);
    manager->update();
    // Both axes came back to rest in the same update, which counts as one release of the stick.
    EXPECT_TRUE(p->analog->justReleased->get_LEFT_STICK());
    EXPECT_FALSE(p->analog->justMoved->get_RIGHT_STICK());

    pad.set(2, -0.5);
    pad.set(5, 0.75);
    // The value lists read the device directly, so these two hold without an update after the
    // values were set.
    EXPECT_DOUBLE_EQ(p->analog->value->get_RIGHT_STICK_X(), -0.5);
    EXPECT_DOUBLE_EQ(p->analog->value->get_RIGHT_TRIGGER(), 0.75);
    EXPECT_TRUE(p->motion->get_isSupported());
    EXPECT_TRUE(p->pointer->get_isSupported());

    auto plain = TestPad::plug("Xbox 360 Controller");
    auto& x = manager->lastActive;
    // A real value is put on a control here, so the 0 read for the pointer below shows that a
    // missing input is not taken from some other control.
    plain.set(2, 0.6);
    EXPECT_FALSE(x->motion->get_isSupported());
    EXPECT_EQ(x->motion->get_TILT_PITCH(), 0);
    EXPECT_EQ(x->pointer->get_X(), 0);
    EXPECT_EQ(x->analog->value->get_POINTER_X(), 0) << "an input the model lacks reads 0";
}

TEST_F(Pads, DestroyLeavesThePlatformAlone) {
    make();
    auto pad = TestPad::plug();
    manager->destroy();
    EXPECT_FALSE(manager->lastActive);
    EXPECT_FALSE(manager->firstActive);
    EXPECT_FALSE(manager->_gamepads);
    TestPad::plug();  // heard by no destroyed manager
    EXPECT_EQ(heard, std::vector<std::string>{"connected 0"});
    auto next = rt::make<FlxGamepadManager>();
    // Destroying the first manager unplugged nothing, and the handle dropped above did not unplug
    // its device either. A new manager therefore finds both controllers.
    EXPECT_EQ(next->get_numActiveGamepads(), 2);
    // TearDown knows only the fixture's own manager, so this one has to be destroyed by hand.
    next->destroy();
}
