#pragma once
// The game's logical screen size.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class GameDimensions : public rt::Object {
    RT_CLASS(GameDimensions)
public:
    static inline rt::Int width = 1280;
    static inline rt::Int height = 720;
};
