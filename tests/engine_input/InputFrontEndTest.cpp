/*
 * Checks the list of input managers a game keeps: the order in which they are registered, adding
 * and replacing them, resetting them when a substate opens and destroying them. The list holds at
 * most one manager of a class, and its position matters because replacing keeps the slot. FlxG has
 * its own references to the same managers, so a test that changes the list directly must bring
 * those back in line by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyboardGame.h"
#include "engine/FlxState.h"
#include "engine/FlxSubState.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/system/frontEnds/InputFrontEnd.h"

using engineinput::KeyboardGame;
using zazovu::FlxG;
using zazovu::input::IFlxInputManager;
using zazovu::input::keyboard::FlxKey;
using zazovu::input::keyboard::FlxKeyboard;
using zazovu::input::mouse::FlxMouse;
using zazovu::system::frontEnds::InputFrontEnd;

namespace {

std::vector<std::string> classNames(const InputFrontEnd& inputs) {
    std::vector<std::string> names;
    // The interface does not give the class name, so the cast crosses over to the object base. The
    // reference form throws on a failed cast and cannot yield null.
    for (auto& input : *inputs.list) names.push_back(dynamic_cast<rt::Object&>(*input).classInfo().name());
    return names;
}

rt::Ref<IFlxInputManager> asManager(const rt::Ref<rt::Object>& object) { return std::dynamic_pointer_cast<IFlxInputManager>(object); }

TEST(InputFrontEnd, TheGameRegistersTheKeyboardFirstThenMouseTouchAndGamepads) {
    KeyboardGame g;
    EXPECT_EQ(classNames(*FlxG::inputs), (std::vector<std::string>{"FlxKeyboard", "FlxMouse", "FlxTouchManager", "FlxGamepadManager"}));
    EXPECT_EQ((*FlxG::inputs->list)[0], asManager(FlxG::keys));
    EXPECT_EQ((*FlxG::inputs->list)[1], asManager(FlxG::mouse));
    EXPECT_EQ((*FlxG::inputs->list)[2], asManager(FlxG::touches));
    EXPECT_EQ((*FlxG::inputs->list)[3], asManager(FlxG::gamepads));
}

TEST(InputFrontEnd, ASecondManagerOfAListedClassIsHandedBackButNeverUpdated) {
    KeyboardGame g;
    auto second = rt::make<FlxKeyboard>();
    // The returned manager is no proof that it was added: the class is already listed, so the size
    // stays 4.
    EXPECT_EQ(FlxG::inputs->add(second), second);
    EXPECT_EQ(FlxG::inputs->list->size(), 4u);
    // Both keyboards hear the stage, but only the listed one moves its keys on.
    g.down(FlxKey::A);
    g.step();
    g.step();
    EXPECT_TRUE(FlxG::keys->pressed->get_A());
    EXPECT_FALSE(FlxG::keys->justPressed->get_A());
    // Nothing updates the second keyboard, so its press never ages. After two steps it still reads
    // just pressed, while the listed one has moved on to pressed.
    EXPECT_TRUE(second->justPressed->get_A());
    // By name the same: the argument comes back, listed or not.
    auto third = rt::make<FlxKeyboard>();
    auto add = FlxG::inputs->getFieldByName("add").fn();
    ASSERT_TRUE(add);
    EXPECT_EQ(add->call({rt::Dynamic(std::static_pointer_cast<rt::Object>(third))}).object(), third);
    EXPECT_EQ(FlxG::inputs->list->size(), 4u);
}

TEST(InputFrontEnd, ReplaceKeepsTheSlotAndTheMouseSetterSwapsOnlyOnSuccess) {
    KeyboardGame g;
    auto first = FlxG::mouse;
    auto replacement = rt::make<FlxMouse>();
    EXPECT_EQ(FlxG::inputs->replace(first, replacement), asManager(replacement));
    EXPECT_EQ((*FlxG::inputs->list)[1], asManager(replacement));
    EXPECT_FALSE(FlxG::inputs->replace(first, rt::make<FlxMouse>())) << "the old mouse is no longer listed";
    EXPECT_EQ(FlxG::inputs->list->size(), 4u);

    // FlxG.mouse still names the first mouse, which is not listed: the setter keeps it.
    auto refused = rt::make<FlxMouse>();
    // The setter returns the mouse in force after the call, so a refused swap gives back the old
    // one.
    EXPECT_EQ(FlxG::set_mouse(refused), first);
    EXPECT_EQ(FlxG::mouse, first);
    // Assigned directly, past the setter, so that FlxG names the listed mouse again. Only then can
    // the next swap find its slot.
    FlxG::mouse = replacement;
    auto next = rt::make<FlxMouse>();
    EXPECT_EQ(FlxG::set_mouse(next), next);
    EXPECT_EQ(FlxG::mouse, next);
    EXPECT_EQ((*FlxG::inputs->list)[1], asManager(next));
    // By name: a manager that is not listed gives null.
    auto replace = FlxG::inputs->getFieldByName("replace").fn();
    ASSERT_TRUE(replace);
    auto value = [](const rt::Ref<FlxMouse>& mouse) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(mouse)); };
    EXPECT_TRUE(replace->call({value(first), value(next)}).isNull());
}

TEST(InputFrontEnd, OpeningASubStateResetsTheManagersUnlessTheParentKeepsUpdating) {
    for (bool persistentUpdate : {false, true}) {
        KeyboardGame g;
        g.down(FlxKey::A);
        g.step();
        g.step();
        auto state = FlxG::get_state();
        state->persistentUpdate = persistentUpdate;
        state->openSubState(rt::make<zazovu::FlxSubState>());
        std::string seen;
        for (int i = 0; i < 3; ++i) {
            // With persistentUpdate off, the first step updates the inputs and then releases A, so
            // U is read before any update has seen the release. The second update keeps U and the
            // third turns it into R.
            g.step();
            seen += g.letter(FlxKey::A);
        }
        // Released after that frame's input update, so the key reads just released for two updates.
        EXPECT_EQ(seen, persistentUpdate ? "PPP" : "UUR") << "persistentUpdate " << persistentUpdate;
    }
}

TEST(InputFrontEnd, DestroyDestroysEveryManagerAndKeepsThemListed) {
    KeyboardGame g;
    auto keys = FlxG::keys;
    auto destroy = FlxG::inputs->getFieldByName("destroy").fn();
    ASSERT_TRUE(destroy);
    destroy->call({});
    EXPECT_EQ(FlxG::inputs->list->size(), 4u);
    // Destroying empties the keyboard itself, while the front end's list keeps its four entries.
    EXPECT_FALSE(keys->_keyListArray);
    auto list = FlxG::inputs->getFieldByName("list").arr();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ((*list)[0].object(), keys);
    // A stage event after that changes nothing and breaks nothing.
    g.down(FlxKey::A);
    g.step();
    EXPECT_FALSE(keys->pressed->get_A());
}

}  // namespace
