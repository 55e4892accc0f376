#include "engine/group/FlxTypedGroup.h"

#include "engine/group/FlxGroup.h"

namespace zazovu::group {

// The group of basic objects stands for the class when it is looked up by name; groups of
// other member types share its name, as they share its behaviour.
template class FlxTypedGroup<FlxBasic>;
template class FlxTypedGroupIterator<FlxBasic>;

namespace {
const rt::ClassRegistrar groupClass(&FlxGroup::staticClass);
const rt::ClassRegistrar iteratorClass(&FlxTypedGroupIterator<FlxBasic>::staticClass);
}  // namespace

}  // namespace zazovu::group
