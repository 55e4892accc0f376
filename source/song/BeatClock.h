#pragma once
// The song step at the song clock's position, as the screen bases count it: from the last
// tempo change reached (at or past its time, or strictly past it), in steps of the clock's
// current step length.
#include "runtime/Num.h"

namespace beatclock {

enum class Reached { AtOrPast, StrictlyPast };

rt::Int stepAtSongPosition(Reached rule);

}  // namespace beatclock
