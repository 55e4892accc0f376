/*
 * Lets the player rebind four lanes for the keyboard and four for a gamepad, in two name lists
 * that are loaded from the save. The string state drives update: "select" moves and chooses,
 * "input" marks the lane for one update, "waiting" takes the next key or button, and "exiting"
 * ignores input while the screen fades. Every finished rebind is written to the save at once, so
 * leaving without saving means putting back the values copied at construction. KeyBinds::gamepad
 * decides which list is shown and edited, and the parent screen's input is off from create until
 * the fade out starts.
 */
#include "source/options/KeyBindMenu.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "platform/log/Trace.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/controls/Controls.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/MenuInput.h"

using zazovu::FlxG;
using zazovu::input::FlxInputState;
using zazovu::input::gamepad::FlxGamepad;
using zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::keyboard::FlxKey;
using zazovu::text::FlxText;
using zazovu::tweens::FlxEase;
using zazovu::tweens::FlxTween;
using zazovu::tweens::TweenOptions;

namespace {

// The save field of each of the eight entries: the keyboard's four lanes, then the pad's.
const char* bindField(size_t entry) { return KeyBinds::laneField(static_cast<rt::Int>(entry % 4), entry < 4); }

// An unset field gives an empty name, which create later replaces with the lane's default. A value
// that is not a string is turned into one.
std::string savedName(const char* field) {
    rt::Dynamic value = SaveData::field(field);
    if (value.isNull()) return {};
    return value.isString() ? value.str() : value.toString();
}

bool listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// True only in the frame in which the key goes down, so holding a key does not repeat it. Without
// a keyboard it is false.
bool bindKeyJustPressed(rt::Int code) { return FlxG::keys && FlxG::keys->checkStatus(code, FlxInputState::JUST_PRESSED); }

// The name of the first button just pressed on the pad (a stick push reads as its direction,
// a trigger as the trigger); empty when none was.
std::string firstJustPressedButton(const rt::Ref<FlxGamepad>& pad) {
    return FlxGamepadInputID::toString(pad->firstJustPressedID()).value_or("");
}

// The screen's fades in and out.
void tweenAlpha(const rt::Ref<zazovu::FlxSprite>& sprite, double alpha, double duration, zazovu::tweens::TweenCallback done = nullptr) {
    // The tween runs from the sprite's current alpha to the given one, so a fade in needs the
    // alpha set to 0 beforehand.
    auto values = rt::Dynamic::record();
    values.rec()->set("alpha", alpha);
    FlxTween::tween(rt::Dynamic(sprite), values, duration, TweenOptions{.onComplete = std::move(done), .ease = FlxEase::expoInOut});
}

void playSound(const char* name) {
    if (FlxG::sound)
        FlxG::sound->play(rt::Dynamic(Paths::getPath(std::string("sounds/") + name + ".ogg", platform::assets::AssetType::SOUND)));
}

}  // namespace

// The screen below ignores its input while this one is open; it says so with "acceptInput".
void KeyBindMenu::acceptParentInput(bool accept) {
    // The parent is held weakly and may be gone. The field is looked up by name first, so a parent
    // that has no acceptInput is left alone.
    auto parent = _parentState.lock();
    if (!parent) return;
    std::vector<std::string> names;
    parent->listFieldNames(names);
    if (std::find(names.begin(), names.end(), "acceptInput") != names.end()) parent->setFieldByName("acceptInput", accept);
}

namespace {

// An empty entry is a lane without a bind, saved as null.
rt::Dynamic savedValue(const std::string& name) { return name.empty() ? rt::Dynamic() : rt::Dynamic(name); }

}  // namespace

// Entries 0 to 3 are the keyboard's and 4 to 7 the pad's. openingBinds takes the raw saved values,
// nulls included, so that leaveWithoutSaving can restore an unset lane as unset and not as its
// default.
void KeyBindMenu::construct(rt::Int bgColor) {
    for (size_t i = 0; i < 4; ++i) keys.push_back(savedName(bindField(i)));
    for (size_t i = 4; i < 8; ++i) gpKeys.push_back(savedName(bindField(i)));
    for (size_t i = 0; i < 8; ++i) openingBinds.push_back(SaveData::field(bindField(i)));
    FlxSubState::construct(bgColor);
}

std::string KeyBindMenu::instructions(bool gamepad) {
    if (gamepad)
        return "Current Mode: GAMEPAD. Press TAB to switch\n(RIGHT Trigger to save, LEFT Trigger to leave without saving. START To change "
               "a keybind)";
    return "Current Mode: KEYBOARD. Press TAB to switch\n(Escape to save, Backspace to leave without saving. )";
}

rt::Ref<FlxGamepad> KeyBindMenu::activeGamepad() { return FlxG::gamepads ? FlxG::gamepads->lastActive : nullptr; }

