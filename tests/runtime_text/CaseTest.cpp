#include <gtest/gtest.h>

#include <string>

#include "runtime/Text.h"

using namespace rt;

// Names, keys and difficulty labels change case by ASCII letters only: the bytes of a UTF-8
// sequence (which a byte-wise library call could map under another locale) stay as they are.
TEST(TextCase, ChangesOnlyAsciiLetters) {
    struct Case {
        std::string text, lower, upper;
    };
    for (const auto& c : {Case{"Hard", "hard", "HARD"}, Case{"", "", ""}, Case{"dad-Battle 2!", "dad-battle 2!", "DAD-BATTLE 2!"},
                          Case{"\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9", "\xC3\x89T\xC3\xA9"}, Case{"[@`{", "[@`{", "[@`{"}}) {
        EXPECT_EQ(text::lowerCase(c.text), c.lower) << c.text;
        EXPECT_EQ(text::upperCase(c.text), c.upper) << c.text;
        std::string inPlace = c.text;
        text::lowerCaseInPlace(inPlace);
        EXPECT_EQ(inPlace, c.lower) << c.text;
        inPlace = c.text;
        text::upperCaseInPlace(inPlace);
        EXPECT_EQ(inPlace, c.upper) << c.text;
    }
}

TEST(TextCase, ComparesIgnoringAsciiCase) {
    struct Case {
        const char *text, *other;
        bool equal, startsWith;
    };
    for (auto c : {Case{"Content-Length", "content-length", true, true}, Case{"HTTPS://x", "https://", false, true},
                   Case{"http", "http://", false, false}, Case{"", "", true, true}, Case{"abc", "", false, true},
                   Case{"\xC3\x89", "\xC3\xA9", false, false}, Case{"[", "{", false, false}}) {
        EXPECT_EQ(text::equalsIgnoringCase(c.text, c.other), c.equal) << c.text << " / " << c.other;
        EXPECT_EQ(text::startsWithIgnoringCase(c.text, c.other), c.startsWith) << c.text << " / " << c.other;
    }
}
