// The background video on the real play screen: started by a script, drawn beneath the
// characters, waiting for the song, decoding into the sprite's bitmap as the song plays,
// paused by the pause screen, restarted in the same pixels, replaced by a second video, and the
// handler and current-video classes on their own.
#include <algorithm>

#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/play/PauseSubState.h"
#include "source/video/VideoHandler.h"
#include "tests/game_script/ScriptedPlay.h"
#include "tests/support/Failures.h"

namespace {

using scripttest::ScriptedPlay;

const char* const START_VIDEO = "function start(song) initBackgroundVideo('daWeirdVid/dontDelete') end\n";

// Where the object sits in the play screen's members (their count when it is not there).
template <class T>
size_t slotOf(PlayState& play, const rt::Ref<T>& object) {
    auto& members = *play.members;
    return size_t(std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.get() == object.get(); }) - members.begin());
}

rt::Ref<WebmHandler> handler() { return GlobalVideo::getWebm(); }

TEST_F(ScriptedPlay, AScriptStartsAVideoBeneathTheCharactersThatWaitsForTheSong) {
    start(START_VIDEO);
    ASSERT_TRUE(play && play->videoSprite) << "no video sprite";
    EXPECT_TRUE(traces.has("playing assets/videos/daWeirdVid/dontDelete.webm"));
    EXPECT_TRUE(traces.has("poggers"));
    EXPECT_TRUE(play->useVideo);
    ASSERT_TRUE(handler());
    EXPECT_EQ(PlayState::webmHandler, handler());
    EXPECT_EQ(handler()->webm->name, "WEBM SHIT");
    EXPECT_EQ(play->videoSprite->x, -470);
    EXPECT_EQ(play->videoSprite->y, -30);
    EXPECT_EQ(play->videoSprite->graphic->bitmap, handler()->webm->get_bitmapData());
    EXPECT_EQ(play->videoSprite->scale->x, 76.0 / 64) << "the 64 px video at floor(1.2 × 64)";
    size_t video = slotOf(*play, play->videoSprite);
    EXPECT_LT(video, slotOf(*play, PlayState::gf));
    EXPECT_LT(slotOf(*play, PlayState::gf), slotOf(*play, PlayState::boyfriend));
    EXPECT_LT(slotOf(*play, PlayState::boyfriend), slotOf(*play, PlayState::dad));

    // Paused during the countdown: no picture is decoded.
    frames(40);
    EXPECT_TRUE(handler()->paused);
    EXPECT_EQ(handler()->webm->renderedCount, 0);
    untilSongStarts();
    frames(2);
    EXPECT_FALSE(handler()->paused);
    EXPECT_TRUE(handler()->webm->playing);
    EXPECT_GE(handler()->webm->renderedCount, 1);

    // The window's focus signals call the screen until it is destroyed, however it is left.
    using Focus = rt::Listener<void()>;
    EXPECT_TRUE(zazovu::FlxG::signals->focusLost->has(Focus::bindRaw(play.get(), &PlayState::focusOut)));
    EXPECT_TRUE(zazovu::FlxG::signals->focusGained->has(Focus::bindRaw(play.get(), &PlayState::focusIn)));
    play->destroy();
    EXPECT_FALSE(zazovu::FlxG::signals->focusLost->has(Focus::bindRaw(play.get(), &PlayState::focusOut)));
    EXPECT_FALSE(zazovu::FlxG::signals->focusGained->has(Focus::bindRaw(play.get(), &PlayState::focusIn)));
}

// The video's pictures keep time with the song: one per frame time of the video, into the
// sprite's own bitmap, and the sprite leaves the stage once the video has ended.
TEST_F(ScriptedPlay, TheVideoPlaysIntoTheSpriteInTimeWithTheSong) {
    start(START_VIDEO);
    untilSongStarts();
    auto bitmap = play->videoSprite->graphic->bitmap;
    uint64_t version = bitmap->version();
    // 168 ms in: a picture is drawn once the time has passed the one before it, so the six
    // pictures up to 208 ms (each 41.7 ms) are out, one a frame.
    frames(21);
    EXPECT_NE(bitmap->version(), version) << "the sprite's bitmap shows new pictures";
    EXPECT_NEAR(handler()->webm->lastDecodedVideoFrame, 5.0 / 24, 1e-3);
    EXPECT_EQ(handler()->webm->renderedCount, 6);
    auto sprite = play->videoSprite;
    frames(60);
    EXPECT_TRUE(handler()->ended);
    EXPECT_TRUE(traces.has("IT ENDED!"));
    EXPECT_TRUE(play->removedVideo);
    EXPECT_EQ(slotOf(*play, sprite), play->members->size()) << "the ended video left the stage";
    EXPECT_FALSE(bitmap->disposed()) << "the pixels the sprite held stay valid";
}

