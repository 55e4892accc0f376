/*
 * Drives a text field with keys, clicks and timed frames and checks its text, caret, focus and
 * callback log. Most editing tests wrap the field in a small struct that focuses it, places the
 * caret and records each callback call, since keys reach a field only while it has the focus.
 * Tests that loop over cases destroy the field at the end of each round, so that the keys of the
 * next case don't reach it too. Other tests build the field directly to check the mask, character
 * boxes, scrolling, blinking and alignment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/ui/FlxInputText.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"
#include "runtime/Regex.h"
#include "tests/engine_uiinput/InputSupport.h"
#include "tests/support/Failures.h"

using testsupport::failureOf;
using uiinputtest::InputGame;
using zazovu::ui::FlxInputText;
namespace key = uiinputtest;

namespace {

// A focused field holding `text` with the caret at `caret`, whose callback calls are logged
// as "text:action".
struct Field {
    rt::Ref<FlxInputText> field;
    std::vector<std::string> calls;
    // A caret of -2 means that the caret is left as focusing put it; any other value, -1 included,
    // goes to set_caretIndex. The caret is set after the focus so that the given index has the
    // last word.
    Field(const std::string& text, rt::Int caret = -2, rt::Float x = 100, rt::Float y = 100, rt::Int width = 150) {
        field = rt::make<FlxInputText>(x, y, width, text);
        // The callback keeps a pointer to this struct, so a Field must not be copied or moved, and
        // it must stay alive as long as its field can still receive keys.
        field->callback = [this](const std::string& t, const std::string& action) { calls.push_back(t + ":" + action); };
        field->set_hasFocus(true);
        if (caret != -2) field->set_caretIndex(caret);
    }
    // Joins the calls with single spaces; no calls give an empty string, which the cases use for
    // "nothing reported".
    std::string log() const {
        std::string out;
        for (auto& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }
};

// One key: the key code and the character it types (0 for none).
struct Press {
    // Only charCode has a default, so {key::HOME} is a full entry for a key that types nothing.
    rt::Int code, charCode = 0;
    bool ctrl = false;
};

}  // namespace

TEST(FlxInputText, KeysEditAtTheCaret) {
    InputGame g;
    struct Case {
        const char* name;
        std::string text;
        rt::Int caret;
        std::vector<Press> keys;
        std::string expected;
        rt::Int expectedCaret;
        std::string calls;
    };
    // The calls column also shows what counts as an edit: a key that changes nothing reports
    // nothing, except enter, which reports the text as it is. The last case counts characters, not
    // bytes: the text has 3 characters in 5 bytes. Backspace at 3 leaves two characters, left
    // moves the caret to 1, and x goes in there, which puts the caret at 2.
    const std::vector<Case> cases = {
        {"backspace at the end", "abc", 3, {{key::BACKSPACE}}, "ab", 2, "ab:backspace"},
        {"delete at the start", "abc", 0, {{key::DELETE}}, "bc", 0, "bc:delete"},
        {"backspace at the start does nothing", "abc", 0, {{key::BACKSPACE}}, "abc", 0, ""},
        {"delete at the end does nothing", "abc", 3, {{key::DELETE}}, "abc", 3, ""},
        {"enter reports the unchanged text", "abc", 1, {{key::ENTER}}, "abc", 1, "abc:enter"},
        {"typing inserts before the caret", "ac", 1, {{'B', 'b'}}, "abc", 2, "abc:input"},
        {"home then typing", "bc", 2, {{key::HOME}, {'A', 'a'}}, "abc", 1, "abc:input"},
        {"end then typing", "ab", 0, {{key::END}, {'C', 'c'}}, "abc", 3, "abc:input"},
        {"left twice then typing", "ac", 2, {{key::LEFT}, {key::LEFT}, {'X', 'x'}}, "xac", 1, "xac:input"},
        {"right at the end stays", "ab", 2, {{key::RIGHT}}, "ab", 2, ""},
        {"left at the start stays", "ab", 0, {{key::LEFT}}, "ab", 0, ""},
        {"a character typed with control held is inserted", "", 0, {{'V', 'v', true}}, "v", 1, "v:input"},
        {"shift and control type nothing", "a", 1, {{key::SHIFT, 'S'}, {key::CONTROL, 'C'}}, "a", 1, ""},
        {"a key without a character types nothing", "a", 1, {{112, 0}}, "a", 1, ""},
        {"non-ASCII characters count as one each",
         "\xC3\xA9t\xC3\xA9",
         3,
         {{key::BACKSPACE}, {key::LEFT}, {'X', 'x'}},
         "\xC3\xA9xt",
         2,
         "\xC3\xA9t:backspace \xC3\xA9xt:input"},
    };
    for (const auto& c : cases) {
        Field f(c.text, c.caret);
        // The keys go through the game and not to the field, so the focus and the keyboard
        // listening are tested as well.
        for (const auto& p : c.keys) g.key(p.code, p.charCode, p.ctrl);
        EXPECT_EQ(f.field->text, c.expected) << c.name;
        EXPECT_EQ(f.field->caretIndex, c.expectedCaret) << c.name;
        EXPECT_EQ(f.log(), c.calls) << c.name;
        // Without this the field would keep the focus and go on taking the keys meant for the next
        // case.
        f.field->destroy();
    }
}

TEST(FlxInputText, KeysAreIgnoredWithoutTheFocus) {
    InputGame g;
    Field f("abc", 3);
    // The caret stays set, so the missing focus is the one thing that can stop the keys.
    f.field->set_hasFocus(false);
    g.type("d");
    g.key(key::BACKSPACE);
    EXPECT_EQ(f.field->text, "abc");
    EXPECT_EQ(f.log(), "");
}

TEST(FlxInputText, MaxLengthLetsTheTextReachItAndZeroMeansNoLimit) {
    InputGame g;
    Field f("", 0);
    f.field->set_maxLength(5);
    // Seven characters are typed against a limit of 5: a to e go in with one call each, f and g
    // are dropped silently.
    g.type("abcdefg");
    EXPECT_EQ(f.field->text, "abcde") << "a limit of 5 holds 5 characters";
    EXPECT_EQ(f.calls.size(), 5u) << "refused characters call nothing";

    f.field->set_maxLength(3);
    EXPECT_EQ(f.field->text, "abc") << "a lower limit cuts the text";
    f.field->set_maxLength(0);
    EXPECT_EQ(f.field->text, "abc") << "0 means no limit and keeps the text";
    // Cutting the text to 3 characters may have left the caret elsewhere, so end puts it at a
    // known place before typing.
    g.key(key::END);
    g.type("xyz");
    EXPECT_EQ(f.field->text, "abcxyz");
}

TEST(FlxInputText, FiltersAndForcedCaseApplyToTypedText) {
    InputGame g;
    struct Case {
        const char* name;
        rt::Int filterMode, forceCase;
        const char* pattern;
        std::string typed, expected;
    };
    // A custom pattern matches what is removed, not what is kept: "house" against [aeiou] loses o,
    // u and e and leaves "hs". The numeric filter works on single characters and has no notion of
    // a number, so "-1.5a" becomes "15".
    const std::vector<Case> cases = {
        {"no filter", FlxInputText::NO_FILTER, FlxInputText::ALL_CASES, nullptr, "a-1.", "a-1."},
        {"numeric drops signs and points", FlxInputText::ONLY_NUMERIC, FlxInputText::ALL_CASES, nullptr, "-1.5a", "15"},
        {"alpha drops digits and spaces", FlxInputText::ONLY_ALPHA, FlxInputText::ALL_CASES, nullptr, "a1 B", "aB"},
        {"alphanumeric", FlxInputText::ONLY_ALPHANUMERIC, FlxInputText::ALL_CASES, nullptr, "a1 -B", "a1B"},
        {"upper case", FlxInputText::NO_FILTER, FlxInputText::UPPER_CASE, nullptr, "ab", "AB"},
        {"lower case", FlxInputText::NO_FILTER, FlxInputText::LOWER_CASE, nullptr, "AB", "ab"},
        {"custom pattern", FlxInputText::CUSTOM_FILTER, FlxInputText::ALL_CASES, "[aeiou]", "house", "hs"},
        {"custom mode without a pattern keeps everything", FlxInputText::CUSTOM_FILTER, FlxInputText::ALL_CASES, nullptr, "ab1", "ab1"},
    };
    for (const auto& c : cases) {
        Field f("", 0);
        f.field->set_forceCase(c.forceCase);
        // With a pattern, set_filterMode is not called: setting the pattern must be enough to
        // switch the custom filter on.
        if (c.pattern)
            f.field->set_customFilterPattern(rt::make<rt::Regex>(c.pattern, "g"));
        else
            f.field->set_filterMode(c.filterMode);
        g.type(c.typed);
        EXPECT_EQ(f.field->text, c.expected) << c.name;
        // Characters are typed one at a time, so a refused one must not add a call. For "-1.5a"
        // that makes two calls, for 1 and 5.
        EXPECT_EQ(f.calls.size(), c.expected.size()) << c.name << ": one call per inserted character";
        f.field->destroy();
    }
}

TEST(FlxInputText, TextFromCodeIsStoredAsGivenUntilTheFilterChanges) {
    InputGame g;
    Field f("", 0);
    f.field->set_filterMode(FlxInputText::ONLY_NUMERIC);
    // The numeric filter is already on, yet letters set from code are stored. The next change of
    // filter or case is what runs over the stored text: "abc12" becomes "abc" and then "ABC".
    f.field->set_text("abc12");
    EXPECT_EQ(f.field->text, "abc12");
    f.field->set_filterMode(FlxInputText::ONLY_ALPHA);
    EXPECT_EQ(f.field->text, "abc");
    f.field->set_forceCase(FlxInputText::UPPER_CASE);
    EXPECT_EQ(f.field->text, "ABC");
    EXPECT_EQ(f.log(), "") << "no callback for code changes";
}

TEST(FlxInputText, AnUnknownFilterModeFails) {
    InputGame g;
    Field f("ab", 2);
    // The setter fails but has already stored the mode, which is why typing a character afterwards
    // fails with the same message.
    EXPECT_EQ(failureOf([&] { f.field->set_filterMode(7); }), "FlxInputText: Unknown filterMode (7)");
    EXPECT_EQ(failureOf([&] { g.type("c"); }), "FlxInputText: Unknown filterMode (7)");
}

TEST(FlxInputText, PasswordModeShowsAndMeasuresTheMask) {
    InputGame g;
    // Renders the field anew and collects its pixels row by row, so two fields compare equal only
    // if they look the same. Without regenGraphic the bitmap could still show the state before the
    // last change.
    auto pixels = [](const rt::Ref<FlxInputText>& field) {
        field->regenGraphic();
        std::vector<uint32_t> out;
        auto& bitmap = *field->graphic->bitmap;
        for (int y = 0; y < bitmap.get_height(); ++y)
            for (int x = 0; x < bitmap.get_width(); ++x) out.push_back(bitmap.getPixel32(x, y));
        return out;
    };
    // Both texts have two characters of very different widths: they look different in plain form
    // and must look alike once masked.
    auto a = rt::make<FlxInputText>(0, 0, 150, std::string("il"));
    auto b = rt::make<FlxInputText>(0, 0, 150, std::string("WM"));
    EXPECT_NE(pixels(a), pixels(b));
    a->set_passwordMode(true);
    b->set_passwordMode(true);
    EXPECT_TRUE(a->get_passwordMode());
    EXPECT_EQ(pixels(a), pixels(b)) << "both show two mask characters";
    EXPECT_EQ(b->text, "WM") << "the text itself is kept";
    b->set_text("WMW");
    // With the mask on, the boxes are measured on the mask characters: the third box starts
    // exactly where the second ends.
    EXPECT_EQ(b->getCharBoundaries(2)->x, b->getCharBoundaries(1)->x + b->getCharBoundaries(1)->width);
    a->set_passwordMode(false);
    // Compared with a field that really holds two asterisks, which shows that the mask is gone
    // from the picture again.
    EXPECT_NE(pixels(a), pixels(rt::make<FlxInputText>(0, 0, 150, std::string("**"))));
}

TEST(FlxInputText, BoxesSitBehindTheGutterAndCopiesAreReturned) {
    InputGame g;
    auto field = rt::make<FlxInputText>(0, 0, 150, std::string("ab"));
    auto first = field->getCharBoundaries(0), second = field->getCharBoundaries(1);
    ASSERT_TRUE(first && second);
    // The gutter of the text field is 2 pixels wide on the left and at the top, so the first box
    // starts at 2, 2 and not at the corner.
    EXPECT_DOUBLE_EQ(first->x, 2);
    EXPECT_DOUBLE_EQ(first->y, 2);
    EXPECT_DOUBLE_EQ(second->x, first->x + first->width);
    // The ends are treated differently: an index past the end gives the last box, a negative one
    // gives null. An empty text has no last box, so even index 0 gives null there.
    EXPECT_DOUBLE_EQ(field->getCharBoundaries(9)->x, second->x) << "past the end: the last box";
    EXPECT_FALSE(field->getCharBoundaries(-1));
    // Writing to the returned rectangle must not move the character inside the field.
    first->x = 50;
    EXPECT_DOUBLE_EQ(field->getCharBoundaries(0)->x, 2) << "a copy";
    field->set_text("");
    EXPECT_FALSE(field->getCharBoundaries(0));
}

TEST(FlxInputText, AnEmptyFieldPlacesTheCaretInsideTheGutter) {
    InputGame g;
    auto field = rt::make<FlxInputText>(30, 40, 150);
    field->set_hasFocus(true);
    // With no characters there is no box to take the place from, so the caret stands at the
    // field's corner plus the gutter: 30 + 2 and 40 + 2.
    EXPECT_DOUBLE_EQ(field->caret->x, 32);
    EXPECT_DOUBLE_EQ(field->caret->y, 42);
}

TEST(FlxInputText, ClicksGiveAndTakeTheFocus) {
    InputGame g;
    auto field = rt::make<FlxInputText>(100, 100, 150, std::string("hello"));
    // The field has to be on the screen, as clicks reach it through the screen's update.
    g.screen()->add(field);
    int gained = 0, lost = 0;
    field->focusGained = [&] { ++gained; };
    field->focusLost = [&] { ++lost; };
    // Boxes are relative to the field, so its x is added: 100 + 2 = 102, the left edge of the h.
    double firstCharX = 100 + field->getCharBoundaries(0)->x;

    // The same point is clicked twice with different results. The first click only gives the focus
    // and puts the caret at the end, 5; the second one finds the field focused and picks the
    // character, 0.
    g.click(firstCharX, 105);
    EXPECT_TRUE(field->hasFocus);
    EXPECT_EQ(field->caretIndex, 5) << "a first click puts the caret at the end";
    EXPECT_TRUE(field->caret->visible);
    EXPECT_EQ(gained, 1);

    g.click(firstCharX, 105);
    EXPECT_EQ(field->caretIndex, 0) << "a click on the focused field puts the caret at the character";
    // 240 is still inside the field, which ends at 250, but well right of the short text.
    g.click(240, 105);
    EXPECT_EQ(field->caretIndex, 5) << "right of the text: after the last character";
    EXPECT_EQ(gained, 1);

    g.click(600, 600);
    EXPECT_FALSE(field->hasFocus);
    EXPECT_FALSE(field->caret->visible);
    // The field has already lost the focus, so this second outside click must not report the loss
    // again.
    g.click(600, 600);
    EXPECT_EQ(lost, 1) << "only the click that took the focus away";
}

TEST(FlxInputText, TheCaretBlinksEveryHalfSecondWhileFocused) {
    InputGame g;
    auto field = rt::make<FlxInputText>(100, 100, 150, std::string("x"));
    field->set_hasFocus(true);
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Five frames of 100 ms make one half second, so the caret is sampled once after each
        // blink. It starts visible, which makes the first sample false.
        for (int f = 0; f < 5; ++f) g.frame(100);
        seen.push_back(field->caret->visible);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    field->set_hasFocus(false);
    EXPECT_FALSE(field->caret->visible);
    // Hiding the caret is not enough: a timer still running would show it again half a second
    // later.
    EXPECT_FALSE(field->_caretTimer->active);
}

TEST(FlxInputText, DestroyStopsTheBlinkAndTheKeyboard) {
    InputGame g;
    std::vector<std::string> calls;
    // Held outside the block so that the timer can still be examined after the field's own
    // reference is gone.
    rt::Ref<zazovu::util::FlxTimer> timer;
    {
        auto field = rt::make<FlxInputText>(100, 100, 150, std::string("x"));
        field->callback = [&](const std::string& t, const std::string& a) { calls.push_back(t + a); };
        field->set_hasFocus(true);
        timer = field->_caretTimer;
        field->destroy();
    }
    EXPECT_FALSE(timer->active) << "a blink timer left running calls into a released field";
    // Ten frames of 100 ms are a full second, enough for two blinks if the timer were still
    // running.
    for (int f = 0; f < 10; ++f) g.frame(100);
    g.type("a");
    EXPECT_TRUE(calls.empty());
}

TEST(FlxInputText, LinesOfZeroAreRefused) {
    InputGame g;
    auto field = rt::make<FlxInputText>(0, 0, 150, std::string("x"));
    // The setter hands back the value it was given although it was refused; the field's own count,
    // still 1, tells the truth.
    EXPECT_EQ(field->set_lines(0), 0);
    EXPECT_EQ(field->lines, 1);
    // More than one line also switches the inner text field to word wrap and multiline, without
    // which the further lines would stay unused.
    field->set_lines(3);
    EXPECT_TRUE(field->textField->get_wordWrap());
    EXPECT_TRUE(field->textField->multiline);
}

TEST(FlxInputText, TheValueParameterFollowsTheText) {
    InputGame g;
    Field f("ab", 2);
    // The list starts with an entry of the caller's own. The field adds a record named "value"
    // behind it, and typing keeps that record up to date.
    auto list = std::make_shared<rt::Array>();
    list->push_back(rt::Dynamic(std::string("first")));
    f.field->set_params(list);
    // The second call passes a list that was already set once and must find the record instead of
    // adding another, so the size stays 2.
    f.field->set_params(list);
    g.type("c");
    ASSERT_EQ(f.field->params->size(), 2u) << "setting the list again does not add a second record";
    auto record = (*f.field->params)[1].rec();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->get("name").str(), "value");
    EXPECT_EQ(record->get("value").str(), "abc");
}

TEST(FlxInputText, ALongTextScrollsToKeepTheCaretInTheBox) {
    InputGame g;
    // The field is just 40 pixels wide, too narrow for the twenty letters typed into it.
    Field f("", 0, 100, 100, 40);
    g.type("abcdefghijklmnopqrst");
    auto& text = *f.field->textField;
    EXPECT_GT(text.get_scrollH(), 0);
    double right = f.field->x + f.field->get_width();
    EXPECT_LE(f.field->caret->x + f.field->caret->get_width(), right) << "the caret stays inside the field";
    EXPECT_GT(f.field->caret->x, f.field->x + 20) << "at the right end, after the last character";
    // Going home scrolls all the way back, and the caret stands at the gutter again: 100 + 2.
    g.key(key::HOME);
    EXPECT_EQ(text.get_scrollH(), 0);
    EXPECT_DOUBLE_EQ(f.field->caret->x, 102);
}

TEST(FlxInputText, TheCaretOfAnEmptyFieldFollowsTheAlignment) {
    InputGame g;
    struct Case {
        const char* alignment;
        double caretX;
    };
    // Field at x 10, 150 wide: the gutter is 2 pixels; a right-aligned caret keeps 2 more.
    for (const auto& c : {Case{"left", 12}, Case{"center", 12 + 74}, Case{"right", 12 + 146}}) {
        auto field = rt::make<FlxInputText>(10, 20, 150);
        // Set while the field is empty and before it gets the focus, so the caret's place can come
        // from the alignment alone. The y is 20 + 2 in each case.
        field->set_alignment(std::string(c.alignment));
        field->set_hasFocus(true);
        EXPECT_EQ(field->getAlignStr(), c.alignment);
        EXPECT_DOUBLE_EQ(field->caret->x, c.caretX) << c.alignment;
        EXPECT_DOUBLE_EQ(field->caret->y, 22) << c.alignment;
    }
}
