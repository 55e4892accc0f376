/*
 * Checks one sound's whole life: its clock, pausing, end times, looping, volume, proximity, fades,
 * focus changes, loading and streaming. frames() runs game frames of 20 ms along with their audio,
 * whereas mix() moves the audio on without a game frame. The sound's own time is a copy taken from
 * the channel during a frame, so the two can differ in between. Most sounds here are loaded
 * through the front end, which updates them; the expected times are multiples of the frame length.
 */
#include "engine/system/FlxSound.h"

#include <fstream>

#include "SoundTestSupport.h"
#include "engine/FlxObject.h"
#include "engine/tweens/FlxTween.h"
#include "platform/assets/Assets.h"

using enginesound::JINGLE;
using enginesound::SoundGame;
using enginesound::tone;
using zazovu::FlxG;
using zazovu::system::FlxSound;
using zazovu::system::FlxSoundGroup;

namespace {

using FlxSoundTest = SoundGame;

// A sound the front end updates every frame, as the game's sounds are.
rt::Ref<FlxSound> listed(double ms) { return FlxG::sound->load(rt::Dynamic(tone(ms))); }

// Reads the audio position itself, past the sound's clock; -1 means there is no channel.
double channelPosition(const rt::Ref<FlxSound>& sound) { return sound->_channel ? sound->_channel->get_position() : -1; }

}  // namespace

TEST_F(FlxSoundTest, TheClockIsSetByStartsAndCopiedFromTheChannelOncePerFrame) {
    auto sound = listed(10000);
    sound->play(false, 5000);
    EXPECT_DOUBLE_EQ(sound->get_time(), 5000);
    mix(100);
    // The audio moved on; the clock holds still until the next frame.
    EXPECT_DOUBLE_EQ(channelPosition(sound), 5100);
    EXPECT_DOUBLE_EQ(sound->get_time(), 5000);
    EXPECT_DOUBLE_EQ(sound->get_time(), sound->get_time());
    // The first of these frames catches up with the 100 ms already mixed, and three frames of 20
    // ms add 60, giving 5160.
    frames(3);
    EXPECT_DOUBLE_EQ(sound->get_time(), channelPosition(sound));
    EXPECT_DOUBLE_EQ(sound->get_time(), 5160);
}

TEST_F(FlxSoundTest, WritingTheTimeDependsOnWhetherTheSoundPlaysIsPausedOrStopped) {
    auto sound = listed(10000);

    sound->play();
    frames(5);
    // While playing, a write moves the audio at once, with no frame needed.
    sound->set_time(3000);
    EXPECT_TRUE(sound->get_playing());
    EXPECT_DOUBLE_EQ(sound->get_time(), 3000);
    EXPECT_DOUBLE_EQ(channelPosition(sound), 3000);

    frames(5);
    sound->pause();
    EXPECT_DOUBLE_EQ(sound->get_time(), 3100);
    // While paused, a write changes just the point from which resume() will continue; it must not
    // start the sound.
    sound->set_time(2000);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_TRUE(sound->_paused);
    sound->resume();
    EXPECT_DOUBLE_EQ(channelPosition(sound), 2000);

    sound->stop();
    // While stopped, the written time can be read back but is not a start position: a plain play()
    // begins at 0 again.
    sound->set_time(3000);
    EXPECT_DOUBLE_EQ(sound->get_time(), 3000);
    sound->play();
    EXPECT_DOUBLE_EQ(sound->get_time(), 0);
}

