#pragma once
// One registration of a listener on a signal: for every dispatch, or for the next one only.
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Listener.h"
#include "runtime/ListenerConvert.h"
#include "runtime/TemplateClass.h"

namespace zazovu::util {

template <class... Args>
class FlxSignalHandler : public rt::Object, public virtual IFlxDestroyable {
    RT_TEMPLATE_CLASS(FlxSignalHandler, rt::Object, "zazovu.util.FlxSignalHandler")
public:
    using ListenerType = rt::Listener<void(Args...)>;

    ListenerType listener;
    bool dispatchOnce = false;

    void construct(ListenerType listener, bool dispatchOnce) {
        this->listener = std::move(listener);
        this->dispatchOnce = dispatchOnce;
    }
    void destroy() override { listener = nullptr; }

    static void describe(rt::ClassBuilder<FlxSignalHandler>& c) {
        if constexpr ((rt::ByNameConvertible<Args> && ...)) c.field("listener", &FlxSignalHandler::listener);
        RT_FIELD(c, dispatchOnce);
        RT_METHOD(c, destroy);
    }
};

}  // namespace zazovu::util