void KeyBindMenu::create() {
    // Defaults fill the lists only; the save keeps its null until save runs. As save writes all
    // the lanes, the first rebind also stores the defaults shown on the other lanes.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].empty()) keys[i] = defaultKeys[i];
    for (size_t i = 0; i < gpKeys.size(); ++i)
        if (gpKeys[i].empty()) gpKeys[i] = defaultGpKeys[i];

    keyTextDisplay = rt::make<FlxText>(-10, 0, 1280, std::string(), 72);
    keyTextDisplay->scrollFactor.assign(0, 0);
    keyTextDisplay->setFormat(std::string("VCR OSD Mono"), 42, static_cast<rt::Int>(0xFFFFFFFFu), std::string("center"),
                              zazovu::text::FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u));
    keyTextDisplay->set_borderSize(2);
    keyTextDisplay->set_borderQuality(3);

    blackBox = rt::make<zazovu::FlxSprite>(0, 0);
    blackBox->makeGraphic(FlxG::width, FlxG::height, static_cast<rt::Int>(0xFF000000u));
    add(blackBox);

    infoText = rt::make<FlxText>(-10, 580, 1280, instructions(KeyBinds::gamepad), 72);
    infoText->scrollFactor.assign(0, 0);
    infoText->setFormat(std::string("VCR OSD Mono"), 24, static_cast<rt::Int>(0xFFFFFFFFu), std::string("center"),
                        zazovu::text::FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u));
    infoText->set_borderSize(2);
    infoText->set_borderQuality(3);
    infoText->set_alpha(0);
    infoText->screenCenter(zazovu::util::FlxAxes::X);
    add(infoText);
    add(keyTextDisplay);

    blackBox->set_alpha(0);
    keyTextDisplay->set_alpha(0);
    tweenAlpha(keyTextDisplay, 1, 1);
    tweenAlpha(infoText, 1, 1.4);
    // The box stops at 0.7 so that the screen below still shows through.
    tweenAlpha(blackBox, 0.7, 1);

    acceptParentInput(false);
    textUpdate();
}

// Chosen anew at each call. Within this menu TAB switches the mode only in "select", so a wait
// begins and ends on the same list.
std::vector<std::string>& KeyBindMenu::editedList() { return KeyBinds::gamepad ? gpKeys : keys; }

// Ends a wait without a new bind: tempKey replaces the WAITING mark. Nothing was saved during the
// wait, so there is nothing to write.
void KeyBindMenu::stopWaiting() {
    editedList()[curSelected] = tempKey;
    state = "select";
    playSound("confirmMenu");
}

