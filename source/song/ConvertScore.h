#pragma once
// The points a hit is worth under the default window sizes.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class ConvertScore : public rt::Object {
    RT_CLASS(ConvertScore)
public:
    // 350 "sick", 200 "good", 0 "bad", -300 "shit", 0 otherwise; judged with the 166 ms window.
    static rt::Int convertScore(double noteDiff);
};
