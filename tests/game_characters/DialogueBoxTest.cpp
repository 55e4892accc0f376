/*
 * Checks how dialogue text is split into lines and speakers, then plays whole conversations in a
 * running game. The parsing test needs neither content nor a game. The others go through
 * DialogueFixture, which sets the current song, adds a box to the live state and moves time in 10
 * ms frames with simulated Enter presses. The song name decides whether the box opens at all and
 * how it looks, so each conversation starts with open().
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/FlxState.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxTypeText.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/text/FlxText.h"
#include "platform/events/KeyboardEvent.h"
#include "source/characters/DialogueBox.h"
#include "source/controls/PlayerSettings.h"
#include "source/session/PlaySession.h"
#include "source/song/Song.h"
#include "tests/support/GameHarness.h"

using zazovu::FlxG;
using zazovu::input::keyboard::FlxKey;

TEST(DialogueBox, ConversationLinesSplitIntoSpeakerAndText) {
    // The speaker is what stands between the first two colons, and the text is the entry without
    // its first speaker length + 2 characters, then trimmed. ":dad:Hello" drops 5 and leaves
    // "Hello"; "gf:hi:there" drops 4 and leaves "i:there". With no colon there is no speaker and 2
    // characters go. A missing speaker (nullopt) differs from an empty one, as "::" shows.
    struct Case {
        const char* entry;
        std::optional<std::string> speaker;
        const char* text;
    };
    for (auto c :
         {Case{":dad:Hello", "dad", "Hello"}, Case{":bf:Look: a colon", "bf", "Look: a colon"}, Case{":dad:  spaced  ", "dad", "spaced"},
          Case{"gf:hi:there", "hi", "i:there"}, Case{"::", "", ""}, Case{"no colon", std::nullopt, "colon"}, Case{"", std::nullopt, ""}}) {
        auto line = DialogueBox::parseLine(c.entry);
        EXPECT_EQ(line.speaker, c.speaker) << c.entry;
        EXPECT_EQ(line.text, c.text) << c.entry;
    }
    // The outer blank space goes first, so a final newline adds no entry, while a blank line in
    // the middle stays as an empty one. Each line is trimmed too, which removes the "\r". Empty
    // text gives one empty line, not an empty list.
    struct File {
        const char* text;
        std::vector<std::string> lines;
    };
    for (auto f : {File{":dad:one\r\n:bf:two\r\n", {":dad:one", ":bf:two"}}, File{"", {""}}, File{"  a\n\n  b  \n", {"a", "", "b"}}})
        EXPECT_EQ(DialogueBox::splitText(f.text), f.lines) << f.text;
}

namespace {

// A running game showing one dialogue box, with player one's controls and the generated content.
struct DialogueFixture : chartest::ContentFixture {
    std::unique_ptr<enginegame::GameHarness> game;
    rt::Ref<DialogueBox> box;
    // A count and not a flag, so that a second call of the finish callback would show.
    int finished = 0;

    void SetUp() override {
        ContentFixture::SetUp();
        // A skip in the base ends only the base's SetUp, so without this return a game would be
        // built with no content to show.
        if (IsSkipped()) return;
        game = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(),
                                                         enginegame::GameHarness::Setup{.framerate = 100, .insideRoot = true});
        game->frame(10);
        // Clears controls left by an earlier test before player one is set up again.
        PlayerSettings::reset();
        PlayerSettings::init();
    }
    void TearDown() override {
        // The box and the song are released while the game still exists; the libraries go last,
        // after everything that uses them.
        box = nullptr;
        PlaySession::SONG = nullptr;
        PlayerSettings::reset();
        game.reset();
        ContentFixture::TearDown();
    }
    // The song is set before the box is built because the box behaves according to its name. The
    // callback captures the fixture, which outlives the box, and adding the box to the state makes
    // game->frame() update it.
    void open(const char* song, std::vector<std::string> lines) {
        PlaySession::SONG = rt::make<Song>(std::string(song));
        auto list = rt::newList<std::string>();
        *list = std::move(lines);
        box = rt::make<DialogueBox>(false, list);
        box->finishThing = [this] { ++finished; };
        FlxG::get_state()->add(box);
    }
    // One frame is 10 ms, so frames(100) is one second.
    void frames(int count) {
        for (int i = 0; i < count; ++i) game->frame(10);
    }
    // Press and release each get a frame of their own, so that the next call counts as a new
    // press. One call therefore takes 20 ms of game time.
    void accept() {
        game->stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, 13, FlxKey::ENTER));
        game->frame(10);
        game->stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_UP, true, false, 13, FlxKey::ENTER));
        game->frame(10);
    }
    void waitUntilStarted() {
        // Gives up after 300 frames, 3 s, so a box that never starts fails the test instead of
        // hanging it.
        for (int i = 0; i < 300 && !box->dialogueStarted; ++i) game->frame(10);
        ASSERT_TRUE(box->dialogueStarted);
    }
};

}  // namespace

TEST_F(DialogueFixture, SenpaiConversationOpensTypesAdvancesAndCloses) {
    open("Senpai", {":dad:Hello", ":dad:Again", ":bf:Look: a colon"});
    EXPECT_EQ(*box->box->animation->get_curAnim()->name, "normalOpen");
    EXPECT_FALSE(box->portraitLeft->visible);
    accept();  // before the first line: nothing
    EXPECT_EQ(box->dialogueList->size(), 3u);
    waitUntilStarted();
    EXPECT_TRUE(box->dialogueOpened);
    EXPECT_EQ(*box->box->animation->get_curAnim()->name, "normal");
    EXPECT_EQ(box->curCharacter, std::optional<std::string>("dad"));
    EXPECT_TRUE(box->portraitLeft->visible);
    EXPECT_FALSE(box->portraitRight->visible);
    EXPECT_EQ(*box->portraitLeft->animation->get_curAnim()->name, "enter");
    // 0.1 s at that rate is two or three characters, so "Hello" cannot be complete yet.
    frames(10);  // 0.1 s at 25 characters a second
    EXPECT_LT(box->swagDialogue->text.size(), 5u);
    // Another second is ample for five characters and also lets the portrait's entrance finish,
    // which the check after the next accept() relies on.
    frames(100);
    EXPECT_EQ(box->swagDialogue->text, "Hello");
    EXPECT_EQ(box->dropText->text, "Hello");
    ASSERT_TRUE(box->portraitLeft->animation->get_curAnim()->finished);

    accept();
    // Each accepted line leaves the list, and the new front has already lost its speaker prefix.
    EXPECT_EQ(box->dialogueList->front(), "Again");
    EXPECT_TRUE(box->portraitLeft->animation->get_curAnim()->finished);  // the same speaker does not enter again
    accept();
    EXPECT_EQ(box->dialogueList->front(), "Look: a colon");
    EXPECT_FALSE(box->portraitLeft->visible);
    EXPECT_TRUE(box->portraitRight->visible);

    accept();  // the last line: the box closes
    EXPECT_TRUE(box->isEnding);
    // A press while the box is closing must not start a second close.
    accept();
    // With the two accept() calls this is about 0.94 s after the closing press, still too early.
    // The 40 frames that follow reach about 1.34 s, by which time the callback has run once.
    frames(90);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(box->alive);
    frames(40);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->alive);
    EXPECT_NEAR(box->box->alpha, 0, 1e-9);
    // Two more seconds show that the callback is not repeated.
    frames(200);
    EXPECT_EQ(finished, 1);
}

TEST_F(DialogueFixture, EmptyConversationTypesOneEmptyLineAndClosesOnAccept) {
    // The list holds one empty string, so the box has a front line to type, and that line is also
    // the last: a single accept() closes it.
    open("senpai", DialogueBox::splitText(""));
    waitUntilStarted();
    EXPECT_EQ(box->dialogueList->front(), "");
    accept();
    EXPECT_TRUE(box->isEnding);
}

TEST_F(DialogueFixture, RosesHidesTheLeftPortraitAndThornsRecolours) {
    open("Roses", {":dad:Hmph", ":dad:Again"});
    waitUntilStarted();
    frames(1);
    EXPECT_FALSE(box->portraitLeft->visible);
    accept();
    EXPECT_FALSE(box->portraitLeft->visible);
    // The first box is taken out of the state so that the second conversation runs alone.
    FlxG::get_state()->remove(box, true);

    open("Thorns", {":dad:Boo"});
    waitUntilStarted();
    // The mask drops the alpha byte and leaves the colour: black portrait, white text, black
    // shadow text.
    EXPECT_EQ(static_cast<uint32_t>(box->portraitLeft->color) & 0xFFFFFF, 0u);
    EXPECT_EQ(static_cast<uint32_t>(box->swagDialogue->color) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(static_cast<uint32_t>(box->dropText->color) & 0xFFFFFF, 0u);
}

TEST_F(DialogueFixture, OtherSongsOnlyFadeInTheBackdrop) {
    open("Zodave", {":dad:Hello"});
    // After 2 s two steps have passed, at 0.83 s and 1.66 s, giving 0.28. After 5 s a sixth step
    // would give 0.84, so the 0.7 below shows that the fade stops after five.
    frames(200);
    EXPECT_NEAR(box->bgFade->alpha, 0.14 * 2, 1e-6);  // 0.83 s a step
    frames(300);
    EXPECT_NEAR(box->bgFade->alpha, 0.7, 1e-6);
    // The dialogue never opens for this song, so the press neither advances nor closes anything.
    accept();
    frames(300);
    EXPECT_FALSE(box->dialogueOpened);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(box->alive);
}
