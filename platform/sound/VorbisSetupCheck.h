#pragma once
// What the Vorbis decoder library does not check in a stream's setup header before it decodes
// with it: its code books. A book whose code words do not make a complete prefix code fails
// the decoder's first set-up but is left behind zeroed, and a second set-up (a seek starts one)
// then decodes with it and divides by its dimension of 0; a book of no dimensions does the same
// from the start. Such a stream is refused before the library sees it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::sound {

// The reason the code books of a Vorbis setup header (the third header packet, starting with
// 5 "vorbis") cannot be decoded with, or "" when they can. The rest of the header is left to
// the library, which checks it.
std::string vorbisSetupProblem(const std::uint8_t* packet, std::size_t size);

}  // namespace platform::sound
