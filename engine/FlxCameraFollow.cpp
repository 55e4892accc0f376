#include "engine/FlxCamera.h"

namespace zazovu {

void FlxCamera::describeFollow([[maybe_unused]] rt::ClassBuilder<FlxCamera>& c) {}

}  // namespace zazovu
