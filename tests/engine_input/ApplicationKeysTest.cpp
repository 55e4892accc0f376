#include <gtest/gtest.h>

#include <string>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "platform/ui/KeyTable.h"
#include "tests/platform_app/HeadlessRun.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

namespace {

// A game on a headless window, reached by keys through the application's own delivery, the
// path that window key events and input scripts take.
struct WindowGame {
    HeadlessRun run;
    rt::Ref<zazovu::FlxGame> game;

    WindowGame() {
        FlxG::shutdown();
        game = rt::make<zazovu::FlxGame>(320, 180, nullptr, 1.0, 60, 60, true, false);
        platform::Lib::current()->addChild(game);
        run.frames(2);
    }
    ~WindowGame() {
        platform::Lib::current()->removeChild(game);
        if (game->_state) game->_state->destroy();
        FlxG::shutdown();
    }
    void key(bool down, const char* name, bool shift = false) {
        auto description = platform::ui::KeyTable::byName(name);
        ASSERT_TRUE(description) << name;
        run.app->deliverKey(down, description->keyCode, platform::ui::KeyTable::charCodeFor(*description, shift, false),
                            description->location);
    }
};

TEST(FlxKeyboard, KeysDeliveredByTheApplicationReachTheKeysWithTheirOwnCodes) {
    WindowGame g;
    auto keys = FlxG::keys;
    ASSERT_TRUE(keys);
    // With Control or Alt held a letter still types its character, so C is not taken for
    // PAGEDOWN, E is not dropped and P is not taken for F1.
    struct Case {
        const char* modifier;  // null: none
        const char* key;
        bool shift;
    };
    for (auto c : {Case{nullptr, "A", false}, Case{"CONTROL", "C", false}, Case{"ALT", "E", false}, Case{"CONTROL", "P", true},
                   Case{"SHIFT", "ONE", true}, Case{nullptr, "NUMPADZERO", false}, Case{"ALT", "QUOTE", true}}) {
        std::string what = std::string(c.modifier ? c.modifier : "") + "+" + c.key;
        if (c.modifier) g.key(true, c.modifier);
        g.key(true, c.key, c.shift);
        g.run.frames(2);
        rt::Int code = FlxKey::fromString(c.key);
        EXPECT_TRUE(keys->pressed->check(code)) << what;
        rt::Int expectedDown = c.modifier ? 2 : 1;
        EXPECT_EQ(static_cast<rt::Int>(keys->getIsDown()->size()), expectedDown) << what;
        g.key(false, c.key, c.shift);
        if (c.modifier) g.key(false, c.modifier);
        g.run.frames(2);
        EXPECT_TRUE(keys->pressed->get_NONE()) << what;
    }
}

}  // namespace
