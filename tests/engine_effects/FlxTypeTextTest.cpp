// The typing text on a booted game (keyboard, sound front end, random generator), updated by
// hand at 120 updates a second unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/effects/FlxTypeText.h"
#include "engine/effects/TypeSound.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextFormat.h"
#include "engine/text/FlxTextFormatMarkerPair.h"
#include "platform/app/Clock.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/text/TextField.h"
#include "runtime/Utf8.h"
#include "tests/support/CallByName.h"
#include "tests/support/GameHarness.h"

using testsupport::callByName;
using zazovu::FlxG;
using zazovu::effects::FlxTypeText;
using zazovu::effects::TypeSound;
using zazovu::system::FlxSound;

namespace {

// One update is about 0.00833 s, a value that binary floating point rounds, so counts near a delay
// boundary can depend on that rounding.
constexpr double FRAME = 1.0 / 120;
// A step that adds up without rounding, for counts that land exactly on a delay.
constexpr double EXACT = 1.0 / 64;

// Boots a fresh game for each test, with a manual clock and virtual sound output in place of the
// real ones. The texts under test are not added to the game's state, so only the direct update
// calls advance them.
class TypeTextTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::app::ManualClock> clock = std::make_shared<platform::app::ManualClock>(0);
    std::shared_ptr<platform::app::Clock> previousClock;
    std::unique_ptr<enginegame::GameHarness> harness;

    // The clock and the mixer are replaced before the harness is built, so the game boots against
    // them. The first frame then runs before the test body starts.
    void SetUp() override {
        previousClock = platform::Lib::clock();
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(), 100);
        harness->frame(10);
    }
    // Undoes the setup from the top down: the game goes first, while the mixer and the manual
    // clock it ran on still exist. The earlier clock is put back so that later tests in the same
    // process do not inherit this one.
    void TearDown() override {
        harness.reset();
        platform::sound::SoundMixer::shutdown();
        platform::Lib::setClock(previousClock);
    }

    static rt::Ref<FlxTypeText> typing(const std::string& text, rt::Int width = 0) { return rt::make<FlxTypeText>(0, 0, width, text, 8); }
    // Calls the text directly without running a game frame, so the keyboard state stays as it was.
    // A test that needs a new key state must go through press().
    static void updates(const rt::Ref<FlxTypeText>& t, int count, double elapsed = FRAME) {
        for (int i = 0; i < count; ++i) t->update(elapsed);
    }
    // A sound with data, so that playing it opens a channel.
    static rt::Ref<FlxSound> toneSound(double ms) {
        // One mono sample per tick of the mixer's own rate, so the clip lasts ms milliseconds. The
        // level is constant and above zero because only the channel matters here, not what is
        // heard.
        std::vector<float> samples(static_cast<size_t>(ms * platform::sound::SoundMixer::RATE / 1000), 0.25f);
        auto sound = rt::make<FlxSound>();
        sound->loadEmbedded(rt::toDynamic(platform::sound::Sound::fromSamples(samples, 1, platform::sound::SoundMixer::RATE)));
        return sound;
    }
    // A key pressed in the keyboard's next update, which a game frame runs.
    void press(rt::Int keyCode) {
        // The event has to be dispatched before the frame runs, because that frame is what takes
        // it into the keyboard state.
        harness->stage->dispatchEvent(
            rt::make<platform::events::KeyboardEvent>(platform::events::KeyboardEvent::KEY_DOWN, true, false, 0, keyCode));
        harness->frame(10);
    }
};

TEST_F(TypeTextTest, ConstructionShowsNothingUntilTypingStarts) {
    auto t = typing("Hello");
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(t->_finalText, "Hello");
    EXPECT_DOUBLE_EQ(t->delay, 0.05);
    EXPECT_DOUBLE_EQ(t->eraseDelay, 0.02);
    EXPECT_EQ(t->cursorCharacter, "|");
    EXPECT_TRUE(t->skipKeys && t->skipKeys->empty());
    EXPECT_FALSE(t->sounds);
    // Twenty updates are about 0.167 s, more than three delays of 0.05 s, so the text stays empty
    // only because start() was not called.
    updates(t, 20);
    EXPECT_EQ(t->text, "");
}

