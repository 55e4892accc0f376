#pragma once
// The key-bind screen, opened over the options screen: lists the four lanes with their binds,
// for the keyboard or for a gamepad, rebinds the selected lane to the next key or button
// pressed, and saves the binds and reloads the controls when it is left.
#include <string>
#include <vector>

#include "engine/FlxSubState.h"
#include "runtime/List.h"

namespace zazovu {
class FlxSprite;
}
namespace zazovu::text {
class FlxText;
}
namespace zazovu::input::gamepad {
class FlxGamepad;
}

class KeyBindMenu : public zazovu::FlxSubState {
    RT_CLASS(KeyBindMenu)
public:
    // Stands for the bind being replaced while a new key is awaited; never stored.
    static inline const std::string WAITING = "?";

    rt::Ref<zazovu::text::FlxText> keyTextDisplay;
    std::vector<std::string> keyText = {"LEFT", "DOWN", "UP", "RIGHT"};
    std::vector<std::string> defaultKeys = {"A", "S", "W", "D", "R"};
    std::vector<std::string> defaultGpKeys = {"DPAD_LEFT", "DPAD_DOWN", "DPAD_UP", "DPAD_RIGHT"};
    rt::Int curSelected = 0;
    // Per lane, left, down, up, right; an empty entry is a lane without a bind.
    std::vector<std::string> keys;
    std::vector<std::string> gpKeys;
    std::string tempKey;
    std::vector<std::string> blacklist = {"ESCAPE", "ENTER", "BACKSPACE", "SPACE", "TAB"};
    rt::Ref<zazovu::FlxSprite> blackBox;
    rt::Ref<zazovu::text::FlxText> infoText;
    std::string state = "select";
    rt::Int frames = 0;

    void construct(rt::Int bgColor = 0);
    void create() override;
    void update(rt::Float elapsed) override;

    void changeItem(rt::Int amount = 0);
    void textUpdate();
    // Each stores the new bind in the selected lane, unless it is refused: a listed key (or,
    // for a gamepad, a listed button) puts back the bind the lane had before the wait, and
    // neither list changes otherwise.
    void addKey(const std::string& name);
    void addKeyGamepad(const std::string& name);
    void save();
    // Puts back the keyboard's defaults, then quits; no key calls it (Backspace and the left
    // trigger leave without saving, as the screen says).
    void reset();
    void quit();
    // Leaves with the binds the save held when the screen opened: a rebind made here was saved
    // at once, and this undoes it.
    void leaveWithoutSaving();

    // The instruction line of the mode shown.
    static std::string instructions(bool gamepad);
    // The gamepad the screen listens to, none when no pad is connected.
    static rt::Ref<zazovu::input::gamepad::FlxGamepad> activeGamepad();

private:
    // The eight bind fields as the save held them at opening, null where one was missing.
    std::vector<rt::Dynamic> openingBinds;

    std::vector<std::string>& editedList();
    void fadeOut();
    void acceptParentInput(bool accept);
    void stopWaiting();
};
