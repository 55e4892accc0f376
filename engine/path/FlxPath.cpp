#include "engine/path/FlxPath.h"

#include "engine/FlxObject.h"

namespace zazovu::path {

rt::Ref<FlxObject> FlxPath::set_object(rt::Ref<FlxObject> value) {
    _object = value;
    return value;
}

void FlxPath::update(rt::Float) {}

}  // namespace zazovu::path

using zazovu::path::FlxPath;

RT_REGISTER(zazovu::path::FlxPath, "zazovu.path.FlxPath", rt::Object) {
    RT_FIELD(c, active);
    RT_COMPUTED(c, object);
    RT_METHOD(c, update);
}
