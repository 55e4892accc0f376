/*
 * Registers the two tag fields with the runtime's reflection by name.
 */
#include "platform/sound/ID3Info.h"

RT_REGISTER(platform::sound::ID3Info, "platform.sound.ID3Info", rt::Object) {
    RT_FIELD(c, songName);
    RT_FIELD(c, artist);
}