TEST_F(TypeTextTest, StepsCarryTheirRemainderAndTypeSeveralCharactersWhenTheDelayIsShorterThanAFrame) {
    auto t = typing("abcdefgh");
    t->start(0.04);
    std::vector<rt::Int> lengths;
    for (int i = 0; i < 10; ++i) {
        t->update(FRAME);
        lengths.push_back(t->_length);
    }
    // 0.0417 s after five updates: the first character, with about 0.0017 s carried over.
    EXPECT_EQ(lengths, (std::vector<rt::Int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2})) << "the remainder is carried into the next step";
    EXPECT_EQ(t->text, "ab");

    auto quick = typing("abcdefghijklmnopqrstuvwxyz");
    // One update holds 1.67 delays. The first types one character and keeps 0.0033 s; the second
    // then has 0.0117 s and types two. The third lands almost exactly on two delays, where
    // rounding decides, so the check below accepts one or two.
    quick->start(0.005);
    rt::Int before = 0;
    for (int i = 0; i < 8; ++i) {
        quick->update(FRAME);
        rt::Int added = quick->_length - before;
        EXPECT_TRUE(added == 1 || added == 2) << "update " << i << " added " << added;
        before = quick->_length;
    }
}

TEST_F(TypeTextTest, ADelayOfZeroTypesAndErasesEverythingInOneUpdate) {
    auto t = typing("abcdef");
    int completions = 0, erasures = 0;
    t->start(0.0, false, false, nullptr, [&] { ++completions; });
    t->update(FRAME);
    EXPECT_EQ(t->text, "abcdef");
    EXPECT_EQ(completions, 1);
    // A negative delay behaves like zero here: all six characters go in a single update.
    t->erase(-1.0, false, nullptr, [&] { ++erasures; });
    t->update(FRAME);
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(erasures, 1);
    // No time is left over once erasing ends, so whatever starts next begins from a clean timer.
    EXPECT_DOUBLE_EQ(t->_timer, 0);
}

TEST_F(TypeTextTest, OneSoundIsPickedPerStepHoweverManyCharactersItAdds) {
    auto t = typing("abcdefghijklmnopqrstuvwxyz");
    t->sounds = rt::newList<rt::Ref<FlxSound>>({toneSound(200), toneSound(200)});
    // Some updates add two characters at this delay, so a pick per character would draw twice and
    // be noticed. Six updates cover 0.05 s, about ten of the 26 characters, so typing is still
    // going on throughout.
    t->start(0.005);
    // Each pick draws one value from the shared generator; nothing else in an update does.
    FlxG::random->set_currentSeed(12345);
    // A second generator with the same seed, advanced once per update. The two seeds stay equal
    // only if the text drew exactly one value in that update. Seeding comes after start(), so
    // nothing drawn earlier counts.
    auto replay = rt::make<zazovu::math::FlxRandom>(12345);
    for (int i = 0; i < 6; ++i) {
        t->update(FRAME);
        replay->generate();
        EXPECT_EQ(FlxG::random->get_currentSeed(), replay->get_currentSeed()) << "update " << i;
    }
    int playing = 0;
    for (auto& s : *t->sounds) playing += s->get_playing() ? 1 : 0;
    EXPECT_EQ(playing, 1) << "the others are stopped before each pick";
}

TEST_F(TypeTextTest, FinishSoundsLetsAPlayingSoundRunOn) {
    for (bool finish : {false, true}) {
        auto t = typing("abcdef");
        auto sound = toneSound(500);
        t->sounds = rt::newList<rt::Ref<FlxSound>>({sound});
        t->finishSounds = finish;
        // The first character falls in the second update, at 0.0167 s, which is the step that
        // starts the sound.
        t->start(0.01);
        updates(t, 2);
        ASSERT_TRUE(sound->get_playing());
        // The channel identifies one particular playback. A restarted sound gets another channel,
        // while one left to finish keeps this one.
        auto channel = sound->_channel;
        updates(t, 2);
        // Four updates are 0.033 s, so three of the six characters are typed. Completion has its
        // own effect on sounds and must not have happened yet, or the comparison below would not
        // be about ordinary steps.
        ASSERT_LT(t->_length, 6);
        EXPECT_EQ(sound->_channel == channel, finish) << (finish ? "finishing" : "restarting") << " sounds";
    }
}

