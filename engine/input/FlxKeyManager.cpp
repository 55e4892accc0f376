/*
 * Carries key events from the stage to the inputs: a listener casts the event, onKeyDown or
 * onKeyUp resolves its code, and inputFor finds the input to press or release. A release that
 * comes before its press was shown waits in releaseAfterShown_, moves to releaseAtUpdate_ at the
 * next update and is carried out by the one after. The queries read the inputs' present states,
 * and leave the codes ANY and NONE to the four status lists. The second half offers the same
 * methods by name, unpacking loosely typed arguments.
 */
#include "engine/input/FlxKeyManager.h"

#include <algorithm>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Args.h"

namespace zazovu::input {

using keyboard::FlxKey;
using platform::events::Event;
using platform::events::EventListener;
using platform::events::KeyboardEvent;

// The collections must exist before the factory runs, because it is handed this manager and may
// look at them.
void FlxKeyManager::construct(const KeyListFactory& keyListFactory) {
    _keyListMap = std::make_shared<KeyMap>();
    _keyListArray = rt::newList<rt::Ref<FlxInput>>();
    preventDefaultKeys = rt::newList<rt::Int>();
    enabled = true;
    // A few keys tapped at once, so that a tap makes nothing while the game runs.
    releaseAfterShown_.reserve(16);
    releaseAtUpdate_.reserve(16);
    // Weak, so that the stage, which outlives many games in tests, does not keep a finished
    // keyboard alive; the listeners are never removed.
    auto root = platform::Lib::current();
    if (auto stage = root ? root->get_stage() : nullptr) {
        auto me = self<FlxKeyManager>();
        stage->addEventListener(KeyboardEvent::KEY_DOWN, EventListener::bindWeak(me, &FlxKeyManager::keyDownListener));
        stage->addEventListener(KeyboardEvent::KEY_UP, EventListener::bindWeak(me, &FlxKeyManager::keyUpListener));
    }
    // Without a factory the four status lists stay null, and queries for ANY and NONE answer
    // false.
    if (!keyListFactory) return;
    auto me = self<FlxKeyManager>();
    pressed = keyListFactory(FlxInputState::PRESSED, me);
    released = keyListFactory(FlxInputState::RELEASED, me);
    justPressed = keyListFactory(FlxInputState::JUST_PRESSED, me);
    justReleased = keyListFactory(FlxInputState::JUST_RELEASED, me);
}

void FlxKeyManager::keyDownListener(const rt::Ref<Event>& event) {
    if (auto key = rt::cast<KeyboardEvent>(event)) onKeyDown(key);
}

void FlxKeyManager::keyUpListener(const rt::Ref<Event>& event) {
    if (auto key = rt::cast<KeyboardEvent>(event)) onKeyUp(key);
}

void FlxKeyManager::onKeyDown(const rt::Ref<KeyboardEvent>& event) {
    // The listeners outlast destroy, which drops the map, so a late event ends here.
    if (!_keyListMap || !event) return;
    rt::Int code = resolveKeyCode(event);
    // Comes before the enabled test; after it, a disabled manager would let the listed keys travel
    // on.
    handlePreventDefaultKeys(code, event);
    if (!enabled) return;
    auto input = inputFor(code);
    if (!input) return;
    // Down again before a held-back release: the key is held, the release is void.
    forgetRelease(input.get());
    // A repeat before the press was shown leaves it a fresh press.
    if (!pressUnseen(*input)) input->press();
}

void FlxKeyManager::onKeyUp(const rt::Ref<KeyboardEvent>& event) {
    if (!_keyListMap || !event) return;
    rt::Int code = resolveKeyCode(event);
    handlePreventDefaultKeys(code, event);
    if (!enabled) return;
    auto input = inputFor(code);
    if (!input) return;
    // Releasing now would replace JUST_PRESSED with JUST_RELEASED before game logic had seen the
    // press, so the release is queued.
    if (pressUnseen(*input)) {
        // Two key-ups in a row must queue one release. A second release call on the same input
        // would turn JUST_RELEASED into RELEASED within the same update, and the just-state would
        // never be seen.
        if (std::find(releaseAfterShown_.begin(), releaseAfterShown_.end(), input.get()) == releaseAfterShown_.end())
            releaseAfterShown_.push_back(input.get());
        return;
    }
    input->release();
}

// A press leaves current at 2 and last at 0, or at -1 if the key had just been let go, so the test
// holds. The next update makes last 2 as well, and it fails.
bool FlxKeyManager::pressUnseen(const FlxInput& input) {
    return input.current == FlxInputState::JUST_PRESSED && input.last != FlxInputState::JUST_PRESSED;
}

// Looks in both lists, since the new press may come before or after the update that moves a
// waiting release from one to the other.
void FlxKeyManager::forgetRelease(const FlxInput* input) {
    for (auto* list : {&releaseAfterShown_, &releaseAtUpdate_}) list->erase(std::remove(list->begin(), list->end(), input), list->end());
}

// Both event handlers and inKeyArray get their code through this virtual method, so an override
// changes them all alike. A null event counts as NONE.
rt::Int FlxKeyManager::resolveKeyCode(const rt::Ref<KeyboardEvent>& event) { return event ? event->keyCode : FlxKey::NONE; }

// Stops the event's trip without cancelling its default (preventDefault is not called).
void FlxKeyManager::handlePreventDefaultKeys(rt::Int keyCode, const rt::Ref<KeyboardEvent>& event) {
    auto input = inputFor(keyCode);
    // The list is compared with the input's ID, so a code that has no input travels on even when
    // it is listed.
    if (!input || !preventDefaultKeys || !event) return;
    if (std::find(preventDefaultKeys->begin(), preventDefaultKeys->end(), input->ID) == preventDefaultKeys->end()) return;
    event->stopImmediatePropagation();
    event->stopPropagation();
}

// Null for an unknown code and also after destroy, so callers test the result; getKey hands the
// null on.
rt::Ref<FlxInput> FlxKeyManager::inputFor(rt::Int keyCode) const {
    if (!_keyListMap) return nullptr;
    auto found = _keyListMap->find(keyCode);
    return found == _keyListMap->end() ? nullptr : found->second;
}

// Null for an unknown status, and for a known one whose list was never set.
rt::Ref<keyboard::FlxKeyList> FlxKeyManager::listFor(rt::Int status) const {
    switch (status) {
        case FlxInputState::JUST_RELEASED:
            return justReleased;
        case FlxInputState::RELEASED:
            return released;
        case FlxInputState::PRESSED:
            return pressed;
        case FlxInputState::JUST_PRESSED:
            return justPressed;
        default:
            return nullptr;
    }
}

bool FlxKeyManager::checkStatus(rt::Int keyCode, rt::Int status) {
    if (keyCode == FlxKey::ANY || keyCode == FlxKey::NONE) {
        auto list = listFor(status);
        if (!list) return false;
        return keyCode == FlxKey::ANY ? list->get_ANY() : list->get_NONE();
    }
    // The states overlap: a key with current 2 answers true for PRESSED as well as JUST_PRESSED,
    // and one with current -1 for RELEASED as well as JUST_RELEASED.
    auto input = inputFor(keyCode);
    return input && input->hasState(status);
}

bool FlxKeyManager::checkKeyArrayState(const rt::List<rt::Int>& keys, rt::Int state) { return keys && checkKeyArrayState(*keys, state); }

bool FlxKeyManager::checkKeyArrayState(const std::vector<rt::Int>& keys, rt::Int state) {
    // Fetched once for the whole walk, though only ANY and NONE use it. A special code that
    // answers false does not end the search, and an empty array gives false.
    auto list = listFor(state);
    for (rt::Int code : keys) {
        if (code == FlxKey::ANY || code == FlxKey::NONE) {
            // With a state outside -1..2 there is no list, and the special codes are skipped.
            if (list && (code == FlxKey::ANY ? list->get_ANY() : list->get_NONE())) return true;
            continue;
        }
        auto input = inputFor(code);
        if (input && input->hasState(state)) return true;
    }
    return false;
}

// Takes a plain function pointer, so the tests passed in can capture nothing. The answer follows
// list order, not the order of pressing: with inputs 5 and 9 in the list and 9 pressed first, 5 is
// still returned.
rt::Int FlxKeyManager::firstWith(bool (*test)(rt::Int current)) {
    if (!_keyListArray) return -1;
    for (auto& input : *_keyListArray)
        if (input && test(input->current)) return input->ID;
    return -1;
}

rt::Int FlxKeyManager::firstPressed() {
    // The test sees the raw state code, so a held key needs both 1 and 2 named here, unlike a
    // query through hasState.
    return firstWith([](rt::Int c) { return c == FlxInputState::PRESSED || c == FlxInputState::JUST_PRESSED; });
}

rt::Int FlxKeyManager::firstJustPressed() {
    return firstWith([](rt::Int c) { return c == FlxInputState::JUST_PRESSED; });
}

rt::Int FlxKeyManager::firstJustReleased() {
    return firstWith([](rt::Int c) { return c == FlxInputState::JUST_RELEASED; });
}

// The list is the caller's own and never null, but its entries are the manager's live inputs,
// whose states change with later events and updates.
rt::List<rt::Ref<FlxInput>> FlxKeyManager::getIsDown() {
    auto down = rt::newList<rt::Ref<FlxInput>>();
    if (!_keyListArray) return down;
    for (auto& input : *_keyListArray)
        if (input && (input->current == FlxInputState::PRESSED || input->current == FlxInputState::JUST_PRESSED)) down->push_back(input);
    return down;
}

rt::Ref<FlxInput> FlxKeyManager::getKey(rt::Int keyCode) { return inputFor(keyCode); }

bool FlxKeyManager::inKeyArray(const rt::List<rt::Int>& keyArray, const rt::Ref<KeyboardEvent>& event) {
    return keyArray && inKeyArray(*keyArray, event);
}

bool FlxKeyManager::inKeyArray(const std::vector<rt::Int>& keyArray, const rt::Ref<KeyboardEvent>& event) {
    rt::Int code = resolveKeyCode(event);
    // ANY in the array matches whatever the event resolves to, even the NONE of a null event.
    return std::any_of(keyArray.begin(), keyArray.end(), [code](rt::Int key) { return key == code || key == FlxKey::ANY; });
}

// Acts on the input at once, without the waiting lists that onKeyUp uses.
void FlxKeyManager::updateKeyStates(rt::Int keyCode, bool down) {
    auto input = inputFor(keyCode);
    if (!input) return;
    if (down)
        input->press();
    else
        input->release();
}

// The walks go by index and read the length afresh, as the per-frame walks of the engine do.
void FlxKeyManager::update() {
    // A tap between two updates, written as last and current: 0, 2 after the press; 2, 2 after the
    // first update; 2, -1 and then -1, -1 within the second; 0, 0 after the third.
    if (!_keyListArray) return;
    // The releases held back for presses the last update showed; the presses shown by this
    // update have theirs at the next.
    for (FlxInput* input : releaseAtUpdate_) input->release();
    // Swapping trades the two buffers and so keeps their reserved room. The clear then empties the
    // list just walked, which collects the next releases.
    releaseAtUpdate_.swap(releaseAfterShown_);
    releaseAfterShown_.clear();
    // The inputs are updated after the releases. The other way round, a released input would still
    // have last at 1 when the update ended, and would read just released for two updates instead
    // of one.
    auto& inputs = *_keyListArray;
    for (size_t i = 0; i < inputs.size(); ++i)
        if (auto& input = inputs[i]) input->update();
}

void FlxKeyManager::reset() {
    // A waiting release left here would run at the next update on top of the release below,
    // turning JUST_RELEASED into RELEASED before it was seen.
    releaseAfterShown_.clear();
    releaseAtUpdate_.clear();
    if (!_keyListArray) return;
    auto& inputs = *_keyListArray;
    for (size_t i = 0; i < inputs.size(); ++i)
        if (auto& input = inputs[i]) input->release();
}

void FlxKeyManager::destroy() {
    // The waiting lists hold raw pointers to inputs that the array and the map keep alive, so they
    // are emptied before those two are let go.
    releaseAfterShown_.clear();
    releaseAtUpdate_.clear();
    _keyListArray = nullptr;
    _keyListMap = nullptr;
}

}  // namespace zazovu::input

