// One pad reading its device each frame: control values into button states cut by the dead
// zone, stick movement into presses of its direction buttons, and the first-button queries.
#include <gtest/gtest.h>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"
#include "engine/math/FlxPoint.h"
#include "platform/ui/GameInput.h"
#include "platform/ui/GameInputDevice.h"

using namespace zazovu::input::gamepad;
using zazovu::input::FlxInputState;
using ID = FlxGamepadInputID;
using S = FlxInputState;

namespace {

// Ties one pad straight to one device through its _device field, without plugging anything in, so
// the manager makes no pad of its own and the tests decide when an update runs.
struct PadOnDevice : ::testing::Test {
    void SetUp() override { platform::ui::GameInput::reset(); }
    void TearDown() override { platform::ui::GameInput::reset(); }
    rt::Ref<FlxGamepadManager> manager = rt::make<FlxGamepadManager>();
    rt::Ref<platform::ui::GameInputDevice> device = rt::make<platform::ui::GameInputDevice>("Test pad");
    // Members are initialised in the order they are declared. The manager and the device must stay
    // above this line because make uses both.
    rt::Ref<FlxGamepad> pad = make();

    rt::Ref<FlxGamepad> make(std::optional<FlxGamepadModel> model = std::nullopt) {
        auto p = rt::make<FlxGamepad>(0, manager.get(), model);
        // A disabled device reads 0 on its controls, so without this no test would see a press.
        device->enabled = true;
        p->_device = device;
        return p;
    }
    // Answers -99 for a button that was never made, which tells it apart from one that exists and
    // is released. The list can be shorter than the raw id or hold an empty place, so both are
    // checked before reading. The raw id must not be negative.
    rt::Int state(rt::Int raw) const {
        auto& buttons = *pad->buttons;
        return raw < static_cast<rt::Int>(buttons.size()) && buttons[static_cast<size_t>(raw)] ? buttons[static_cast<size_t>(raw)]->current
                                                                                               : -99;
    }
    // The value is set before the update, so the pad sees it in this same frame. Calling it again
    // with the same value steps the button from just pressed to pressed.
    void frame(rt::Int control, double value) {
        device->setControlValue(control, value);
        pad->update();
    }
};

}  // namespace

TEST_F(PadOnDevice, ANewPadTakesTheDefaultsAndTheGlobalDeadZoneWins) {
    auto fresh = rt::make<FlxGamepad>(3, manager.get());
    EXPECT_EQ(fresh->get_deadZone(), 0.15);
    EXPECT_EQ(fresh->deadZoneMode, FlxGamepadDeadZoneMode::INDEPENDENT_AXES);
    EXPECT_EQ(fresh->model, FlxGamepadModel::XINPUT);
    EXPECT_EQ(fresh->detectedModel, FlxGamepadModel::XINPUT);
    EXPECT_FALSE(fresh->attachment);
    EXPECT_TRUE(fresh->connected);
    EXPECT_EQ(*fresh->axis, std::vector<rt::Float>(6, 0.0));
    EXPECT_TRUE(fresh->checkStatus(ID::NONE, S::PRESSED)) << "no buttons yet";
    EXPECT_FALSE(fresh->checkStatus(ID::ANY, S::PRESSED));

    manager->globalDeadZone = 0.3;
    EXPECT_EQ(fresh->get_deadZone(), 0.3);
    // The pad's own zone is stored although the global one hides it: 0.3 is still read here, and
    // 0.05 appears once the global value is reset.
    fresh->set_deadZone(0.05);
    EXPECT_EQ(fresh->get_deadZone(), 0.3);
    manager->globalDeadZone.reset();
    EXPECT_EQ(fresh->get_deadZone(), 0.05);

    // A pad can be made without a manager, and an unknown model falls back to the XInput layout.
    EXPECT_EQ(rt::make<FlxGamepad>(0, nullptr, FlxGamepadModel::UNKNOWN)->mapping->classInfo().name(), "XInputMapping");
    fresh->set_model(FlxGamepadModel::PS4);
    EXPECT_EQ(fresh->mapping->classInfo().name(), "PS4Mapping");
    // Choosing a model by hand changes the mapping but keeps what was detected.
    EXPECT_EQ(fresh->detectedModel, FlxGamepadModel::XINPUT);
}

