// The generated music and sounds leave headroom: whatever the game can sound at once, at the
// volumes it plays them, peaks under -1 dBFS once decoded, so the mix never clips. A video's
// sound track counts with the song it plays behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/sound/SoundData.h"
#include "tests/game_content/GeneratedContent.h"
#include "tests/platform_video/MemoryIo.h"

namespace fs = std::filesystem;

namespace {

using contenttest::built;

const double limit = std::pow(10.0, -1.0 / 20);  // -1 dBFS

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

struct Decoded {
    int channels = 1;
    std::vector<float> samples;  // interleaved
    std::int64_t frames() const { return std::int64_t(samples.size()) / channels; }
    // A mono sound plays the same on both sides.
    float at(std::int64_t frame, int channel) const {
        return frame < frames() ? samples[size_t(frame * channels + std::min(channel, channels - 1))] : 0.0f;
    }
};

// A sound the game plays and the volume it plays it at.
struct Played {
    std::string file;  // below assets/
    double volume = 1;
};

class MixHeadroom : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(built / "manifest" / "default.json")) GTEST_SKIP() << "no generated content in " << built.string();
    }

    const Decoded& decoded(const std::string& file) {
        auto found = cache.find(file);
        if (found != cache.end()) return found->second;
        if (file.size() > 5 && file.compare(file.size() - 5, 5, ".webm") == 0) return cache[file] = videoSound(file);
        Decoded& d = cache[file];
        std::ifstream in(built / "assets" / file, std::ios::binary);
        if (!in) {
            ADD_FAILURE() << "no sound " << file;
            return d;
        }
        auto bytes = std::make_shared<rt::Bytes>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto data = platform::sound::decodeVorbis(bytes, false);
        d.channels = data->channels;
        d.samples.reserve(data->pcm.size());
        for (auto s : data->pcm) d.samples.push_back(float(s) / 32768.0f);
        return d;
    }

    // A video's sound track as the player hears it: float stereo at 44.1 kHz.
    static Decoded videoSound(const std::string& file) {
        Decoded d;
        d.channels = 2;
        d.samples = webmtest::soundTrackOf(built / "assets" / file);
        EXPECT_FALSE(d.samples.empty()) << file << " has a sound track";
        return d;
    }

    double peak(const Played& p) {
        const Decoded& d = decoded(p.file);
        float top = 0;
        for (float s : d.samples) top = std::max(top, std::fabs(s));
        return top * p.volume;
    }

    // Tracks that start together, summed sample by sample.
    double peakTogether(const std::vector<Played>& tracks) {
        // Each track decoded (and looked up) once, not once a sample.
        std::vector<std::pair<const Decoded*, double>> parts;
        std::int64_t frames = 0;
        for (auto& t : tracks) {
            parts.emplace_back(&decoded(t.file), t.volume);
            frames = std::max(frames, parts.back().first->frames());
        }
        double top = 0;
        for (std::int64_t f = 0; f < frames; ++f)
            for (int channel = 0; channel < 2; ++channel) {
                double sum = 0;
                for (auto& [track, volume] : parts) sum += volume * track->at(f, channel);
                top = std::max(top, std::fabs(sum));
            }
        return top;
    }

    double loudest(const std::vector<Played>& sounds) {
        double top = 0;
        for (auto& s : sounds) top = std::max(top, peak(s));
        return top;
    }

    // The tracks summed, and effects that may land anywhere on them added at their peaks.
    void expectHeadroom(const std::string& what, const std::vector<Played>& tracks, double effects) {
        double level = peakTogether(tracks) + effects;
        EXPECT_LT(level, limit) << what << " peaks at " << decibels(level) << " dBFS";
        RecordProperty(what, std::to_string(decibels(level)));
    }

    std::map<std::string, Decoded> cache;
};

// The menu sounds at the volumes the menus play them (the main menu's are at full volume).
const std::vector<Played> menuSounds = {{"sounds/scrollMenu.ogg"}, {"sounds/confirmMenu.ogg"}, {"sounds/cancelMenu.ogg"}};

