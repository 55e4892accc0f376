// The range class found by name is the integer range of the text formats.
#include "engine/util/FlxRange.h"

static const rt::ClassRegistrar flxRangeRegistrar(&zazovu::util::FlxRange<rt::Int>::staticClass);
