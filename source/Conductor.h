#pragma once
#include "runtime/Num.h"
// Least form until the song clock lands.
class Conductor {
public:
    static inline rt::Int safeFrames = 10;
};
