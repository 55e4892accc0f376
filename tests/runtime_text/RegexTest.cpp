/*
 * Checks the Regex class through small tables of patterns and through the state a match leaves
 * behind. A Regex object remembers its last search, and matched, matchedPos, matchedLeft and
 * matchedRight read from it, so a successful match has to come first. Positions are in code
 * points, although the strings hold UTF-8 bytes. Error cases compare the message that failureOf
 * returns for a call.
 */
#include <gtest/gtest.h>

#include "runtime/Failure.h"
#include "runtime/Regex.h"
#include "tests/support/Failures.h"

using namespace rt;
using testsupport::failureOf;

TEST(Regex, OptionsChangeWhatMatches) {
    struct Case {
        const char* pattern;
        const char* options;
        const char* text;
        bool matches;
    };
    // The colour pattern wants three or four pairs of hex digits, so #80ff0000 passes with its
    // four pairs and #FFF fails with one and a half. The last two cases need UTF-8 handling: a dot
    // takes both bytes of one letter, and ignoring case reaches beyond ASCII.
    for (auto c :
         {Case{"^(0x|#)(([A-F0-9]{2}){3,4})$", "i", "#80ff0000", true}, Case{"^(0x|#)(([A-F0-9]{2}){3,4})$", "", "#80ff0000", false},
          Case{"^(0x|#)(([A-F0-9]{2}){3,4})$", "i", "0XFF00FF", true}, Case{"^(0x|#)(([A-F0-9]{2}){3,4})$", "i", "#FFF", false},
          Case{"^b$", "", "a\nb", false}, Case{"^b$", "m", "a\nb", true}, Case{"a.b", "", "a\nb", false}, Case{"a.b", "s", "a\nb", true},
          Case{"^https?://", "", "https://x", true}, Case{"^https?://", "", "HTTP://x", false}, Case{"a b # comment", "x", "ab", true},
          Case{"^.$", "u", "\xC3\xA9", true}, Case{"\xC3\x89", "i", "\xC3\xA9", true}})
        EXPECT_EQ(make<Regex>(c.pattern, c.options)->match(c.text), c.matches) << c.pattern << " /" << c.options << " on " << c.text;
}

TEST(Regex, GroupsAndPositions) {
    auto re = make<Regex>("^(0x|#)(([A-F0-9]{2}){3,4})$", "i");
    ASSERT_TRUE(re->match("#80FF0000"));
    EXPECT_EQ(re->groupCount(), 3);
    EXPECT_EQ(re->matched(0), "#80FF0000");
    EXPECT_EQ(re->matched(1), "#");
    EXPECT_EQ(re->matched(2), "80FF0000");
    // Group 3 is repeated for each pair, and a repeated group keeps its last round.
    EXPECT_EQ(re->matched(3), "00");

    auto word = make<Regex>("(b+)(x)?");
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the escape \xA9.
    ASSERT_TRUE(
        word->match("\xC3\xA9\xC3\xA9"
                    "abbc"));
    // Two accented letters and the a come before the match, three code points but five bytes.
    EXPECT_EQ(word->matchedPos().pos, 3);  // code points, not bytes
    EXPECT_EQ(word->matchedPos().len, 2);
    EXPECT_EQ(word->matchedLeft(),
              "\xC3\xA9\xC3\xA9"
              "a");
    EXPECT_EQ(word->matchedRight(), "c");
    // matched cannot tell an empty group from one that took no part; matchedGroup can, by
    // returning nullopt.
    EXPECT_EQ(word->matched(2), "");  // a group that took no part
    EXPECT_EQ(word->matchedGroup(2), std::nullopt);

    // The pattern has groups 0 to 2, so 3 is the first number refused.
    EXPECT_EQ(failureOf([&] { word->matched(3); }), "Regex: invalid group 3");
    EXPECT_EQ(failureOf([&] { word->matched(-1); }), "Regex: invalid group -1");
    EXPECT_FALSE(word->match("none"));
    // The failed search above also discards the earlier match, so old groups cannot be read by
    // mistake.
    EXPECT_EQ(failureOf([&] { word->matched(0); }), "Regex: no string matched");
}

TEST(Regex, MatchSubSearchesOnlyThePart) {
    auto re = make<Regex>("b");
    EXPECT_TRUE(re->matchSub("abcab", 2));
    // The position counts from the start of the whole text, not of the searched part, and
    // matchedLeft likewise reaches back to the start.
    EXPECT_EQ(re->matchedPos().pos, 4);
    EXPECT_EQ(re->matchedLeft(), "abca");
    // A length of 2 limits the search to "ca", which ends before the last b.
    EXPECT_FALSE(re->matchSub("abcab", 2, 2));
    // Start and length are in code points too: the b is character 1 but byte 2.
    EXPECT_TRUE(
        re->matchSub("\xC3\xA9"
                     "b",
                     1, 1));
    EXPECT_FALSE(make<Regex>("^c")->matchSub("abc", 2));  // the start of the part is not the start of the text
}

