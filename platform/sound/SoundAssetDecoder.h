#pragma once
// The asset system's sound decoder: the bytes of an .ogg asset become a platform::sound::Sound,
// kept encoded and decoded as it plays when it is music or long, else decoded whole. Fails
// with the reason when the bytes do not decode.
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Ref.h"

namespace platform::sound {

rt::Ref<rt::Object> decodeSoundAsset(const rt::Bytes& bytes, const std::string& id, bool music);

}  // namespace platform::sound
