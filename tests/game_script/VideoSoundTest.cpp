// The background video's sound on the play screen: at the game's volume, silent when muted
// and while the song's music is stopped, and gone with the screen.
#include "engine/FlxState.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "tests/game_script/ScriptedPlay.h"

namespace {

using scripttest::ScriptedPlay;
using zazovu::FlxG;

TEST_F(ScriptedPlay, TheVideosSoundFollowsTheGamesVolumeAndTheSong) {
    start("function start(song) initBackgroundVideo('stageLights') end\n");
    untilSongStarts();
    frames(3);
    auto handler = GlobalVideo::getWebm();
    ASSERT_TRUE(handler && handler->webm);
    auto& player = *handler->webm;
    ASSERT_TRUE(player.soundEnabled) << "the video plays with its sound";
    ASSERT_TRUE(player.soundChannel) << "its sound started with its pictures";
    auto volume = [&] { return player.soundChannel ? player.soundChannel->get_soundTransform()->volume : -1.0; };
    const double full = FlxG::sound->volume;
    EXPECT_EQ(volume(), full);
    FlxG::sound->set_volume(full / 2);
    frames(1);
    EXPECT_EQ(volume(), full / 2);
    FlxG::sound->toggleMuted();
    frames(1);
    EXPECT_EQ(volume(), 0) << "muted";
    FlxG::sound->toggleMuted();
    FlxG::sound->set_volume(full);
    frames(1);
    EXPECT_EQ(volume(), full);
    // A game over stops the song's music: the video's pictures may go on, its sound does not.
    FlxG::sound->music->stop();
    frames(1);
    EXPECT_EQ(volume(), 0);
}

TEST_F(ScriptedPlay, LeavingTheScreenStopsTheVideo) {
    start("function start(song) initBackgroundVideo('stageLights') end\n");
    untilSongStarts();
    frames(3);
    auto handler = GlobalVideo::getWebm();
    ASSERT_TRUE(handler && handler->webm && handler->webm->playing);
    FlxG::switchState(rt::make<zazovu::FlxState>());
    frames(3);
    EXPECT_FALSE(handler->webm->playing) << "no video sounds on past its screen";
    EXPECT_FALSE(handler->webm->soundChannel);
    EXPECT_TRUE(handler->stopped);
}

}  // namespace
