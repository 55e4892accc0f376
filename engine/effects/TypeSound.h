#pragma once
// The typing text's built-in click: a short sound compiled into the program, decoded when made.
#include <string>

#include "platform/sound/Sound.h"

namespace zazovu::effects {

class TypeSound : public platform::sound::Sound {
    RT_CLASS(TypeSound)
public:
    static inline std::string resourceName = "__ASSET__:sound_zazovu_addons_text_TypeSound";

    // The arguments of a plain sound (stream, context) are accepted and ignored.
    void construct(const rt::Dynamic& stream = {}, const rt::Dynamic& context = {});
};

}  // namespace zazovu::effects
