#include "engine/system/frontEnds/InputFrontEnd.h"

#include <algorithm>

namespace zazovu::system::frontEnds {

namespace {
std::string simpleClassName(const rt::Ref<input::IFlxInputManager>& input) {
    auto* object = dynamic_cast<rt::Object*>(input.get());
    return object ? object->classInfo().name() : std::string();
}
}  // namespace

void InputFrontEnd::construct() { list = rt::newList<rt::Ref<input::IFlxInputManager>>(); }

rt::Ref<input::IFlxInputManager> InputFrontEnd::add(const rt::Ref<input::IFlxInputManager>& input) {
    if (!input) return input;
    std::string name = simpleClassName(input);
    for (auto& listed : *list)
        if (listed && simpleClassName(listed) == name) return input;
    list->push_back(input);
    return input;
}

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

void InputFrontEnd::destroy() {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto input = (*list)[i]) input->destroy();
    list->clear();
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::InputFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::InputFrontEnd, "zazovu.system.frontEnds.InputFrontEnd", rt::Object) {
    RT_FIELD(c, resetOnStateSwitch);
    RT_METHOD(c, reset);
    RT_METHOD(c, onStateSwitch);
    RT_METHOD(c, update);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
}
