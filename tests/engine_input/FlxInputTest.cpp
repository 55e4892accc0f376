#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/FlxInput.h"

using zazovu::input::FlxInput;

namespace {

// Plays a line of events on a fresh input: 'p' press, 'r' release, 'u' update, 'x' reset; after
// each update the four states are written as one letter: J just pressed, P pressed, U just
// released, R released.
std::string play(const std::string& events) {
    auto input = rt::make<FlxInput>(65);
    std::string seen;
    for (char event : events) {
        if (event == 'p') input->press();
        if (event == 'r') input->release();
        if (event == 'x') input->reset();
        if (event != 'u') continue;
        input->update();
        EXPECT_NE(input->get_pressed(), input->get_released());
        if (input->get_justPressed()) {
            EXPECT_TRUE(input->get_pressed());
            seen += 'J';
        } else if (input->get_pressed()) {
            seen += 'P';
        } else if (input->get_justReleased()) {
            seen += 'U';
        } else {
            seen += 'R';
        }
    }
    return seen;
}

}  // namespace

TEST(FlxInput, JustStatesLastExactlyOneFrame) {
    struct Case {
        const char* events;
        const char* seen;
    } cases[] = {
        {"upuuuruuu", "RJPPURR"},  // the plain press-hold-release timeline
        {"ppuu", "PP"},            // a repeat before the first update hides the just-press
        {"pupupuu", "JPPP"},       // auto-repeat while held keeps it pressed
        {"pruu", "UR"},            // a tap shorter than a frame: only just-released
        {"puuurpuu", "JPPJP"},     // release then press in one frame: just-pressed again
        {"ruu", "RR"},             // a release of a released input
        {"puuxuu", "JPRR"},        // reset mid-press: released with no just-released
        {"puxupuu", "JRJP"},       // a press right after a reset is a fresh press
    };
    for (const auto& c : cases) EXPECT_EQ(play(c.events), c.seen) << c.events;
}

TEST(FlxInput, HasStateAnswersTheFourCodesAndNothingElse) {
    auto input = rt::make<FlxInput>(1);
    input->press();
    input->update();
    EXPECT_TRUE(input->hasState(2));
    EXPECT_TRUE(input->hasState(1));
    EXPECT_FALSE(input->hasState(0));
    EXPECT_FALSE(input->hasState(-1));
    for (rt::Int other : {3, -2, 100}) EXPECT_FALSE(input->hasState(other)) << other;
    input->release();
    EXPECT_EQ(input->last, 2);
    EXPECT_EQ(input->current, -1);
    EXPECT_TRUE(input->hasState(-1));
    EXPECT_TRUE(input->hasState(0));
}

TEST(FlxInput, FieldsAndStatesReadByName) {
    auto input = rt::make<FlxInput>(7);
    input->setFieldByName("current", rt::Dynamic(2), false);
    EXPECT_EQ(input->getFieldByName("ID", false).asInt(), 7);
    EXPECT_TRUE(input->getFieldByName("justPressed", true).asBool());
    EXPECT_TRUE(input->getFieldByName("pressed", true).asBool());
    EXPECT_FALSE(input->getFieldByName("released", true).asBool());
}