TEST_F(FlxSoundTest, PlayOnAPlayingSoundChangesNothingAndFromAPauseResumes) {
    auto sound = listed(10000);
    sound->play(false, 0, 8000);
    frames(10);
    auto channel = sound->_channel;
    // Without the force flag, play() on a playing sound has no effect at all, so the end time of
    // 8000 is not cleared by the missing argument.
    sound->play();
    EXPECT_EQ(sound->_channel, channel);
    EXPECT_EQ(sound->endTime, std::optional<double>(8000));

    // Forcing a restart opens a new channel and takes all arguments afresh, so leaving out the end
    // time removes the old one.
    sound->play(true, 2000);
    EXPECT_NE(sound->_channel, channel);
    EXPECT_DOUBLE_EQ(sound->get_time(), 2000);
    EXPECT_EQ(sound->endTime, std::nullopt);

    frames(10);
    sound->pause();
    // From a pause, the start time of 7000 is ignored and playback goes on at 2200 (2000 plus ten
    // frames of 20 ms), but the end time is still replaced.
    sound->play(false, 7000, 9000);
    EXPECT_DOUBLE_EQ(sound->get_time(), 2200);
    EXPECT_EQ(sound->endTime, std::optional<double>(9000));
    sound->pause();
    sound->play(false, 7000);
    EXPECT_EQ(sound->endTime, std::nullopt);
}

TEST_F(FlxSoundTest, AnEndTimeCompletesTheSoundAsItsNaturalEndDoes) {
    auto sound = listed(10000);
    rt::Int completions = 0;
    sound->onComplete = [&] { ++completions; };
    sound->play(false, 0, 4000);
    // 199 frames make 3980 ms, just short of the end time; the next frame reaches 4000 and
    // completes the sound.
    frames(199);
    EXPECT_TRUE(sound->get_playing());
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_DOUBLE_EQ(sound->get_time(), 0);
    // Without auto-destroy, a completed sound is inactive but still exists, so it can be played
    // again.
    EXPECT_TRUE(sound->exists);
    EXPECT_FALSE(sound->active);
}

TEST_F(FlxSoundTest, ALoopRunsTheCallbackFirstThenRestartsAtTheLoopPointUpToTheSameEndTime) {
    auto sound = listed(2000);
    sound->looped = true;
    sound->loopTime = 1500;
    std::vector<std::pair<bool, double>> seen;  // (playing, time) inside each callback
    sound->onComplete = [&] { seen.emplace_back(sound->get_playing(), sound->get_time()); };
    sound->play(false, 0, 1800);

    frames(90);  // 1800 ms: the end time
    ASSERT_EQ(seen.size(), 1u);
    // The callback runs before the restart, so it still finds the sound playing.
    EXPECT_TRUE(seen[0].first);
    EXPECT_TRUE(sound->get_playing());
    EXPECT_DOUBLE_EQ(sound->get_time(), 1500);
    frames(15);  // 300 ms on from the loop point: the end time again
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(sound->get_time(), 1500);
}

TEST_F(FlxSoundTest, TheNaturalEndStopsOrWithAutoDestroyResetsKeepingTheGroup) {
    struct Case {
        bool autoDestroy;
        bool existsAfter;
    };
    for (auto c : {Case{false, true}, Case{true, false}}) {
        auto sound = FlxG::sound->load(rt::Dynamic(tone(500)), 0.5, false, nullptr, c.autoDestroy);
        sound->play();
        // 30 frames are 600 ms, enough for the 500 ms tone to run out.
        frames(30);
        EXPECT_FALSE(sound->get_playing()) << c.autoDestroy;
        EXPECT_DOUBLE_EQ(sound->get_time(), 0) << c.autoDestroy;
        // Auto-destroy ends the sound's existence, yet the group stays set in both cases.
        EXPECT_EQ(sound->exists, c.existsAfter) << c.autoDestroy;
        EXPECT_EQ(sound->get_group(), FlxG::sound->defaultSoundGroup) << c.autoDestroy;
    }
}

