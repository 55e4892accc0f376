#pragma once
// One note of a step-file chart; a placeholder for a future conversion into chart entries.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace smTools {

class SMNote : public rt::Object {
    RT_CLASS(SMNote)
public:
    double time = 0;
    rt::Int data = 0;
    double length = 0;
};

}  // namespace smTools
