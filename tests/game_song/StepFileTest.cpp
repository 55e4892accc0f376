/*
 * Exercises the step-file reader from single tag lines up to whole files. Line lists given
 * straight to the SMFile constructor stand in for a file's text, so malformed charts need no file
 * on disk; loadFile is used where the path or the stored bytes matter. A refused file arrives as
 * an SMFileError whose message is compared as text. A chart of which no measures are kept leaves
 * `measures` null, so that field has to be known to be set before measureLines goes through it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SongTestSupport.h"
#include "runtime/Failure.h"
#include "source/smTools/SMFile.h"

using smTools::SMFile;
using smTools::SMFileError;
using smTools::SMHeader;

namespace {

const std::string kOwnFixture = std::string(TUNEVALE_SOURCE_DIR) + "/tests/game_song/data/double-three-measures.sm";

// Binary mode keeps the line ends as they are stored, which the carriage-return test builds on. A
// file that cannot be opened gives an empty string, not an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Copies the rows out of each measure so that two files can be compared by value. `measures` is
// dereferenced unchecked.
std::vector<std::vector<std::string>> measureLines(const SMFile& file) {
    std::vector<std::vector<std::string>> out;
    for (auto& m : *file.measures) out.push_back(m->_measure);
    return out;
}

// Turns a refusal into its message, and a construction that succeeds into a marker text no case
// expects, so that a wrongly accepted file fails with readable output. Other exception types pass
// through.
std::string failureOf(const std::vector<std::string>& lines) {
    try {
        rt::make<SMFile>(lines);
    } catch (const SMFileError& error) {
        return error.message();
    }
    return "(no failure)";
}

}  // namespace

TEST(SMHeader, ReadsTagLines) {
    struct Case {
        const char* line;
        const char* title;
        const char* bpms;
    };
    // A value ends at the first colon or semicolon after the tag's own colon, so "#TITLE:A: B;"
    // gives "A"; with neither, it runs to the end of the line. Tag names are case-sensitive, and
    // leading blanks are skipped.
    for (auto c :
         {Case{"#BPMS:0.000=145.000;", "", "0.000=145.000"}, Case{"#SAMPLESTART:12.5;", "", ""}, Case{"#TITLE:A: B;", "A", ""},
          Case{"#TITLE:A;B;", "A", ""}, Case{"#TITLE:no end", "no end", ""}, Case{"TITLE:no hash;", "", ""},
          Case{"#TITLE no colon;", "", ""}, Case{"#title:lower;", "", ""}, Case{"  #TITLE:indented;", "indented", ""}, Case{"", "", ""}}) {
        auto header = rt::make<SMHeader>(std::vector<std::string>{});
        header->readHeaderLine(c.line);
        EXPECT_EQ(header->TITLE, c.title) << c.line;
        EXPECT_EQ(header->BPMS, c.bpms) << c.line;
    }
}

TEST(SMFile, DoubleChartYieldsItsMeasures) {
    auto file = SMFile::loadFile(kOwnFixture);
    EXPECT_EQ(file->header->TITLE, "Three Steps");
    EXPECT_EQ(file->header->OFFSET, "0.125");
    EXPECT_EQ(file->header->BPMS, "0.000=145.000");
    EXPECT_EQ(file->header->_header.size(), 6u);
    ASSERT_TRUE(file->measures);
    // Each measure ends in an empty string after its rows, so the first one's two rows give a list
    // of three.
    EXPECT_EQ(measureLines(*file), (std::vector<std::vector<std::string>>{
                                       {"10000000", "00000001", ""}, {"00100200", "00000300", "00000000", ""}, {"00010000", ""}}));
}

// Windows line ends read the same as plain ones: the separators are still found.
TEST(SMFile, CarriageReturnsAreStripped) {
    std::string text = readAll(kOwnFixture);
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    auto plain = rt::make<SMFile>(SMFile::splitLines(text));
    auto windows = rt::make<SMFile>(SMFile::splitLines(crlf));
    EXPECT_EQ(windows->header->TITLE, "Three Steps");
    ASSERT_TRUE(windows->measures);
    EXPECT_EQ(measureLines(*windows), measureLines(*plain));
}

TEST(SMFile, SinglePadChartHasTagsAndNoMeasures) {
    // The type is read from the fifth line, here "dance-single", so the row "0000" further down is
    // not kept.
    auto file = rt::make<SMFile>(std::vector<std::string>{"#TITLE:one;", "", "//--- dance-single", "#NOTES:", "     dance-single:", ":",
                                                          "x:", "1:", "r:", "0000", ";"});
    EXPECT_EQ(file->header->TITLE, "one");
    EXPECT_FALSE(file->measures);
    EXPECT_TRUE(file->getFieldByName("measures").isNull());
}

TEST(SMFile, MalformedFilesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> lines;
        const char* failure;
    };
    for (auto& c : std::vector<Case>{
             {{}, "malformed step file: no \"//\" line follows the header"},
             {{""}, "malformed step file: no \"//\" line follows the header"},
             {{"#TITLE:x;", "", "#NOTES:"}, "malformed step file: no \"//\" line follows the header"},
             {{"#TITLE:x;", "", "//"}, "malformed step file: the chart's type line (line 5) is missing"},
             {{"#TITLE:x;", "", "//", "#NOTES:"}, "malformed step file: the chart's type line (line 5) is missing"},
             {{"#TITLE:x;", "", "//", "#NOTES:", " dance-double:", ":", "Hard:", "7:"},
              "malformed step file: the double chart ends before its first note row (line 10)"},
         }) {
        EXPECT_EQ(failureOf(c.lines), c.failure) << c.lines.size() << " lines";
    }
    // The shortest double chart that has a first row reads, its measure running to the end.
    auto file = rt::make<SMFile>(std::vector<std::string>{"", "", "//", "#NOTES:", " dance-double:", ":", "Hard:", "7:", "r:", "00000000"});
    ASSERT_TRUE(file->measures);
    EXPECT_EQ(measureLines(*file), (std::vector<std::vector<std::string>>{{"00000000", ""}}));
}

TEST(SMFile, AFileThatCannotBeReadNamesThePathAndWhy) {
    // The process id keeps test runs that overlap from sharing, and removing, one another's
    // folder.
    auto folder = std::filesystem::temp_directory_path() / ("step-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string huge = (folder / "huge.sm").string();
    { std::ofstream create(huge); }
    std::filesystem::resize_file(huge, SMFile::MAX_FILE_SIZE + 1);  // sparse: nothing is written
    struct Case {
        std::string path, why;
    };
    // /dev/zero has no end, so its refusal must come before any attempt to read the whole content.
    for (const Case& c :
         {Case{(folder / "missing.sm").string(), "No such file or directory"}, Case{folder.string(), "not a regular file (a folder)"},
          Case{"/dev/zero", "not a regular file"}, Case{huge, "larger than " + std::to_string(SMFile::MAX_FILE_SIZE) + " bytes"}}) {
        try {
            SMFile::loadFile(c.path);
            ADD_FAILURE() << "no failure for " << c.path;
        } catch (const SMFileError& error) {
            // rfind with position 0 matches only at the start of the message, which leaves the
            // text after the reason free.
            EXPECT_EQ(error.message().rfind("cannot read step file \"" + c.path + "\": " + c.why, 0), 0u) << error.message();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(SMFile, SharedFixtureWithTwoTemposAndHolds) {
    std::string folder = songtest::fixturesFolder() + "/stepfiles";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no fixtures folder " << folder;
    auto file = SMFile::loadFile(folder + "/multi-bpm-holds.sm");
    const SMHeader& h = *file->header;
    EXPECT_EQ(h.TITLE, "test song");
    EXPECT_EQ(h.SUBTITLE, "a remix");
    EXPECT_EQ(h.ARTIST, "kurt angle!");
    EXPECT_EQ(h.CREDIT, "aj jelly");
    EXPECT_EQ(h.BANNER, "ssc-banner.png");
    EXPECT_EQ(h.BACKGROUND, "ssc-bg.png");
    EXPECT_EQ(h.OFFSET, "-0.060");
    // The tempo list stays one raw string: both changes are in it, with their digits as written.
    EXPECT_EQ(h.BPMS, "0.000=93.810,5.000=187.62");
    EXPECT_EQ(h._header.size(), 22u);
    // The first chart is a single-pad chart: the reader keeps no measures of it.
    EXPECT_FALSE(file->measures);
}
