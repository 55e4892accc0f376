#include "engine/group/FlxTypedGroupBase.h"

namespace zazovu::group {

bool FlxTypedGroupBase::overlaps(OverlapCallback callback, rt::Ref<FlxTypedGroupBase> group, rt::Float x, rt::Float y, bool inScreenSpace,
                                 rt::Ref<FlxCamera> camera) {
    if (!group || !callback) return false;
    rt::Int length = group->memberCount();
    for (rt::Int i = 0; i < length; ++i) {
        auto member = group->memberAt(i);
        if (member && callback(member, x, y, inScreenSpace, camera)) return true;
    }
    return false;
}

rt::Ref<FlxTypedGroupBase> FlxTypedGroupBase::resolveGroup(rt::Ref<FlxBasic> objectOrGroup) {
    if (!objectOrGroup) return nullptr;
    if (objectOrGroup->zazovuType == GROUP_TYPE) return rt::cast<FlxTypedGroupBase>(objectOrGroup);
    // A sprite group is a sprite, not a group: it hands out its inner group as its "group" field.
    if (objectOrGroup->zazovuType == SPRITE_GROUP_TYPE) return objectOrGroup->getFieldByName("group", false).as<FlxTypedGroupBase>();
    return nullptr;
}

}  // namespace zazovu::group