TEST_F(PadOnDevice, AControlPressesItsButtonOnlyPastTheDeadZone) {
    const rt::Int a = 6;
    // With the zone at 0.15, a value above it presses, one below releases, and one equal to it
    // leaves the button alone. So 0.15 finds the button released in this frame and still pressed
    // in the fourth.
    frame(a, 0.15);
    EXPECT_EQ(state(a), S::RELEASED) << "at the dead zone: unchanged";
    frame(a, 0.16);
    EXPECT_EQ(state(a), S::JUST_PRESSED);
    frame(a, 0.16);
    EXPECT_EQ(state(a), S::PRESSED);
    frame(a, 0.15);
    EXPECT_EQ(state(a), S::PRESSED) << "at the dead zone: unchanged";
    frame(a, 0.14);
    EXPECT_EQ(state(a), S::JUST_RELEASED);
    // Takes the button from just released to released at once, without an update in between.
    pad->reset();
    EXPECT_EQ(state(a), S::RELEASED);
    EXPECT_EQ(pad->buttons->at(static_cast<size_t>(a))->value, 0.14) << "reset leaves the values";

    device->enabled = false;
    frame(a, 1);
    EXPECT_EQ(state(a), S::RELEASED) << "a disabled device reads 0";
}

TEST_F(PadOnDevice, ADeadZonePerAxisOrPerStick) {
    // Taken alone, 0.12 is inside the zone of 0.15, so each axis reads 0. Taken as a stick, the
    // push is sqrt(0.12² + 0.12²), about 0.17, so circular mode lets both axes through. At 0.1
    // each the length is about 0.14, and circular mode reads 0 as well.
    device->setControlValue(0, 0.12);
    device->setControlValue(1, 0.12);
    auto& stick = pad->mapping->leftStick;
    EXPECT_EQ(pad->getXAxisRaw(stick), 0);
    pad->deadZoneMode = FlxGamepadDeadZoneMode::CIRCULAR;
    EXPECT_DOUBLE_EQ(pad->getXAxisRaw(stick), 0.12);
    EXPECT_DOUBLE_EQ(pad->getYAxisRaw(stick), 0.12);
    device->setControlValue(0, 0.1);
    device->setControlValue(1, 0.1);
    EXPECT_EQ(pad->getXAxisRaw(stick), 0);
    pad->deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
    EXPECT_EQ(pad->getYAxisRaw(stick), 0);
    EXPECT_EQ(pad->getXAxisRaw(nullptr), 0);
    device->setControlValue(4, 0.7);
    EXPECT_DOUBLE_EQ(pad->getAxis(ID::LEFT_TRIGGER), 0.7);
    auto axes = pad->getAnalogAxes(ID::LEFT_ANALOG_STICK);
    EXPECT_EQ(axes->x, 0);
    // The point comes from a pool and the caller hands it back, so it must not be used after this.
    axes->put();
}

TEST_F(PadOnDevice, AStickPressesItsDirectionsWhenCrossingTheThreshold) {
    const rt::Int right = pad->mapping->leftStick->rawRight, left = pad->mapping->leftStick->rawLeft;
    // A value of 0.4 is well past the dead zone but below the stick's threshold for a direction.
    // The direction's button is not even made, hence the -99.
    frame(0, 0.4);
    EXPECT_EQ(state(right), -99) << "not touched below the threshold";
    frame(0, 0.6);
    EXPECT_EQ(state(right), S::JUST_PRESSED);
    frame(0, 0.6);
    EXPECT_EQ(state(right), S::PRESSED) << "no second press while it stays";
    // The stick jumps from one side to the other within one frame, so one update must both release
    // the old direction and press the new one.
    frame(0, -0.6);
    EXPECT_EQ(state(right), S::JUST_RELEASED);
    EXPECT_EQ(state(left), S::JUST_PRESSED) << "the same frame";
    EXPECT_TRUE(pad->checkStatus(ID::LEFT_STICK_DIGITAL_LEFT, S::JUST_PRESSED));
    // Leaving -0.6 releases left, while 0.4 on the other side is too little to press right.
    frame(0, 0.4);
    EXPECT_EQ(state(left), S::JUST_RELEASED);

    pad->mapping->leftStick->mode = FlxAnalogToDigitalMode::ONLY_ANALOG;
    frame(0, 0.9);
    EXPECT_EQ(state(right), S::RELEASED) << "an analog-only stick presses nothing";
    EXPECT_DOUBLE_EQ(pad->getXAxisRaw(pad->mapping->leftStick), 0.9);
    // Puts the stick's mode back to one that presses directions as well as giving values.
    pad->mapping->leftStick->mode = FlxAnalogToDigitalMode::BOTH;
}

