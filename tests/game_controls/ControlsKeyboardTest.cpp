#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/keyboard/FlxKey.h"
#include "tests/game_controls/ControlsTestSupport.h"

using controlstest::ControlsTest;
using zazovu::input::keyboard::FlxKey;

namespace {

// The seventeen controls by name, read the way screens read them.
const std::vector<std::pair<std::string, bool (Controls::*)()>>& properties() {
    static const std::vector<std::pair<std::string, bool (Controls::*)()>> table = {
        {"UP", &Controls::get_UP},           {"LEFT", &Controls::get_LEFT},       {"RIGHT", &Controls::get_RIGHT},
        {"DOWN", &Controls::get_DOWN},       {"UP_P", &Controls::get_UP_P},       {"LEFT_P", &Controls::get_LEFT_P},
        {"RIGHT_P", &Controls::get_RIGHT_P}, {"DOWN_P", &Controls::get_DOWN_P},   {"UP_R", &Controls::get_UP_R},
        {"LEFT_R", &Controls::get_LEFT_R},   {"RIGHT_R", &Controls::get_RIGHT_R}, {"DOWN_R", &Controls::get_DOWN_R},
        {"ACCEPT", &Controls::get_ACCEPT},   {"BACK", &Controls::get_BACK},       {"PAUSE", &Controls::get_PAUSE},
        {"RESET", &Controls::get_RESET},     {"CHEAT", &Controls::get_CHEAT},
    };
    return table;
}

// The controls that read true now, as one text ("UP UP_P").
std::string firing(Controls& controls) {
    std::string out;
    for (auto& [name, get] : properties())
        if ((controls.*get)()) out += (out.empty() ? "" : " ") + name;
    return out;
}

}  // namespace

// Each key is pressed for a frame, held for a frame and released, through the stage's key
// events and the real keyboard, with the default binds of a fresh save.
TEST_F(ControlsTest, BoundKeysFireTheSeventeenControls) {
    struct Case {
        rt::Int key;
        const char *press, *hold, *release;
    };
    auto controls = playerOne();
    for (auto c :
         {Case{FlxKey::W, "UP UP_P", "UP", "UP_R"}, Case{FlxKey::UP, "UP UP_P", "UP", "UP_R"},
          Case{FlxKey::A, "LEFT LEFT_P", "LEFT", "LEFT_R"}, Case{FlxKey::LEFT, "LEFT LEFT_P", "LEFT", "LEFT_R"},
          Case{FlxKey::D, "RIGHT RIGHT_P", "RIGHT", "RIGHT_R"}, Case{FlxKey::RIGHT, "RIGHT RIGHT_P", "RIGHT", "RIGHT_R"},
          Case{FlxKey::S, "DOWN DOWN_P", "DOWN", "DOWN_R"}, Case{FlxKey::DOWN, "DOWN DOWN_P", "DOWN", "DOWN_R"},
          Case{FlxKey::ENTER, "ACCEPT PAUSE", "", ""}, Case{FlxKey::ESCAPE, "BACK PAUSE", "", ""}, Case{FlxKey::Z, "ACCEPT", "", ""},
          Case{FlxKey::SPACE, "ACCEPT", "", ""}, Case{FlxKey::BACKSPACE, "BACK", "", ""}, Case{FlxKey::P, "PAUSE", "", ""},
          Case{FlxKey::R, "RESET", "", ""}, Case{FlxKey::Q, "", "", ""}, Case{FlxKey::NUMPADEIGHT, "", "", ""}}) {
        std::string name = FlxKey::toString(c.key).value_or("?");
        key(c.key, true);
        step();
        EXPECT_EQ(firing(*controls), c.press) << name << " pressed";
        step();
        EXPECT_EQ(firing(*controls), c.hold) << name << " held";
        key(c.key, false);
        step();
        EXPECT_EQ(firing(*controls), c.release) << name << " released";
        step();
        EXPECT_EQ(firing(*controls), "") << name << " after";
    }
}

// Screens read the same property many times a frame; the answer and the inputs' state hold.
TEST_F(ControlsTest, RepeatedReadsInOneFrameAgree) {
    auto controls = playerOne();
    key(FlxKey::W, true);
    step();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(controls->get_UP_P()) << i;
    EXPECT_TRUE(controls->checkByName("up-press"));
    step();
    EXPECT_FALSE(controls->get_UP_P());
    EXPECT_TRUE(controls->get_UP());
}
