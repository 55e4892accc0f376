// Fuzz target: the WebM reader and the VP8 player over what it reads. Any bytes either leave the
// player without a picture and a message saying why, or play to the end of the track.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzDriver.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/WebmFile.h"

namespace {

// The player reads files; each input is written to one file of this process.
const std::string& inputPath() {
    static const std::string path = "/tmp/tunevale-video-fuzz-" + std::to_string(::getpid()) + ".webm";
    static const bool removedAtExit = [] { return std::atexit([] { std::remove(path.c_str()); }) == 0; }();
    (void)removedAtExit;
    return path;
}

fuzz::Tally tally{"played"};


void play(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto track = platform::video::readWebmBytes(std::vector<std::uint8_t>(data, data + size), "fuzz", error);
    if (!track) {
        fuzz::check(error.starts_with("cannot read video \"fuzz\""));
        return;
    }
    fuzz::check(track->width > 0 && track->height > 0);
    {
        std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    auto player = rt::make<platform::video::VideoPlayer>();
    if (!player->open(inputPath())) {
        fuzz::check(!player->error().empty());
        return;
    }
    fuzz::check(player->bitmapData()->get_width() == track->width && player->bitmapData()->get_height() == track->height);
    player->play();
    for (int step = 0; step < 64 && !player->ended(); ++step) player->advance(1.0 / 24);
    player->restart();
    player->advance(1.0 / 24);
    ++tally.read;
}

const std::string& generatedVideo() {
    static const std::string bytes = [] {
        std::ifstream in(TUNEVALE_BINARY_DIR "/assets/videos/daWeirdVid/dontDelete.webm", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

}  // namespace

// As it came, and as the generated video with bytes overwritten where the input says (two bytes
// of place, one of value, each time): every size of the file stays whole, so the edits reach
// the values of the elements and the compressed frames.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++tally.tried;
    play(data, size);
    std::string edited = generatedVideo();
    if (edited.empty() || size < 3) return 0;
    for (std::size_t i = 0; i + 2 < size && i < 3 * 64; i += 3) edited[(std::size_t(data[i]) << 8 | data[i + 1]) % edited.size()] = char(data[i + 2]);
    play(reinterpret_cast<const std::uint8_t*>(edited.data()), edited.size());
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    std::vector<std::string> seeds;
    if (!generatedVideo().empty()) seeds.push_back(generatedVideo());
    else std::fprintf(stderr, "no generated video in the build folder: fuzzing from bare seeds only\n");
    seeds.emplace_back("");
    seeds.emplace_back("\x1a\x45\xdf\xa3");
    return seeds;
}

std::vector<std::string> dictionary() {
    return {"\x1a\x45\xdf\xa3", "\x18\x53\x80\x67", "\x16\x54\xae\x6b", "\x1f\x43\xb6\x75", "\xae", "\xe0", "\xb0", "\xba", "\xa3", "\xa0",
            "\xa1", "\xe7", "V_VP8", "webm", "\x01\xff\xff\xff\xff\xff\xff\xff", "\x81", "\x9d\x01\x2a"};
}

}  // namespace fuzz
