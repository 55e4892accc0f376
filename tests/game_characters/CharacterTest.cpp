/*
 * Builds Character and Boyfriend objects from the generated content and checks the pose, offset,
 * facing and hold timer they end up with. Time moves on only through explicit update() calls, so
 * the outcomes depend on the seconds passed in and on the tempo that CharacterFixture sets. A pose
 * is started with playAnim() or dance(), and a later update() decides whether to hold it, finish
 * it or return to dancing. The atlas test uses no fixture and empties the asset registry itself,
 * because it needs the content to be absent.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "platform/assets/Assets.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/CharacterRoster.h"
#include "source/song/Conductor.h"

namespace {

// The conductor is static state shared by all tests in the process, so it is reset on both sides
// of a test. A tempo left behind would change the hold times of whatever runs next.
struct CharacterFixture : chartest::ContentFixture {
    void SetUp() override {
        // When the base skips, control still comes back here and the lines below run. They touch
        // only the conductor, and GoogleTest then leaves out the test body.
        ContentFixture::SetUp();
        resetConductor();
        // The tempo is set after the reset so that it is the value in force. At 100 BPM a beat
        // lasts 600 ms and a step 150 ms.
        Conductor::changeBPM(100);
    }
    void TearDown() override {
        resetConductor();
        ContentFixture::TearDown();
    }
};

// An unknown name gives an empty list instead of a null dereference, so callers can read emptiness
// as "this animation did not load".
std::vector<rt::Int> framesOf(const Character& c, const std::string& name) {
    auto anim = c.animation->getByName(name);
    return anim ? anim->frames : std::vector<rt::Int>{};
}

// Plays the current animation to its end in 1/24 s steps (bounded, so a looping one stops).
void playOut(Character& c) {
    // 200 steps are a little over 8 s. The finished flag is tested before each step, so a finished
    // pose gets no further update here; callers add update(0) to let the character react to the
    // end.
    for (int i = 0; i < 200 && !c.currentAnimationFinished(); ++i) c.update(1.0 / 24);
}

}  // namespace

TEST_F(CharacterFixture, EveryRosterCharacterLoadsItsAnimationsAndFirstPose) {
    struct Case {
        const char* name;
        const char* first;
        double offsetX, offsetY;
        const char* color;
    };
    // Colours are compared as text, so the length and letter case of each string matter: "00DD3B"
    // and "FF82d4f5" are kept in different forms.
    const Case cases[] = {
        {"wendo", "idle", 0, 0, "00DD3B"},
        {"wendohappy", "idle", 0, 0, "00DD3B"},
        {"bf", "idle", -5, 0, "FF82d4f5"},
        {"bf-pendo", "idle", -5, 0, "FF82d4f5"},
        {"dad", "idle", 0, 0, "FF82d4f5"},
        {"gf", "danceRight", 0, -9, "FF82d4f5"},
        {"gf-chair", "danceRight", 0, -9, "FF82d4f5"},
        {"parents-christmas", "idle", 0, 0, "FF82d4f5"},
        {"redwend", "idle", 0, 0, "FF2300"},
    };
    // Ties this table to the roster: adding a character there fails the test until it has a row
    // here.
    ASSERT_EQ(std::size(cases), CharacterRoster::rows().size());
    for (const Case& c : cases) {
        // Capturing starts before construction, because the constructor is where an unknown name
        // would be reported.
        chartest::TraceCapture traces;
        auto ch = rt::make<Character>(0.0, 0.0, std::string(c.name));
        EXPECT_EQ(ch->curCharacter, c.name);
        // Fatal, since the checks below read the pose and animations that come from these frames.
        ASSERT_TRUE(ch->frames) << c.name;
        EXPECT_GT(ch->numFrames, 0) << c.name;
        EXPECT_EQ(ch->currentAnimationName(), c.first) << c.name;
        EXPECT_EQ(ch->offset->x, c.offsetX) << c.name;
        EXPECT_EQ(ch->offset->y, c.offsetY) << c.name;
        EXPECT_EQ(ch->iconColor, c.color) << c.name;
        EXPECT_TRUE(ch->antialiasing) << c.name;
        for (const CharacterAnimation& anim : CharacterRoster::find(c.name)->animations) {
            EXPECT_FALSE(framesOf(*ch, anim.name).empty()) << c.name << " " << anim.name;
            // The key has to be present before its first element is read on the next line.
            ASSERT_TRUE(ch->animOffsets.count(anim.name)) << c.name << " " << anim.name;
            EXPECT_EQ(ch->animOffsets[anim.name][0], anim.offsetX) << c.name << " " << anim.name;
        }
        EXPECT_FALSE(traces.contains("not in the roster")) << c.name;
    }
}

TEST_F(CharacterFixture, PlayerSideMirrorsAndExchangesSingPoses) {
    // "bf" is mirrored when built as a plain Character and unmirrored when built as a Boyfriend,
    // the reverse of the opponents further down.
    EXPECT_TRUE(rt::make<Character>(0.0, 0.0, std::string("bf"))->flipX);
    auto bf = rt::make<Boyfriend>(0.0, 0.0, std::string("bf"));
    EXPECT_FALSE(bf->flipX);
    auto plainBf = rt::make<Character>(0.0, 0.0, std::string("bf"));
    EXPECT_EQ(framesOf(*bf, "singLEFT"), framesOf(*plainBf, "singLEFT"));  // names starting with "bf" keep their poses

    auto pendo = rt::make<Boyfriend>(0.0, 0.0, std::string("bf-pendo"));
    auto plainPendo = rt::make<Character>(0.0, 0.0, std::string("bf-pendo"));
    EXPECT_FALSE(pendo->flipX);
    EXPECT_EQ(framesOf(*pendo, "singLEFT"), framesOf(*plainPendo, "singLEFT"));

    // These names do not start with "bf", so the player side mirrors them and also swaps the
    // frames of the left and right poses. Mirroring alone would make singLEFT lean right; with the
    // swap, a mirrored "dad" shows his singRIGHT frames under the name singLEFT.
    for (const char* name : {"dad", "wendo", "redwend"}) {
        auto opponent = rt::make<Character>(0.0, 0.0, std::string(name));
        auto player = rt::make<Boyfriend>(0.0, 0.0, std::string(name));
        EXPECT_TRUE(player->flipX) << name;
        EXPECT_EQ(framesOf(*player, "singLEFT"), framesOf(*opponent, "singRIGHT")) << name;
        EXPECT_EQ(framesOf(*player, "singRIGHT"), framesOf(*opponent, "singLEFT")) << name;
        // The offset is applied when a pose starts, so the pose must be played before the offset
        // is read.
        player->playAnim("singLEFT");
        EXPECT_EQ(player->offset->x, opponent->animOffsets["singLEFT"][0]) << name;  // the offset stays with the name
        EXPECT_EQ(player->offset->y, opponent->animOffsets["singLEFT"][1]) << name;
    }
}

TEST_F(CharacterFixture, GirlfriendAlternatesAndLetsHairAnimationsPlayOut) {
    for (const char* name : {"gf", "gf-chair"}) {
        auto gf = rt::make<Character>(0.0, 0.0, std::string(name));
        EXPECT_TRUE(gf->danced) << name;
        EXPECT_EQ(gf->currentAnimationName(), "danceRight") << name;
        // danced goes with the side on show: true with danceRight. dance() flips it and plays the
        // other side, so the first call after construction gives danceLeft.
        gf->dance();
        EXPECT_EQ(gf->currentAnimationName(), "danceLeft") << name;
        gf->dance();
        EXPECT_EQ(gf->currentAnimationName(), "danceRight") << name;
    }
    auto gf = rt::make<Character>(0.0, 0.0, std::string("gf"));
    // Starting from danced = true, singLEFT leaves it true and dance() flips it to danceLeft.
    // singRIGHT makes it false, so the flip gives danceRight. singUP turns true into false first,
    // and dance() turns it back to true, again danceRight.
    struct Case {
        const char* sing;
        const char* nextDance;
    };
    // danced is true after construction; "singUP"/"singDOWN" flip the side that came next.
    for (auto c :
         {Case{"singLEFT", "danceLeft"}, Case{"singRIGHT", "danceRight"}, Case{"singUP", "danceRight"}, Case{"singDOWN", "danceRight"}}) {
        // Set again in each round because the dance() of the previous one has changed it.
        gf->danced = true;
        gf->playAnim(c.sing);
        gf->dance();
        EXPECT_EQ(gf->currentAnimationName(), c.nextDance) << c.sing;
    }
    // dance() must not cut this pose short, so the name stays the same after the call.
    gf->playAnim("hairBlow");
    gf->dance();
    EXPECT_EQ(gf->currentAnimationName(), "hairBlow");
    gf->playAnim("hairFall");
    playOut(*gf);
    // No time passes, but the character sees that hairFall has finished and goes to danceRight
    // without a dance() call.
    gf->update(0);
    EXPECT_EQ(gf->currentAnimationName(), "danceRight");
}

TEST_F(CharacterFixture, OpponentReturnsToDancingAfterItsHoldTime) {
    // The two times sit just either side of the hold. Four steps are 4 × 0.15 = 0.6 s, so 0.59 s
    // still sings and 0.61 s does not. For "dad" 6.1 × 0.15 = 0.915 s, which lies between 0.90 s
    // and 0.92 s.
    struct Case {
        const char* name;
        double before, after;  // still singing after `before` s, dancing after `after` more
    };
    // 100 BPM: a 150 ms step; 4 steps for most, 6.1 for "dad".
    for (auto c : {Case{"wendo", 0.59, 0.02}, Case{"dad", 0.9, 0.02}, Case{"parents-christmas", 0.59, 0.02}}) {
        auto ch = rt::make<Character>(0.0, 0.0, std::string(c.name));
        // The hold also has to work for a pose with a suffix after the direction.
        const char* pose = std::string(c.name) == "parents-christmas" ? "singUP-alt" : "singUP";
        ch->playAnim(pose);
        ch->update(c.before);
        EXPECT_EQ(ch->currentAnimationName(), pose) << c.name;
        ch->update(c.after);
        EXPECT_EQ(ch->currentAnimationName(), "idle") << c.name;
        // The timer starts over once the character dances, so the next sung pose gets its full
        // hold.
        EXPECT_EQ(ch->holdTimer, 0) << c.name;
    }
}

TEST_F(CharacterFixture, PlayerRecoversFromMissesAndFirstDeath) {
    auto bf = rt::make<Boyfriend>(0.0, 0.0, std::string("bf"));
    bf->playAnim("singLEFTmiss");
    playOut(*bf);
    // The miss pose is over at this point; this update of zero length makes the switch to idle.
    bf->update(0);
    EXPECT_EQ(bf->currentAnimationName(), "idle");
    // After a miss, idle starts at frame 10 and not at its beginning. An idle with fewer frames is
    // held to its last one: with 5 frames the expected index is 4.
    EXPECT_EQ(bf->animation->get_curAnim()->curFrame, std::min<rt::Int>(10, bf->animation->get_curAnim()->get_numFrames() - 1));
    bf->playAnim("firstDeath");
    playOut(*bf);
    bf->update(0);
    EXPECT_EQ(bf->currentAnimationName(), "deathLoop");
    // These offsets belong to deathLoop, so the automatic switch must apply the new pose's offset
    // as playAnim() does.
    EXPECT_EQ(bf->offset->x, 37);
    EXPECT_EQ(bf->offset->y, 5);
}

// Charts and the game-over screen may name characters the roster lacks.
TEST_F(CharacterFixture, NameOutsideTheRosterShowsAKnownCharacter) {
    struct Case {
        const char* name;
        bool player;
        const char* shown;
    };
    // In these rows a player falls back to "bf", a name starting with "gf" to "gf", and the other
    // opponents to "dad". curCharacter then holds the substitute, while the trace quotes the name
    // that was asked for.
    for (auto c : {Case{"bf-pixel-dead", true, "bf"}, Case{"senpai", false, "dad"}, Case{"mom", false, "dad"},
                   Case{"gf-pixel", false, "gf"}, Case{"", false, "dad"}}) {
        chartest::TraceCapture traces;
        // The first branch is converted explicitly so that both arms of the conditional have the
        // type rt::Ref<Character>.
        rt::Ref<Character> ch = c.player ? rt::Ref<Character>(rt::make<Boyfriend>(0.0, 0.0, std::string(c.name)))
                                         : rt::make<Character>(0.0, 0.0, std::string(c.name));
        EXPECT_EQ(ch->curCharacter, c.shown) << c.name;
        EXPECT_TRUE(traces.contains("\"" + std::string(c.name) + "\" is not in the roster")) << c.name;
        EXPECT_FALSE(ch->currentAnimationName().empty()) << c.name;
        // Nothing is checked after these calls; they have to run through on the substituted
        // character.
        ch->dance();
        ch->update(1.0);
    }
}

// Without its atlas a character has no animation at all; nothing may read the missing one.
TEST(Character, WithoutItsAtlasNothingReadsAMissingAnimation) {
    zazovu::FlxG::boot();
    // The engine is booted but no library is registered, so the atlas lookup has nothing to find.
    platform::assets::Assets::reset();
    resetConductor();
    chartest::TraceCapture traces;
    for (const char* name : {"gf", "dad", "bf"}) {
        auto ch = rt::make<Character>(0.0, 0.0, std::string(name));
        EXPECT_FALSE(ch->animation->get_curAnim()) << name;
        ch->playAnim("singUP");
        // Three seconds go well past the hold time, so the return to dancing is also tried with no
        // animation present.
        for (int i = 0; i < 3; ++i) ch->update(1.0);
        ch->dance();
        auto bf = rt::make<Boyfriend>(0.0, 0.0, std::string(name));
        for (int i = 0; i < 3; ++i) bf->update(1.0);
        EXPECT_EQ(bf->currentAnimationName(), "") << name;
    }
    EXPECT_TRUE(traces.contains("did not load"));
}

TEST_F(CharacterFixture, DebugModeStopsDancingButNotTheHoldTimer) {
    chartest::TraceCapture traces;
    auto ch = rt::make<Character>(0.0, 0.0, std::string("wendo"));
    ch->debugMode = true;
    ch->playAnim("singUP");
    // 0.7 s is more than the 0.6 s hold, so without debug mode the character would be back in
    // idle. The zeroed timer shows that the hold ran out, and the kept pose shows that the dance
    // had no effect.
    ch->update(0.7);
    EXPECT_EQ(ch->currentAnimationName(), "singUP");
    EXPECT_EQ(ch->holdTimer, 0);
    EXPECT_TRUE(traces.contains("dance"));
}

TEST_F(CharacterFixture, ByNameOffsetsAndCalls) {
    auto ch = rt::make<Character>(0.0, 0.0, std::string("dad"));
    // These calls go through the by-name lookup instead of the C++ members. The offset is
    // registered first because playAnim() is what copies it to the sprite.
    ch->getFieldByName("addOffset").fn()->call({"singUP", 3, 4});
    ch->getFieldByName("playAnim").fn()->call({"singUP", true, false, 0});
    EXPECT_EQ(ch->offset->x, 3);
    EXPECT_EQ(ch->offset->y, 4);
    auto offsets = ch->getFieldByName("animOffsets").stringMap();
    ASSERT_TRUE(offsets);
    // Index 0 holds x and index 1 holds y, so the 4 passed above is expected here.
    EXPECT_EQ(offsets->get("singUP").arr()->at(1), rt::Dynamic(4));
}