TEST_F(TypeTextTest, CompletionRunsInTheUpdateOfTheLastCharacterAfterTheTextIsShown) {
    auto t = typing("abc");
    std::vector<std::string> seen;
    // The delay is 1/16 s, reached exactly by four updates of 1/64 s, so characters appear at
    // updates 4, 8 and 12. The callback records the text it sees, which shows whether the last
    // character was already displayed when it ran.
    t->start(4 * EXACT, false, false, nullptr, [&] { seen.push_back(t->text); });
    updates(t, 11, EXACT);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(t->text, "ab");
    t->update(EXACT);  // the third character
    EXPECT_EQ(seen, std::vector<std::string>{"abc"});
    EXPECT_FALSE(t->_typing);
    // Further updates after completion must not run the callback a second time.
    updates(t, 30, EXACT);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TypeTextTest, StartWithoutRestartResumesWhereTypingStoppedButResetTextStartsOver) {
    auto t = typing("abcdef");
    t->start(0.05);
    updates(t, 13);  // 0.108 s
    ASSERT_EQ(t->text, "ab");
    // No update runs between this call and the next start(), so nothing has been removed yet when
    // typing resumes.
    t->erase(1.0);  // pauses the typing at two characters
    t->start(0.05);
    // Six updates make one delay of 0.05 s, enough for one more character.
    updates(t, 6);
    EXPECT_EQ(t->text, "abc") << "continued from the two characters shown";

    t->resetText("xyz");
    EXPECT_EQ(t->text, "");
    EXPECT_FALSE(t->_typing);
    t->start(0.05);
    updates(t, 6);
    EXPECT_EQ(t->text, "x");
}

TEST_F(TypeTextTest, SkipDependsOnWhatIsUnderWay) {
    enum class Phase { Typing, Waiting, Erasing };
    struct Case {
        Phase phase;
        const char* shownAfter;
        int completions, erasures;
        bool typing, waiting, erasing;
    };
    // Skipping while typing shows the whole text and runs the completion callback. Skipping the
    // wait empties the text without running the erase callback. Skipping an erase empties the text
    // and does run it. In each case no phase is left active.
    for (auto c : {Case{Phase::Typing, "abcd", 1, 0, false, false, false}, Case{Phase::Waiting, "", 1, 0, false, false, false},
                   Case{Phase::Erasing, "", 0, 1, false, false, false}}) {
        auto t = typing("abcd");
        int completions = 0, erasures = 0;
        if (c.phase == Phase::Erasing) {
            // Nothing has been typed at this point, so the second argument makes erasing begin
            // from the full text instead of from zero characters.
            t->erase(0.05, true, nullptr, [&] { ++erasures; });
        } else {
            t->start(0.05, false, c.phase == Phase::Waiting, nullptr, [&] { ++completions; });
            if (c.phase == Phase::Waiting) {
                // An automatic erase is not begun through erase(), which would take the callback
                // as an argument, so the field is set directly. The skip below then completes the
                // typing, and the update after it brings the text into its wait.
                t->eraseCallback = [&] { ++erasures; };
                t->skip();
                t->update(FRAME);
                ASSERT_TRUE(t->_waiting);
            }
        }
        // Two updates are 0.0167 s, less than the 0.05 s delay, so typing or erasing has not
        // changed a character by the time skip() is called.
        updates(t, 2);
        t->skip();
        t->update(FRAME);
        int phase = static_cast<int>(c.phase);
        EXPECT_EQ(t->text, c.shownAfter) << phase;
        EXPECT_EQ(completions, c.completions) << phase;
        EXPECT_EQ(erasures, c.erasures) << phase;
        EXPECT_EQ(t->_typing, c.typing) << phase;
        EXPECT_EQ(t->_waiting, c.waiting) << phase;
        EXPECT_EQ(t->_erasing, c.erasing) << phase;
    }
}

TEST_F(TypeTextTest, ASkipKeyPressedInTheFrameCompletesInTheSameUpdate) {
    auto t = typing("abcdef");
    int completions = 0;
    t->start(0.05, false, false, rt::newList<rt::Int>({zazovu::input::keyboard::FlxKey::SPACE}), [&] { ++completions; });
    // Three updates in all are 0.025 s, half a delay, so any text seen after the key press must
    // come from the key and not from ordinary typing.
    updates(t, 2);
    t->update(FRAME);
    EXPECT_EQ(completions, 0) << "no key yet";
    // The frame run here makes the key newly pressed. The update has to follow before another
    // frame, which would age that state.
    press(zazovu::input::keyboard::FlxKey::SPACE);
    t->update(FRAME);
    EXPECT_EQ(t->text, "abcdef");
    EXPECT_EQ(completions, 1);
}

