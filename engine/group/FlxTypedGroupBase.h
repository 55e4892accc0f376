#pragma once
// The face every typed group shows whatever its member type: nested walks, overlap tests
// and the collision tree reach a group's members through it as basic objects.
#include <functional>

#include "engine/FlxBasic.h"
#include "engine/FlxCamera.h"

namespace zazovu::group {

class FlxTypedGroupBase : public FlxBasic {
public:
    // The number of slots in use, and the content of one (null for an empty or missing slot).
    virtual rt::Int memberCount() = 0;
    virtual rt::Ref<FlxBasic> memberAt(rt::Int index) = 0;
    // The same without a count of its own (no write to the member's shared count): for a walk
    // during which nothing can change the group's slots, such as the collision tree's pass
    // that takes the objects of a query.
    virtual FlxBasic* borrowMemberAt(rt::Int index) = 0;
    // The group's own removal of a member (its slot emptied), for code that holds the group
    // only through this face; a member of another type is not one of its members.
    virtual void removeMember(const rt::Ref<FlxBasic>& object) = 0;

    using OverlapCallback = std::function<bool(rt::Ref<FlxBasic>, rt::Float, rt::Float, bool, rt::Ref<FlxCamera>)>;

    // True at the first member for which callback answers true; the length is read once.
    static bool overlaps(OverlapCallback callback, rt::Ref<FlxTypedGroupBase> group, rt::Float x, rt::Float y, bool inScreenSpace,
                         rt::Ref<FlxCamera> camera);
    // The group behind an object: itself when it is a group, the inner group of a sprite
    // group, otherwise null.
    static rt::Ref<FlxTypedGroupBase> resolveGroup(rt::Ref<FlxBasic> objectOrGroup);

    static constexpr rt::Int GROUP_TYPE = 2;
    static constexpr rt::Int SPRITE_GROUP_TYPE = 4;
};

}  // namespace zazovu::group
