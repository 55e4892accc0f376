/*
 * Checks the sound front end: music, sound reuse, global volume and mute, saved settings and the
 * volume keys. Sounds handed out by load() and play() live in a list and are reused once they no
 * longer exist, while music is kept apart in one object of its own. Volume and mute can be changed
 * by calls, by keys and by the save data read at start-up, and the tests check that these agree.
 * Frames last 20 ms, and key presses take effect when a frame runs.
 */
#include "engine/system/frontEnds/SoundFrontEnd.h"

#include "SoundTestSupport.h"
#include "engine/input/keyboard/FlxKeyboard.h"

using enginesound::BEEP;
using enginesound::JINGLE;
using enginesound::SoundGame;
using enginesound::tone;
using zazovu::FlxG;
using zazovu::system::FlxSound;

namespace {

using SoundFrontEndTest = SoundGame;

// Searches the raw members, so released sounds waiting for reuse are found as well.
bool listed(const rt::Ref<FlxSound>& sound) {
    auto& members = *FlxG::sound->list->members;
    return std::find(members.begin(), members.end(), sound) != members.end();
}

}  // namespace

TEST_F(SoundFrontEndTest, MusicIsPersistentInTheMusicGroupAndRestartsInTheSameObject) {
    front().playMusic(rt::Dynamic(tone(60000)), 0.8);
    auto music = front().music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->persist);
    EXPECT_TRUE(music->looped);
    EXPECT_TRUE(music->get_playing());
    EXPECT_DOUBLE_EQ(music->get_volume(), 0.8);
    EXPECT_EQ(music->get_group(), front().defaultMusicGroup);
    EXPECT_FALSE(listed(music));

    frames(50);
    EXPECT_DOUBLE_EQ(music->get_time(), 1000);
    // New music goes into the same object, so references to it stay valid while its clock, length
    // and looping are replaced.
    front().playMusic(rt::Dynamic(tone(30000)), 1, false);
    EXPECT_EQ(front().music, music);
    EXPECT_DOUBLE_EQ(music->get_time(), 0);
    EXPECT_DOUBLE_EQ(music->get_length(), 30000);
    EXPECT_FALSE(music->looped);
}

TEST_F(SoundFrontEndTest, MusicSurvivesAStateSwitchWhileOtherSoundsEndUnlessPersistent) {
    front().playMusic(rt::Dynamic(tone(60000)));
    auto effect = front().play(rt::Dynamic(tone(60000)));
    auto kept = front().play(rt::Dynamic(tone(60000)));
    // Set after play(), this flag is the sole difference between the two effects, and it decides
    // which of them outlives the state switch.
    kept->persist = true;
    frames(50);

    FlxG::switchState(rt::make<zazovu::FlxState>());
    frames(1);
    EXPECT_FALSE(effect->exists);
    EXPECT_FALSE(effect->get_playing());
    EXPECT_TRUE(listed(effect));  // released, to be handed out again
    EXPECT_TRUE(kept->get_playing());
    ASSERT_TRUE(front().music);
    EXPECT_TRUE(front().music->get_playing());
    frames(50);
    // 50 + 1 + 50 frames of 20 ms make 2020, so the music did not restart or skip during the
    // switch.
    EXPECT_DOUBLE_EQ(front().music->get_time(), 2020);

    // A game reset ends everything.
    auto music = front().music;
    // The persist flag protects against a state switch but not against a game reset.
    FlxG::resetGame();
    frames(1);
    EXPECT_FALSE(front().music);
    EXPECT_FALSE(music->get_playing());
    EXPECT_FALSE(kept->get_playing());
    EXPECT_FALSE(kept->exists);
}

