/*
 * Works out whether a named action fires by asking its bound inputs, and runs a callback when it
 * does. The base check does the asking and caches the answer under the game's tick count; the
 * digital and analog versions call it first and then run their callback. Analog inputs write their
 * values into the action's _x and _y while they are being asked. The add helpers each build an
 * input and pass it through add to addGenericInput, so the duplicate test sits in one place.
 * Inputs may run code that changes the list, hence the repeated null and range tests in the loops.
 */
#include "engine/input/actions/FlxAction.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/actions/FlxActionAnalog.h"
#include "engine/input/actions/FlxActionDigital.h"
#include "engine/util/FlxDestroyUtil.h"
#include "runtime/Args.h"
#include "runtime/Json.h"

namespace zazovu::input::actions {

namespace {
// Without a game the tick reads 0, which equals a new action's _timestamp, so check then answers
// false without asking any input.
rt::Int currentTicks() { return FlxG::game ? FlxG::game->ticks : 0; }
std::string optionalNumber(const std::optional<rt::Float>& value) { return value ? rt::Json::formatNumber(*value) : "null"; }
}  // namespace

void FlxAction::construct(FlxInputType inputType, const std::string& actionName) {
    type = inputType;
    name = actionName;
    steamHandle = -1;
    triggered = false;
    inputs = rt::newList<rt::Ref<FlxActionInput>>();
    _x.reset();
    _y.reset();
    _timestamp = 0;
    _checked = false;
    steamOriginsChanged = false;
}

// Makes the list again if destroy has dropped it, so an action can be bound anew.
rt::Ref<FlxAction> FlxAction::addGenericInput(const rt::Ref<FlxActionInput>& input) {
    if (!inputs) inputs = rt::newList<rt::Ref<FlxActionInput>>();
    if (!checkExists(input)) inputs->push_back(input);
    return self<FlxAction>();
}

// Compares the objects, not their settings: two inputs built for the same key and trigger both get
// listed.
bool FlxAction::checkExists(const rt::Ref<FlxActionInput>& input) {
    return inputs && std::find(inputs->begin(), inputs->end(), input) != inputs->end();
}

// The values are cleared before the tick test, so a repeat within the tick gives the same answer
// but no x or y.
bool FlxAction::check() {
    _x.reset();
    _y.reset();
    rt::Int ticks = currentTicks();
    if (_timestamp == ticks) {
        // triggered is a public field, so it is set again from the cached answer.
        triggered = _checked;
        return _checked;
    }
    // Stamped before the inputs run, so a nested check from one of them gets the answer gathered
    // so far instead of starting the loop again.
    _timestamp = ticks;
    _checked = false;
    if (inputs) {
        auto me = self<FlxAction>();
        // Last added first; every live input is updated and asked, even after one has fired.
        for (rt::Int j = static_cast<rt::Int>(inputs->size()) - 1; j >= 0; --j) {
            // An earlier input's update or check may have shortened or dropped the list, so the
            // index is tested afresh.
            if (!inputs || j >= static_cast<rt::Int>(inputs->size())) continue;
            auto input = (*inputs)[static_cast<size_t>(j)];
            if (!input) continue;
            // Erasing during the walk works because it runs backwards: dropping index 1 of [A, B,
            // C] moves C, which has been visited, and A at 0 comes next.
            if (input->destroyed) {
                inputs->erase(inputs->begin() + j);
                continue;
            }
            input->update();
            if (input->check(me)) _checked = true;
        }
    }
    triggered = _checked;
    return _checked;
}

void FlxAction::destroy() {
    util::FlxDestroyUtil::destroyArray(inputs);
    inputs = nullptr;
}

// Without destroy the input stays usable and can be listed elsewhere. With destroy it is marked
// even if it was not in this list.
void FlxAction::remove(const rt::Ref<FlxActionInput>& input, bool destroy) {
    if (!input || !inputs) return;
    auto found = std::find(inputs->begin(), inputs->end(), input);
    if (found != inputs->end()) inputs->erase(found);
    if (destroy) input->destroy();
}

void FlxAction::removeAll(bool destroy) {
    if (!inputs) return;
    rt::Int n = static_cast<rt::Int>(inputs->size());
    for (rt::Int i = 0; i < n; ++i) {
        // Counts down from the size at the start: with three inputs j is 2, 1, 0. Inputs added
        // meanwhile do not lengthen the loop.
        rt::Int j = n - 1 - i;
        if (!inputs || j >= static_cast<rt::Int>(inputs->size())) continue;
        auto input = (*inputs)[static_cast<size_t>(j)];
        if (!input) continue;
        auto found = std::find(inputs->begin(), inputs->end(), input);
        if (found != inputs->end()) inputs->erase(found);
        if (destroy) input->destroy();
        // Usually the last element has just gone, j equals the size and nothing happens. With [A,
        // null] the null is skipped at j=1; once A goes at j=0 the null has moved to 0 and is
        // erased here.
        if (j < static_cast<rt::Int>(inputs->size())) inputs->erase(inputs->begin() + j);
    }
}

// Type and inputs are not compared, so a digital and an analog action with the same name and
// handle match.
bool FlxAction::match(const rt::Ref<FlxAction>& other) { return other && other->name == name && other->steamHandle == steamHandle; }

std::string FlxAction::toString() { return "FlxAction(" + rt::enumName(type) + ") name:" + name; }

// ---- digital -------------------------------------------------------------------------

void FlxActionDigital::construct(const std::optional<std::string>& actionName, Callback onTrigger) {
    // An absent name becomes the empty string, as the base takes a plain string.
    FlxAction::construct(FlxInputType::DIGITAL, actionName.value_or(""));
    callback = std::move(onTrigger);
}

// The cache covers the inputs, not the callback: two checks in one tick ask the inputs once but
// run the callback twice if the answer is true.
bool FlxActionDigital::check() {
    bool answer = FlxAction::check();
    if (answer && callback) {
        auto run = callback;  // the callback may replace itself
        run(self<FlxActionDigital>());
    }
    return answer;
}

void FlxActionDigital::destroy() {
    // Dropping the callback releases whatever it captured, even if the action itself is still
    // referenced.
    callback = nullptr;
    FlxAction::destroy();
}

rt::Ref<FlxActionDigital> FlxActionDigital::add(const rt::Ref<FlxActionInputDigital>& input) {
    addGenericInput(input);
    return self<FlxActionDigital>();
}
// Each call makes a new input, so calling it twice with the same key lists two.
rt::Ref<FlxActionDigital> FlxActionDigital::addKey(rt::Int key, rt::Int trigger) {
    return add(rt::make<FlxActionInputDigitalKeyboard>(key, trigger));
}
rt::Ref<FlxActionDigital> FlxActionDigital::addMouse(rt::Int buttonID, rt::Int trigger) {
    return add(rt::make<FlxActionInputDigitalMouse>(buttonID, trigger));
}
rt::Ref<FlxActionDigital> FlxActionDigital::addMouseWheel(bool positive, rt::Int trigger) {
    return add(rt::make<FlxActionInputDigitalMouseWheel>(positive, trigger));
}
rt::Ref<FlxActionDigital> FlxActionDigital::addGamepad(rt::Int inputID, rt::Int trigger, rt::Int gamepadID) {
    return add(rt::make<FlxActionInputDigitalGamepad>(inputID, trigger, gamepadID));
}
rt::Ref<FlxActionDigital> FlxActionDigital::addInput(const rt::Ref<rt::Object>& input, rt::Int trigger) {
    return add(rt::make<FlxActionInputDigitalIFlxInput>(input, trigger));
}

// ---- analog --------------------------------------------------------------------------

void FlxActionAnalog::construct(const std::optional<std::string>& actionName, Callback onTrigger) {
    FlxAction::construct(FlxInputType::ANALOG, actionName.value_or(""));
    callback = std::move(onTrigger);
}

// On the first check of a tick the callback can read the values of the input that fired. On a
// repeat they have been cleared, so it reads 0 for both.
bool FlxActionAnalog::check() {
    bool answer = FlxAction::check();
    if (answer && callback) {
        auto run = callback;
        run(self<FlxActionAnalog>());
    }
    return answer;
}

// Goes through the overridden check, so updating also runs the callback. Read x and y after this
// and before another check in the same tick, which would clear them.
void FlxActionAnalog::update() {
    _x.reset();
    _y.reset();
    check();
}

void FlxActionAnalog::destroy() {
    callback = nullptr;
    FlxAction::destroy();
}

// Prints the raw optionals, so an action whose inputs did not fire ends in "x/y:null,null", where
// get_x and get_y would give 0.
std::string FlxActionAnalog::toString() { return FlxAction::toString() + " x/y:" + optionalNumber(_x) + "," + optionalNumber(_y); }

rt::Ref<FlxActionAnalog> FlxActionAnalog::add(const rt::Ref<FlxActionInputAnalog>& input) {
    addGenericInput(input);
    return self<FlxActionAnalog>();
}
rt::Ref<FlxActionAnalog> FlxActionAnalog::addGamepad(rt::Int inputID, rt::Int trigger, rt::Int axis, rt::Int gamepadID) {
    return add(rt::make<FlxActionInputAnalogGamepad>(inputID, trigger, axis, gamepadID));
}
rt::Ref<FlxActionAnalog> FlxActionAnalog::addMouseMotion(rt::Int trigger, rt::Int axis, rt::Int pixelsPerUnit, rt::Float deadZone,
                                                         bool invertY, bool invertX) {
    return add(rt::make<FlxActionInputAnalogMouseMotion>(trigger, axis, pixelsPerUnit, deadZone, invertY, invertX));
}
rt::Ref<FlxActionAnalog> FlxActionAnalog::addMousePosition(rt::Int trigger, rt::Int axis) {
    return add(rt::make<FlxActionInputAnalogMousePosition>(trigger, axis));
}
// The button codes are -1 for left, -2 for middle and -3 for right; with another code the input
// stays at 0.
rt::Ref<FlxActionAnalog> FlxActionAnalog::addMouseClickAndDragMotion(rt::Int buttonID, rt::Int trigger, rt::Int axis, rt::Int pixelsPerUnit,
                                                                     rt::Float deadZone, bool invertY, bool invertX) {
    return add(rt::make<FlxActionInputAnalogClickAndDragMouseMotion>(buttonID, trigger, axis, pixelsPerUnit, deadZone, invertY, invertX));
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

RT_REGISTER(FlxAction, "zazovu.input.actions.FlxAction", rt::Object) {
    RT_FIELD(c, type);
    RT_FIELD(c, name);
    RT_FIELD(c, steamHandle);
    RT_FIELD(c, triggered);
    RT_FIELD(c, inputs);
    RT_FIELD(c, _x);
    RT_FIELD(c, _y);
    RT_FIELD(c, _timestamp);
    RT_FIELD(c, _checked);
    RT_FIELD(c, steamOriginsChanged);
    RT_METHOD(c, addGenericInput);
    RT_METHOD(c, checkExists);
    RT_METHOD(c, check);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, remove);
    RT_METHOD(c, removeAll);
    RT_METHOD(c, match);
    RT_METHOD(c, toString);
    RT_METHOD(c, getFirstSteamOrigin);
    RT_METHOD(c, getSteamOrigins);
}

RT_REGISTER(FlxActionDigital, "zazovu.input.actions.FlxActionDigital", FlxAction) {
    RT_FIELD(c, callback);
    RT_METHOD(c, add);
    RT_METHOD(c, addKey);
    RT_METHOD(c, addMouse);
    RT_METHOD(c, addMouseWheel);
    RT_METHOD(c, addGamepad);
    RT_METHOD(c, addInput);
    // The name is converted to an optional, so one that holds nothing reaches construct and
    // becomes the empty string there.
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionDigital>(rt::fromDynamic<std::optional<std::string>>(rt::argAt(args, 0)),
                                          rt::fromDynamic<FlxActionDigital::Callback>(rt::argAt(args, 1)));
    });
}

RT_REGISTER(FlxActionAnalog, "zazovu.input.actions.FlxActionAnalog", FlxAction) {
    RT_FIELD(c, callback);
    // x and y are offered through their getters, which turn an unset value into 0; the base
    // entry's _x and _y hold the optionals themselves.
    RT_COMPUTED_GET(c, x);
    RT_COMPUTED_GET(c, y);
    RT_METHOD(c, add);
    RT_METHOD(c, addGamepad);
    RT_METHOD(c, addMouseMotion);
    RT_METHOD(c, addMousePosition);
    RT_METHOD(c, addMouseClickAndDragMotion);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionAnalog>(rt::fromDynamic<std::optional<std::string>>(rt::argAt(args, 0)),
                                         rt::fromDynamic<FlxActionAnalog::Callback>(rt::argAt(args, 1)));
    });
}
