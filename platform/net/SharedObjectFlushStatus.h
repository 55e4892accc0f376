#pragma once
// The answer of SharedObject::flush: written to disk, or not (yet) written.
#include "runtime/Reflect.h"

namespace platform::net {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

}  // namespace platform::net

RT_ENUM(platform::net::SharedObjectFlushStatus, "platform.net.SharedObjectFlushStatus", "FLUSHED", "PENDING")