TEST_F(SoundFrontEndTest, SavedVolumeAndMuteAreInEffectAfterStartUp) {
    struct Case {
        rt::Dynamic volume, mute;
        double expectedVolume;
        bool expectedMute;
    };
    // A saved 1.7 is limited to 1, text that is no number ends up as 0, and with nothing saved the
    // volume is 1 and mute is off.
    for (auto c : {Case{rt::Dynamic::strictFloat(0.3), true, 0.3, true}, Case{1.7, false, 1, false}, Case{"loud", rt::Dynamic(), 0, false},
                   Case{rt::Dynamic(), rt::Dynamic(), 1, false}}) {
        auto data = FlxG::save->data.rec();
        data->set("volume", c.volume);
        data->set("mute", c.mute);
        ASSERT_TRUE(FlxG::save->flush());
        // The values are flushed and the shared objects forgotten before start(), so what comes
        // back has been through the save rather than left over in memory.
        platform::net::SharedObject::forgetAll();
        start();
        EXPECT_DOUBLE_EQ(front().volume, c.expectedVolume) << c.volume.toString();
        EXPECT_EQ(front().muted, c.expectedMute) << c.volume.toString();
    }

    FlxG::save->data.rec()->set("mute", true);
    FlxG::save->flush();
    platform::net::SharedObject::forgetAll();
    start();
    auto sound = front().play(rt::Dynamic(tone(10000)));
    frames(1);
    // Starting up muted must silence the sound without keeping it from playing, so that it can be
    // heard after unmuting.
    EXPECT_TRUE(sound->get_playing());
    EXPECT_DOUBLE_EQ(sound->_channel->get_soundTransform()->volume, 0);
}

TEST_F(SoundFrontEndTest, OnlyReleasedSoundsAreHandedOutAgain) {
    auto finished = front().load(rt::Dynamic(tone(100)));
    finished->play();
    frames(10);
    ASSERT_FALSE(finished->get_playing());
    auto next = front().load(rt::Dynamic(tone(100)));
    // Having finished is not enough for reuse: without auto-destroy the sound still exists and its
    // owner may play it again.
    EXPECT_NE(next, finished);

    auto destroyed = front().load(rt::Dynamic(tone(100)));
    front().destroySound(destroyed);
    EXPECT_EQ(front().load(rt::Dynamic(tone(100))), destroyed);

    auto killed = front().load(rt::Dynamic(tone(100)));
    killed->kill();
    auto reused = front().load(rt::Dynamic(tone(100)));
    EXPECT_EQ(reused, killed);
    // Reuse must also undo the kill, or the sound handed out would be dead.
    EXPECT_TRUE(reused->alive);
    EXPECT_TRUE(reused->exists);

    // An auto-destroying sound is free again once it has played out.
    auto effect = front().play(rt::Dynamic(tone(100)));
    frames(10);
    EXPECT_EQ(front().load(rt::Dynamic(tone(100))), effect);
}

TEST_F(SoundFrontEndTest, LoadAndPlayHandOutSoundsOfTheDefaultGroup) {
    // With nothing to load or stream, the answer is an empty reference, so callers must check it.
    EXPECT_FALSE(front().load());
    EXPECT_FALSE(front().stream(std::nullopt));

    bool loadCalled = false;
    auto sound = front().load(BEEP, 0.4, false, nullptr, false, false, std::nullopt, {}, [&](bool loaded) { loadCalled = loaded; });
    // For an embedded sound the load callback has already run when load() returns.
    EXPECT_TRUE(loadCalled);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0.4);
    EXPECT_EQ(sound->get_group(), front().defaultSoundGroup);

    auto played = front().play(JINGLE);
    EXPECT_TRUE(played->get_playing());
    EXPECT_TRUE(played->autoDestroy);

    // An id naming no sound gives a sound that never plays, also when the sound handed out
    // is a killed one that still held a sound of its own.
    played->kill();
    auto silent = front().play("no/such/sound.ogg");
    EXPECT_EQ(silent, played);
    EXPECT_FALSE(silent->get_playing());
    // The reused object must drop the sound it held before, or the unknown id would play the old
    // jingle.
    EXPECT_DOUBLE_EQ(silent->get_length(), 0);
}

