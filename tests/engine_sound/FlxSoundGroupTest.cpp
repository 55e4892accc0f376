/*
 * Checks that a sound's group reference and the group's own list always change together, whichever
 * side starts the change. It also covers what a group passes on to its members: volume, pause and
 * resume. Volume changes are checked without running a frame, so they have to reach the sound's
 * channel immediately. Destroying a sound must cut the link in both directions.
 */
#include "engine/system/FlxSoundGroup.h"

#include "SoundTestSupport.h"
#include "platform/sound/SoundChannel.h"

using enginesound::JINGLE;
using enginesound::SoundGame;
using zazovu::system::FlxSound;
using zazovu::system::FlxSoundGroup;

namespace {

using SoundGroups = SoundGame;

rt::Ref<FlxSound> loaded(const std::string& id = JINGLE) { return rt::make<FlxSound>()->loadEmbedded(id); }

// Counts entries rather than searching for one, so that a sound added twice would show up.
size_t count(const rt::Ref<FlxSoundGroup>& group, const rt::Ref<FlxSound>& sound) {
    return static_cast<size_t>(std::count(group->sounds->begin(), group->sounds->end(), sound));
}

}  // namespace

TEST_F(SoundGroups, MembershipAndTheSoundsGroupStayInStep) {
    auto a = rt::make<FlxSoundGroup>();
    auto b = rt::make<FlxSoundGroup>();
    auto sound = loaded();

    EXPECT_TRUE(a->add(sound));
    EXPECT_FALSE(a->add(sound));
    EXPECT_EQ(count(a, sound), 1u);
    EXPECT_EQ(sound->get_group(), a);

    // Joining another group leaves the first, from either side.
    EXPECT_TRUE(b->add(sound));
    EXPECT_EQ(count(a, sound), 0u);
    EXPECT_EQ(sound->get_group(), b);
    sound->set_group(a);
    EXPECT_EQ(count(b, sound), 0u);
    EXPECT_EQ(count(a, sound), 1u);

    // Removing a sound from a group it is not in answers false and must leave its real group
    // alone.
    EXPECT_FALSE(b->remove(sound));
    EXPECT_EQ(sound->get_group(), a);
    EXPECT_TRUE(a->remove(sound));
    EXPECT_TRUE(a->sounds->empty());
    EXPECT_FALSE(sound->get_group());
}

TEST_F(SoundGroups, VolumeReachesPlayingMembersAtOnceAndIsNotClamped) {
    auto group = rt::make<FlxSoundGroup>();
    auto sound = loaded();
    sound->set_group(group);
    sound->play();
    ASSERT_TRUE(sound->get_playing());

    group->set_volume(0.5);
    EXPECT_DOUBLE_EQ(sound->_channel->get_soundTransform()->volume, 0.5);
    // The group's volume is not limited to 1. The sound's own volume is still 1 here, so the
    // channel shows the group's value directly.
    group->set_volume(2);
    EXPECT_DOUBLE_EQ(group->volume, 2);
    EXPECT_DOUBLE_EQ(sound->_channel->get_soundTransform()->volume, 2);
}

TEST_F(SoundGroups, PauseAndResumeOnlyTouchWhatPlaysOrWasPaused) {
    auto group = rt::make<FlxSoundGroup>();
    auto playing = loaded();
    auto ready = loaded();
    playing->set_group(group);
    ready->set_group(group);
    playing->play();

    group->pause();
    EXPECT_FALSE(playing->get_playing());
    EXPECT_TRUE(playing->_paused);
    // The sound that never started must not be marked as paused, or resume() below would start it.
    EXPECT_FALSE(ready->_paused);

    group->resume();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_FALSE(ready->get_playing());
}

TEST_F(SoundGroups, ADestroyedSoundLeavesItsGroupAndIgnoresLaterVolumeChanges) {
    auto group = rt::make<FlxSoundGroup>();
    auto sound = loaded();
    sound->set_group(group);
    sound->play();

    sound->destroy();
    EXPECT_TRUE(group->sounds->empty());
    EXPECT_FALSE(sound->get_group());
    EXPECT_FALSE(sound->_transform);
    // A transform update reaching it anyway does nothing (and does not crash).
    sound->updateTransform();
    // With the transform gone, both the sound's own setter and the group's must neither fail nor
    // create a new one.
    sound->set_volume(0.3);
    group->set_volume(0.1);
    EXPECT_FALSE(sound->_transform);
}
