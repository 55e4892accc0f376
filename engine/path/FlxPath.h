#pragma once
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
}

namespace zazovu::path {

// Steers a positioned object along nodes. This is the least form the object needs: the
// running flag, the moved object, and a per-frame update that a full path overrides.
class FlxPath : public rt::Object {
    RT_CLASS(FlxPath)
public:
    bool active = false;
    // Not owning: the object owns its path, never the other way round.
    rt::WeakRef<FlxObject> _object;

    void construct() {}

    rt::Ref<FlxObject> get_object() const { return _object.lock(); }
    rt::Ref<FlxObject> set_object(rt::Ref<FlxObject> value);

    virtual void update(rt::Float elapsed);
};

}  // namespace zazovu::path