void KeyBindMenu::update(rt::Float elapsed) {
    // Counts up to 11 and stops. START on a pad is taken only above 10, so a press in the first
    // updates does not begin a rebind.
    if (frames <= 10) ++frames;
    auto pad = activeGamepad();

    if (state == "select") {
        // The keyboard branches need no redraw of their own after a move, because the end of
        // update redraws on any key press.
        if (bindKeyJustPressed(FlxKey::UP)) {
            playSound("scrollMenu");
            changeItem(-1);
        }
        if (bindKeyJustPressed(FlxKey::DOWN)) {
            playSound("scrollMenu");
            changeItem(1);
        }
        if (bindKeyJustPressed(FlxKey::TAB)) {
            // Only the mode changes; both lists keep their contents, so switching back and forth
            // loses no bind.
            KeyBinds::gamepad = !KeyBinds::gamepad;
            infoText->set_text(instructions(KeyBinds::gamepad));
            textUpdate();
        }
        if (bindKeyJustPressed(FlxKey::ENTER)) {
            // Without a pad there is nothing to wait for in gamepad mode.
            if (!KeyBinds::gamepad || pad) {
                playSound("scrollMenu");
                state = "input";
            }
        } else if (bindKeyJustPressed(FlxKey::ESCAPE)) {
            quit();
        } else if (bindKeyJustPressed(FlxKey::BACKSPACE)) {
            // "Backspace to leave without saving": it once put every keyboard bind back to its
            // default and saved, losing the binds the player was told were kept.
            leaveWithoutSaving();
        }
        // Escape or Backspace may have started the exit a moment ago in this same update; without
        // the check a trigger could start a second one. Pad input does not reach the keyboard
        // redraw below, which is why the moves here call textUpdate themselves.
        if (pad && state != "exiting") {
            // The stick moves too, for a pad without a d-pad (a Joy-Con held alone).
            if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_UP)) {
                playSound("scrollMenu");
                changeItem(-1);
                textUpdate();
            }
            if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_DOWN)) {
                playSound("scrollMenu");
                changeItem(1);
                textUpdate();
            }
            // The triggers do what the gamepad line says ("RIGHT Trigger to save, LEFT Trigger to
            // leave without saving"); they were the other way round, and the right trigger reset
            // the keyboard binds, so a right Joy-Con, whose only trigger it is, could leave only
            // by losing them. B, the pad's back button everywhere else, saves and leaves too: a
            // Wii remote or a PS Vita has no trigger at all.
            if (menuinput::padJustPressed(pad, FlxGamepadInputID::START) && frames > 10) {
                playSound("scrollMenu");
                state = "input";
            } else if (menuinput::padJustPressed(pad, FlxGamepadInputID::RIGHT_TRIGGER) ||
                       menuinput::padJustPressed(pad, FlxGamepadInputID::B)) {
                quit();
            } else if (menuinput::padJustPressed(pad, FlxGamepadInputID::LEFT_TRIGGER)) {
                leaveWithoutSaving();
            }
        }
    } else if (state == "input") {
        // This state lasts a single update. It lets the ENTER or START that began the rebind stop
        // being "just pressed"; read in the same update, that press would count as the answer and
        // pick the default.
        auto& list = editedList();
        tempKey = list[curSelected];
        list[curSelected] = WAITING;
        // Shows the WAITING mark now, since no key needs to go down in this update.
        textUpdate();
        state = "waiting";
    } else if (state == "waiting") {
        if (KeyBinds::gamepad) {
            if (bindKeyJustPressed(FlxKey::ESCAPE)) {
                stopWaiting();
            } else if (!pad) {
                // The pad went away during the wait: only Escape ends it.
            } else if (menuinput::padJustPressed(pad, FlxGamepadInputID::START)) {
                // START cannot be bound, so during a wait it serves to give the lane its default
                // button.
                addKeyGamepad(defaultGpKeys[curSelected]);
                save();
                state = "select";
            } else if (pad->anyButton(FlxInputState::JUST_PRESSED)) {
                std::string button = firstJustPressedButton(pad);
                // A press without a known name leaves the state alone, and the wait goes on.
                if (!button.empty()) {
                    platform::log::trace(button);
                    addKeyGamepad(button);
                    save();
                    state = "select";
                    textUpdate();
                }
            }
        } else {
            if (bindKeyJustPressed(FlxKey::ESCAPE)) {
                stopWaiting();
            } else if (bindKeyJustPressed(FlxKey::ENTER)) {
                // ENTER gives the default key. It goes through addKey like any other, so another
                // lane that holds this key loses it.
                addKey(defaultKeys[curSelected]);
                save();
                state = "select";
            } else if (FlxG::keys && FlxG::keys->justPressed->get_ANY()) {
                // The key that went down now, not one that was already held (a Shift, say).
                if (auto name = FlxKey::toString(FlxG::keys->firstJustPressed())) {
                    addKey(*name);
                    save();
                    state = "select";
                }
            }
        }
    } else if (state != "exiting") {
        // Any unknown state falls back to "select". "exiting" is kept, so no input is handled
        // until the fade closes the menu.
        state = "select";
    }

    // Runs after the state handling so that the text shows what this key press has just changed.
    if (FlxG::keys && FlxG::keys->justPressed->get_ANY()) textUpdate();
    FlxSubState::update(elapsed);
}

// Wraps around at both ends: from 3, +1 gives 4 and then 0; from 0, -1 gives -1 and then 3. A
// larger step past an end also lands on the opposite end, not further in.
void KeyBindMenu::changeItem(rt::Int amount) {
    curSelected += amount;
    if (curSelected > 3) curSelected = 0;
    if (curSelected < 0) curSelected = 3;
}

// Rebuilds the whole text from the list of the current mode. On the keyboard the arrow is shown
// beside the bind: if keyText is LEFT and the bind A, the line reads "LEFT: A / LEFT ARROW", and
// with a bind equal to keyText just "LEFT: LEFT ARROW". An empty bind shows as "null".
void KeyBindMenu::textUpdate() {
    std::string text = "\n\n";
    for (size_t i = 0; i < 4; ++i) {
        std::string prefix = static_cast<rt::Int>(i) == curSelected ? "> " : "  ";
        if (KeyBinds::gamepad) {
            std::string bind = gpKeys[i].empty() ? "null" : gpKeys[i];
            text += prefix + keyText[i] + ": " + bind + "\n";
            platform::log::trace(bind);
        } else {
            std::string bind = keys[i].empty() ? "null" : keys[i];
            std::string middle = keys[i] != keyText[i] ? bind + " / " : "";
            text += prefix + keyText[i] + ": " + middle + keyText[i] + " ARROW\n";
        }
    }
    // The text object does not exist before create. Centring follows the new text because its size
    // can change with it.
    if (keyTextDisplay) {
        keyTextDisplay->set_text(text);
        keyTextDisplay->screenCenter();
    }
}

