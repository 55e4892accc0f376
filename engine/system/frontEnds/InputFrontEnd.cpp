/*
 * Holds the input managers in one list and passes resets, updates, focus changes and destruction
 * on to them in list order. Null entries can occur, through replace or a list assigned by name,
 * and each walk skips them. The registration at the end converts between managers and dynamic
 * values, since the list holds interface references.
 */
#include "engine/system/frontEnds/InputFrontEnd.h"

#include "runtime/Args.h"

#include <algorithm>

namespace zazovu::system::frontEnds {

namespace {
// The name by which add tells managers apart. Managers that are not runtime objects all get the
// same one, so add lists only the first of them.
std::string simpleClassName(const rt::Ref<input::IFlxInputManager>& input) {
    auto* object = dynamic_cast<rt::Object*>(input.get());
    return object ? object->classInfo().name() : std::string();
}
}  // namespace

void InputFrontEnd::construct() { list = rt::newList<rt::Ref<input::IFlxInputManager>>(); }

// The return value does not show whether the manager was listed: a second manager of a listed
// class comes back too, but gets no updates from here.
rt::Ref<input::IFlxInputManager> InputFrontEnd::add(const rt::Ref<input::IFlxInputManager>& input) {
    if (!input) return input;
    std::string name = simpleClassName(input);
    for (auto& listed : *list)
        if (listed && simpleClassName(listed) == name) return input;
    list->push_back(input);
    return input;
}

// The new manager takes over the old one's position, and so its turn in the walks. Its class is
// not compared with the others, and a null newInput leaves an empty slot.
rt::Ref<input::IFlxInputManager> InputFrontEnd::replace(const rt::Ref<input::IFlxInputManager>& oldInput,
                                                        const rt::Ref<input::IFlxInputManager>& newInput) {
    auto at = std::find(list->begin(), list->end(), oldInput);
    if (at == list->end()) return nullptr;
    *at = newInput;
    return newInput;
}

rt::Ref<input::IFlxInputManager> InputFrontEnd::remove(const rt::Ref<input::IFlxInputManager>& input) {
    auto at = std::find(list->begin(), list->end(), input);
    if (at != list->end()) list->erase(at);
    return input;
}

// The walks go by index and read the length afresh, so a manager added meanwhile is reached.
void InputFrontEnd::reset() {
    // The local reference keeps the manager alive during its call, even if that call takes it off
    // the list.
    for (size_t i = 0; i < list->size(); ++i)
        if (auto input = (*list)[i]) input->reset();
}

void InputFrontEnd::onStateSwitch() {
    if (resetOnStateSwitch) reset();
}

void InputFrontEnd::update() {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto input = (*list)[i]) input->update();
}

void InputFrontEnd::onFocus() {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto input = (*list)[i]) input->onFocus();
}

void InputFrontEnd::onFocusLost() {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto input = (*list)[i]) input->onFocusLost();
}

// The list keeps its entries: destroyed managers stay listed.
void InputFrontEnd::destroy() {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto input = (*list)[i]) input->destroy();
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::InputFrontEnd;

namespace {
// Managers cross by name as the objects they are; a value that is not a manager is none.
using Manager = rt::Ref<zazovu::input::IFlxInputManager>;
Manager managerFrom(const rt::Dynamic& value) { return std::dynamic_pointer_cast<zazovu::input::IFlxInputManager>(value.object()); }
// Casts across from the interface to the object base; a null manager, or one that is not a runtime
// object, gives a null reference.
rt::Dynamic managerValue(const Manager& input) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(input)); }
}  // namespace

RT_REGISTER(zazovu::system::frontEnds::InputFrontEnd, "zazovu.system.frontEnds.InputFrontEnd", rt::Object) {
    // The list reads as a fresh array and is written from one, as every typed list is.
    c.fieldBy(
        "list",
        [](InputFrontEnd& f) {
            // Changing this array does not touch the managers; it has to be assigned back to take
            // effect.
            auto array = std::make_shared<rt::Array>();
            for (auto& input : *f.list) array->push_back(managerValue(input));
            return rt::Dynamic(array);
        },
        [](InputFrontEnd& f, const rt::Dynamic& v) {
            // The list is emptied before the value is examined, so assigning something other than
            // an array leaves it empty. Items that are not managers become null entries, and the
            // one-per-class check of add is not applied.
            f.list->clear();
            if (auto array = v.arr())
                for (auto& item : *array) f.list->push_back(managerFrom(item));
        });
    RT_FIELD(c, resetOnStateSwitch);
    // Hands back the argument as it was passed, even when it is not a manager and nothing was
    // listed.
    c.method("add", [](InputFrontEnd& f, const std::vector<rt::Dynamic>& args) {
        if (auto input = managerFrom(rt::argAt(args, 0))) f.add(input);
        return rt::argAt(args, 0);
    });
    c.method("replace", [](InputFrontEnd& f, const std::vector<rt::Dynamic>& args) {
        return managerValue(f.replace(managerFrom(rt::argAt(args, 0)), managerFrom(rt::argAt(args, 1))));
    });
    RT_METHOD(c, destroy);
    RT_METHOD(c, reset);
    RT_METHOD(c, onStateSwitch);
    RT_METHOD(c, update);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
}
