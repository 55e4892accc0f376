/*
 * Checks the function finder on small source texts with known answers, then uses it to hold the
 * play screen's functions to a length limit. The small cases turn the spans found into one compact
 * string, so a single comparison covers names, start lines, lengths and order. The last test fixes
 * the wording of the report that the limit prints when it is broken.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/seam/FunctionLength.h"
#include "tests/seam/SourceTree.h"

namespace {

// The play screen's functions are split by job; a longer one is a job to split out.
constexpr int kMostLines = 100;

std::string spansOf(const std::string& text) {
    std::string out;
    for (const auto& span : seam::functionsIn(text))
        out += (out.empty() ? "" : " ") + span.name + "@" + std::to_string(span.firstLine) + "+" + std::to_string(span.lines);
    return out;
}

}  // namespace

TEST(FunctionLength, NoFunctionOfThePlayScreenGoesPastAHundredLines) {
    std::string tooLong;
    for (const std::string& file : seam::sourceFilesUnder(TUNEVALE_SOURCE_DIR)) {
        // Paths are relative to the source root, so the prefix is compared directly and the root
        // is put back in front for reading.
        if (!seam::startsWith(file, "source/play/")) continue;
        for (const auto& span : seam::functionsIn(seam::readText(std::string(TUNEVALE_SOURCE_DIR) + "/" + file)))
            if (span.lines > kMostLines) tooLong += "\n  " + seam::describe(file, span);
    }
    // The offenders are gathered first and reported together, so one run names them all. A
    // function of exactly 100 lines passes.
    EXPECT_TRUE(tooLong.empty()) << "functions of source/play/ over " << kMostLines << " lines:" << tooLong;
}

TEST(FunctionLength, AFunctionRunsFromItsSignatureToTheClosingBraceAtTheMargin) {
    struct Case {
        const char* what;
        const char* text;
        const char* spans;  // name@first line+lines, in order
    };
    const Case cases[] = {
        {"a plain function", "void f() {\n    g();\n}\n", "f@1+3"},
        {"a member, its braces inside indented",
         "int Screen::update(int x) {\n    if (x) {\n        g();\n    }\n    each([](int y) {\n        h(y);\n    });\n    return x;\n}\n",
         "Screen::update@1+9"},
        {"a signature over two lines, counted from its first",
         "std::vector<int>& Screen::gather(int lane,\n                                  bool all) {\n    return list;\n}\n",
         "Screen::gather@1+4"},
        {"a template line with its function", "template <class T>\nT first(const std::vector<T>& list) {\n    return list[0];\n}\n",
         "first@1+4"},
        {"a constructor's initialiser list", "Screen::Screen(int x)\n    : x_(x) {\n    g();\n}\n", "Screen::Screen@1+4"},
        {"a comment after the opening brace", "void f() {  // why\n    g();\n}\n", "f@1+3"},
        {"functions inside a namespace, one-liners left out",
         "namespace {\n\nint one() { return 1; }\n\nint two() {\n    return 2;\n}\n\n}  // namespace\n", "two@5+3"},
        {"types, tables and lambdas held by variables are not functions",
         "struct Row {\n    int a;\n    void f() {\n        g();\n    }\n};\nconst Row kRows[] = {\n    {1},\n};\nauto call = [](int x) "
         "{\n    "
         "return x;\n};\nenum class Kind { A, B };\nvoid after() {\n    g();\n}\n",
         "after@14+3"},
        {"a declaration over two lines opens nothing", "void declared(int a,\n              int b);\nvoid f() {\n    g();\n}\n", "f@3+3"},
        {"a registration table is a table", "RT_REGISTER(Screen, \"Screen\", State) {\n    RT_FIELD(c, x);\n    RT_FIELD(c, y);\n}\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(spansOf(c.text), c.spans) << c.what;
}

TEST(FunctionLength, TheFailureNamesTheFileLineFunctionAndLength) {
    // One signature line, 120 body lines and the closing brace make the 122 lines expected below.
    std::string text = "void PlayState::update(double elapsed) {\n";
    for (int i = 0; i < 120; ++i) text += "    step();\n";
    text += "}\n";
    auto spans = seam::functionsIn(text);
    // Keeps spans[0] below from being read when nothing was found.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(seam::describe("source/play/PlayStateUpdate.cpp", spans[0]),
              "source/play/PlayStateUpdate.cpp:1: PlayState::update, 122 lines");
}
