// A background video whose file is broken plays nothing, says once why, naming the file, and
// the song goes on: a file cut short, one holding its header only, one of garbage, and one
// whose pictures have bits flipped.
#include <cstring>
#include <iterator>

#include "source/song/Conductor.h"
#include "tests/game_script/ScriptedPlay.h"

namespace {

using scripttest::fs::path;

struct Broken {
    const char* name;
    // The broken file, made from the 8-picture warm-up video.
    std::function<std::string(std::string)> make;
    const char* reason;
};

std::string cutShort(std::string video) { return video.substr(0, video.size() * 3 / 4); }
std::string headerOnly(std::string video) { return video.substr(0, video.find("\x1F\x43\xB6\x75")); }
std::string garbage(std::string video) {
    std::uint32_t state = 12345;
    for (char& c : video) {
        state = state * 1103515245 + 12345;
        c = char(state >> 16);
    }
    return video;
}
// Past each key frame's start code, its first bytes of picture data inverted.
std::string flipped(std::string video) {
    for (std::size_t at = 0; (at = video.find("\x9d\x01\x2a", at)) != std::string::npos; at += 3)
        for (std::size_t i = at + 7; i < std::min(video.size(), at + 40); ++i) video[i] = char(video[i] ^ 0x55);
    return video;
}

struct BrokenVideo : scripttest::ScriptedPlay, ::testing::WithParamInterface<Broken> {
    void SetUp() override {
        ScriptedPlay::SetUp();
        if (IsSkipped()) return;
        // The videos folder of its own: the generated ones linked, and the broken one.
        path videos = work / "assets" / "videos";
        scripttest::fs::remove(videos);
        scripttest::fs::create_directory(videos);
        for (auto& entry : scripttest::fs::directory_iterator(built / "assets" / "videos"))
            scripttest::fs::create_symlink(entry.path(), videos / entry.path().filename());
        std::ifstream in(built / "assets" / "videos" / "daWeirdVid" / "dontDelete.webm", std::ios::binary);
        std::string video((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(video.empty());
        writeFile(path("assets/videos/broken.webm"), GetParam().make(video));
    }
};

TEST_P(BrokenVideo, SaysWhyOnceAndTheSongGoesOn) {
    start("function start(song) initBackgroundVideo('broken') end\n");
    ASSERT_TRUE(play && play->videoSprite);
    EXPECT_TRUE(traces.has("playing assets/videos/broken.webm"));
    untilSongStarts();
    ASSERT_TRUE(play->songStarted);
    frames(120);
    const std::string said = std::string("video \"assets/videos/broken.webm\": ") + GetParam().reason;
    int saying = 0;
    for (auto& line : traces.lines) saying += line.rfind(said, 0) == 0;
    EXPECT_EQ(saying, 1) << "said once: " << said;
    EXPECT_FALSE(traces.contains("modchart error"));
    EXPECT_TRUE(alerts.empty());
    EXPECT_GT(Conductor::songPosition, 500) << "the song goes on";
    EXPECT_EQ(PlayState::instance, play.get());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenVideo,
                         ::testing::Values(Broken{"CutShort", cutShort, "the stream is cut short after 5 pictures"},
                                           Broken{"HeaderOnly", headerOnly, "the stream ends before its first picture"},
                                           Broken{"Garbage", garbage, "not a WebM stream"},
                                           Broken{"BitFlipped", flipped, "its pictures do not decode ("}),
                         [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

}  // namespace
