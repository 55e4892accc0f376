// The pool class found by name is the point pool's (FlxPoint.pool); every pool answers by name
// through its own instantiation's table.
#include "engine/util/FlxPool.h"

#include "engine/math/FlxPoint.h"

static const rt::ClassRegistrar flxPoolRegistrar(&zazovu::util::FlxPool<zazovu::math::FlxPoint>::staticClass);
