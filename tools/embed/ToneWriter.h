#pragma once
// Short synthesised sounds, encoded as Ogg Vorbis with a fixed stream serial number so that
// the same samples always give the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace embed {

// Mono samples in [-1, 1] at `rate` Hz, encoded at a middle quality.
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& samples, int rate);

// A sine tone of `frequency` Hz with a quick attack and an exponential decay.
std::vector<float> pluck(double frequency, double seconds, int rate, double decay);
// Mixes `more` into `into` starting at sample `offset`.
void mixInto(std::vector<float>& into, const std::vector<float>& more, std::size_t offset, float gain);
// A short burst of repeatable noise shaped like a key click.
std::vector<float> click(std::size_t count, int rate);

}  // namespace embed