// Puts a key on the selected lane, which holds the WAITING mark when update calls this. A refused
// key restores tempKey. A key used elsewhere moves here: with A, S, W, D, giving S to lane 0
// leaves S, nothing, W, D.
void KeyBindMenu::addKey(const std::string& name) {
    platform::log::trace("blacklist: ESCAPE, ENTER, BACKSPACE, SPACE, TAB");
    if (listed(blacklist, name)) {
        keys[curSelected] = tempKey;
        return;
    }
    // A key holds one lane only.
    for (auto& bind : keys)
        if (bind == name) bind.clear();
    // A numpad key is not taken: the lane ends up empty and save stores null for it.
    if (name.find("NUMPAD") != std::string::npos) {
        keys[curSelected].clear();
        return;
    }
    keys[curSelected] = name;
    playSound("scrollMenu");
}

// The same for the pad, with its own list of refused names. START and the two triggers are
// commands of this menu, and refusing one gives the lane its earlier button back.
void KeyBindMenu::addKeyGamepad(const std::string& name) {
    const std::vector<std::string> notAllowed = {"START", "RIGHT_TRIGGER", "LEFT_TRIGGER"};
    if (listed(notAllowed, name)) {
        gpKeys[curSelected] = tempKey;
        return;
    }
    for (auto& bind : gpKeys)
        if (bind == name) bind.clear();
    gpKeys[curSelected] = name;
    playSound("scrollMenu");
}

void KeyBindMenu::save() {
    // A lane still waiting is saved with the bind it had before the wait.
    auto stored = [this](const std::string& name) { return savedValue(name == WAITING ? tempKey : name); };
    // Entries with a negative lane do not belong to the four lanes and are not written here. The
    // others use their lane as the index into one of the two lists, so both lists need an entry
    // for each lane.
    for (auto& bind : KeyBinds::binds())
        if (bind.lane >= 0) SaveData::setField(bind.field, stored((bind.keyboard ? keys : gpKeys)[static_cast<size_t>(bind.lane)]));
    // A failed write is only logged. The fields are already set by then, and the reload follows in
    // either case.
    if (!SaveData::flush()) platform::log::trace("the key binds could not be written to the save file");
    KeyBinds::reload();
}

// Puts the keyboard lanes back to their defaults, adding entries if the list is short, then saves
// and leaves. The pad's list is not changed.
void KeyBindMenu::reset() {
    for (size_t i = 0; i < defaultKeys.size(); ++i) {
        if (i < keys.size())
            keys[i] = defaultKeys[i];
        else
            keys.push_back(defaultKeys[i]);
    }
    quit();
}

// Setting the state first stops further input from being handled while the screen fades.
void KeyBindMenu::quit() {
    state = "exiting";
    save();
    fadeOut();
}

// Undoes the rebinds that were saved along the way. If a lane was null on opening and J was saved
// to it, it becomes null again. When no field differs from its opening value, nothing is written
// or reloaded.
void KeyBindMenu::leaveWithoutSaving() {
    state = "exiting";
    bool changed = false;
    for (size_t i = 0; i < openingBinds.size(); ++i) {
        if (SaveData::field(bindField(i)) == openingBinds[i]) continue;
        SaveData::setField(bindField(i), openingBinds[i]);
        changed = true;
    }
    if (changed) {
        if (!SaveData::flush()) platform::log::trace("the key binds could not be written back to the save file");
        KeyBinds::reload();
    }
    fadeOut();
}

void KeyBindMenu::fadeOut() {
    acceptParentInput(true);
    tweenAlpha(keyTextDisplay, 0, 1);
    // The callback holds the menu weakly: the tween does not keep it alive, and if the menu is
    // gone by then nothing is closed.
    rt::WeakRef<KeyBindMenu> weakSelf = self<KeyBindMenu>();
    tweenAlpha(blackBox, 0, 1.1, [weakSelf](const rt::Ref<FlxTween>&) {
        if (auto menu = weakSelf.lock()) menu->close();
    });
    tweenAlpha(infoText, 0, 1);
}

RT_REGISTER(KeyBindMenu, "KeyBindMenu", zazovu::FlxSubState) {
    RT_FIELD(c, keyTextDisplay);
    RT_FIELD(c, keyText);
    RT_FIELD(c, defaultKeys);
    RT_FIELD(c, defaultGpKeys);
    RT_FIELD(c, curSelected);
    RT_FIELD(c, keys);
    RT_FIELD(c, gpKeys);
    RT_FIELD(c, tempKey);
    RT_FIELD(c, blacklist);
    RT_FIELD(c, blackBox);
    RT_FIELD(c, infoText);
    RT_FIELD(c, state);
    RT_FIELD(c, frames);
    RT_METHOD(c, changeItem);
    RT_METHOD(c, textUpdate);
    RT_METHOD(c, addKey);
    RT_METHOD(c, addKeyGamepad);
    RT_METHOD(c, save);
    RT_METHOD(c, reset);
    RT_METHOD(c, quit);
}