TEST_F(MixHeadroom, ASongWithAStageEffectAndAMissOnEveryLane) {
    // What a stage or the countdown may play over a song, at the volumes the play screen uses.
    const std::vector<Played> stageSounds = {
        {"sounds/intro2.ogg", 0.6},       {"sounds/intro1.ogg", 0.6},        {"sounds/introGo.ogg", 0.6},
        {"sounds/intro2-pixel.ogg", 0.6}, {"sounds/intro1-pixel.ogg", 0.6},  {"sounds/introGo-pixel.ogg", 0.6},
        {"sounds/carPass0.ogg", 0.7},     {"sounds/carPass1.ogg", 0.7},      {"sounds/thunder_1.ogg"},
        {"sounds/thunder_2.ogg"},         {"week3/sounds/train_passes.ogg"}, {"sounds/glitch.ogg"},
        {"shared/sounds/crash.ogg"},      {"sounds/ruler_slap.ogg"},         {"sounds/ANGRY.ogg"},
        {"sounds/Lights_Turn_On.ogg"},    {"sounds/Lights_Shut_off.ogg"},    {"sounds/Senpai_Dies.ogg"},
    };
    // A miss plays one of three sounds at a volume of 0.1 to 0.2; a chord missed misses up to four lanes.
    double misses = 4 * loudest({{"sounds/missnote1.ogg", 0.2}, {"sounds/missnote2.ogg", 0.2}, {"sounds/missnote3.ogg", 0.2}});
    double effects = loudest(stageSounds) + misses;
    size_t songs = 0;
    // Dad Battle's script plays the stage lights behind it, with their sound.
    const std::map<std::string, std::string> videos = {{"songs/vivuririr", "videos/stageLights.webm"}};
    for (auto& folder : fs::directory_iterator(built / "assets" / "songs")) {
        std::string name = "songs/" + folder.path().filename().string();
        std::vector<Played> tracks = {{name + "/Inst.ogg"}, {name + "/Voices.ogg"}};
        if (videos.count(name)) tracks.push_back({videos.at(name)});
        expectHeadroom(name, tracks, effects);
        // Free play previews the instrumental alone, up to a volume of 0.7, under its scrolling.
        expectHeadroom(name + " previewed", {{name + "/Inst.ogg", 0.7}}, peak({"sounds/scrollMenu.ogg", 0.4}));
        ++songs;
    }
    EXPECT_GT(songs, 0u);
}

TEST_F(MixHeadroom, MusicWithTheSoundsOfItsScreen) {
    struct Moment {
        std::string what;
        std::vector<Played> tracks;
        double effects;
    };
    double menu = peak(menuSounds[0]) + loudest({menuSounds[1], menuSounds[2]});
    std::vector<Moment> moments = {
        // A scroll and a confirm (or cancel) pressed in quick succession.
        {"the menu music", {{"music/freakyMenu.ogg"}}, menu},
        {"the pause and results music", {{"music/breakfast.ogg", 0.5}}, 0},
        // The crash sound may still ring when the credits start their music.
        {"the credits", {{"music/creepercreeper.ogg"}}, peak({"shared/sounds/crash.ogg"})},
    };
    for (std::string suffix : {"", "-pixel"}) {
        double loss = peak({"sounds/tvl_loss_sfx" + suffix + ".ogg"});
        moments.push_back({"game over" + suffix, {{"music/gameOver" + suffix + ".ogg"}}, loss});
        moments.push_back({"game over" + suffix + ", confirmed", {{"music/gameOverEnd" + suffix + ".ogg"}}, loss});
    }
    // Dialogue: a letter typed, a line closed and the angry box at once.
    double dialogue = peak({"sounds/pixelText.ogg", 0.6}) + peak({"sounds/clickText.ogg", 0.8}) + peak({"sounds/ANGRY_TEXT_BOX.ogg"});
    for (std::string music : {"Lunchbox", "LunchboxScary"})
        moments.push_back({"the dialogue over " + music, {{"music/" + music + ".ogg"}}, dialogue});
    for (auto& m : moments) expectHeadroom(m.what, m.tracks, m.effects);
}

}  // namespace
