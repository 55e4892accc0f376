#pragma once
// Synthesised sound: a few instruments and a sung voice made from harmonics shaped by vowel
// formants, mixed into mono samples at 44100 Hz and encoded as Ogg Vorbis with a fixed stream
// serial number, so that the same recipe always gives the same bytes.
#include <string>
#include <vector>

#include "Description.h"

namespace contentgen {

using Samples = std::vector<float>;
constexpr int RATE = 44100;

Bytes encodeOgg(const Samples& samples, const std::string& title);
void mixInto(Samples& into, const Samples& more, double atSeconds, double gain);
// Scales the whole to a peak of `peak` and softly limits it.
void normalise(Samples& samples, double peak);

double midiFrequency(double note);
Samples tone(double frequency, double seconds, const std::string& wave, double decay, double glideTo = 0);
Samples noise(double seconds, double smoothing, double decay, std::uint64_t seed, double attack = 0.002);
Samples kick(double seconds);
Samples snare(double seconds, std::uint64_t seed);
Samples hat(double seconds, std::uint64_t seed);
// A sung syllable: `vowel` is one of "a e i o u"; `breath` adds a consonant of noise at the start.
Samples voice(double frequency, double seconds, char vowel, double vibrato, double breath, std::uint64_t seed, double glideTo = 0);

// A sound from a recipe of the description (its "synth" names the kind).
Samples synthesise(const Json& recipe);

}  // namespace contentgen
