// Fuzz target: the WebM reader, the VP8 decoder and the Vorbis sound track behind the
// background videos. Any bytes either step to an end in a bounded number of steps, with every
// picture fitting the bitmap made from the stream's information and every run of audio whole
// frames at sane times, bounded in all, or stop at once; nothing is thrown through the demuxer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzDriver.h"
#include "platform/display/BitmapData.h"
#include "platform/log/Trace.h"
#include "platform/video/VpxDecoder.h"
#include "platform/video/WebmExtension.h"
#include "platform/video/WebmIo.h"
#include "tools/common/WebmWriter.h"

namespace {

using namespace platform::video;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The input as a byte source, read only through the callbacks.
class InputIo : public WebmIo {
public:
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0, at = 0;
    std::int64_t readInto(std::uint8_t* into, std::int64_t count) override {
        std::size_t given = at >= size ? 0 : std::min<std::size_t>(std::size_t(count), size - at);
        if (given) std::memcpy(into, bytes + at, given);
        at += given;
        return std::int64_t(given);
    }
    rt::Int seek(rt::Float offset, rt::Int whence) override {
        double target = (whence == 0 ? 0 : whence == 2 ? double(size) : double(at)) + offset;
        if (!(target >= 0) || target > 1e12) return -1;
        at = std::size_t(target);
        return 0;
    }
    rt::Float tell() override { return rt::Float(at); }
};

// A small stream by hand: EBML header, info, one VP8 track and a cluster of frames that are no
// real pictures, so the decoder's refusals are fuzzed too.
std::string handMadeStream() {
    auto element = [](std::uint32_t id, const std::string& body) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8)
            if ((id >> shift) || !out.empty()) out += char(id >> shift);
        out += char(0x01);
        for (int shift = 48; shift >= 0; shift -= 8) out += char(std::uint64_t(body.size()) >> shift);
        return out + body;
    };
    auto number = [&](std::uint32_t id, std::uint32_t value) { return element(id, std::string{char(value >> 8), char(value)}); };
    std::string header = element(0x1A45DFA3, element(0x4282, "webm") + number(0x4287, 2) + number(0x4285, 2));
    std::string info = element(0x1549A966, number(0x2AD7B1, 1000));
    std::string tracks = element(0x1654AE6B, element(0xAE, number(0xD7, 1) + number(0x83, 1) + element(0x86, "V_VP8") +
                                                               element(0xE0, number(0xB0, 16) + number(0xBA, 16))));
    std::string cluster = number(0xE7, 0);
    for (int i = 0; i < 3; ++i)
        cluster += element(0xA3, std::string{char(0x81), 0, char(i * 40), char(0x80)} + std::string(12, char(0x9D + i)));
    return header + element(0x18538067, info + tracks + element(0x1F43B675, cluster));
}

fuzz::Tally tally{"handed out audio"};

// Steps one stream to its end, checking what comes out.
void playThrough(const std::uint8_t* data, std::size_t size) {
    auto io = rt::make<InputIo>();
    io->bytes = data;
    io->size = size;
    io->create();
    auto demuxer = hx_webm_decoder_create(io->io, true);
    auto info = hx_webm_decoder_get_info(demuxer);
    check(info.width >= 0 && info.width <= 4096 && info.height >= 0 && info.height <= 4096);
    auto decoder = rt::make<VpxDecoder>();
    auto bitmap = rt::make<platform::display::BitmapData>(rt::Int(info.width), rt::Int(info.height), false, 0u);
    int frames = 0;
    VideoFrameCallback video = [&](double, std::span<const std::uint8_t> frame) {
        ++frames;
        check(frame.size() <= size);
        decoder->decode(frame);
    };
    // Audio comes in whole stereo frames, in runs no longer than what the demuxer holds (four
    // seconds), a packet at the lowest rate played and a gap filled with silence.
    std::size_t audioFrames = 0;
    AudioBlockCallback audio = [&](double time, std::span<const std::uint8_t> bytes) {
        check(bytes.size() % 8 == 0 && bytes.size() / 8 <= 44100 * 11);
        check(time >= 0 && time <= 1e8);
        audioFrames += bytes.size() / 8;
    };
    // Every step reads some of the input, so the steps are bounded by its size.
    std::size_t steps = 0;
    while (hx_webm_decoder_has_more(demuxer)) {
        check(++steps <= size + 2);
        int before = frames;
        hx_webm_decoder_step(demuxer, video, audio);
        check(frames <= before + 64);
        decoder->getAndRenderFrame(bitmap);
        check(bitmap->get_width() == rt::Int(info.width) && bitmap->get_height() == rt::Int(info.height));
    }
    if (audioFrames > 0) ++tally.read;
    hx_webm_decoder_restart(demuxer);
}

