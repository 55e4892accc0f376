/*
 * Stores volume and pan just as given, with no clamping, and registers both as reflected fields.
 */
#include "platform/sound/SoundTransform.h"

namespace platform::sound {

void SoundTransform::construct(double volume_, double pan_) {
    volume = volume_;
    pan = pan_;
}

}  // namespace platform::sound

RT_REGISTER(platform::sound::SoundTransform, "platform.sound.SoundTransform", rt::Object) {
    RT_FIELD(c, volume);
    RT_FIELD(c, pan);
}
