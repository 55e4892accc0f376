#pragma once
// A signal whose listeners take no arguments.
#include "engine/util/FlxBaseSignal.h"

namespace zazovu::util {

class FlxSignal0 : public FlxBaseSignal<> {
    RT_CLASS(FlxSignal0)
public:
    void construct();
    void dispatch0();
};

}  // namespace zazovu::util
