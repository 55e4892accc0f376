#pragma once
#include "engine/util/IFlxDestroyable.h"

namespace zazovu::util {

// An object that hands itself back to its own type's pool; _inPool is true while it sits there.
class IFlxPooled : public IFlxDestroyable {
public:
    bool _inPool = false;
    virtual void put() = 0;
};

}  // namespace zazovu::util
