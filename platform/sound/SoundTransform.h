#pragma once
// The volume and pan a channel plays with. Volumes above 1 amplify (group volumes are not
// clamped); pan runs from -1 (left only) to 1 (right only).
#include "runtime/Reflect.h"

namespace platform::sound {

class SoundTransform : public rt::Object {
    RT_CLASS(SoundTransform)
public:
    double volume = 1;
    double pan = 0;

    void construct(double volume = 1, double pan = 0);
};

}  // namespace platform::sound
