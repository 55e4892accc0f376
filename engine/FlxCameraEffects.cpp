#include "engine/FlxCamera.h"

namespace zazovu {

void FlxCamera::describeEffects([[maybe_unused]] rt::ClassBuilder<FlxCamera>& c) {}

}  // namespace zazovu
