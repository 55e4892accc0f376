/*
 * Builds mono sample buffers from JSON recipes, sets their level and encodes them as Ogg Vorbis.
 * synthesise picks a generator by the recipe's "synth" name and calls itself for recipes nested in
 * others; the generators shape a waveform or seeded noise with a volume curve, and mixInto adds
 * the results together. Mixing does not limit the sum, so the level functions are there to bring a
 * finished buffer to its peak before encoding.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/common/OggVorbisEncoder.h"

namespace contentgen {

Bytes encodeOgg(const Samples& samples, const std::string& title) {
    Samples safe = samples;
    // An empty buffer becomes a twentieth of a second of silence, so the encoder gets some samples
    // to work on.
    if (safe.empty()) safe.assign(RATE / 20, 0.0f);
    return oggenc::encode(safe, {.channels = 1, .rate = RATE, .quality = 0.3f, .serial = 0x74756e65, .tags = {{"TITLE", title}}});
}

// Adds to what is there and lengthens the buffer when the new sound runs past its end. A negative
// time counts as 0, and sums may pass 1.
void mixInto(Samples& into, const Samples& more, double atSeconds, double gain) {
    size_t offset = size_t(std::max(0.0, atSeconds) * RATE);
    if (into.size() < offset + more.size()) into.resize(offset + more.size());
    for (size_t i = 0; i < more.size(); ++i) into[offset + i] += float(gain * more[i]);
}

void normalise(Samples& samples, double peak) {
    double top = 0;
    for (float s : samples) top = std::max(top, double(std::fabs(s)));
    if (top <= 0) return;
    // The loudest sample is brought to 1.2, bent by tanh and scaled to land exactly on peak.
    // Quieter ones gain on it: a sample at half the top ends at about 0.64 of peak.
    double k = 1.2 / top, scale = peak / std::tanh(1.2);
    for (float& s : samples) s = float(scale * std::tanh(s * k));
}

void scaleToPeak(Samples& samples, double peak) {
    Samples none;
    scaleTogether(samples, none, peak);
}

void scaleTogether(Samples& first, Samples& second, double peak) {
    double top = 0;
    for (size_t i = 0; i < std::max(first.size(), second.size()); ++i)
        top = std::max(top, std::fabs(double(i < first.size() ? first[i] : 0) + double(i < second.size() ? second[i] : 0)));
    if (top <= 0) return;
    double k = peak / top;
    for (float& s : first) s = float(s * k);
    for (float& s : second) s = float(s * k);
}

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880; fractions fall between the
// semitones.
double midiFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

namespace {

// The phase counts cycles, not radians, and only its fraction matters. An unknown name gives a
// sine.
double waveAt(const std::string& wave, double phase) {
    double x = phase - std::floor(phase);
    if (wave == "square") return x < 0.5 ? 0.6 : -0.6;
    if (wave == "triangle") return 4 * std::fabs(x - 0.5) - 1;
    if (wave == "saw") return 0.7 * (2 * x - 1);
    if (wave == "organ") return 0.6 * std::sin(2 * M_PI * x) + 0.25 * std::sin(4 * M_PI * x) + 0.15 * std::sin(6 * M_PI * x);
    return std::sin(2 * M_PI * x);
}

// Multiplies a linear rise over the attack, a linear fall over the last 10 ms and an exponential
// decay. The two ramps keep the sound from starting or stopping with a click; a decay of 8 leaves
// about 37% after an eighth of a second.
double envelope(size_t i, size_t count, double decay, double attack = 0.004) {
    double t = double(i) / RATE;
    double a = std::min(1.0, t / attack);
    double r = std::min(1.0, double(count - i) / (0.01 * RATE));
    return a * r * std::exp(-decay * t);
}

struct Noise {
    std::uint64_t state;
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits divided by 2^52 lie from 0 up to 2, so the result runs from -1 to just
        // under 1.
        return double(state >> 11) / double(1ull << 52) - 1.0;
    }
};

}  // namespace

Samples tone(double frequency, double seconds, const std::string& wave, double decay, double glideTo) {
    size_t count = size_t(seconds * RATE);
    Samples out(count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        // Glides by equal ratios, as the ear hears pitch: halfway from 200 to 800 Hz it is at 400.
        // Adding up the phase keeps the wave unbroken while the frequency changes.
        double f = glideTo > 0 ? frequency * std::pow(glideTo / frequency, double(i) / count) : frequency;
        phase += f / RATE;
        out[i] = float(waveAt(wave, phase) * envelope(i, count, decay));
    }
    return out;
}

Samples noise(double seconds, double smoothing, double decay, std::uint64_t seed, double attack) {
    size_t count = size_t(seconds * RATE);
    Samples out(count);
    Noise n{seed * 2654435761u + 1};
    double low = 0;
    for (size_t i = 0; i < count; ++i) {
        // A simple low-pass: smoothing 0 leaves the noise raw, and values nearer 1 make it duller
        // and quieter, which the factor on the next line partly makes up for.
        low += (n.next() - low) * (1 - smoothing);
        out[i] = float(low * envelope(i, count, decay, attack) * (1 + smoothing * 3));
    }
    return out;
}

Samples kick(double seconds) {
    size_t count = size_t(seconds * RATE);
    Samples out(count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / RATE;
        // The pitch drops from 155 Hz towards 45 Hz and is near 50 after a tenth of a second.
        phase += (45 + 110 * std::exp(-t * 30)) / RATE;
        out[i] = float(std::sin(2 * M_PI * phase) * envelope(i, count, 9, 0.001));
    }
    return out;
}

Samples snare(double seconds, std::uint64_t seed) {
    Samples out = noise(seconds, 0.3, 18, seed, 0.001);
    mixInto(out, tone(190, seconds, "triangle", 25), 0, 0.5);
    return out;
}

Samples hat(double seconds, std::uint64_t seed) {
    size_t count = size_t(seconds * RATE);
    Samples out(count);
    Noise n{seed + 77};
    double last = 0;
    for (size_t i = 0; i < count; ++i) {
        double v = n.next();
        // The difference of neighbouring samples takes out the low frequencies. It can reach 2
        // either way, hence the half.
        out[i] = float((v - last) * 0.5 * envelope(i, count, 45, 0.0005));
        last = v;
    }
    return out;
}

Samples voice(double frequency, double seconds, char vowel, double vibrato, double breath, std::uint64_t seed, double glideTo) {
    struct Formants {
        char vowel;
        double f1, f2, f3;
    };
    static const Formants table[] = {
        {'a', 800, 1200, 2500}, {'e', 500, 1800, 2500}, {'i', 320, 2300, 3000}, {'o', 500, 900, 2400}, {'u', 350, 700, 2400}};
    // A vowel missing from the table is sung as 'a'.
    Formants f = table[0];
    for (auto& t : table)
        if (t.vowel == vowel) f = t;
    size_t count = size_t(seconds * RATE);
    Samples out(count);
    // Harmonics go up to about 4500 Hz: 20 of them at 220 Hz, and at least one for a very high
    // note.
    int harmonics = std::max(1, int(4500 / frequency));
    std::vector<double> weight(size_t(harmonics) + 1);
    for (int h = 1; h <= harmonics; ++h) {
        double hf = h * frequency;
        auto bump = [&](double centre, double width) { return std::exp(-std::pow((hf - centre) / width, 2)); };
        // The weights are worked out once from the starting frequency, so during a glide the
        // vowel's peaks move along with the pitch.
        weight[size_t(h)] = (bump(f.f1, 160) + 0.6 * bump(f.f2, 220) + 0.25 * bump(f.f3, 300) + 0.05) / h * 2.2;
    }
    double phase = 0;
    Noise n{seed + 5};
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / RATE;
        double glide = glideTo > 0 ? std::pow(glideTo / frequency, std::min(1.0, t / seconds)) : 1;
        double vib = 1 + vibrato * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.15);
        phase += frequency * glide * vib / RATE;
        double s = 0;
        double p = 2 * M_PI * (phase - std::floor(phase));
        for (int h = 1; h <= harmonics; ++h) s += weight[size_t(h)] * std::sin(h * p);
        double attack = std::min(1.0, t / 0.02);
        double release = std::min(1.0, double(count - i) / (0.05 * RATE));
        // A burst of breath at the start, down to about 5% after 50 ms. It is added outside the
        // attack ramp, which would otherwise swallow it.
        double consonant = breath * n.next() * std::exp(-t * 60);
        out[i] = float((s * 0.35 * attack * release) + consonant * 0.4);
    }
    return out;
}

Samples synthesise(const Json& r) {
    std::string kind = text(r, "synth");
    double length = number(r, "length", 0.2);
    std::uint64_t seed = std::uint64_t(integer(r, "seed", 1));
    Samples out;
    if (kind == "tone") {
        out = tone(number(r, "freq", 440), length, text(r, "wave", "sine"), number(r, "decay", 8), number(r, "glide", 0));
    } else if (kind == "notes") {
        // A run of tones: "notes" are MIDI numbers, one every "step" seconds.
        double step = number(r, "step", 0.08);
        auto notes = numbers(r, "notes");
        for (size_t i = 0; i < notes.size(); ++i)
            mixInto(out, tone(midiFrequency(notes[i]), length, text(r, "wave", "sine"), number(r, "decay", 8)), double(i) * step, 1);
    } else if (kind == "noise") {
        out = noise(length, number(r, "smooth", 0.5), number(r, "decay", 6), seed, number(r, "attack", 0.002));
    } else if (kind == "voice") {
        std::string vowels = text(r, "vowels", "a");
        // The voices last 1.1 steps, so neighbours overlap: "ai" over 0.4 s starts its second
        // vowel at 0.2 s, while the first sounds until 0.22.
        double step = length / double(vowels.size());
        double f = number(r, "freq", 220);
        for (size_t i = 0; i < vowels.size(); ++i)
            mixInto(out,
                    voice(f * std::pow(number(r, "rise", 1.0), double(i)), step * 1.1, vowels[i], number(r, "vibrato", 0.01),
                          number(r, "breath", 0.5), seed + i, number(r, "glide", 0)),
                    double(i) * step, 1);
    } else if (kind == "kick") {
        out = kick(length);
    } else if (kind == "snare") {
        out = snare(length, seed);
    } else if (kind == "mix") {
        for (auto& part : member(r, "parts").GetArray()) mixInto(out, synthesise(part), number(part, "at", 0), number(part, "gain", 1));
    } else if (kind == "crush") {
        // Another recipe, held in steps of "hold" samples, for broken and 8-bit sounds.
        out = synthesise(member(r, "of"));
        int hold = std::max(1, integer(r, "hold", 8));
        // Holds the first sample of each group and rounds it to eighths: with a hold of 8, sample
        // 13 takes sample 8, and 0.3 becomes 0.25. Working in place is fine, as rounding the held
        // sample again does not change it.
        for (size_t i = 0; i < out.size(); ++i) out[i] = std::round(out[size_t(i / size_t(hold)) * size_t(hold)] * 8) / 8;
    } else {
        throw std::runtime_error("no synth named \"" + kind + "\"");
    }
    if (has(r, "repeat")) {
        auto rep = numbers(r, "repeat");  // count, every seconds
        // The count includes the first sound: 3 and 0.5 place it at 0, 0.5 and 1 second. The copy
        // is needed because out changes and grows with every mix.
        Samples one = out;
        for (int i = 1; i < int(rep.at(0)); ++i) mixInto(out, one, i * rep.at(1), 1);
    }
    // Comes after the repeats, so the silence is added once, at the very end.
    if (has(r, "pad")) out.resize(out.size() + size_t(number(r, "pad") * RATE), 0.0f);
    return out;
}

}  // namespace contentgen
