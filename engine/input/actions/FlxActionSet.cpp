/*
 * Groups digital and analog actions under one name and routes each call to the list that matches
 * the action's type. While the set is active, a frame update runs through both lists, digital
 * before analog. The two lists are the state everything here shares: destroy nulls them, and the
 * other methods test for a null list before reading one. The set can also be written as JSON,
 * built from a parsed entry, and given or stripped of inputs for one Steam controller.
 */
#include "engine/input/actions/FlxActionSet.h"

#include <algorithm>

#include "engine/input/actions/FlxActionInputAnalogSteam.h"
#include "engine/input/actions/FlxActionInputDigitalSteam.h"
#include "engine/util/FlxDestroyUtil.h"
#include "runtime/Json.h"

namespace zazovu::input::actions {

namespace {
// Compares references, not names, so two separate actions with the same name can both be listed.
// Writing through the const list works because a list is a shared handle.
template <class T>
bool listAdd(const rt::List<rt::Ref<T>>& list, const rt::Ref<T>& action) {
    if (!list || std::find(list->begin(), list->end(), action) != list->end()) return false;
    list->push_back(action);
    return true;
}
// Answers false, and destroys nothing, when the action is not listed. The entry is erased before
// destroy runs, so the list no longer holds the action by then; the caller's own reference keeps
// it alive for the call.
template <class T>
bool listRemove(const rt::List<rt::Ref<T>>& list, const rt::Ref<T>& action, bool destroy) {
    if (!list) return false;
    auto found = std::find(list->begin(), list->end(), action);
    if (found == list->end()) return false;
    list->erase(found);
    if (destroy) action->destroy();
    return true;
}
// A null list becomes a null value rather than an empty array. The type is written as its index: 0
// for DIGITAL, 1 for ANALOG.
template <class T>
rt::Dynamic actionsJson(const rt::List<rt::Ref<T>>& list) {
    if (!list) return {};
    auto out = std::make_shared<rt::Array>();
    for (auto& action : *list) {
        if (!action) {
            // An empty slot is written as null, which keeps later actions at their positions.
            out->push_back({});
            continue;
        }
        out->push_back(
            rt::Dynamic::record({{"steamHandle", action->steamHandle}, {"name", action->name}, {"type", static_cast<int>(action->type)}}));
    }
    return rt::Dynamic(out);
}
}  // namespace

// A list passed in is kept, not copied, so later changes to it by the caller show in this set. A
// null list is replaced by a new empty one, which lets add work straight away.
void FlxActionSet::construct(const std::string& setName, const rt::List<rt::Ref<FlxActionDigital>>& digital,
                             const rt::List<rt::Ref<FlxActionAnalog>>& analog) {
    name = setName;
    active = true;
    digitalActions = digital ? digital : rt::newList<rt::Ref<FlxActionDigital>>();
    analogActions = analog ? analog : rt::newList<rt::Ref<FlxActionAnalog>>();
}

bool FlxActionSet::add(const rt::Ref<FlxAction>& action) {
    if (!action) return false;
    // Both the type and the class must agree: an action marked DIGITAL that is not a
    // FlxActionDigital fails the cast and is refused.
    if (action->type == FlxInputType::DIGITAL) {
        auto digital = std::dynamic_pointer_cast<FlxActionDigital>(action);
        return digital && listAdd(digitalActions, digital);
    }
    if (action->type == FlxInputType::ANALOG) {
        auto analog = std::dynamic_pointer_cast<FlxActionAnalog>(action);
        return analog && listAdd(analogActions, analog);
    }
    return false;
}

bool FlxActionSet::remove(const rt::Ref<FlxAction>& action, bool destroy) {
    if (!action) return false;
    if (action->type == FlxInputType::DIGITAL) {
        auto digital = std::dynamic_pointer_cast<FlxActionDigital>(action);
        // The local reference made by the cast outlives the list entry, which listRemove relies
        // on.
        return digital && listRemove(digitalActions, digital, destroy);
    }
    if (action->type == FlxInputType::ANALOG) {
        auto analog = std::dynamic_pointer_cast<FlxActionAnalog>(action);
        return analog && listRemove(analogActions, analog, destroy);
    }
    return false;
}

void FlxActionSet::update() {
    if (!active) return;
    if (digitalActions)
        for (size_t i = 0; i < digitalActions->size(); ++i)
            if (auto action = (*digitalActions)[i]) action->update();
    // The list is tested again on each pass, so the loop ends if an action's update destroys this
    // set.
    if (analogActions)
        for (size_t i = 0; analogActions && i < analogActions->size(); ++i)
            if (auto action = (*analogActions)[i]) action->update();
}

// With both lists null, add and remove answer false and update has nothing to run.
void FlxActionSet::destroy() {
    util::FlxDestroyUtil::destroyArray(digitalActions);
    digitalActions = nullptr;
    util::FlxDestroyUtil::destroyArray(analogActions);
    analogActions = nullptr;
}

std::string FlxActionSet::toJson() {
    auto record = std::make_shared<rt::Record>();
    record->set("name", name);
    record->set("digitalActions", actionsJson(digitalActions));
    record->set("analogActions", actionsJson(analogActions));
    record->set("active", active);
    addJsonFields(*record);
    return rt::Json::stringify(rt::Dynamic(record), {}, "\t");
}

// Each array entry is taken as an action's name, and actions of one kind share the same callback.
// A missing array leaves that list empty: {"name": "menu", "digitalActions": ["ok", "back"]} gives
// two digital actions and no analog ones. The new set starts active, whatever the entry says.
rt::Ref<FlxActionSet> FlxActionSet::fromJson(const rt::Dynamic& data, FlxActionDigital::Callback digitalCallback,
                                             FlxActionAnalog::Callback analogCallback) {
    auto digital = rt::newList<rt::Ref<FlxActionDigital>>();
    auto analog = rt::newList<rt::Ref<FlxActionAnalog>>();
    if (data.isNull()) return nullptr;
    if (auto names = data.field("digitalActions").arr())
        for (auto& entry : *names) digital->push_back(rt::make<FlxActionDigital>(entry.toString(), digitalCallback));
    if (auto names = data.field("analogActions").arr())
        for (auto& entry : *names) analog->push_back(rt::make<FlxActionAnalog>(entry.toString(), analogCallback));
    rt::Dynamic setName = data.field("name");
    if (setName.isNull()) return nullptr;
    return rt::make<FlxActionSet>(setName.isString() ? setName.str() : setName.toString(), digital, analog);
}

void FlxActionSet::attachSteamController(rt::Int handle, bool attach) {
    attachSteamControllerSub(handle, attach, FlxInputType::DIGITAL, digitalActions, nullptr);
    attachSteamControllerSub(handle, attach, FlxInputType::ANALOG, nullptr, analogActions);
}

// Only the list chosen by inputType is read; the other may be null. Repeating a call changes
// nothing, since attaching needs the input to be absent and detaching needs it present.
void FlxActionSet::attachSteamControllerSub(rt::Int handle, bool attach, FlxInputType inputType,
                                            const rt::List<rt::Ref<FlxActionDigital>>& digital,
                                            const rt::List<rt::Ref<FlxActionAnalog>>& analog) {
    bool isDigital = inputType == FlxInputType::DIGITAL;
    size_t count = isDigital ? (digital ? digital->size() : 0) : (analog ? analog->size() : 0);
    for (size_t i = 0; i < count; ++i) {
        rt::Ref<FlxAction> action = isDigital ? rt::Ref<FlxAction>((*digital)[i]) : rt::Ref<FlxAction>((*analog)[i]);
        // A handle of -1 marks an action without a Steam counterpart, the same answer
        // FlxSteamController gives for handle lookups.
        if (!action || action->steamHandle == -1) continue;
        rt::Ref<FlxActionInput> existing;
        if (action->inputs)
            for (auto& input : *action->inputs)
                if (input && input->device == FlxInputDevice::STEAM_CONTROLLER && input->deviceID == handle) existing = input;
        if (attach && !existing) {
            if (isDigital)
                action->addGenericInput(rt::make<FlxActionInputDigitalSteam>(action->steamHandle, FlxInputState::JUST_PRESSED, handle));
            else
                action->addGenericInput(
                    rt::make<FlxActionInputAnalogSteam>(action->steamHandle, FlxInputState::PRESSED, FlxAnalogAxis::EITHER, handle));
        } else if (!attach && existing) {
            // Removal waits until the search loop has finished, so the inputs are not changed
            // while being iterated.
            action->remove(existing);
        }
    }
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

RT_REGISTER(FlxActionSet, "zazovu.input.actions.FlxActionSet", rt::Object) {
    RT_FIELD(c, name);
    RT_FIELD(c, digitalActions);
    RT_FIELD(c, analogActions);
    RT_FIELD(c, active);
    RT_METHOD(c, add);
    RT_METHOD(c, remove);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, toJson);
    RT_METHOD(c, attachSteamController);
    RT_METHOD(c, attachSteamControllerSub);
    RT_STATIC_METHOD(c, fromJson);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // Arguments left out become null values before conversion.
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<FlxActionSet>(rt::fromDynamic<std::string>(arg(0)), rt::fromDynamic<rt::List<rt::Ref<FlxActionDigital>>>(arg(1)),
                                      rt::fromDynamic<rt::List<rt::Ref<FlxActionAnalog>>>(arg(2)));
    });
}