TEST_F(PadOnDevice, TheFirstButtonQueriesAnswerHeldButtonsAndNoneForNothing) {
    EXPECT_EQ(pad->firstPressedRawID(), -1);
    EXPECT_EQ(pad->firstPressedID(), ID::NONE) << "on the XInput table, -1 is no button, not GUIDE";
    EXPECT_EQ(pad->firstJustPressedID(), ID::NONE);
    device->setControlValue(7, 1);  // B
    pad->update();
    EXPECT_EQ(pad->firstPressedRawID(), 7) << "the held button, not the first released one";
    EXPECT_EQ(pad->firstJustPressedID(), ID::B);
    // The control still reads 1, so this second update ends the just-pressed state while the
    // button stays held.
    pad->update();
    EXPECT_EQ(pad->firstJustPressedID(), ID::NONE);
    EXPECT_EQ(pad->firstPressedID(), ID::B);

    // A stick push presses its axis's raw button first, which no input reads as; the push
    // reads as its direction.
    device->setControlValue(7, 0);
    // On the y axis, -1 is up. B is let go in the same update, so one step gives both a new press
    // and a release to find.
    device->setControlValue(1, -1);
    pad->update();
    EXPECT_EQ(pad->firstJustPressedRawID(), 1);
    EXPECT_EQ(pad->firstJustPressedID(), ID::LEFT_STICK_DIGITAL_UP);
    EXPECT_EQ(pad->firstJustReleasedID(), ID::B);
}

TEST_F(PadOnDevice, TriggersAreCapturedOnPadsThatReadThemAsAxes) {
    for (auto model : {FlxGamepadModel::PS4, FlxGamepadModel::MFI, FlxGamepadModel::XINPUT}) {
        // Each round starts with a new pad, whose buttons are all fresh, so the trigger counts as
        // just pressed every time though the device is shared.
        pad = make(model);
        device->setControlValue(5, 1);
        pad->update();
        EXPECT_EQ(pad->firstJustPressedID(), ID::RIGHT_TRIGGER) << rt::enumName(model);
        device->setControlValue(5, 0);
    }
}

TEST_F(PadOnDevice, AWiiRemoteOnItsOwnReadsItsCrossPadAsTheDpad) {
    pad = make(FlxGamepadModel::WII_REMOTE);
    EXPECT_FALSE(pad->attachment) << "no attachment known";
    ASSERT_TRUE(pad->mapping->leftStick) << "read as a remote with none";
    // With no attachment, the cross pad arrives as a stick's axis, and a push to -1 on y has to
    // read as DPAD_UP both through the list and by id.
    frame(1, -1);
    EXPECT_TRUE(pad->justPressed->get_DPAD_UP());
    EXPECT_TRUE(pad->checkStatus(ID::DPAD_UP, S::JUST_PRESSED));
    pad->set_attachment(FlxGamepadAttachment::WII_NUNCHUCK);
    // The attachment is passed on to the mapping, which would otherwise go on reading the remote
    // as if it were alone.
    EXPECT_EQ(pad->mapping->attachment, FlxGamepadAttachment::WII_NUNCHUCK);
}

TEST_F(PadOnDevice, ALogitechPadIsReadThroughTheStandardLayout) {
    // Its own numbering puts the face buttons on the stick axes' raw ids.
    pad = make(FlxGamepadModel::LOGITECH);
    EXPECT_EQ(pad->model, FlxGamepadModel::LOGITECH);
    frame(0, 1);  // the left stick pushed right
    EXPECT_FALSE(pad->checkStatus(ID::X, S::PRESSED));
    // Only one update has run, so the button is just pressed. A question for PRESSED counts that
    // state too.
    EXPECT_TRUE(pad->checkStatus(ID::LEFT_STICK_DIGITAL_RIGHT, S::PRESSED));
    frame(6, 1);  // the bottom face button
    EXPECT_TRUE(pad->checkStatus(ID::A, S::PRESSED));
}

TEST_F(PadOnDevice, WithoutADeviceNothingChangesAndADestroyedPadIsLeft) {
    auto lone = rt::make<FlxGamepad>(1, manager.get());
    // Asking for a button that does not exist yet makes it, so it can be pressed by hand. A
    // negative id gives null.
    lone->getButton(6)->press();
    lone->update();
    EXPECT_EQ(lone->buttons->at(6)->current, S::JUST_PRESSED) << "not stepped without a device";
    EXPECT_EQ(lone->getAxisValue(0), 0);
    EXPECT_FALSE(lone->getButton(-1));
    // The pad's button list is gone after this, yet questions must answer false and toString must
    // still work, since other code may hold a reference to a destroyed pad.
    lone->destroy();
    EXPECT_FALSE(lone->connected);
    EXPECT_FALSE(lone->buttons);
    EXPECT_FALSE(lone->checkStatus(ID::A, S::PRESSED));
    EXPECT_FALSE(lone->anyInput());
    EXPECT_EQ(lone->toString(), "(id: 1 | model: XINPUT | deadZone: 0.15)");
}