// The pause screen pauses the video; the menu it shows has no "Resume" with a video.
TEST_F(ScriptedPlay, ThePauseScreenPausesTheVideo) {
    start(START_VIDEO);
    untilSongStarts();
    frames(3);
    ASSERT_TRUE(handler()->get_playing());
    play->paused = true;
    auto pause = rt::make<PauseSubState>(0.0, 0.0);
    EXPECT_TRUE(handler()->paused);
    EXPECT_FALSE(handler()->webm->playing);
    rt::Int rendered = handler()->webm->renderedCount2;
    frames(30);
    EXPECT_EQ(handler()->webm->renderedCount, 0) << "no picture while paused";
    EXPECT_EQ(pause->menuItems.front(), "Restart Song");
    handler()->resume();
    EXPECT_EQ(handler()->webm->renderedCount, rendered) << "resuming goes on from the same picture";
    pause->destroy();
}

TEST_F(ScriptedPlay, TheScriptsVideoFunctions) {
    start(START_VIDEO + std::string(R"(
function pauseTwiceResumeOnce() pauseVideo() pauseVideo() resumeVideo() end
)"));
    untilSongStarts();
    frames(4);
    evaluate("(function() resumeVideo() end)()");
    EXPECT_TRUE(handler()->get_playing()) << "resuming a video that is not paused changes nothing";
    evaluate("pauseTwiceResumeOnce()");
    EXPECT_FALSE(handler()->paused);
    EXPECT_TRUE(handler()->webm->playing);

    evaluate("(function() setVideoSpritePos(10.8, 20.2) end)()");
    EXPECT_EQ(evaluate("getVideoSpriteX()"), rt::Dynamic(10));
    EXPECT_EQ(evaluate("getVideoSpriteY()"), rt::Dynamic(20));
    evaluate("(function() setVideoSpriteScale(2) setVideoSpriteScale(2) end)()");
    EXPECT_EQ(play->videoSprite->scale->x, 2) << "twice gives the size once gives";

    // A restart rewinds into the same pixels, which stay alive.
    auto bitmap = play->videoSprite->graphic->bitmap;
    frames(10);
    evaluate("(function() restartVideo() end)()");
    EXPECT_EQ(handler()->webm->get_bitmapData(), bitmap);
    EXPECT_FALSE(bitmap->disposed());
    EXPECT_EQ(handler()->webm->renderedCount, 0);
    frame();
    EXPECT_EQ(handler()->webm->lastDecodedVideoFrame, 0) << "the first picture again";

    EXPECT_EQ(evaluate("select(2, pcall(initBackgroundVideo, '../../secret'))"),
              rt::Dynamic("initBackgroundVideo: \"../../secret\" does not name a video in assets/videos"));
    EXPECT_EQ(evaluate("select(2, pcall(initBackgroundVideo, 'none/missing'))").toString().find("cannot open video"), 0u);
}

// A second video stops the first and takes its place: one video plays, one is drawn, and the
// focus handlers are there once.
TEST_F(ScriptedPlay, ASecondVideoReplacesTheFirst) {
    start(START_VIDEO);
    untilSongStarts();
    auto first = handler();
    auto firstSprite = play->videoSprite;
    evaluate("(function() initBackgroundVideo('stageLights') end)()");
    ASSERT_NE(handler(), first);
    EXPECT_FALSE(first->webm->playing);
    EXPECT_TRUE(first->stopped);
    EXPECT_EQ(slotOf(*play, firstSprite), play->members->size());
    int videoSprites = 0;
    for (auto& member : *play->members)
        if (auto sprite = std::dynamic_pointer_cast<zazovu::FlxSprite>(member); sprite && sprite->graphic && sprite == play->videoSprite)
            ++videoSprites;
    EXPECT_EQ(videoSprites, 1);
    EXPECT_EQ(handler()->webm->get_bitmapData()->get_width(), 320);
    EXPECT_TRUE(handler()->webm->playing) << "the song has started: it plays at once";
    using Focus = rt::Listener<void()>;
    EXPECT_TRUE(zazovu::FlxG::signals->focusLost->has(Focus::bindRaw(play.get(), &PlayState::focusOut)));
    play->removeFocusHandlers();
    EXPECT_FALSE(zazovu::FlxG::signals->focusLost->has(Focus::bindRaw(play.get(), &PlayState::focusOut))) << "added once";
}

// Opening another file releases the previous file's demuxer and decoder.
TEST(WebmHandler, ReopeningReleasesTheNativeHandles) {
    const auto video = scripttest::fs::path(TUNEVALE_BINARY_DIR) / "assets/videos/daWeirdVid/dontDelete.webm";
    if (!scripttest::fs::exists(video)) GTEST_SKIP() << "no generated video";
    auto handler = rt::make<WebmHandler>();
    handler->source(video.string());
    handler->makePlayer();
    rt::WeakRef<platform::video::WebmDemuxer> demuxer = handler->webm->webmDecoder;
    rt::WeakRef<platform::video::VpxContext> decoder = handler->webm->vpxDecoder->context;
    rt::WeakRef<platform::video::WebmIoFile> file = handler->io;
    handler->updatePlayer();
    EXPECT_TRUE(demuxer.expired());
    EXPECT_TRUE(decoder.expired());
    EXPECT_TRUE(file.expired());
    handler->source("");
    EXPECT_EQ(handler->vidPath, video.string()) << "an empty source keeps the path";
    EXPECT_EQ(testsupport::failureOf([&] {
                  handler->source("/nonexistent.webm");
                  handler->updatePlayer();
              }),
              "cannot open video \"/nonexistent.webm\": No such file or directory");
}

TEST(WebmHandler, PlayingMeansBuiltNotPausedAndNotEnded) {
    auto handler = rt::make<WebmHandler>();
    EXPECT_FALSE(handler->getFieldByName("playing").asBool());
    handler->initialized = true;
    EXPECT_TRUE(handler->getFieldByName("playing").asBool());
    handler->pause();
    EXPECT_FALSE(handler->getFieldByName("playing").asBool());
    handler->togglePause();
    EXPECT_TRUE(handler->getFieldByName("playing").asBool());
    handler->onEnd();
    EXPECT_FALSE(handler->getFieldByName("playing").asBool());
}

TEST(GlobalVideo, FitsTheGamesProportionIntoTheStage) {
    struct Case {
        rt::Int width, height;
        double x, y, w, h;
    };
    for (auto c : {Case{1280, 720, 0, 0, 1280, 720}, Case{1920, 800, 248.888888888888857, 0, 1422, 800},
                   Case{1280, 1024, 0, 152, 1280, 720}, Case{1366, 768, 0.33333333333337123, -0.1875, 1365, 768}}) {
        EXPECT_NEAR(GlobalVideo::calcFor(0, c.width, c.height).asFloat(), c.x, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(GlobalVideo::calcFor(1, c.width, c.height).asFloat(), c.y, 1e-9) << c.width << "x" << c.height;
        EXPECT_EQ(GlobalVideo::calcFor(2, c.width, c.height).asFloat(), c.w) << c.width << "x" << c.height;
        EXPECT_EQ(GlobalVideo::calcFor(3, c.width, c.height).asFloat(), c.h) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(GlobalVideo::calcFor(4, 1280, 720).isNull());
}

TEST(GlobalVideo, TheWebmHandlerWinsOnceSet) {
    auto stream = rt::make<VideoHandler>();
    GlobalVideo::setVid(stream);
    EXPECT_EQ(GlobalVideo::get(), stream);
    auto webm = rt::make<WebmHandler>();
    GlobalVideo::setWebm(webm);
    GlobalVideo::setVid(rt::make<VideoHandler>());
    EXPECT_EQ(GlobalVideo::get(), webm);
    GlobalVideo::webm = nullptr;
    GlobalVideo::video = nullptr;
    GlobalVideo::isWebm = false;
}

TEST(VideoHandler, KeepsItsFlagsAndItsPath) {
    testsupport::TraceCapture traces;
    auto handler = rt::make<VideoHandler>();
    handler->source("a.mp4");
    handler->source("");
    EXPECT_EQ(handler->vidPath, "a.mp4");
    handler->play();
    EXPECT_TRUE(traces.has("a.mp4"));
    EXPECT_FALSE(handler->played);
    auto event = [](const char* code) { return rt::Dynamic::record({{"info", rt::Dynamic::record({{"code", code}})}}); };
    handler->onEnd(event("NetStream.Play.Start"));
    EXPECT_FALSE(handler->ended);
    handler->onEnd(event("NetStream.Play.Complete"));
    EXPECT_TRUE(handler->ended);
    handler->onPlay(event("NetStream.Play.Start"));
    EXPECT_TRUE(handler->played);
    handler->restart();
    EXPECT_TRUE(handler->restarted);
}

}  // namespace
