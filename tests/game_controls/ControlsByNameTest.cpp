// The control scheme as scripts and other screens reach it by name: its enumerations as values,
// binding and reading with them, and the scheme it carries.
#include "ControlsTestSupport.h"
#include "tests/support/CallByName.h"

using namespace controlstest;
using rt::Dynamic;
using testsupport::callByName;

namespace {

// The enumeration must be registered under this name, because the lookup's result is dereferenced
// without a check.
Dynamic value(const char* enumeration, const char* constructor, std::vector<Dynamic> args = {}) {
    return rt::EnumInfo::byName(enumeration)->createByName(constructor, args);
}

// Copies the elements out so that lists compare by their numbers; the value must hold an array.
std::vector<rt::Int> ints(const Dynamic& array) {
    std::vector<rt::Int> out;
    for (auto& v : *array.arr()) out.push_back(v.asInt());
    return out;
}

}  // namespace

TEST_F(ControlsTest, TheControlsEnumerationsAreValuesByName) {
    // An assertion rather than an expectation, since the lines below dereference these lookups.
    ASSERT_TRUE(rt::EnumInfo::byName("Control") && rt::EnumInfo::byName("KeyboardScheme") && rt::EnumInfo::byName("Device"));
    // Positions count from 0, so CHEAT is the ninth constructor.
    EXPECT_EQ(rt::EnumInfo::byName("Control")->indexOf("CHEAT"), 8);
    // Duo and Gamepad carry their argument through the conversion, both ways.
    EXPECT_EQ(rt::fromDynamic<KeyboardScheme>(value("KeyboardScheme", "Duo", {true})), KeyboardScheme::duo(true));
    EXPECT_EQ(rt::fromDynamic<Device>(value("Device", "Gamepad", {3})), Device::gamepad(3));
    Dynamic pad = rt::toDynamic(Device::gamepad(2));
    EXPECT_EQ(pad.enumValue()->constructor, "Gamepad");
    EXPECT_EQ(pad.enumValue()->args.at(0).asInt(), 2);
    // A bare string converts too, taken as the name of a constructor without arguments.
    EXPECT_EQ(rt::fromDynamic<KeyboardScheme>(Dynamic("Custom")), KeyboardScheme::custom());
}

TEST_F(ControlsTest, BindingsAreEditedAndReadByName) {
    // Held as the base object, so the calls below can only go by name; typed members need the
    // casts further down.
    rt::Ref<rt::Object> controls = playerOne();
    Dynamic up = value("Control", "UP"), keys = value("Device", "Keys");
    // 90 is the Z key. It is added behind the default binds, W (87) and the up arrow (38), and
    // replaces neither.
    callByName(controls, "bindKeys", {up, Dynamic(std::make_shared<rt::Array>(rt::Array{Dynamic(90)}))});
    EXPECT_EQ(ints(callByName(controls, "getInputsFor", {up, keys})), (std::vector<rt::Int>{87, 38, 90}));
    // A list given is appended to and answered, as the list it names.
    auto mine = std::make_shared<rt::Array>(rt::Array{Dynamic(1)});
    Dynamic answered = callByName(controls, "getInputsFor", {up, keys, Dynamic(mine)});
    // Compares the array pointers, so a copy with equal elements would fail here.
    EXPECT_EQ(answered.arr(), mine);
    EXPECT_EQ(ints(answered), (std::vector<rt::Int>{1, 87, 38, 90}));
    // Null for the key to add and 90 for the key to remove: Z goes, and W and the arrow keep their
    // order. The 1 put in the caller's list never became a bind.
    callByName(controls, "replaceBinding", {up, keys, Dynamic(), 90});
    EXPECT_EQ(ints(callByName(controls, "getInputsFor", {up, keys})), (std::vector<rt::Int>{87, 38}));

    // A button map keyed by Control values binds each control to its buttons for that pad.
    auto map = std::make_shared<rt::ObjectMap>();
    map->set(value("Control", "CHEAT"), Dynamic(std::make_shared<rt::Array>(rt::Array{Dynamic(5)})));
    callByName(controls, "addGamepadLiteral", {3, Dynamic(map)});
    EXPECT_EQ(ints(callByName(controls, "getInputsFor", {value("Control", "CHEAT"), value("Device", "Gamepad", {3})})),
              (std::vector<rt::Int>{5}));
    // Pad 0 was already added when the player was set up; the call above appends 3.
    EXPECT_EQ(ints(controls->getFieldByName("gamepadsAdded")), (std::vector<rt::Int>{0, 3}));

    Dynamic actions = controls->getFieldByName("byName");
    ASSERT_TRUE(actions.stringMap());
    // Four directions with held, press and release actions make 12; accept, back, pause, reset and
    // cheat bring it to 17.
    EXPECT_EQ(actions.stringMap()->size(), 17u);
    EXPECT_EQ(actions.stringMap()->get("up-press").object(), std::static_pointer_cast<Controls>(controls)->_upP);
    EXPECT_EQ(callByName(controls, "getDialogueName", {controls->getFieldByName("_reset")}), Dynamic("[R]"));
    // The static function is reached through the class. It accepts -1 for a pad input although the
    // pads added are only 0 and 3.
    EXPECT_EQ(controls->classInfo()
                  .getStaticByName("isGamepad")
                  .fn()
                  ->call({std::static_pointer_cast<Controls>(controls)->_cheat->inputs->front(), -1}),
              Dynamic(true));
}

TEST_F(ControlsTest, TheCarriedSchemeMergesByNameAndSettingItReloadsTheBinds) {
    auto controls = playerOne();
    EXPECT_EQ(controls->getFieldByName("keyboardScheme").enumValue()->constructor, "None");
    // Merging into None takes the incoming scheme whole, argument included; merging a different
    // scheme into that one, as below, gives Custom.
    callByName(controls, "mergeKeyboardScheme", {value("KeyboardScheme", "Duo", {true})});
    EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::duo(true));
    callByName(controls, "mergeKeyboardScheme", {value("KeyboardScheme", "Solo")});
    EXPECT_EQ(controls->getFieldByName("keyboardScheme").enumValue()->constructor, "Custom");

    // The scheme is ignored: the saved binds decide, on the set and through the player.
    setSaved("upBind", "I");
    callByName(PlayerSettings::player1, "setKeyboardScheme", {value("KeyboardScheme", "Solo")});
    // 73 is I, read from the save during the call; the up arrow (38) stays bound beside whatever
    // key is saved.
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{73, 38}));
    setSaved("upBind", "O");
    callByName(controls, "setKeyboardScheme", {value("KeyboardScheme", "None")});
    EXPECT_EQ(ids(controls->getInputsFor(Control::UP, Device::keys())), (std::vector<rt::Int>{79, 38}));
    // Neither Solo nor None was stored by the two sets.
    EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::custom());
}
