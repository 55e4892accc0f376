#pragma once
// The listener list behind every signal: registration order, once-listeners, and removals
// asked for during a dispatch deferred to its end. Made only through FlxSignal0..FlxSignal4.
#include <functional>

#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSignalHandler.h"
#include "engine/util/IFlxSignal.h"
#include "runtime/Failure.h"
#include "runtime/List.h"
#include "runtime/TemplateClass.h"

namespace zazovu::util {

template <class... Args>
class FlxBaseSignal : public rt::Object, public IFlxSignal<Args...> {
    RT_TEMPLATE_CLASS(FlxBaseSignal, rt::Object, "zazovu.util.FlxBaseSignal")
public:
    using ListenerType = rt::Listener<void(Args...)>;
    using Handler = FlxSignalHandler<Args...>;

    // This signal's dispatch as a function value, set by the concrete class; it holds the
    // signal weakly, so a copy kept elsewhere does nothing once the signal is gone.
    std::function<void(Args...)> dispatch;
    rt::List<rt::Ref<Handler>> handlers;
    rt::List<rt::Ref<Handler>> pendingRemove;
    bool processingListeners = false;

    void construct() {
        processingListeners = false;
        handlers = rt::newList<rt::Ref<Handler>>();
        pendingRemove = rt::newList<rt::Ref<Handler>>();
    }

    void destroy() override {
        removeAll();
        handlers = nullptr;
        pendingRemove = nullptr;
    }

    void add(ListenerType listener) override {
        if (listener) registerListener(std::move(listener), false);
    }

    void addOnce(ListenerType listener) override {
        if (listener) registerListener(std::move(listener), true);
    }

    rt::Ref<Handler> registerListener(ListenerType listener, bool dispatchOnce = false) {
        if (!handlers) return nullptr;  // destroyed: nothing to register on
        if (auto handler = getHandler(listener)) {
            if (handler->dispatchOnce == dispatchOnce) return handler;
            rt::fail("You cannot addOnce() then add() the same listener without removing the relationship first.");
        }
        auto handler = rt::make<Handler>(std::move(listener), dispatchOnce);
        handlers->push_back(handler);
        return handler;
    }

    rt::Ref<Handler> getHandler(ListenerType listener) {
        if (!handlers) return nullptr;
        for (auto& handler : *handlers)
            if (handler->listener == listener) return handler;
        return nullptr;
    }

    bool has(ListenerType listener) override { return listener && getHandler(listener) != nullptr; }

    void remove(ListenerType listener) override {
        if (!listener || !handlers) return;
        for (size_t i = 0; i < handlers->size(); ++i) {
            auto handler = (*handlers)[i];
            if (!(handler->listener == listener)) continue;
            if (processingListeners) {
                if (pendingRemove) pendingRemove->push_back(handler);
            } else {
                handlers->erase(handlers->begin() + static_cast<std::ptrdiff_t>(i));
                handler->destroy();
            }
            return;
        }
    }

    void removeAll() override { FlxDestroyUtil::destroyArray(handlers); }

    static void describe(rt::ClassBuilder<FlxBaseSignal>& c) {
        c.factory(nullptr);  // never made by itself
        // Listeners and dispatch cross by name only when the argument types do.
        if constexpr ((rt::ByNameConvertible<Args> && ...)) {
            RT_FIELD(c, dispatch);
            RT_FIELD(c, handlers);
            RT_FIELD(c, pendingRemove);
            RT_FIELD(c, processingListeners);
            RT_METHOD(c, destroy);
            RT_METHOD(c, add);
            RT_METHOD(c, addOnce);
            RT_METHOD(c, remove);
            RT_METHOD(c, removeAll);
            RT_METHOD(c, has);
            RT_METHOD(c, registerListener);
            RT_METHOD(c, getHandler);
        } else {
            RT_FIELD(c, processingListeners);
            RT_METHOD(c, destroy);
            RT_METHOD(c, removeAll);
        }
    }

protected:
    // Calls every listener in registration order, walking the live list by index so that
    // listeners added meanwhile are reached in this dispatch.
    void dispatchToListeners(Args... args) {
        if (!handlers || handlers->empty()) return;
        // A listener may drop the last reference to this signal, or destroy it; keep both the
        // signal and the list being walked alive until the walk is over.
        auto keepAlive = this->template self<FlxBaseSignal>();
        auto list = handlers;
        processingListeners = true;
        // A listener that fails ends the walk, but the flag is still cleared and the queued
        // removals still carried out, so a failed dispatch never leaves removals pending.
        struct Finish {
            FlxBaseSignal* signal;
            ~Finish() { signal->finishDispatch(); }
        } finish{this};
        for (size_t i = 0; i < list->size();) {
            auto handler = (*list)[i];
            ++i;
            if (handler->listener) handler->listener(args...);
            if (handler->dispatchOnce) remove(handler->listener);
        }
    }

private:
    void finishDispatch() {
        processingListeners = false;
        auto pending = pendingRemove;
        if (!pending || pending->empty()) return;
        for (size_t i = 0; i < pending->size(); ++i) remove((*pending)[i]->listener);
        if (pendingRemove == pending) pendingRemove = rt::newList<rt::Ref<Handler>>();
    }
};

}  // namespace zazovu::util
