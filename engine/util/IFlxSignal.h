#pragma once
// What every signal offers, whatever its arity: registration, removal and lookup of
// listeners taking Args, and destroy.
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Listener.h"

namespace zazovu::util {

template <class... Args>
class IFlxSignal : public virtual IFlxDestroyable {
public:
    using ListenerType = rt::Listener<void(Args...)>;
    virtual void add(ListenerType listener) = 0;
    virtual void addOnce(ListenerType listener) = 0;
    virtual void remove(ListenerType listener) = 0;
    virtual void removeAll() = 0;
    virtual bool has(ListenerType listener) = 0;
};

}  // namespace zazovu::util
