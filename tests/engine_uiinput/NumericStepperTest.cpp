/*
 * Steps, types into and lays out a numeric stepper and checks its value, its shown text and the
 * events the screen hears. A helper builds each stepper and puts it on the screen, which is where
 * clicks come from and where events are collected. The tests read and empty the event log between
 * actions, so each expectation covers what happened since the last read. Value and shown text are
 * checked separately because rounding makes them differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITypedButton.h"
#include "tests/engine_uiinput/InputSupport.h"

using uiinputtest::InputGame;
using zazovu::ui::FlxUIInputText;
using zazovu::ui::FlxUINumericStepper;
namespace key = uiinputtest;

namespace {

// The default bounds of -999 and 999 clamp larger values, so tests with big numbers have to pass
// their own.
rt::Ref<FlxUINumericStepper> stepperAt(InputGame& g, rt::Float x, rt::Float y, rt::Float step = 1, rt::Float start = 0,
                                       rt::Float min = -999, rt::Float max = 999, rt::Int decimals = 0, bool percent = false) {
    auto stepper = rt::make<FlxUINumericStepper>(x, y, step, start, min, max, decimals, FlxUINumericStepper::STACK_HORIZONTAL, nullptr,
                                                 nullptr, nullptr, percent);
    g.screen()->add(stepper);
    return stepper;
}

std::string shown(const rt::Ref<FlxUINumericStepper>& stepper) { return stepper->text_field->text; }

// Reads place and size at the moment of the click, so it still hits the sprite after the layout
// has changed.
void clickCentre(InputGame& g, const rt::Ref<zazovu::FlxSprite>& sprite) {
    g.click(sprite->x + sprite->get_width() / 2, sprite->y + sprite->get_height() / 2);
}

// The stepper holds the field under a more general type; the tests need the input field's own
// members, such as the focus and the background colour.
rt::Ref<FlxUIInputText> fieldOf(const rt::Ref<FlxUINumericStepper>& stepper) { return rt::cast<FlxUIInputText>(stepper->text_field); }

}  // namespace

TEST(FlxUINumericStepper, ButtonsStepAndReportClickThenChange) {
    InputGame g;
    // The maximum of 2 is reached on the second click, so the third one leaves the value at 2.
    auto stepper = stepperAt(g, 100, 100, 1, 0, -999, 2);
    EXPECT_EQ(shown(stepper), "0");
    clickCentre(g, stepper->button_plus);
    EXPECT_EQ(shown(stepper), "1");
    EXPECT_EQ(g.take(), "click_numeric_stepper:1 change_numeric_stepper:1");
    clickCentre(g, stepper->button_plus);
    clickCentre(g, stepper->button_plus);
    EXPECT_DOUBLE_EQ(stepper->value, 2);
    EXPECT_EQ(g.take(), "click_numeric_stepper:2 change_numeric_stepper:2 click_numeric_stepper:2 change_numeric_stepper:2")
        << "at the maximum both events are still sent";
    clickCentre(g, stepper->button_minus);
    EXPECT_EQ(g.take(), "click_numeric_stepper:1 change_numeric_stepper:1");
    // Turning the broadcast off silences the events, but the click still steps the value from 1 to
    // 0.
    stepper->broadcastToFlxUI = false;
    clickCentre(g, stepper->button_minus);
    EXPECT_DOUBLE_EQ(stepper->value, 0);
    EXPECT_EQ(g.take(), "");
}

TEST(FlxUINumericStepper, TheValueShowsRoundedButIsStoredExactly) {
    InputGame g;
    struct Case {
        rt::Float value;
        rt::Int decimals;
        bool percent;
        std::string shown;
    };
    // Halves round upwards, towards positive infinity: 2.5 shows 3 but -2.5 shows -2, and 0.125
    // with two decimals is 12.5 hundredths, shown as 0.13. A percentage is multiplied by 100
    // before rounding: 0.1234 becomes 12.34 and shows as 12.3%. The values of 3e9 don't fit in 32
    // bits, so the rounding must not pass through such an integer.
    const std::vector<Case> cases = {
        {0.125, 2, false, "0.13"}, {0.5, 0, true, "50%"},      {1.5, 0, false, "2"},          {2.5, 0, false, "3"},
        {-2.5, 0, false, "-2"},    {0.1234, 1, true, "12.3%"}, {3e9, 0, false, "3000000000"}, {-3e9, 0, false, "-3000000000"},
    };
    for (const auto& c : cases) {
        auto stepper = stepperAt(g, 0, 0, 1, 0, -1e12, 1e12, c.decimals, c.percent);
        stepper->set_value(c.value);
        EXPECT_EQ(shown(stepper), c.shown) << c.value;
        EXPECT_DOUBLE_EQ(stepper->value, c.value) << c.value;
    }
    EXPECT_EQ(g.take(), "") << "values set in code send nothing";
}

TEST(FlxUINumericStepper, BoundsClampTheValue) {
    InputGame g;
    auto stepper = stepperAt(g, 0, 0, 1, 5, 0, 10);
    stepper->set_value(20);
    EXPECT_DOUBLE_EQ(stepper->value, 10);
    stepper->set_value(-3);
    EXPECT_DOUBLE_EQ(stepper->value, 0);
    // The value is 0 after the clamp before, so a minimum of 4 lifts it to 4. The maximum of 3
    // then lies below that minimum, and the value still comes down to 3.
    stepper->set_min(4);
    EXPECT_DOUBLE_EQ(stepper->value, 4) << "a minimum above the value raises it";
    stepper->set_max(3);
    EXPECT_DOUBLE_EQ(stepper->value, 3) << "a maximum below the value lowers it";
    EXPECT_EQ(shown(stepper), "3");
    // A negative number of decimals is stored as 0.
    stepper->set_decimals(-2);
    EXPECT_EQ(stepper->decimals, 0);
}

TEST(FlxUINumericStepper, TypingSetsTheValue) {
    InputGame g;
    struct Case {
        const char* name;
        rt::Float start;
        rt::Int decimals;
        bool percent;
        std::function<void(InputGame&)> keys;
        rt::Float value;
        std::string shown, heard;
    };
    // A typed edit is read, clamped and written back before the next key. Typing 00 after 1 gives
    // 10 and then 100, which becomes 20. With "50%", deleting the first character leaves 0%, and a
    // 2 typed in front makes 20%, a value of 0.2. Emptying the field writes -10, and the second
    // backspace has no further effect. Text without a number, "x3", restores 3 but still sends
    // both events.
    const std::vector<Case> cases = {
        {"a point waits for its digits", 1, 1, false, [](InputGame& g) { g.key(key::END), g.type("."); }, 1, "1.", ""},
        {"then a digit sets the value", 1, 1, false, [](InputGame& g) { g.key(key::END), g.type(".5"); }, 1.5, "1.5",
         "edit_numeric_stepper:1.5 change_numeric_stepper:1.5"},
        {"an emptied field shows the minimum", 7, 0, false,
         [](InputGame& g) { g.key(key::END), g.key(key::BACKSPACE), g.key(key::BACKSPACE); }, -10, "-10",
         "edit_numeric_stepper:-10 change_numeric_stepper:-10"},
        {"typed beyond the maximum", 1, 0, false, [](InputGame& g) { g.key(key::END), g.type("00"); }, 20, "20",
         "edit_numeric_stepper:10 change_numeric_stepper:10 edit_numeric_stepper:20 change_numeric_stepper:20"},
        {"percent: what is typed is a percentage", 0.5, 0, true, [](InputGame& g) { g.key(key::HOME), g.key(key::DELETE), g.type("2"); },
         0.2, "20%", "edit_numeric_stepper:0 change_numeric_stepper:0 edit_numeric_stepper:0.2 change_numeric_stepper:0.2"},
        {"text that is no number keeps the value", 3, 0, false, [](InputGame& g) { g.key(key::HOME), g.type("x"); }, 3, "3",
         "edit_numeric_stepper:3 change_numeric_stepper:3"},
    };
    for (const auto& c : cases) {
        auto stepper = stepperAt(g, 0, 0, 1, c.start, -10, 20, c.decimals, c.percent);
        fieldOf(stepper)->set_hasFocus(true);
        c.keys(g);
        EXPECT_DOUBLE_EQ(stepper->value, c.value) << c.name;
        EXPECT_EQ(shown(stepper), c.shown) << c.name;
        // An edit event comes before each change event. The input field's own events must not show
        // up in the log, or one edit would be heard twice.
        EXPECT_EQ(g.take(), c.heard) << c.name << " (the field itself reports nothing)";
        // The stepper stays on the screen, so its field is destroyed to keep the next case's keys
        // away from it.
        fieldOf(stepper)->destroy();
    }
}

TEST(FlxUINumericStepper, ButtonsStandBesideTheField) {
    InputGame g;
    auto stepper = stepperAt(g, 50, 60);
    auto field = stepper->text_field;
    // A button is a square that sticks out one pixel above and below the field. With a field
    // height of 16 it would be 18 pixels, from y 59 to 77.
    double h = field->get_height(), size = std::trunc(h) + 2;
    EXPECT_DOUBLE_EQ(field->x, 50);
    EXPECT_DOUBLE_EQ(stepper->button_plus->get_width(), size);
    EXPECT_DOUBLE_EQ(stepper->button_plus->get_height(), size);
    EXPECT_DOUBLE_EQ(stepper->button_plus->x, 50 + 1 + field->get_width());
    EXPECT_DOUBLE_EQ(stepper->button_plus->y, 60 - 1);
    EXPECT_DOUBLE_EQ(stepper->button_minus->x, stepper->button_plus->x + size);
    EXPECT_DOUBLE_EQ(stepper->button_minus->y, 59);

    stepper->set_stack(FlxUINumericStepper::STACK_VERTICAL);
    // Stacked, each button is about half as high, and the lower edge of minus stays one pixel
    // below the field. For a height of 16 that is 9 pixels, with minus from 60 + 1 + 16 - 9 = 68
    // to 77.
    double small = 1 + std::trunc(h / 2);
    EXPECT_DOUBLE_EQ(stepper->button_plus->get_height(), small);
    EXPECT_DOUBLE_EQ(stepper->button_minus->x, stepper->button_plus->x);
    EXPECT_DOUBLE_EQ(stepper->button_minus->y, 60 + 1 + h - small);

    double plusX = stepper->button_plus->x, minusY = stepper->button_minus->y;
    // A value that names no stacking leaves the buttons where they are.
    stepper->set_stack(7);
    EXPECT_DOUBLE_EQ(stepper->button_plus->x, plusX);
    EXPECT_DOUBLE_EQ(stepper->button_minus->y, minusY);
}

TEST(FlxUINumericStepper, ColourAndClickSkippingReachTheParts) {
    InputGame g;
    auto stepper = stepperAt(g, 0, 0);
    // The button takes the colour as its tint, the field as its background.
    stepper->set_color(static_cast<rt::Int>(0xFF336699u));
    EXPECT_EQ(stepper->button_plus->color, static_cast<rt::Int>(0xFF336699u));
    EXPECT_EQ(fieldOf(stepper)->backgroundColor, static_cast<rt::Int>(0xFF336699u));
    stepper->set_skipButtonUpdate(true);
    EXPECT_TRUE(stepper->button_minus->skipButtonUpdate);
}