// A little video with a sound track, mono at 8 kHz, and where its first cluster starts.
const std::string& soundSeed() {
    static const std::string bytes = [] {
        webmwriter::Pictures pictures;
        pictures.width = pictures.height = 16;
        pictures.frames = 3;
        pictures.fps = 10;
        pictures.bitrate = 50;
        pictures.draw = [](vpx_image_t& image, int f) {
            for (int plane = 0; plane < 3; ++plane)
                for (unsigned y = 0; y < (plane ? 8u : 16u); ++y)
                    std::memset(image.planes[plane] + y * unsigned(image.stride[plane]), 40 * f + 20, plane ? 8 : 16);
        };
        std::vector<float> samples(2400);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(0.5 * std::sin(double(i) * 0.3));
        webmwriter::Sound sound{.channels = 1, .rate = 8000, .samples = samples, .quality = 0.0f, .codec = "A_VORBIS", .codecPrivate = {}};
        auto made = webmwriter::webm(pictures, &sound);
        return std::string(made.begin(), made.end());
    }();
    return bytes;
}

}  // namespace

// As it came; and the sound seed with its blocks overwritten where the input says (two bytes
// of place, one of value, four times), so that the edits reach the Vorbis packets and their
// times, which mutations of the whole rarely leave readable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++tally.tried;
    static bool quiet = (platform::log::setTraceSink([](const std::string&) {}), true);
    (void)quiet;
    playThrough(data, size);
    static const std::size_t blocks = soundSeed().find("\x1F\x43\xB6\x75");
    if (size < 3 || blocks == std::string::npos) return 0;
    std::string edited = soundSeed();
    for (std::size_t i = 0; i + 2 < size && i < 3 * 4; i += 3)
        edited[blocks + (std::size_t(data[i]) << 8 | data[i + 1]) % (edited.size() - blocks)] = char(data[i + 2]);
    playThrough(reinterpret_cast<const std::uint8_t*>(edited.data()), edited.size());
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    std::vector<std::string> seeds = {handMadeStream(), "", std::string("\x1A\x45\xDF\xA3", 4)};
    seeds.push_back(soundSeed());
    std::ifstream generated(std::filesystem::path(TUNEVALE_BINARY_DIR) / "assets/videos/daWeirdVid/dontDelete.webm", std::ios::binary);
    if (generated) seeds.emplace_back(std::istreambuf_iterator<char>(generated), std::istreambuf_iterator<char>());
    return seeds;
}

std::vector<std::string> dictionary() {
    return {std::string("\x1A\x45\xDF\xA3", 4),
            std::string("\x18\x53\x80\x67", 4),
            std::string("\x15\x49\xA9\x66", 4),
            std::string("\x16\x54\xAE\x6B", 4),
            std::string("\x1F\x43\xB6\x75", 4),
            std::string("\xA3", 1),
            std::string("\xA0", 1),
            std::string("\xA1", 1),
            std::string("\xAE", 1),
            std::string("\xE0", 1),
            std::string("\xB0", 1),
            std::string("\xBA", 1),
            std::string("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8),
            std::string("\x80", 1),
            std::string("\x81", 1),
            "V_VP8",
            "A_VORBIS",
            std::string("\x9D\x01\x2A", 3),
            "A_OPUS",
            std::string("\x63\xA2", 2),
            std::string("\xE1", 1),
            std::string("\x02", 1),
            "\x01vorbis",
            "\x05vorbis"};
}

}  // namespace fuzz
