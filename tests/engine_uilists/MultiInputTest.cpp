/*
 * Checks the key, pad button and analog stick bindings: when they report pressed, just pressed and
 * just released, and when two of them are equal. Input is fed through stage key events or a test
 * pad, and a call to frame() has to follow before a binding is asked, since the state moves on
 * once per frame. Combos and forbiddens are optional lists, where null means no condition. The
 * equality test needs no game, because it compares what the bindings hold and not what is pressed.
 */
#include <gtest/gtest.h>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/ui/FlxMultiGamepad.h"
#include "engine/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/ui/FlxMultiKey.h"
#include "tests/engine_uilists/ListsSupport.h"
#include "tests/support/TestPads.h"

using liststest::ListsGame;
using zazovu::FlxG;
using zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::keyboard::FlxKey;
using zazovu::ui::FlxBaseMultiInput;
using zazovu::ui::FlxMultiGamepad;
using zazovu::ui::FlxMultiGamepadAnalogStick;
using zazovu::ui::FlxMultiKey;
using zazovu::ui::StickInput;
using zazovu::ui::XY;

namespace {
rt::List<rt::Int> keys(std::initializer_list<rt::Int> codes) { return rt::newList<rt::Int>(codes); }
}  // namespace

TEST(FlxMultiKey, CombosMustBeHeldAndForbiddensMustNot) {
    struct Case {
        const char* what;
        rt::List<rt::Int> combos, forbiddens;
        bool withShift, fires;
    };
    // One held key out of the combo list is enough: shift alone satisfies the control and shift
    // pair. An empty list differs from null, since no member of it can be held and the binding
    // stays silent, while null leaves the main key on its own.
    for (auto& c : std::vector<Case>{{"no lists", nullptr, nullptr, false, true},
                                     {"forbidden shift, shift up", nullptr, keys({FlxKey::SHIFT}), false, true},
                                     {"forbidden shift, shift held", nullptr, keys({FlxKey::SHIFT}), true, false},
                                     {"combo shift, alone", keys({FlxKey::SHIFT}), nullptr, false, false},
                                     {"combo shift, shift held", keys({FlxKey::SHIFT}), nullptr, true, true},
                                     {"either modifier", keys({FlxKey::CONTROL, FlxKey::SHIFT}), nullptr, true, true},
                                     {"empty combos never fire", keys({}), nullptr, true, false}}) {
        // Each case gets its own game, because the keys pressed below are not let go before the
        // next one.
        ListsGame g;
        auto binding = rt::make<FlxMultiKey>(FlxKey::TAB, c.combos, c.forbiddens);
        // Shift goes down ahead of Tab but in the same frame, so the modifier already counts when
        // the main key is just pressed.
        if (c.withShift) g.keyDown(FlxKey::SHIFT);
        g.keyDown(FlxKey::TAB);
        g.frame();
        EXPECT_EQ(binding->justPressed(), c.fires) << c.what;
        EXPECT_EQ(binding->pressed(), c.fires) << c.what;
        // Nothing new is sent, so Tab is still held here and just the edge has passed.
        g.frame();
        EXPECT_FALSE(binding->justPressed()) << c.what << ": only in the frame the key went down";
    }
}

TEST(FlxMultiKey, ReleasingTheMainKeyEndsTheComboWhateverTheModifiersDo) {
    ListsGame g;
    auto binding = rt::make<FlxMultiKey>(FlxKey::TAB, keys({FlxKey::SHIFT}));
    g.keyDown(FlxKey::SHIFT);
    g.keyDown(FlxKey::TAB);
    g.frame();
    // Shift is let go a whole frame before Tab, so the combo no longer holds when the release is
    // asked for. The release must still be reported, or code waiting for the end of a press would
    // miss it.
    g.keyUp(FlxKey::SHIFT);
    g.frame();
    g.keyUp(FlxKey::TAB);
    g.frame();
    EXPECT_TRUE(binding->justReleased());
}

