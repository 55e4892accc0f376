#pragma once
#include "engine/util/IFlxDestroyable.h"

namespace zazovu::util {

// An object that hands itself back to its own type's pool; _inPool is true while it sits there.
class IFlxPooled : public IFlxDestroyable {
public:
    bool _inPool = false;
    // A part made inside its owner's own block (a sprite's points): put leaves it alone, as
    // the pool would keep the owner's whole block alive and hand its part to someone else.
    bool _keptByOwner = false;
    virtual void put() = 0;
};

}  // namespace zazovu::util
