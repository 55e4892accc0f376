#pragma once
#include "engine/input/IFlxInputManager.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The list of input managers (FlxG.inputs): at most one per class, reset and told of
// focus changes in list order.
class InputFrontEnd : public rt::Object {
    RT_CLASS(InputFrontEnd)
public:
    rt::List<rt::Ref<input::IFlxInputManager>> list;
    bool resetOnStateSwitch = true;

    void construct();

    // The argument, listed unless an input of the same class name is already listed.
    rt::Ref<input::IFlxInputManager> add(const rt::Ref<input::IFlxInputManager>& input);
    template <class T>
    rt::Ref<T> add(const rt::Ref<T>& input) {
        add(std::static_pointer_cast<input::IFlxInputManager>(input));
        return input;
    }
    // newInput in the place of oldInput; null when oldInput is not listed.
    rt::Ref<input::IFlxInputManager> replace(const rt::Ref<input::IFlxInputManager>& oldInput,
                                             const rt::Ref<input::IFlxInputManager>& newInput);
    // The argument, unlisted when it was listed.
    rt::Ref<input::IFlxInputManager> remove(const rt::Ref<input::IFlxInputManager>& input);
    void reset();
    void onStateSwitch();
    void update();
    void onFocus();
    void onFocusLost();
    void destroy();
};

}  // namespace zazovu::system::frontEnds
