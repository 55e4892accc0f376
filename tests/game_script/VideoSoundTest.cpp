// A script's background video on the play screen: silent beside the song, and gone with the
// screen.
#include "engine/FlxState.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "tests/game_script/ScriptedPlay.h"

namespace {

using scripttest::ScriptedPlay;
using zazovu::FlxG;

TEST_F(ScriptedPlay, TheVideoPlaysSilentBesideTheSong) {
    start("function start(song) initBackgroundVideo('stageLights') end\n");
    untilSongStarts();
    // untilSongStarts gives up without an error after 2000 frames, so a song that never starts
    // shows up only in the checks below.
    frames(3);
    auto handler = GlobalVideo::getWebm();
    ASSERT_TRUE(handler && handler->webm);
    EXPECT_TRUE(handler->webm->playing) << "its pictures play";
    EXPECT_FALSE(handler->webm->soundEnabled);
    EXPECT_FALSE(handler->webm->soundChannel) << "its sound track is not heard";
    EXPECT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing()) << "the song's audio plays on its own";
}

TEST_F(ScriptedPlay, LeavingTheScreenStopsTheVideo) {
    start("function start(song) initBackgroundVideo('stageLights') end\n");
    untilSongStarts();
    frames(3);
    // Taken before the switch and kept, because the checks after it look at this same handler once
    // the play screen is gone.
    auto handler = GlobalVideo::getWebm();
    ASSERT_TRUE(handler && handler->webm && handler->webm->playing);
    // The game loop carries out a requested switch on a later frame, so frames must run before its
    // effect can be checked.
    FlxG::switchState(rt::make<zazovu::FlxState>());
    frames(3);
    EXPECT_FALSE(handler->webm->playing) << "no video sounds on past its screen";
    EXPECT_FALSE(handler->webm->soundChannel);
    EXPECT_TRUE(handler->stopped);
}

}  // namespace