// Steps are plain sums of 0.1: ten steps down from 1 leave a trace above 0 and only the eleventh
// reaches it; ten steps up from 0 stop a trace short of 1.
TEST_F(SoundFrontEndTest, VolumeStepsAddTenthsUnroundedAndUnmute) {
    front().set_volume(1);
    for (int i = 0; i < 10; ++i) front().changeVolume(-0.1);
    EXPECT_GT(front().volume, 0);
    EXPECT_LT(front().volume, 1e-9);
    front().changeVolume(-0.1);
    // The step below the tiny remainder is clamped to exactly 0, so an exact comparison is right
    // here.
    EXPECT_EQ(front().volume, 0);
    for (int i = 0; i < 10; ++i) front().changeVolume(0.1);
    EXPECT_LT(front().volume, 1);
    EXPECT_GT(front().volume, 1 - 1e-9);
    front().changeVolume(0.1);
    EXPECT_EQ(front().volume, 1);
    // Counting down from exactly 1, three steps give 0.7; the step up below then has to unmute as
    // well as reach 0.8.
    for (int i = 0; i < 3; ++i) front().changeVolume(-0.1);
    EXPECT_DOUBLE_EQ(front().volume, 0.7);

    front().muted = true;
    front().changeVolume(0.1);
    EXPECT_FALSE(front().muted);
    EXPECT_DOUBLE_EQ(front().volume, 0.8);
    EXPECT_TRUE(tray().active);
}

TEST_F(SoundFrontEndTest, TheVolumeHandlerHearsTheEffectiveVolume) {
    std::vector<double> heard;
    front().volumeHandler = [&](double volume) { heard.push_back(volume); };
    front().set_volume(0.6);
    front().toggleMuted();
    front().set_volume(2);
    front().toggleMuted();
    // The handler gets 0 while muted, even when the volume changes underneath. Setting 2 is stored
    // as 1, which is heard once the mute is lifted.
    EXPECT_EQ(heard, (std::vector<double>{0.6, 0, 0, 1}));
    EXPECT_EQ(front().volume, 1);
}

namespace {

constexpr rt::Int ZERO = 48, PLUS = 187, MINUS = 189, NUMPADMINUS = 109;

}  // namespace

TEST_F(SoundFrontEndTest, KeysActOnReleaseOncePerPress) {
    FlxG::keys->updateKeyStates(ZERO, true);
    // Holding the key for several frames must do nothing; the release is what toggles the mute and
    // shows the tray.
    frames(3);
    EXPECT_FALSE(front().muted);
    EXPECT_FALSE(tray().active);
    FlxG::keys->updateKeyStates(ZERO, false);
    frames(3);
    EXPECT_TRUE(front().muted);
    EXPECT_TRUE(tray().active);
    // A press and release that both fall between two frames still count as one release.
    FlxG::keys->updateKeyStates(ZERO, true);
    FlxG::keys->updateKeyStates(ZERO, false);
    frames(1);
    EXPECT_FALSE(front().muted);
}

TEST_F(SoundFrontEndTest, KeyTable) {
    struct Case {
        const char* what;
        double volume;
        bool muted;
        std::vector<rt::Int> released;
        bool nullMuteKeys;
        double expectedVolume;
        bool expectedMuted;
    };
    for (auto c :
         {Case{"up", 0.5, false, {PLUS}, false, 0.6, false}, Case{"up while muted", 0.5, true, {PLUS}, false, 0.6, false},
          Case{"up at the top", 1, false, {PLUS}, false, 1, false}, Case{"down at the bottom", 0, false, {NUMPADMINUS}, false, 0, false},
          Case{"mute and down together", 0.5, false, {MINUS, ZERO}, false, 0.5, true},
          Case{"no mute keys", 0.5, false, {ZERO}, true, 0.5, false}}) {
        // Each case gets a fresh start, so a tray shown by the previous case cannot affect the
        // check at the end.
        start();
        front().set_volume(c.volume);
        front().muted = c.muted;
        // Null is allowed here and turns the mute key off.
        if (c.nullMuteKeys) front().muteKeys = nullptr;
        for (auto key : c.released) FlxG::keys->updateKeyStates(key, true);
        frames(1);
        for (auto key : c.released) FlxG::keys->updateKeyStates(key, false);
        frames(1);
        EXPECT_DOUBLE_EQ(front().volume, c.expectedVolume) << c.what;
        EXPECT_EQ(front().muted, c.expectedMuted) << c.what;
        // The tray appears even when the volume is already at its limit and cannot change. It
        // stays hidden when the released key has no action, which also shows that set_volume()
        // alone does not open it.
        EXPECT_EQ(tray().active, !c.nullMuteKeys) << c.what;
    }
}
