#pragma once
// The listener type of every dispatcher: a callable with identity, so that a listener
// taken twice from the same method of the same object is removed by either copy.
#include "runtime/Listener.h"
#include "runtime/Ref.h"

namespace platform::events {

class Event;
using EventListener = rt::Listener<void(const rt::Ref<Event>&)>;

}  // namespace platform::events
