#pragma once
// The members of a basic engine object, for classes that answer for one without deriving
// from FlxBasic (the widgets' interfaces extend it). The flags themselves are fields of the
// implementing class and are reached by name.
#include <string>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Num.h"

namespace zazovu {

class IFlxBasic : public virtual util::IFlxDestroyable {
public:
    virtual bool set_active(bool value) = 0;
    virtual bool set_visible(bool value) = 0;
    virtual bool set_alive(bool value) = 0;
    virtual bool set_exists(bool value) = 0;
    virtual void draw() = 0;
    virtual void update(rt::Float elapsed) = 0;
    virtual void kill() = 0;
    virtual void revive() = 0;
};

}  // namespace zazovu