using zazovu::input::FlxKeyManager;

namespace {
using platform::events::KeyboardEvent;

// Key arrays arrive by name as loose arrays (null: no array); null elements are skipped.
std::optional<std::vector<rt::Int>> keyArray(const rt::Dynamic& value) {
    auto array = value.arr();
    if (!array) return std::nullopt;
    std::vector<rt::Int> keys;
    for (auto& item : *array)
        if (!item.isNull()) keys.push_back(item.asInt());
    return keys;
}

// Shared by the array queries called by name, which differ only in the state. A null array and an
// empty one both answer false.
rt::Dynamic arrayQuery(FlxKeyManager& manager, const std::vector<rt::Dynamic>& args, rt::Int state) {
    auto keys = keyArray(rt::argAt(args, 0));
    return rt::Dynamic(keys && manager.checkKeyArrayState(*keys, state));
}
}  // namespace

// Methods that have overloads or take an event are bound by hand below, with their arguments
// unpacked one by one.
RT_REGISTER(zazovu::input::FlxKeyManager, "zazovu.input.FlxKeyManager", rt::Object) {
    RT_FIELD(c, enabled);
    RT_FIELD(c, preventDefaultKeys);
    RT_FIELD(c, pressed);
    RT_FIELD(c, justPressed);
    RT_FIELD(c, released);
    RT_FIELD(c, justReleased);
    RT_FIELD(c, _keyListArray);
    // Built anew from the list at each read, so changes to the map handed out do not reach the
    // manager's own. construct makes the list and the map together and destroy drops both, so the
    // map's test stands for the list too.
    c.fieldBy("_keyListMap", [](FlxKeyManager& m) {
        if (!m._keyListMap) return rt::Dynamic();
        auto map = std::make_shared<rt::IntMap>();
        for (auto& input : *m._keyListArray) map->set(input->ID, rt::Dynamic(std::static_pointer_cast<rt::Object>(input)));
        return rt::Dynamic(map);
    });
    c.method("onKeyUp", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        m.onKeyUp(rt::fromDynamic<rt::Ref<KeyboardEvent>>(rt::argAt(args, 0)));
        return rt::Dynamic();
    });
    c.method("onKeyDown", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        m.onKeyDown(rt::fromDynamic<rt::Ref<KeyboardEvent>>(rt::argAt(args, 0)));
        return rt::Dynamic();
    });
    c.method("resolveKeyCode", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        return rt::Dynamic(m.resolveKeyCode(rt::fromDynamic<rt::Ref<KeyboardEvent>>(rt::argAt(args, 0))));
    });
    c.method("handlePreventDefaultKeys", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        m.handlePreventDefaultKeys(rt::argAt(args, 0).asInt(), rt::fromDynamic<rt::Ref<KeyboardEvent>>(rt::argAt(args, 1)));
        return rt::Dynamic();
    });
    RT_METHOD(c, checkStatus);
    c.method("checkKeyArrayState",
             [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) { return arrayQuery(m, args, rt::argAt(args, 1).asInt()); });
    c.method("anyPressed", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        return arrayQuery(m, args, zazovu::input::FlxInputState::PRESSED);
    });
    c.method("anyJustPressed", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        return arrayQuery(m, args, zazovu::input::FlxInputState::JUST_PRESSED);
    });
    c.method("anyJustReleased", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        return arrayQuery(m, args, zazovu::input::FlxInputState::JUST_RELEASED);
    });
    RT_METHOD(c, firstPressed);
    RT_METHOD(c, firstJustPressed);
    RT_METHOD(c, firstJustReleased);
    RT_METHOD(c, getIsDown);
    RT_METHOD(c, getKey);
    c.method("inKeyArray", [](FlxKeyManager& m, const std::vector<rt::Dynamic>& args) {
        auto keys = keyArray(rt::argAt(args, 0));
        return rt::Dynamic(keys && m.inKeyArray(*keys, rt::fromDynamic<rt::Ref<KeyboardEvent>>(rt::argAt(args, 1))));
    });
    RT_METHOD(c, updateKeyStates);
    RT_METHOD(c, destroy);
    RT_METHOD(c, reset);
    RT_METHOD(c, update);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
}