TEST_F(FlxSoundTest, AppliedVolumeMultipliesOwnGroupGlobalAndMute) {
    auto sound = listed(10000);
    sound->play();

    struct Case {
        double own, group, global;
        bool muted;
        double storedOwn, applied;
    };
    // The applied volume is the product of the three: 0.5 * 0.5 * 0.5 = 0.125. A sound's own
    // volume is clamped to 0..1 when stored, but a group volume of 2 is kept, so 1 * 2 * 0.5 gives
    // 1. Muting applies 0 and leaves the stored volume untouched.
    for (auto c : {Case{0.5, 0.5, 0.5, false, 0.5, 0.125}, Case{1.5, 1, 1, false, 1, 1}, Case{-0.2, 1, 1, false, 0, 0},
                   Case{1, 2, 0.5, false, 1, 1}, Case{1, 1, 1, true, 1, 0}}) {
        FlxG::sound->set_volume(c.global);
        FlxG::sound->muted = c.muted;
        FlxG::sound->defaultSoundGroup->set_volume(c.group);
        sound->set_volume(c.own);
        frames(1);
        EXPECT_DOUBLE_EQ(sound->get_volume(), c.storedOwn) << c.own;
        EXPECT_DOUBLE_EQ(sound->_channel->get_soundTransform()->volume, c.applied) << c.own << " muted " << c.muted;
        EXPECT_TRUE(sound->get_playing());
    }
}

TEST_F(FlxSoundTest, ProximityFadesWithDistanceAndPansToTheSide) {
    auto sound = listed(10000);
    auto target = rt::make<zazovu::FlxObject>();
    sound->proximity(0, 0, target, 100);
    sound->play();

    struct Case {
        double targetX, volume, pan;
    };
    // The volume falls linearly to 0 at the radius of 100, and the pan is the sound's offset from
    // the target divided by that radius, limited to -1..1. A target at -50 has the sound 50 to its
    // right, giving 0.5 for both; at 150 they stop at 0 and -1.
    for (auto c : {Case{0, 1, 0}, Case{100, 0, -1}, Case{150, 0, -1}, Case{-50, 0.5, 0.5}, Case{300, 0, -1}}) {
        target->x = c.targetX;
        frames(1);
        EXPECT_DOUBLE_EQ(sound->_volumeAdjust, c.volume) << c.targetX;
        EXPECT_DOUBLE_EQ(sound->get_pan(), c.pan) << c.targetX;
    }
}

TEST_F(FlxSoundTest, FadesReachTheirVolumeAtTheirEndAndLeaveTheSoundPlaying) {
    auto sound = listed(60000);
    sound->play();
    sound->fadeOut(2);
    // 50 frames are one second, half of the two-second fade, so the volume is halfway down.
    frames(50);
    EXPECT_NEAR(sound->get_volume(), 0.5, 1e-9);
    frames(50);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0);
    EXPECT_TRUE(sound->get_playing());

    // A fade in starts a stopped sound from its start, and cancels a running fade.
    sound->stop();
    bool fadedIn = false;
    sound->fadeIn(1, 0, 1, [&](rt::Ref<zazovu::tweens::FlxTween>) { fadedIn = true; });
    EXPECT_TRUE(sound->get_playing());
    EXPECT_EQ(sound->endTime, std::nullopt);
    frames(25);
    EXPECT_NEAR(sound->get_volume(), 0.5, 1e-9);
    // Starting this fade halfway through the fade in replaces it, so the earlier callback must
    // never run, even though its full second passes below.
    sound->fadeOut(1, 0.25);
    frames(50);
    EXPECT_FALSE(fadedIn);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0.25);
}

TEST_F(FlxSoundTest, ADestroyedSoundEndsItsFade) {
    auto sound = listed(60000);
    sound->play();
    bool completed = false;
    sound->fadeOut(1, 0, [&](rt::Ref<zazovu::tweens::FlxTween>) { completed = true; });
    auto fade = sound->fadeTween;
    frames(10);
    FlxG::sound->destroySound(sound);
    // 60 more frames run well past the fade's one-second length, so a tween that survived the
    // destroy would have completed by now.
    frames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sound->fadeTween);
    EXPECT_FALSE(sound->_transform);
}

