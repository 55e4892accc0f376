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

// Peak levels. Everything the game can sound at once (a song's instrumental and vocals with a
// stage effect and a miss on every lane; a menu's music with two menu sounds) must stay under
// -1 dBFS once decoded. The encoder overshoots the levels asked for, by up to a third on the short
// bright effects, so these leave room for that too.
constexpr double SONG_PEAK = 0.42;    // a song's instrumental and vocals played together
constexpr double MUSIC_PEAK = 0.36;   // a music track
constexpr double EFFECT_PEAK = 0.15;  // a sound effect, unless its recipe names its own "volume"

Bytes encodeOgg(const Samples& samples, const std::string& title);
void mixInto(Samples& into, const Samples& more, double atSeconds, double gain);
// Softly limits the whole and scales it to a peak of exactly `peak`.
void normalise(Samples& samples, double peak);
// Scales the whole, unchanged in shape, to a peak of `peak`.
void scaleToPeak(Samples& samples, double peak);
// Scales two tracks that play together by one factor, so that their sum peaks at `peak`.
void scaleTogether(Samples& first, Samples& second, double peak);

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
