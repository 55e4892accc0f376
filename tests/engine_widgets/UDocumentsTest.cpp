/*
 * Exercises the static helpers of U that write, read, copy and format XML, and the ones for
 * directions, record fields, cell lists, bitmap masks and key labels. The tests that touch the
 * disk work in a temporary folder named after the process id, so runs side by side do not collide,
 * and remove it as their last step. Two of them interrupt a write, one through the process-wide
 * SaveFile::failurePoint hook and one through the process's own file size limit. Both have to undo
 * that shared state before anything else writes.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/math/FlxPoint.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "platform/storage/SaveFile.h"
#include "runtime/Failure.h"
#include "runtime/Xml.h"

using zazovu::ui::U;

namespace {
// Binary mode keeps line endings as they are, so the exact comparisons below see the stored bytes.
// A file that cannot be opened gives an empty text instead of an exception.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(U, WriteXmlReplacesTheFileWithWrapperAndHeaderAsAsked) {
    auto folder = std::filesystem::temp_directory_path() / ("widgets-xml-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = (folder / "layout.xml").string();
    auto root = rt::Xml::parse("<a x=\"1\"><b/></a>")->firstElement();
    { std::ofstream(path) << "an older and much longer file that must not show through"; }
    // Called without flags, writeXml adds both the XML declaration and the data element. Comparing
    // the whole content also shows that no tail of the longer older text survives.
    U::writeXml(root, path);
    EXPECT_EQ(readFile(path), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<data>\n<a x=\"1\"><b/></a></data>");
    // With both flags false the element is written bare, and this is the text that readXml gets
    // below.
    U::writeXml(root, path, false, false);
    EXPECT_EQ(readFile(path), "<a x=\"1\"><b/></a>");
    auto back = U::readXml(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->print(false), "<a x=\"1\"><b/></a>");
    // A missing file is reported by an empty result, not by the rt::Failure that a folder, a
    // device or an oversized file causes.
    EXPECT_FALSE(U::readXml((folder / "missing.xml").string()));
    std::filesystem::remove_all(folder);
}

TEST(U, AWriteCutShortBeforeItsRenameLeavesTheOldFile) {
    // The moment after the new text is written and synced, before it replaces the old file.
    auto folder = std::filesystem::temp_directory_path() / ("widgets-xml-crash-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = (folder / "layout.xml").string();
    { std::ofstream(path) << "<data>\n<old/></data>"; }
    std::string reached;
    // The hook is static while the lambda refers to a local variable, so it must be cleared before
    // this test ends. Left in place, a later save would call it with a dangling reference.
    platform::storage::SaveFile::failurePoint = [&reached](const std::string& stage) {
        reached = stage;
        throw rt::TextFailure("crashed");
    };
    // EXPECT_THROW catches the failure here, so control does reach the line that clears the hook.
    EXPECT_THROW(U::writeXml(rt::Xml::parse("<new/>")->firstElement(), path), rt::Failure);
    platform::storage::SaveFile::failurePoint = nullptr;
    // Knowing the stage matters for the next check: the old text is still in place although the
    // new text has already been written elsewhere.
    EXPECT_EQ(reached, "beforeRename");
    EXPECT_EQ(readFile(path), "<data>\n<old/></data>");
    std::filesystem::remove_all(folder);
}

TEST(U, ReadXmlRefusesWhatIsNoPlainFileOfBoundedSize) {
    auto folder = std::filesystem::temp_directory_path() / ("widgets-xml-read-" + std::to_string(::getpid()));
    // Creates the test folder and, inside it, a directory that carries an .xml name, so the name
    // alone cannot make it readable.
    std::filesystem::create_directories(folder / "a folder.xml");
    // resize_file needs a file that exists, so an empty one is created and closed first. One byte
    // above the limit is the smallest size that must be refused.
    auto huge = folder / "huge.xml";
    { std::ofstream create(huge); }
    std::filesystem::resize_file(huge, U::MAX_XML_FILE_SIZE + 1);  // sparse: nothing is written
    struct Case {
        std::string path, why;
    };
    for (const Case& c :
         {Case{(folder / "a folder.xml").string(), "not a regular file (a folder)"}, Case{"/dev/zero", "not a regular file"},
          Case{huge.string(), "larger than " + std::to_string(U::MAX_XML_FILE_SIZE) + " bytes"}}) {
        std::string message;
        try {
            U::readXml(c.path);
        } catch (const rt::Failure& failure) {
            message = failure.message();
        }
        // rfind with position 0 tests for a prefix, which leaves the rest of the message free to
        // vary. If readXml does not throw, message stays empty, rfind returns npos and the case
        // fails.
        EXPECT_EQ(message.rfind("cannot read XML file \"" + c.path + "\": " + c.why, 0), 0u) << c.path << ": " << message;
    }
    std::filesystem::remove_all(folder);
}

TEST(U, AWriteThatFailsPartWayLeavesTheOldFileAsItWas) {
    auto folder = std::filesystem::temp_directory_path() / ("widgets-xml-fail-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto path = (folder / "layout.xml").string();
    const std::string old = "<data>\n<old/></data>";
    { std::ofstream(path) << old; }
    // More than 4000 bytes of attribute text make sure that the output passes the 256-byte limit
    // set below.
    auto big = rt::Xml::parse("<a text=\"" + std::string(4000, 'x') + "\"/>")->firstElement();

    // A file size limit stops the write part way, as a full disk would.
    auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without special rights.
    rlimit low = saved;
    low.rlim_cur = 256;
    // From here on a write past 256 bytes fails with EFBIG, because the signal that would by
    // default end the process is ignored. The system's text for that error is the "File too large"
    // expected below.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    std::string message;
    try {
        U::writeXml(big, path);
    } catch (const rt::Failure& failure) {
        message = failure.message();
    }
    // Both settings apply to the whole process, so they are put back before the checks. The catch
    // above lets a failed write still arrive here.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(message, "cannot write \"" + path + "\": File too large");
    EXPECT_EQ(readFile(path), old);
    // The folder held one file before the write, so a leftover temporary file would raise the
    // count to 2.
    size_t files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u) << "nothing half-written is left beside it";
    std::filesystem::remove_all(folder);
}

TEST(U, CopiesAreDetachedAndFormattingIndentsOneTabALevel) {
    auto doc = rt::Xml::parse("<a><b/><c>x</c></a>");
    // The document's first element is a, and the first element of that is b.
    auto child = doc->firstElement()->firstElement();
    auto copy = U::copyXml(child);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->parent(), child->parent());
    // Changing the copy and then asking the original shows that the two do not share their
    // attributes.
    copy->set("changed", "yes");
    EXPECT_FALSE(child->get("changed"));
    // The output holds elements only: the text x inside c does not appear, c still gets an opening
    // and a closing tag, and the childless b is closed in place.
    EXPECT_EQ(U::formatXml(doc->firstElement()), "<a>\n\t<b/>\n\t<c>\n\t</c>\n</a>\n");
    auto lone = rt::Xml::parse("<r/>")->firstElement();
    // The first call takes the root out of its document. The second runs on an element without a
    // parent and must hand back that same element.
    U::unparentXML(lone);
    EXPECT_EQ(U::unparentXML(lone), lone);
}

TEST(U, CompassPathAndFieldHelpers) {
    struct Dir {
        rt::Int h, v;
        const char* text;
    };
    // The vertical axis points down, so -1 is north and 1 is south: (1, -1) gives NE and (-1, 1)
    // gives SW. A horizontal value of 2 is no direction and gives NONE.
    for (auto c : {Dir{1, -1, "NE"}, Dir{0, 0, "NONE"}, Dir{2, 0, "NONE"}, Dir{0, 2, ""}, Dir{-1, 1, "SW"}, Dir{0, -1, "N"}})
        EXPECT_EQ(U::dirStr(c.h, c.v), c.text) << c.h << "," << c.v;
    EXPECT_EQ(U::fixSlash("a/b/c"), "a\\b\\c");
    EXPECT_EQ(U::endline(), "\r\n");
    // One field is set and another holds null, so a field that is absent can be told from one that
    // is present without a value.
    auto record = rt::Dynamic::record({{"there", rt::Dynamic(3)}, {"empty", rt::Dynamic()}});
    EXPECT_TRUE(U::field(rt::Dynamic(), "there", rt::Dynamic(9)).isNull()) << "a null object gives null, not the default";
    EXPECT_EQ(U::field(record, "there", rt::Dynamic(9)).asInt(), 3);
    EXPECT_EQ(U::field(record, "missing", rt::Dynamic(9)).asInt(), 9);
    EXPECT_EQ(U::field(record, "empty", rt::Dynamic(9)).asInt(), 9) << "a field holding null gives the default";
}

TEST(U, CellListsBitStringsAndMasks) {
    // Both corners belong to the range and x runs fastest: (1,1), (2,1), (1,2), (2,2). Index 1 is
    // therefore (2,1).
    auto cells = U::getLocList(1, 1, 2, 2);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1]->x, 2);
    EXPECT_EQ(cells[1]->y, 1);
    // Here x would run from 3 down to 1. The corners are not swapped, so the list is empty.
    EXPECT_TRUE(U::getLocList(3, 0, 1, 0).empty());
    // Characters other than 0 and 1 are skipped, be it a line break or a letter, so the row
    // structure is lost here.
    EXPECT_EQ(U::splitBitString("101\n010"), (std::vector<rt::Int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(U::splitBitString("1a1"), (std::vector<rt::Int>{1, 0, 1}));
    struct Dim {
        const char* bits;
        double w, h;
    };
    for (auto c : {Dim{"101\n010", 3, 2}, Dim{"10101", 0, 0}, Dim{"1\n0", 0, 2}}) {
        auto size = U::bitStringDimensions(c.bits);
        EXPECT_EQ(size->x, c.w) << c.bits;
        EXPECT_EQ(size->y, c.h) << c.bits;
    }
    auto mask = rt::make<platform::display::BitmapData>(3, 2, true, 0xFF000000u);
    // Only the left column turns red on a black ground, so both rows read 1, 0, 0.
    mask->setPixel32(0, 0, 0xFFFF0000u);
    mask->setPixel32(0, 1, 0xFFFF0000u);
    // The colour is given without alpha and still matches the opaque pixel 0xFFFF0000, since
    // pixels are compared by their colour part.
    EXPECT_EQ(U::bmpToCSVLayer(0xFF0000, mask), "1, 0, 0\n1, 0, 0");
    EXPECT_EQ(U::bmpToArrayIntLayer(0xFF0000, mask), (std::vector<rt::Int>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(U::bmpToArrayIntLayer(static_cast<rt::Int>(0xFFFF0000u), mask), (std::vector<rt::Int>{0, 0, 0, 0, 0, 0}))
        << "a colour with alpha never matches";
}

TEST(U, ShortKeyLabelsTranslateBothWays) {
    struct Case {
        const char *shortText, *keyText;
    };
    // These pairs map to each other exactly, so one table serves both directions.
    for (auto c : {Case{"SP", "SPACE"}, Case{"EC", "ESCAPE"}, Case{"3", "THREE"}, Case{"10", "TEN"}, Case{"N7", "NUM7"},
                   Case{"\\", "BACKSLASH"}, Case{"PU", "PAGEUP"}}) {
        EXPECT_EQ(U::getFlxKeyTextFromShortText(c.shortText), c.keyText) << c.shortText;
        EXPECT_EQ(U::getShortTextFromFlxKeyText(c.keyText), c.shortText) << c.keyText;
    }
    // Case does not matter in either direction, and a text without an entry, such as F1, comes
    // back unchanged.
    EXPECT_EQ(U::getFlxKeyTextFromShortText("sp"), "SPACE");
    EXPECT_EQ(U::getFlxKeyTextFromShortText("F1"), "F1");
    EXPECT_EQ(U::getFlxKeyTextFromShortText("*"), "NUMMULT");
    EXPECT_EQ(U::getShortTextFromFlxKeyText("escape"), "EC");
    // Several key names may share one label: ESC and ESCAPE both give EC, which translates back to
    // ESCAPE only.
    EXPECT_EQ(U::getShortTextFromFlxKeyText("ESC"), "EC");
    EXPECT_EQ(U::getShortTextFromFlxKeyText("NUMMULT"), "N*");
    // This pair is not symmetric: "*" gives NUMMULT, NUMMULT gives "N*", and "N*" has no entry, so
    // it comes back as it is.
    EXPECT_EQ(U::getFlxKeyTextFromShortText("N*"), "N*");
}
