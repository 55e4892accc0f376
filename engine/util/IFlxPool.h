#pragma once
#include <vector>

#include "runtime/Num.h"
#include "runtime/Object.h"

namespace zazovu::util {

// What every pool offers whatever its item type.
class IFlxPool {
public:
    virtual ~IFlxPool() = default;
    virtual void preAllocate(rt::Int numObjects) = 0;
    // Empties the pool and returns the array that held its items (stale slots included).
    virtual std::vector<rt::Ref<rt::Object>> clear() = 0;
};

}  // namespace zazovu::util
