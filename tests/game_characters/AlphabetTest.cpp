/*
 * Builds Alphabet texts and single letters from the game's content and checks which letters exist,
 * where they stand and which atlas animation they play. Typed texts grow by a timer, so the
 * fixture installs its own timer manager and time passes only when a test updates it. Tests
 * therefore create a text first, advance the timers, and then fetch the letters again. Whole texts
 * are laid out at construction and need no ticks.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "source/menus/Alphabet.h"

using chartest::frameName;
using zazovu::FlxG;
using zazovu::util::FlxTimer;
using zazovu::util::FlxTimerManager;

namespace {

struct AlphabetFixture : chartest::ContentFixture {
    rt::Ref<FlxTimerManager> timers;
    void SetUp() override {
        ContentFixture::SetUp();
        // When the base fixture skips, timers stays null; TearDown still runs after a skip, which
        // is why it tests the pointer before clearing.
        if (IsSkipped()) return;
        timers = rt::make<FlxTimerManager>();
        FlxTimer::globalManager = timers;
        // A fixed seed makes each run draw the same random numbers.
        FlxG::random->set_initialSeed(7);
    }
    void TearDown() override {
        // Pending timers are dropped and the global pointer reset before the base fixture tears
        // down, so no timer of one test ticks in the next.
        if (timers) timers->clear();
        FlxTimer::globalManager = nullptr;
        ContentFixture::TearDown();
    }
    // Returns a copy of the list, a snapshot that does not follow later typing or a reType; call
    // it again after either.
    std::vector<rt::Ref<AlphaCharacter>> letters(Alphabet& a) { return a.listOAlphabets; }
    // Runs the typing timer until it has ticked for every character (at most 0.09 s a tick).
    void typeOut(size_t characters) {
        // Three updates give 0.15 s per character, more than the 0.09 s bound. For six characters
        // that is 18 updates, or 0.9 s against at most 0.54 s.
        for (size_t i = 0; i < characters * 3; ++i) timers->update(0.05);
    }
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

TEST_F(AlphabetFixture, WholeTextDrawsLettersWithGapsForSpacesAndHyphens) {
    auto hello = rt::make<Alphabet>(0.0, 0.0, std::string("Hello World"), true);
    auto ls = letters(*hello);
    // Ten letters for eleven characters: the space leaves only a gap, so index 4 is the "o" and
    // index 5 the "W".
    ASSERT_EQ(ls.size(), 10u);
    EXPECT_EQ(ls[5]->x, ls[4]->x + ls[4]->get_width() + 40);  // W after the o
    EXPECT_EQ(ls[1]->x, ls[0]->x + ls[0]->get_width());       // no gap inside a word

    auto hyphen = rt::make<Alphabet>(100.0, 50.0, std::string("a-b"), true);
    ls = letters(*hyphen);
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[1]->x - (ls[0]->x + ls[0]->get_width()), 40);
    EXPECT_EQ(ls[0]->x, 100);  // placed relative to the group
    EXPECT_EQ(ls[0]->y, 50);

    EXPECT_EQ(letters(*rt::make<Alphabet>(0.0, 0.0, std::string("Week 2!"), true)).size(), 4u);  // digits and symbols dropped
    auto empty = rt::make<Alphabet>(0.0, 0.0, std::string(""), true, true);
    EXPECT_TRUE(letters(*empty).empty());
    EXPECT_EQ(timers->_timers->size(), 0u);  // an empty typed text starts no timer
}

TEST_F(AlphabetFixture, LettersPlayTheirAtlasPrefixes) {
    struct Case {
        const char* text;
        bool bold;
        const char* prefix;
        bool onBaseline;
    };
    // Bold letters hang from the top at y 0 and use one prefix for both cases. Regular letters
    // have a prefix per case and rest their lower edge on y 110, whatever their height: one 70 px
    // tall would start at 40.
    for (auto c : {Case{"a", true, "A bold", false}, Case{"A", true, "A bold", false}, Case{"a", false, "a lowercase", true},
                   Case{"A", false, "A capital", true}, Case{"q", false, "q lowercase", true}}) {
        auto text = rt::make<Alphabet>(0.0, 0.0, std::string(c.text), c.bold);
        auto ls = letters(*text);
        ASSERT_EQ(ls.size(), 1u) << c.text;
        EXPECT_TRUE(startsWith(frameName(*ls[0]), c.prefix)) << c.text << ": " << frameName(*ls[0]);
        if (c.onBaseline)
            EXPECT_EQ(ls[0]->y + ls[0]->get_height(), 110) << c.text;
        else
            EXPECT_EQ(ls[0]->y, 0) << c.text;
    }
    struct Symbol {
        const char* symbol;
        const char* prefix;
        double dy;
    };
    for (auto s : {Symbol{" ", "space", 0}, Symbol{"!", "exclamation point", 0}, Symbol{"'", "apostraphie", 0}, Symbol{".", "period", 50},
                   Symbol{"?", "question mark", 0}, Symbol{"_", "_", 50}, Symbol{"#", "#", 0}}) {
        auto letter = rt::make<AlphaCharacter>(0.0, 0.0);
        letter->createSymbol(s.symbol);
        EXPECT_TRUE(startsWith(frameName(*letter), s.prefix)) << s.symbol << ": " << frameName(*letter);
        EXPECT_EQ(letter->y, s.dy) << s.symbol;
    }
    auto bare = rt::make<AlphaCharacter>(0.0, 0.0);
    bare->createSymbol("~");  // no glyph: no animation
    EXPECT_FALSE(bare->animation->get_curAnim());
}

TEST_F(AlphabetFixture, TypedTextGrowsOneCharacterPerTickAndBreaksLines) {
    auto typed = rt::make<Alphabet>(0.0, 0.0, std::string("ab\ncd1"), false, true);
    EXPECT_TRUE(letters(*typed).empty());
    // One short update must yield exactly one letter, which shows that typing neither waits for
    // the whole text nor runs ahead.
    timers->update(0.05);
    ASSERT_EQ(letters(*typed).size(), 1u);
    typeOut(6);
    auto ls = letters(*typed);
    // Six characters give five letters, so index 2 is the "c" that opens row 1 and index 4 is the
    // digit.
    ASSERT_EQ(ls.size(), 5u);  // the line feed draws nothing
    EXPECT_EQ(ls[0]->row, 0);
    EXPECT_EQ(ls[2]->row, 1);
    EXPECT_EQ(ls[0]->x, 90);  // regular letters sit 90 px right of their place
    EXPECT_EQ(ls[2]->x, 90);  // the line after the break starts again at 0
    // Lower edges are compared, not y, because letters of different heights share a baseline; rows
    // lie 60 px apart.
    EXPECT_EQ(ls[2]->y + ls[2]->get_height() - (ls[0]->y + ls[0]->get_height()), 60);
    EXPECT_EQ(ls[1]->x, ls[0]->x + ls[0]->get_width() + 3);
    EXPECT_EQ(ls[4]->y, 110);  // a digit of row 1 starts at 55 × 2
    EXPECT_EQ(typed->yMulti, 2);

    auto bold = rt::make<Alphabet>(0.0, 0.0, std::string("a b"), true, true);
    typeOut(3);
    ls = letters(*bold);
    ASSERT_EQ(ls.size(), 3u);  // a typed space is a letter of its own
    EXPECT_EQ(ls[0]->x, 0);
    // Typed letters stand 3 px apart, and the space adds 20 px more. Unlike the regular letters
    // above, bold ones get no 90 px shift.
    EXPECT_EQ(ls[1]->x, ls[0]->get_width() + 3 + 20);
}

TEST_F(AlphabetFixture, DestroyedTextStopsTyping) {
    auto typed = rt::make<Alphabet>(0.0, 0.0, std::string("abcdef"), false, true);
    // One letter exists before destroy, so the empty list at the end shows both that it was
    // removed and that later timer updates add none.
    timers->update(0.05);
    typed->destroy();
    typeOut(6);
    EXPECT_TRUE(letters(*typed).empty());
}

TEST_F(AlphabetFixture, MenuItemsGlideToTheirSlots) {
    // The height is global and the slots depend on it, so it is saved here and put back at the
    // end. The checks between are EXPECTs, which do not return early and skip that.
    rt::Int height = FlxG::height;
    FlxG::height = 720;
    struct Case {
        double targetY, x, y;
    };
    // A slot lies 20 px right and 156 px down per step of targetY, from 90 and 0.48 of the height.
    // With targetY 2 that is x 90 + 40 = 130 and y 345.6 + 312 = 657.6.
    for (auto c : {Case{0, 90, 720 * 0.48}, Case{-1, 70, 720 * 0.48 - 156}, Case{2, 130, 720 * 0.48 + 312}}) {
        auto line = rt::make<Alphabet>(0.0, 0.0, std::string("story"), true);
        line->isMenuItem = true;
        line->targetY = c.targetY;
        // Even with no time elapsed the line moves: from x 0 towards 90 it reaches 27.
        line->update(0);
        EXPECT_NEAR(line->x, c.x * 0.3, 1e-9) << c.targetY;  // 0.3 of the way in one frame
        for (int i = 0; i < 200; ++i) line->update(1.0 / 60);
        EXPECT_NEAR(line->x, c.x, 1e-6) << c.targetY;
        EXPECT_NEAR(line->y, c.y, 1e-6) << c.targetY;
    }
    FlxG::height = height;
}

TEST_F(AlphabetFixture, ReTypeReturnsToTheStartAndLaysOutTheNewText) {
    auto line = rt::make<Alphabet>(30.0, 40.0, std::string("old"), true);
    // The old letters are copied before reType replaces them, so that they can be looked for among
    // the members afterwards.
    auto old = letters(*line);
    // Moving the line away first proves that reType goes back to the constructor's 30, 40 and not
    // to the current place.
    line->set_x(500);
    line->set_y(600);
    line->reType("newer");
    EXPECT_EQ(line->x, 30);
    EXPECT_EQ(line->y, 40);
    auto ls = letters(*line);
    ASSERT_EQ(ls.size(), 5u);
    EXPECT_EQ(ls[0]->x, 30);
    EXPECT_EQ(line->text, "newer");
    auto& members = *line->get_members();
    for (auto& o : old) EXPECT_EQ(std::find(members.begin(), members.end(), o), members.end());
    EXPECT_EQ(members.size(), 5u);  // the emptied slots are filled again
}
