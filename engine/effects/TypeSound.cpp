/*
 * Decodes the embedded bytes found under resourceName while the sound is constructed.
 */
#include "engine/effects/TypeSound.h"

#include "engine/embedded/EmbeddedResources.h"

namespace zazovu::effects {

void TypeSound::construct(const rt::Dynamic&, const rt::Dynamic&) {
    // The base starts without a stream, because the data comes from the lookup below.
    Sound::construct();
    auto bytes = embedded::EmbeddedResources::getBytes(resourceName);
    if (!bytes) rt::fail("the embedded sound \"" + resourceName + "\" is missing");
    loadCompressedDataFromByteArray(*bytes, bytes->size());
}

}  // namespace zazovu::effects

RT_REGISTER(zazovu::effects::TypeSound, "zazovu.effects.TypeSound", platform::sound::Sound) { RT_STATIC(c, resourceName); }
