// Videos: frames drawn by a pattern ("bars": moving colour bars; "lights": soft beams of
// changing colour sweeping over a dark wall) encoded as VP8, with an optional sound track
// synthesised to go with the pattern ("lights": each beam's rush of air, louder the faster it
// swings and heard where it is, over the hum of the lamps), encoded as Vorbis, laid into a
// WebM file (tools/common/WebmWriter.h).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Audio.h"
#include "Description.h"
#include "tools/common/WebmWriter.h"

namespace contentgen {

namespace {

// Where beam `b` of the lights stands at `t` seconds, 0 (left) to 1 (right), and how fast it
// swings (widths a second).
double beamAt(int b, double t) { return 0.5 + 0.38 * std::sin(t * (0.9 + 0.35 * b) + b * 2.1); }
double beamSpeed(int b, double t) { return std::fabs(0.38 * (0.9 + 0.35 * b) * std::cos(t * (0.9 + 0.35 * b) + b * 2.1)); }

// One frame of a pattern into the I420 planes.
void drawFrame(vpx_image_t& image, const std::string& pattern, int width, int height, int f, int fps) {
    if (pattern == "lights") {
        double t = double(f) / fps;
        // Three beams from the top, swinging at their own speeds, fading towards the floor.
        std::vector<double> beams(static_cast<std::size_t>(width), 0.0), glow(static_cast<std::size_t>(width), 0.0);
        for (int x = 0; x < width; ++x) {
            double u = double(x) / width;
            for (int b = 0; b < 3; ++b) {
                double d = (u - beamAt(b, t)) / 0.09;
                beams[std::size_t(x)] += std::exp(-d * d);
            }
            glow[std::size_t(x)] = 0.12 * (1 + std::sin(t * 3.0 + u * 6.0));
        }
        for (int y = 0; y < height; ++y) {
            double v = double(y) / height;
            for (int x = 0; x < width; ++x) {
                double light = beams[std::size_t(x)] * (1.0 - 0.55 * v) + glow[std::size_t(x)] * v;
                image.planes[0][y * image.stride[0] + x] = std::uint8_t(std::clamp(24.0 + 190.0 * std::min(1.0, light), 16.0, 235.0));
            }
        }
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                double hue = t * 0.6 + double(x) / width * 2.0;
                image.planes[1][y * image.stride[1] + x] = std::uint8_t(128 + 70 * std::sin(hue));
                image.planes[2][y * image.stride[2] + x] = std::uint8_t(128 + 70 * std::cos(hue * 1.3 + 1.0));
            }
        return;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.planes[0][y * image.stride[0] + x] = std::uint8_t(40 + ((x + f * 4) / 8 % 2) * 150);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) {
            image.planes[1][y * image.stride[1] + x] = std::uint8_t(128 + 60 * std::sin(f * 0.7 + x * 0.2));
            image.planes[2][y * image.stride[2] + x] = std::uint8_t(128 + 60 * std::cos(f * 0.5 + y * 0.2));
        }
}

// The lights' sound, stereo at 44.1 kHz, `peak` at its loudest: a band of noise for each beam,
// swelling with its speed and panned to where it stands, over the lamps' hum, which breathes
// with the glow on the floor. Half a second's fade at each end.
std::vector<float> lightsSound(double seconds, double peak) {
    std::size_t count = std::size_t(seconds * RATE);
    std::vector<Samples> air;
    for (int b = 0; b < 3; ++b) air.push_back(noise(seconds, 0.55 + 0.12 * b, 0, std::uint64_t(71 + b), 0.05));
    std::vector<float> out(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        double t = double(i) / RATE;
        double glow = 0.6 + 0.4 * std::sin(t * 3.0);
        double hum =
            glow * (0.10 * std::sin(2 * M_PI * 55 * t) + 0.05 * std::sin(2 * M_PI * 110 * t) + 0.02 * std::sin(2 * M_PI * 165 * t));
        double left = hum, right = hum;
        for (int b = 0; b < 3; ++b) {
            double level = 0.15 + beamSpeed(b, t), at = beamAt(b, t);
            double rush = air[std::size_t(b)][i] * level;
            left += rush * (1 - at);
            right += rush * at;
        }
        double fade = std::min({1.0, t / 0.5, (seconds - t) / 0.5});
        out[i * 2] = float(left * fade);
        out[i * 2 + 1] = float(right * fade);
    }
    scaleToPeak(out, peak);
    return out;
}

}  // namespace

void videoJobs(const Json& description, std::vector<Job>& jobs) {
    if (!has(description, "videos")) return;
    for (auto& entry : member(description, "videos").GetArray()) {
        std::string path = text(entry, "path");
        webmwriter::Pictures pictures;
        pictures.fps = integer(entry, "fps", 24);
        // A length in seconds, or a count of frames.
        pictures.frames = has(entry, "seconds") ? int(std::ceil(number(entry, "seconds") * pictures.fps)) : integer(entry, "frames", 8);
        auto size = numbers(entry, "size");
        pictures.width = int(size.at(0));
        pictures.height = int(size.at(1));
        pictures.bitrate = integer(entry, "bitrate", 200);
        std::string pattern = text(entry, "pattern", "bars");
        std::string sound = text(entry, "sound", "");
        if (!sound.empty() && sound != "lights") throw std::runtime_error("no video sound named \"" + sound + "\"");
        double peak = number(entry, "soundPeak", 0.1);
        jobs.push_back([=]() mutable {
            int width = pictures.width, height = pictures.height, fps = pictures.fps;
            pictures.draw = [=](vpx_image_t& image, int f) { drawFrame(image, pattern, width, height, f, fps); };
            if (sound.empty()) return std::vector<Output>{{path, webmwriter::webm(pictures, nullptr, "tunevale contentgen")}};
            webmwriter::Sound track{.channels = 2,
                                    .rate = RATE,
                                    .samples = lightsSound(double(pictures.frames) / fps, peak),
                                    .quality = 0.3f,
                                    .codec = "A_VORBIS",
                                    .codecPrivate = {}};
            return std::vector<Output>{{path, webmwriter::webm(pictures, &track, "tunevale contentgen")}};
        });
    }
}

}  // namespace contentgen
