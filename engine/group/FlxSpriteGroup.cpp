#include "engine/group/FlxSpriteGroup.h"

namespace zazovu::group {

// The group of plain sprites stands for the class by name; groups of other member types
// share its name and behaviour.
template class FlxTypedSpriteGroup<FlxSprite>;

namespace {
const rt::ClassRegistrar spriteGroupClass(&FlxSpriteGroup::staticClass);
}  // namespace

}  // namespace zazovu::group