TEST(Regex, SplitAtTheFirstOrEveryMatch) {
    struct Case {
        const char* pattern;
        const char* options;
        const char* text;
        std::vector<std::string> pieces;
    };
    // Without g the text is cut once. Delimiters at the ends give empty pieces, yet the empty
    // matches of x* do not, and an empty text gives one empty piece. In the quote pattern a comma
    // counts when an even number of quotes follows: in a,"b,c",d the commas have 2, 1 and 0 after
    // them, so the middle one stays.
    for (auto c : {Case{",", "", "a,b,c", {"a", "b,c"}}, Case{",", "g", "a,b,c", {"a", "b", "c"}}, Case{",", "g", ",a,", {"", "a", ""}},
                   Case{"[ \t]*((\r\n)|\r|\n)[ \t]*", "g", "one \r\n two\n\tthree\rfour", {"one", "two", "three", "four"}},
                   Case{"x*", "g", "abc", {"a", "b", "c"}}, Case{"___SPLITHERE___", "g", "<a>___SPLITHERE___</a>", {"<a>", "</a>"}},
                   Case{",", "g", "", {""}}, Case{"-", "g", "\xC3\xA9-\xE2\x82\xAC", {"\xC3\xA9", "\xE2\x82\xAC"}},
                   // A delimiter splits only outside double quotes.
                   Case{",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))", "gm", "a,\"b,c\",d", {"a", "\"b,c\"", "d"}}}) {
        EXPECT_EQ(make<Regex>(c.pattern, c.options)->split(c.text), c.pieces) << c.pattern << " on " << c.text;
    }
}

TEST(Regex, ReplaceWithGroupReferences) {
    struct Case {
        const char* pattern;
        const char* options;
        const char* text;
        const char* by;
        const char* result;
    };
    // $$ stands for one dollar sign, while a reference to a group the pattern lacks, an unknown
    // letter or a final $ stays as written. x* matches the empty text at all four positions of
    // abc, which gives -a-b-c-.
    for (auto c :
         {Case{"(\\w+)@(\\w+)", "", "me@home you@work", "$2 at $1", "home at me you@work"},
          Case{"(\\w+)@(\\w+)", "g", "me@home you@work", "$2 at $1", "home at me work at you"}, Case{"a", "g", "banana", "$$", "b$n$n$"},
          Case{"(a)", "", "a", "$2$x$", "$2$x$"}, Case{"[^a-zA-Z]*", "g", "a1 b\xC3\xA9-c", "", "abc"},
          Case{"x*", "g", "abc", "-", "-a-b-c-"}, Case{"^[_]+", "", "__name_", "", "name_"},
          Case{">[^`<]*<", "g", "<a>\n\t<b/>text<c/></a>", ">___SPLITHERE___<",
               "<a>___SPLITHERE___<b/>___SPLITHERE___<c/>___SPLITHERE___</a>"},
          Case{"\xC3\xA9", "g", "\xC3\xA9t\xC3\xA9", "e", "ete"}})
        EXPECT_EQ(make<Regex>(c.pattern, c.options)->replace(c.text, c.by), c.result) << c.pattern << " on " << c.text;
}

TEST(Regex, MapHandsEachMatchToTheFunction) {
    auto re = make<Regex>("(\\d+)", "g");
    std::string out = re->map("a1b22c", [](Regex& r) { return "<" + r.matched(1) + "@" + std::to_string(r.matchedPos().pos) + ">"; });
    EXPECT_EQ(out, "a<1@1>b<22@3>c");
    auto first = make<Regex>("\\d");
    // Without g the function is called for the first match alone and the rest is copied.
    EXPECT_EQ(first->map("1 2", [](Regex&) { return std::string("n"); }), "n 2");
    // A function that searches with the same object does not disturb the walk.
    EXPECT_EQ(re->map("1 2",
                      [](Regex& r) {
                          // The group is copied before the inner search, because that search
                          // replaces what r remembers.
                          std::string found = r.matched(1);
                          r.match("999");
                          return found + found;
                      }),
              "11 22");
}

TEST(Regex, BadPatternsAndTextFailClearly) {
    EXPECT_EQ(failureOf([] { make<Regex>("(a", ""); }), "Regex: cannot compile \"(a\": missing ) at offset 2");
    EXPECT_EQ(failureOf([] { make<Regex>("a", "q"); }), "Regex: unknown option 'q' for the pattern \"a\"");
    EXPECT_EQ(failureOf([] { make<Regex>("a")->match("\xFF"); }), "Regex: the text to search is not valid UTF-8");
    // Creating a Regex without a pattern succeeds; the failure comes with the first use.
    EXPECT_EQ(failureOf([] { make<Regex>()->match("a"); }), "Regex: no pattern was given");
    // Runaway backtracking is reported instead of hanging or passing as no match.
    auto runaway = make<Regex>("(a+)+$");
    // The 40 letters can be divided among the nested repeats in about 2^39 ways, and the final b
    // makes each of them fail. The prefix alone is compared, which leaves the error number open.
    EXPECT_EQ(failureOf([&] { runaway->match(std::string(40, 'a') + "b"); }).rfind("Regex: matching \"(a+)+$\" failed with PCRE error", 0),
              0u);
}

TEST(Regex, EscapeMakesTextLiteral) {
    std::string text = "a.b*c(d)[e]{f}+?^$|\\/-";
    auto re = make<Regex>(Regex::escape(text));
    // The letters around the text show that the escaped pattern is found inside a longer string.
    EXPECT_TRUE(re->match("x" + text + "y"));
    EXPECT_EQ(re->matched(0), text);
}