TEST_F(TypeTextTest, AutoEraseWaitsForUnpausedSecondsThenErases) {
    struct Case {
        double waitTime;
        int updatesUntilErased;  // unpaused updates after the completing one
    };
    // Updates of 1/8 s: the wait runs out exactly, and one update erases both characters.
    for (auto c : {Case{0, 1}, Case{1.0, 8}}) {
        auto t = typing("ab");
        t->waitTime = c.waitTime;
        t->start(0.01, false, true);
        while (t->_typing) t->update(FRAME);
        // With a wait of zero the text goes straight from typing to erasing and is never seen
        // waiting.
        EXPECT_EQ(t->_waiting, c.waitTime > 0) << c.waitTime;
        int count = 0;
        // The limit of 100 turns a text that never erases into a failed count instead of an
        // endless loop. With a wait of one second, the eighth update both ends the wait (8 × 0.125
        // = 1) and erases.
        while (t->_length == 2 && count < 100) {
            t->update(0.125);
            ++count;
            if (count == 3) {
                // Paused updates do not count toward the wait.
                t->paused = true;
                // This is 6.25 s of paused time, far beyond the one second wait, so counting any
                // of it would end the wait early. The case without a wait leaves the loop before
                // reaching this point.
                updates(t, 50, 0.125);
                EXPECT_TRUE(t->_waiting);
                t->paused = false;
            }
        }
        EXPECT_EQ(count, c.updatesUntilErased) << c.waitTime;
        EXPECT_EQ(t->text, "") << c.waitTime;
        EXPECT_FALSE(t->_erasing) << c.waitTime;
    }
}

TEST_F(TypeTextTest, ThePrefixShowsFromTheFirstFrameAndOutlastsErasing) {
    auto t = typing("ab");
    t->prefix = "> ";
    t->start(0.05);
    t->update(FRAME);
    EXPECT_EQ(t->text, "> ");
    updates(t, 20);
    EXPECT_EQ(t->text, "> ab");
    t->erase(0.01);
    // Ten updates are 0.083 s, enough for eight steps of 0.01 s where two suffice, so further
    // steps have a chance to eat into the prefix.
    updates(t, 10);
    EXPECT_EQ(t->text, "> ");
}

TEST_F(TypeTextTest, TheCursorBlinksInTheSecondHalfOfEachPeriodAndNeverBeforeALineBreak) {
    struct Case {
        const char* finalText;
        const char* cursor;
        int typed;
        const char* shownInSecondHalf;
    };
    // Only the first character of a longer cursor is shown, so "|#" gives "|". The cursor is held
    // back when the next character to type is a line break, and an empty cursor adds nothing.
    for (auto c : {Case{"ab cd", "|#", 2, "ab|"}, Case{"ab\ncd", "_", 2, "ab"}, Case{"abcd", "", 2, "ab"}}) {
        auto t = typing(c.finalText);
        t->showCursor = true;
        t->cursorCharacter = c.cursor;
        t->cursorBlinkSpeed = 0.5;
        t->start(10);
        t->paused = true;  // the cursor blinks on while paused
        // The count is set directly, and with typing paused it stays at two, so any change in the
        // shown text is the cursor's.
        t->_length = c.typed;
        updates(t, 29);  // 0.24 s: first half
        EXPECT_EQ(t->text, rt::utf8::substr(c.finalText, 0, 2)) << c.finalText << " first half";
        updates(t, 2);  // 0.258 s
        EXPECT_EQ(t->text, c.shownInSecondHalf) << c.finalText << " second half";
        updates(t, 31);  // past 0.5 s: a new period
        EXPECT_EQ(t->text, rt::utf8::substr(c.finalText, 0, 2)) << c.finalText << " next period";
    }
}

