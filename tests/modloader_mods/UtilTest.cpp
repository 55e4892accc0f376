/*
 * Checks the loader's static text helpers on literal input, with no folders or loader state
 * involved. The tables fix what happens at the edges, such as negative positions, missing line
 * breaks and unclosed comments.
 */
#include <gtest/gtest.h>

#include "modloader/util/Util.h"
#include "runtime/Xml.h"

using modlayer::util::Util;

TEST(ModUtil, PathJoinPutsOneSlashAndCleans) {
    struct Case {
        const char *a, *b, *expected;
    };
    // An empty first part adds no slash, so "b" stays relative.
    for (auto c : {Case{"", "b", "b"}, Case{"a/", "/b", "a/b"}, Case{"a\\b", "c", "a/b/c"}, Case{"mods/", "x", "mods/x"},
                   Case{"mods", "x", "mods/x"}, Case{"a", "\\b", "a/b"}})
        EXPECT_EQ(Util::pathJoin(c.a, c.b), c.expected) << c.a << " + " << c.b;
    // One left-to-right pass: a run of three slashes keeps two.
    EXPECT_EQ(Util::cleanSlashes("a///b"), "a//b");
    // Backslashes turn into slashes before doubles are collapsed: two backslashes become two
    // slashes, then one.
    EXPECT_EQ(Util::cleanSlashes("a\\\\b"), "a/b");
}

TEST(ModUtil, SubstringRulesCountCharacters) {
    struct Case {
        std::string s;
        int pos;
        std::optional<int> len;
        std::string expected;
    };
    // A negative position counts from the end and stops at 0: -2 starts at "e", -9 at "a". A
    // negative length is not an end position: (1, -2) takes 6 - 2 = 4 characters, "bcde", while
    // (3, -1) gives nothing.
    for (auto& c :
         {Case{"abcdef", 1, 3, "bcd"}, Case{"abcdef", -2, std::nullopt, "ef"}, Case{"abcdef", -9, 2, "ab"},
          Case{"abcdef", 2, std::nullopt, "cdef"}, Case{"abcdef", 1, -2, "bcde"}, Case{"abcdef", 3, -1, ""}, Case{"abcdef", 0, 0, ""},
          Case{"abcdef", 6, 1, ""}, Case{"abcdef", 4, 10, "ef"}, Case{"aé€b", 1, 2, "é€"}, Case{"abc", 0, -1, "ab"}})
        EXPECT_EQ(Util::uSubstr(c.s, c.pos, c.len), c.expected) << c.s << " " << c.pos;
    struct Between {
        std::string s;
        int start;
        std::optional<int> end;
        std::string expected;
    };
    // Bounds in the wrong order are swapped, so (3, 1) equals (1, 3). A negative start becomes 0,
    // and an end past the text becomes its length.
    for (auto& c : {Between{"abcdef", 1, 3, "bc"}, Between{"abcdef", 3, 1, "bc"}, Between{"abcdef", -4, 2, "ab"},
                    Between{"abcdef", 2, 99, "cdef"}, Between{"abcdef", 4, std::nullopt, "ef"}, Between{"aé€b", 1, 3, "é€"}})
        EXPECT_EQ(Util::uSubstring(c.s, c.start, c.end), c.expected) << c.s << " " << c.start;
    // Positions count code points.
    EXPECT_EQ(Util::uIndexOf("é€}x}", "}"), 2);
    // In UTF-8 é takes two bytes and € three, so a byte index would be 7 here, not 4.
    EXPECT_EQ(Util::uLastIndexOf("é€}x}", "}"), 4);
    EXPECT_EQ(Util::uLastIndexOf("abc", "}"), -1);
    EXPECT_EQ(Util::uLength("é€b"), 3);
    EXPECT_EQ(Util::uCharAt("é€b", 1), "€");
    EXPECT_EQ(Util::uCharAt("é€b", 3), "");
}

TEST(ModUtil, AppendedTablesTakeTheBaseLineBreak) {
    struct Case {
        const char *base, *added, *expected;
    };
    // The base decides the line break, and the added text is converted to it. A break at the
    // base's end is not doubled, an empty base still gets one in front of the added row, and a
    // lone \r is not taken for a line break.
    for (auto c : {Case{"a,b\r\nc,d", "e,f\ng,h", "a,b\r\nc,d\r\ne,f\r\ng,h"}, Case{"a,b\nc,d\n", "e,f", "a,b\nc,d\ne,f"},
                   Case{"", "e,f", "\ne,f"}, Case{"a\rb\nc", "x\r\ny", "a\rb\nc\nx\ny"}})
        EXPECT_EQ(Util::appendCSVOrTSV(c.base, c.added), c.expected) << c.base;
}

TEST(ModUtil, XmlTextStripping) {
    EXPECT_EQ(Util::stripXML("<?xml version=\"1.0\"?>\n<data>\n<a/>\n</data>\n"), "<a/>\n");
    // This variant writes its own XML head even if the base has none; appendXML below adds none.
    EXPECT_EQ(Util::appendSpecialXML("<data><a/></data>", "<data><b/></data>", {}, {}),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?><data><a/><b/></data>");
    EXPECT_EQ(Util::appendXML("<data><a/></data>", "<?xml version=\"1.0\"?><data><b/></data>"), "<data><a/><b/></data>");
    // Only complete comments go: a stray "-->" and an unclosed "<!--" both stay.
    EXPECT_EQ(Util::stripComments("x-->y<!--z-->w"), "x-->yw");
    EXPECT_EQ(Util::stripComments("a<!--b"), "a<!--b");
    // Trimming stops at a line break, so just the blank before it goes.
    EXPECT_EQ(Util::trimLeadingWhiteSpace(" \n x"), "\n x");
    EXPECT_EQ(Util::trimTrailingWhiteSpace("x\n "), "x\n");
    // Listed header and footer tags go too; white space is trimmed before each footer, not after.
    EXPECT_EQ(Util::stripXML("<root>\n<a/>\n</root>", true, true, {"<root"}, {"</root>"}), "<a/>\n");
}

TEST(ModUtil, CopiedXmlKeepsEveryKindOfChild) {
    auto document = rt::Xml::parse("<item id=\"x\">some text<child a=\"1\"/><!--note--></item>");
    auto copy = Util::copyXml(document->firstElement());
    EXPECT_EQ(copy->print(), "<item id=\"x\">some text<child a=\"1\"/><!--note--></item>");
    // The copy is detached from the document, so it can be inserted elsewhere.
    EXPECT_EQ(copy->parent(), nullptr);
}
