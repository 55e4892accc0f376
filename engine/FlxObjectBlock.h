#pragma once
// The room an object's construction block needs (see util::ConstructionBlock): what the
// construction of each class makes for itself, each beside its counts.
#include <cstddef>

namespace zazovu {

// The scratch rectangle and the seven points of FlxObject::construct.
size_t objectBlockBytes();
// The above, and what FlxSprite::initVars adds.
size_t spriteBlockBytes();

}  // namespace zazovu
