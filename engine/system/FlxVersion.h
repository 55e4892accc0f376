#pragma once
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::system {

// The engine's version, shown as "Marrowkit 4.10.0" (with "@" and the first seven
// characters of the build's commit when one is known).
class FlxVersion : public rt::Object {
    RT_CLASS(FlxVersion)
public:
    static inline std::string sha;

    rt::Int major = 0;
    rt::Int minor = 0;
    rt::Int patch = 0;

    void construct(rt::Int major = 0, rt::Int minor = 0, rt::Int patch = 0);
    std::string toString() override;
};

}  // namespace zazovu::system
