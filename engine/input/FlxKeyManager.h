#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/input/FlxInput.h"
#include "engine/input/IFlxInputManager.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace platform::events {
class Event;
class KeyboardEvent;
}  // namespace platform::events

namespace zazovu::input {

// Turns the stage's key events into per-key input states and answers questions about them.
// It makes no key inputs itself: the keyboard fills `_keyListArray` and `_keyListMap` and
// corrects the event codes. Events only press or release an input; `update`, once a frame,
// moves the just-states on.
//
// A key press is never lost: a key let go (or pressed again) before any update has shown its
// press stays just pressed through that update, and its release is shown by the next one. A
// window frame may run no update at all (a frame rate above the update rate), so a press and
// its release one window frame later could otherwise both fall between two updates.
class FlxKeyManager : public rt::Object, public IFlxInputManager {
    RT_CLASS(FlxKeyManager)
public:
    using KeyListFactory = std::function<rt::Ref<keyboard::FlxKeyList>(rt::Int status, const rt::Ref<FlxKeyManager>& manager)>;
    using KeyMap = std::unordered_map<rt::Int, rt::Ref<FlxInput>>;

    bool enabled = true;
    // Keys whose stage events stop here, whether or not the manager is enabled; may be null.
    rt::List<rt::Int> preventDefaultKeys;
    rt::Ref<keyboard::FlxKeyList> pressed;
    rt::Ref<keyboard::FlxKeyList> justPressed;
    rt::Ref<keyboard::FlxKeyList> released;
    rt::Ref<keyboard::FlxKeyList> justReleased;
    // Every key input in creation order: the order of the first-key queries, update and reset.
    rt::List<rt::Ref<FlxInput>> _keyListArray;
    // The same inputs by code (an input's ID is its code).
    rt::Ref<KeyMap> _keyListMap;

    // Listens for "keyDown" and "keyUp" on the stage of the display list's root; a manager made
    // while the root is on no stage hears no key events.
    void construct(const KeyListFactory& keyListFactory = {});

    virtual void onKeyUp(const rt::Ref<platform::events::KeyboardEvent>& event);
    virtual void onKeyDown(const rt::Ref<platform::events::KeyboardEvent>& event);
    virtual rt::Int resolveKeyCode(const rt::Ref<platform::events::KeyboardEvent>& event);
    void handlePreventDefaultKeys(rt::Int keyCode, const rt::Ref<platform::events::KeyboardEvent>& event);

    // ANY and NONE ask the list of the status (false for a status outside -1..2); a code
    // without an input answers false.
    bool checkStatus(rt::Int keyCode, rt::Int status);
    // True at the first key of the array with the state; false for a null array.
    bool checkKeyArrayState(const rt::List<rt::Int>& keys, rt::Int state);
    bool checkKeyArrayState(const std::vector<rt::Int>& keys, rt::Int state);
    bool anyPressed(const std::vector<rt::Int>& keys) { return checkKeyArrayState(keys, FlxInputState::PRESSED); }
    bool anyJustPressed(const std::vector<rt::Int>& keys) { return checkKeyArrayState(keys, FlxInputState::JUST_PRESSED); }
    bool anyJustReleased(const std::vector<rt::Int>& keys) { return checkKeyArrayState(keys, FlxInputState::JUST_RELEASED); }
    bool anyPressed(const rt::List<rt::Int>& keys) { return checkKeyArrayState(keys, FlxInputState::PRESSED); }
    bool anyJustPressed(const rt::List<rt::Int>& keys) { return checkKeyArrayState(keys, FlxInputState::JUST_PRESSED); }
    bool anyJustReleased(const rt::List<rt::Int>& keys) { return checkKeyArrayState(keys, FlxInputState::JUST_RELEASED); }
    // The ID of the first input (in `_keyListArray` order) held, just pressed or just
    // released; -1 when there is none.
    rt::Int firstPressed();
    rt::Int firstJustPressed();
    rt::Int firstJustReleased();
    // A new list of the inputs held or just pressed.
    rt::List<rt::Ref<FlxInput>> getIsDown();
    rt::Ref<FlxInput> getKey(rt::Int keyCode);
    // Whether the event's resolved code, or ANY, is in the array; false for a null array.
    bool inKeyArray(const std::vector<rt::Int>& keyArray, const rt::Ref<platform::events::KeyboardEvent>& event);
    bool inKeyArray(const rt::List<rt::Int>& keyArray, const rt::Ref<platform::events::KeyboardEvent>& event);
    // Presses or releases the key's input whether or not the manager is enabled.
    void updateKeyStates(rt::Int keyCode, bool down);

    // Drops the inputs; the stage listeners stay, and events that reach them change nothing.
    void destroy() override;
    // Releases every key (not FlxInput::reset), so a held key reads just released next frame.
    void reset() override;
    void update() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }

protected:
    rt::Ref<FlxInput> inputFor(rt::Int keyCode) const;

private:
    rt::Int firstWith(bool (*test)(rt::Int current));
    // Just pressed, and no update has shown it yet (an update copies the state into `last`).
    static bool pressUnseen(const FlxInput& input);
    // Keys let go before their press was shown: released by the update after the next one.
    std::vector<FlxInput*> releaseAfterShown_;
    // Those whose press the last update showed: released by the next.
    std::vector<FlxInput*> releaseAtUpdate_;
    void forgetRelease(const FlxInput* input);
    void keyDownListener(const rt::Ref<platform::events::Event>& event);
    void keyUpListener(const rt::Ref<platform::events::Event>& event);
    rt::Ref<keyboard::FlxKeyList> listFor(rt::Int status) const;
};

}  // namespace zazovu::input
