#pragma once
// One player's control scheme: seventeen digital actions read by the screens through Bool
// properties, bound from the key and button names kept in the save data.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/actions/FlxActionDigital.h"
#include "engine/input/actions/FlxActionSet.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

// The things a player can ask for.
enum class Control { UP, LEFT, RIGHT, DOWN, RESET, ACCEPT, BACK, PAUSE, CHEAT };
RT_ENUM(Control, "Control", "UP", "LEFT", "RIGHT", "DOWN", "RESET", "ACCEPT", "BACK", "PAUSE", "CHEAT")

// The keyboard layout a set was given; only carried along, since the saved binds decide the keys.
struct KeyboardScheme {
    enum class Kind { Solo, Duo, None, Custom };
    Kind kind = Kind::None;
    bool duoFirst = false;  // the argument of Duo

    static KeyboardScheme solo() { return {Kind::Solo, false}; }
    static KeyboardScheme duo(bool first) { return {Kind::Duo, first}; }
    static KeyboardScheme none() { return {Kind::None, false}; }
    static KeyboardScheme custom() { return {Kind::Custom, false}; }
    friend bool operator==(const KeyboardScheme&, const KeyboardScheme&) = default;
};

// The keyboard, or one gamepad by device index.
struct Device {
    enum class Kind { Keys, Gamepad };
    Kind kind = Kind::Keys;
    rt::Int id = 0;  // the pad's index for Gamepad

    static Device keys() { return {Kind::Keys, 0}; }
    static Device gamepad(rt::Int padID) { return {Kind::Gamepad, padID}; }
    friend bool operator==(const Device&, const Device&) = default;
};

// By name the scheme and the device are enumeration values ("KeyboardScheme", "Device"), the
// argument of Duo and Gamepad carried as the value's one argument; a map of buttons per control
// is a map keyed by Control values (or their names or ordinals).
template <>
struct rt::Convert<KeyboardScheme> {
    static Dynamic to(const KeyboardScheme& scheme);
    static KeyboardScheme from(const Dynamic& value);
};
template <>
struct rt::Convert<Device> {
    static Dynamic to(const Device& device);
    static Device from(const Dynamic& value);
};
template <>
struct rt::Convert<std::map<Control, std::vector<rt::Int>>> {
    static Dynamic to(const std::map<Control, std::vector<rt::Int>>& map);
    static std::map<Control, std::vector<rt::Int>> from(const Dynamic& value);
};

class Controls : public zazovu::input::actions::FlxActionSet {
    RT_CLASS(Controls)
public:
    using Action = zazovu::input::actions::FlxActionDigital;
    using ActionRef = rt::Ref<Action>;
    using Input = zazovu::input::actions::FlxActionInput;
    using ButtonMap = std::map<Control, std::vector<rt::Int>>;

    ActionRef _up, _left, _right, _down;
    ActionRef _upP, _leftP, _rightP, _downP;
    ActionRef _upR, _leftR, _rightR, _downR;
    ActionRef _accept, _back, _pause, _reset, _cheat;
    std::map<std::string, ActionRef> byName;
    // Pad indexes in the order they were added; an index may repeat.
    rt::List<rt::Int> gamepadsAdded;
    KeyboardScheme keyboardScheme;

    // Binds the set from the saved binds at once (the scheme is not stored).
    void construct(const std::string& name, KeyboardScheme scheme = KeyboardScheme::none());

    bool get_UP() { return _up->check(); }
    bool get_LEFT() { return _left->check(); }
    bool get_RIGHT() { return _right->check(); }
    bool get_DOWN() { return _down->check(); }
    bool get_UP_P() { return _upP->check(); }
    bool get_LEFT_P() { return _leftP->check(); }
    bool get_RIGHT_P() { return _rightP->check(); }
    bool get_DOWN_P() { return _downP->check(); }
    bool get_UP_R() { return _upR->check(); }
    bool get_LEFT_R() { return _leftR->check(); }
    bool get_RIGHT_R() { return _rightR->check(); }
    bool get_DOWN_R() { return _downR->check(); }
    bool get_ACCEPT() { return _accept->check(); }
    bool get_BACK() { return _back->check(); }
    bool get_PAUSE() { return _pause->check(); }
    bool get_RESET() { return _reset->check(); }
    bool get_CHEAT() { return _cheat->check(); }
    bool checkByName(const std::string& name);
    // Whether one of the action's keyboard keys fires now, whatever its buttons do: a screen that
    // reads a pad's buttons its own way still takes the keys.
    static bool keysFire(const ActionRef& action);

    void update() override;

    static void addKeys(const ActionRef& action, const std::vector<rt::Int>& keys, rt::Int state);
    static void addButtons(const ActionRef& action, const std::vector<rt::Int>& buttons, rt::Int state, rt::Int id);
    static void removeKeys(const ActionRef& action, const std::vector<rt::Int>& keys);
    static void removeButtons(const ActionRef& action, rt::Int gamepadID, const std::vector<rt::Int>& buttons);
    static bool isDevice(const rt::Ref<Input>& input, Device device);
    static bool isGamepad(const rt::Ref<Input>& input, rt::Int deviceID);
    // Makes an action manager and adds it to the input front end (no screen calls it).
    static void init();

    // The control's actions with their triggers: held, just pressed, just released for a
    // direction; one just-pressed action for a command.
    void forEachBound(Control control, const std::function<void(const ActionRef&, rt::Int)>& func);
    ActionRef getActionFromControl(Control control);
    void bindKeys(Control control, const std::vector<rt::Int>& keys);
    void unbindKeys(Control control, const std::vector<rt::Int>& keys);
    void bindButtons(Control control, rt::Int id, const std::vector<rt::Int>& buttons);
    void unbindButtons(Control control, rt::Int gamepadID, const std::vector<rt::Int>& buttons);
    void replaceBinding(Control control, Device device, std::optional<rt::Int> toAdd = std::nullopt,
                        std::optional<rt::Int> toRemove = std::nullopt);
    rt::List<rt::Int> getInputsFor(Control control, Device device, rt::List<rt::Int> list = nullptr);
    // "[" key name "]" or "(" button name ")" of the action's first input; fails with
    // "unhandled device: <device>" for another device.
    static std::string getDialogueName(const ActionRef& action);
    std::string getDialogueNameFromToken(const std::string& token);

    void addGamepad(rt::Int id, const ButtonMap& buttonMap);
    void addGamepadLiteral(rt::Int id, const ButtonMap& buttonMap);
    void addDefaultGamepad(rt::Int id);
    void removeGamepad(rt::Int deviceID = -1);
    void removeKeyboard();
    void removeDevice(Device device);
    void copyFrom(const rt::Ref<Controls>& controls, std::optional<Device> device = std::nullopt);
    void copyTo(const rt::Ref<Controls>& controls, std::optional<Device> device = std::nullopt);
    void mergeKeyboardScheme(KeyboardScheme scheme);
    // Reloads the saved binds; the scheme is ignored.
    void setKeyboardScheme(KeyboardScheme scheme, bool reset = true);
    void loadKeyBinds();

private:
    // Removes the action's inputs that pass the test, last first, without destroying them.
    static void removeInputsWhere(const ActionRef& action, const std::function<bool(const rt::Ref<Input>&)>& test);
};