TEST(FlxMultiGamepad, AnyAndNoneAndNoPad) {
    ListsGame g;
    auto padDevice = testsupport::TestPad::plug();
    auto pad = padDevice.padOf(FlxG::gamepads);
    auto any = rt::make<FlxMultiGamepad>(pad, FlxGamepadInputID::ANY);
    auto none = rt::make<FlxMultiGamepad>(pad, FlxGamepadInputID::NONE);
    auto a = rt::make<FlxMultiGamepad>(pad, FlxGamepadInputID::A, keys({FlxGamepadInputID::LEFT_SHOULDER}));
    // This one has a forbidden list but no pad to look it up on, which is what the
    // passCombosAndForbiddens check below is about.
    auto padless = rt::make<FlxMultiGamepad>(nullptr, FlxGamepadInputID::ANY, nullptr, keys({FlxGamepadInputID::B}));
    g.frame();
    EXPECT_FALSE(any->justPressed());
    // NONE is the mirror of ANY: it reports just pressed in a frame where no button went down, and
    // stops as soon as B does.
    EXPECT_TRUE(none->justPressed());
    padDevice.hold(FlxG::gamepads, FlxGamepadInputID::B, true);
    g.frame();
    EXPECT_TRUE(any->justPressed());
    EXPECT_FALSE(none->justPressed());
    EXPECT_FALSE(padless->justPressed());
    EXPECT_FALSE(padless->passCombosAndForbiddens(true, false)) << "a list without a pad never passes";
    // B stays down from here on; it is in neither list of the A binding and does not affect it.
    padDevice.hold(FlxG::gamepads, FlxGamepadInputID::A, true);
    g.frame();
    EXPECT_FALSE(a->pressed()) << "A without the shoulder combo";
    padDevice.hold(FlxG::gamepads, FlxGamepadInputID::LEFT_SHOULDER, true);
    g.frame();
    EXPECT_TRUE(a->pressed());
}

TEST(FlxMultiGamepadAnalogStick, PressedOnlyBeyondTheDeadZoneInItsDirection) {
    ListsGame g;
    auto padDevice = testsupport::TestPad::plug();
    auto pad = padDevice.padOf(FlxG::gamepads);
    // Set explicitly because the cases below are chosen around 0.2.
    pad->set_deadZone(0.2);
    auto left =
        rt::make<FlxMultiGamepadAnalogStick>(pad, FlxMultiGamepadAnalogStick::getStickInput(std::string("left_analog_stick_x_minus")));
    auto right =
        rt::make<FlxMultiGamepadAnalogStick>(pad, FlxMultiGamepadAnalogStick::getStickInput(std::string("left_analog_stick_x_plus")));
    // The axis number comes from the pad's own mapping, so the values set below land on the axis
    // the two bindings read.
    rt::Int axis = pad->mapping->leftStick->x;
    struct Case {
        double value;
        bool left, right;
    };
    // The dead zone's edge belongs to the dead zone: -0.2 presses nothing, while -0.5 presses the
    // minus side and 0.7 the plus side.
    for (auto c : {Case{-0.5, true, false}, Case{-0.2, false, false}, Case{0.1, false, false}, Case{0.7, false, true}}) {
        padDevice.set(axis, c.value);
        g.frame();
        EXPECT_EQ(left->pressed(), c.left) << c.value;
        EXPECT_EQ(right->pressed(), c.right) << c.value;
    }
    // The last case left the axis at 0.7, so it is centred for a frame first; the move to -0.9
    // then starts from rest and counts as a fresh press.
    padDevice.set(axis, 0);
    g.frame();
    padDevice.set(axis, -0.9);
    g.frame();
    EXPECT_TRUE(left->justPressed());
    EXPECT_FALSE(right->justPressed());
    g.frame();
    EXPECT_FALSE(left->justPressed()) << "held";
    padDevice.set(axis, 0);
    g.frame();
    EXPECT_TRUE(left->justReleased());
    // Release is judged by the axis and not by the side, so the plus binding reports it too
    // although the stick had gone to minus.
    EXPECT_TRUE(right->justReleased()) << "releasing the axis ends both directions";
}