TEST_F(TypeTextTest, TypingVariationIsClampedAndKeepsStepsWithinItsSpread) {
    auto t = typing("x");
    // Amounts are limited to the range 0 to 1: 1.5 is stored as 1, -0.2 as 0, and 0.3 is kept.
    for (auto [amount, stored] : std::vector<std::pair<double, double>>{{1.5, 1}, {-0.2, 0}, {0.3, 0.3}}) {
        t->setTypingVariation(amount);
        EXPECT_DOUBLE_EQ(t->_typeVarPercent, stored) << amount;
        EXPECT_TRUE(t->_typingVariation);
    }
    t->setTypingVariation(0.5, false);
    EXPECT_FALSE(t->_typingVariation);

    auto varied = typing(std::string(200, 'a'));
    varied->setTypingVariation(1.0);
    varied->start(0.1);
    rt::Int last = 0;
    for (int i = 0; i < 2000; ++i) {
        varied->update(FRAME);
        if (varied->_length != last) {
            // After a step the timer restarts at a random value within half the variation times
            // the delay: 0.5 × 1.0 × 0.1 = 0.05 either way. The next character therefore comes
            // 0.05 to 0.15 s later.
            EXPECT_GE(varied->_timer, -0.05 - 1e-12);
            EXPECT_LE(varied->_timer, 0.05 + 1e-12);
            last = varied->_length;
        }
    }
    // Makes sure that the bounds above were really tested. The 2000 updates cover 16.7 s, which
    // gives over a hundred characters even if every gap were the longest.
    EXPECT_GT(last, 10);
}

TEST_F(TypeTextTest, StartTurnsTheSpacesWhereTheFieldWrapsIntoLineBreaks) {
    auto narrow = typing("abc def", 0);
    narrow->textField->set_text("abc");
    double wordWidth = narrow->textField->get_textWidth();
    narrow->textField->set_text("abc def");
    double bothWidth = narrow->textField->get_textWidth();
    // Widths are measured with the real font, so this confirms that the two texts differ enough
    // for a field to fit one word but not both.
    ASSERT_LT(wordWidth + 4, bothWidth);

    struct Case {
        const char* text;
        double width;
        const char* typed;
    };
    const double justOneWord = wordWidth + 8, bothWords = bothWidth + 20;
    // Only spaces at which the field wraps become breaks: none when both words fit, none for a
    // leading space, and two when three words each need a line.
    for (auto c : {Case{"abc def", justOneWord, "abc\ndef"}, Case{"abc def", bothWords, "abc def"}, Case{" abc", justOneWord, " abc"},
                   Case{"abc def abc", justOneWord, "abc\ndef\nabc"}}) {
        auto t = typing(c.text, static_cast<rt::Int>(c.width));
        t->start(0.05);
        EXPECT_EQ(t->_finalText, c.typed) << c.text << " in " << c.width;
        EXPECT_EQ(t->text, "") << "the shown text is put back";
    }
}

TEST_F(TypeTextTest, MarkupStartsTypingOverWithThePlainText) {
    auto t = typing("old");
    t->start(0.01);
    // Three updates are 0.025 s, so two characters are already typed and the markup has progress
    // to discard.
    updates(t, 3);
    auto bold = rt::make<zazovu::text::FlxTextFormat>(static_cast<rt::Int>(0xFFFF0000u));
    t->applyMarkup("a *b* c", {rt::make<zazovu::text::FlxTextFormatMarkerPair>(bold, "*")});
    EXPECT_EQ(t->_finalText, "a b c");
    EXPECT_EQ(t->text, "");
    EXPECT_FALSE(t->_typing);
    EXPECT_EQ(t->_length, 0);
}

TEST_F(TypeTextTest, TheDefaultSoundIsTheCompiledInClick) {
    auto sound = rt::make<TypeSound>();
    // The expected length is about 51 ms, checked to within one millisecond.
    EXPECT_NEAR(sound->get_length(), 2251.0 / 44100 * 1000, 1.0);

    auto t = typing("abc");
    // The flag is set before start(), and the sound is expected to exist as soon as that call
    // returns.
    t->useDefaultSound = true;
    t->start(0.01);
    ASSERT_TRUE(t->_sound);
    updates(t, 2);
    EXPECT_TRUE(t->_sound->get_playing());
    updates(t, 6);
    EXPECT_FALSE(t->_typing);
    EXPECT_FALSE(t->_sound->get_playing()) << "completion stops the typing sound";
}

TEST_F(TypeTextTest, StartAndEraseAreReachableByNameWithTheirDefaults) {
    auto t = typing("abcd");
    // Arguments left out of a call by name take the method's defaults, so typing here runs without
    // a completion callback or skip keys.
    callByName(t, "start", {rt::Dynamic(0.01)});
    updates(t, 10);
    EXPECT_EQ(t->text, "abcd");
    callByName(t, "erase", {rt::Dynamic(0.01), rt::Dynamic(true)});
    updates(t, 10);
    EXPECT_EQ(t->text, "");
    EXPECT_EQ(t->getFieldByName("_finalText", true), rt::Dynamic(std::string("abcd")));
}

}  // namespace