TEST_F(FlxSoundTest, FocusRegainResumesOnlyWhatFocusLossPaused) {
    auto playing = listed(10000);
    auto paused = listed(10000);
    playing->play();
    paused->play();
    frames(5);
    paused->pause();
    frames(5);

    // At this point the playing sound is at 200 ms and the one paused by hand at 100 ms. Time
    // mixed while the focus is away must not move either of them.
    FlxG::sound->onFocusLost();
    EXPECT_FALSE(playing->get_playing());
    mix(500);
    FlxG::sound->onFocus();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_DOUBLE_EQ(channelPosition(playing), 200);
    EXPECT_FALSE(paused->get_playing());
    EXPECT_DOUBLE_EQ(paused->get_time(), 100);
}

TEST_F(FlxSoundTest, AnIdThatNamesNoSoundGivesAReadySoundThatNeverPlays) {
    auto sound = rt::make<FlxSound>()->loadEmbedded("no/such/sound.ogg");
    EXPECT_TRUE(sound->exists);
    EXPECT_DOUBLE_EQ(sound->get_length(), 0);
    // A missing sound has length 0 and, like a real one, an end time equal to its length. The
    // clock still accepts writes.
    EXPECT_EQ(sound->endTime, std::optional<double>(0));
    sound->play();
    EXPECT_FALSE(sound->get_playing());
    sound->set_time(1200);
    EXPECT_DOUBLE_EQ(sound->get_time(), 1200);

    auto real = rt::make<FlxSound>()->loadEmbedded(JINGLE);
    EXPECT_GT(real->get_length(), 0);
    EXPECT_EQ(real->endTime, std::optional<double>(real->get_length()));
}

TEST_F(FlxSoundTest, AStreamReportsWhetherItLoaded) {
    auto bytes = platform::assets::Assets::getBytes(JINGLE);
    ASSERT_TRUE(bytes);
    auto file = saves->root / "song.ogg";
    // The temporary stream closes at the end of this statement, so the file is completely written
    // before it is streamed below.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));

    struct Case {
        std::string url;
        bool loaded;
    };
    for (auto c : {Case{file.string(), true}, Case{(saves->root / "missing.ogg").string(), false}}) {
        std::vector<bool> reports;
        auto sound = FlxG::sound->stream(c.url, 1, false, nullptr, true, {}, [&](bool loaded) { reports.push_back(loaded); });
        frames(2);
        // Comparing the whole list also proves that the result is reported exactly once, for
        // success and failure alike.
        ASSERT_EQ(reports, std::vector<bool>{c.loaded}) << c.url;
        EXPECT_EQ(sound->get_playing(), c.loaded) << c.url;
        EXPECT_EQ(sound->get_length() > 0, c.loaded) << c.url;
    }
    EXPECT_TRUE(std::any_of(traces().begin(), traces().end(),
                            [](const std::string& line) { return line.find("missing.ogg") != std::string::npos; }));
}

TEST_F(FlxSoundTest, ARandomPickByNameHandsBackOneOfTheSounds) {
    auto first = rt::make<FlxSound>();
    auto second = rt::make<FlxSound>();
    auto pick = FlxG::random->getFieldByName("getObject_zazovu_system_FlxSound");
    auto sounds = rt::Dynamic::array({rt::Dynamic(first), rt::Dynamic(second)});
    // All the weight on one sound picks that one.
    EXPECT_EQ(pick({sounds, rt::Dynamic::array({0, 1})}).as<FlxSound>(), second);
    EXPECT_EQ(pick({sounds, rt::Dynamic::array({1, 0})}).as<FlxSound>(), first);
    // Something that is not a sound is no sound.
    EXPECT_TRUE(pick({rt::Dynamic::array({"beep"})}).isNull());
    EXPECT_TRUE(pick({rt::Dynamic::array({})}).isNull());
}