TEST(FlxMultiGamepadAnalogStick, KnowsExactlyTheEightStickNames) {
    struct Case {
        const char* name;
        rt::Int id;
        XY axis;
        bool positive;
    };
    // Four names that between them cover both sticks, both axes and both signs. The left stick
    // answers with id 19 and the right with 20.
    for (auto c : {Case{"left_analog_stick_x_minus", 19, XY::X, false}, Case{"left_analog_stick_y_plus", 19, XY::Y, true},
                   Case{"right_analog_stick_x_plus", 20, XY::X, true}, Case{"right_analog_stick_y_minus", 20, XY::Y, false}}) {
        auto input = FlxMultiGamepadAnalogStick::getStickInput(std::string(c.name));
        // Stops the test on a null result, which the lines below would dereference.
        ASSERT_TRUE(input) << c.name;
        EXPECT_EQ(input->id, c.id) << c.name;
        EXPECT_EQ(input->axis, c.axis) << c.name;
        EXPECT_EQ(input->positive, c.positive) << c.name;
    }
    // Names are matched by case, so a capital X gives null, as does having no name at all.
    EXPECT_EQ(FlxMultiGamepadAnalogStick::getStickInput(std::string("left_analog_stick_X_minus")), nullptr);
    EXPECT_EQ(FlxMultiGamepadAnalogStick::getStickInput(std::nullopt), nullptr);
}

// Equality used to ignore the stick direction and to hold one way only.
TEST(FlxBaseMultiInput, EqualityComparesClassInputListsAndStickDirectionBothWays) {
    // Both helpers return the base type so that a case can pair different classes. The pad is null
    // since equality is decided by the stick input.
    auto stick = [](const char* name) -> rt::Ref<FlxBaseMultiInput> {
        return rt::make<FlxMultiGamepadAnalogStick>(nullptr, FlxMultiGamepadAnalogStick::getStickInput(std::string(name)));
    };
    auto key = [](rt::Int code, rt::List<rt::Int> combos = nullptr) -> rt::Ref<FlxBaseMultiInput> {
        return rt::make<FlxMultiKey>(code, combos);
    };
    struct Case {
        const char* what;
        rt::Ref<FlxBaseMultiInput> a, b;
        bool equal;
    };
    // The button 19 pair shares its number with the left stick, so the class alone tells them
    // apart. Lists compare as sets: 16, 16 equals 16, and 16, 17 equals 17, 16.
    for (auto& c : std::vector<Case>{
             {"same key", key(FlxKey::ENTER), key(FlxKey::ENTER), true},
             {"key and pad button of the same number", key(13), rt::make<FlxMultiGamepad>(nullptr, 13), false},
             {"button and stick", rt::make<FlxMultiGamepad>(nullptr, 19), stick("left_analog_stick_x_minus"), false},
             {"same stick direction", stick("left_analog_stick_x_minus"), stick("left_analog_stick_x_minus"), true},
             {"other axis", stick("left_analog_stick_x_minus"), stick("left_analog_stick_y_plus"), false},
             {"other direction", stick("right_analog_stick_x_minus"), stick("right_analog_stick_x_plus"), false},
             {"repeats ignored", key(9, keys({16, 16})), key(9, keys({16})), true},
             {"order ignored", key(9, keys({16, 17})), key(9, keys({17, 16})), true},
             {"a smaller combo list", key(9, keys({16})), key(9, keys({16, 17})), false},
             {"null against a list", key(9), key(9, keys({16})), false},
         }) {
        EXPECT_EQ(c.a->equals(c.b), c.equal) << c.what;
        // Asked the other way round as well, because a check that one list is contained in the
        // other would accept 16 against 16, 17 from one side.
        EXPECT_EQ(c.b->equals(c.a), c.equal) << c.what << " (reversed)";
    }
    EXPECT_FALSE(key(9)->equals(nullptr));
}

TEST(FlxBaseMultiInput, DestroyedBindingsAnswerByTheirMainInputOrNotAtAll) {
    ListsGame g;
    auto padDevice = testsupport::TestPad::plug();
    auto pad = padDevice.padOf(FlxG::gamepads);
    auto key = rt::make<FlxMultiKey>(FlxKey::TAB, keys({FlxKey::SHIFT}));
    auto button = rt::make<FlxMultiGamepad>(pad, FlxGamepadInputID::ANY);
    // Both are destroyed before any input arrives, so the answers below come from what destroy
    // leaves behind.
    key->destroy();
    button->destroy();
    g.keyDown(FlxKey::TAB);
    padDevice.hold(FlxG::gamepads, zazovu::input::gamepad::FlxGamepadInputID::A, true);
    g.frame();
    // Shift is not held, so this passes because the list is gone and not merely emptied; an empty
    // one would block the key.
    EXPECT_TRUE(key->justPressed()) << "the combo list went with destroy";
    // A is down on the plugged pad and would satisfy ANY, but the binding no longer has a pad to
    // ask.
    EXPECT_FALSE(button->justPressed()) << "no pad after destroy";
}
