/*
 * Checks that PlainFile reads regular files whole up to a size limit and refuses anything else
 * with a reason. The fixture lays out a file, a folder, a pipe and a link, and the refusal test
 * sends one table of paths through both the calls that return an optional and the calls that
 * throw.
 */
#include "platform/storage/PlainFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/Failure.h"

using platform::storage::PlainFile;
namespace fs = std::filesystem;

namespace {

class PlainFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tunevale-plainfile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // Exactly twelve bytes with no line end; the limits of 12 and 11 in the tests depend on
        // it.
        std::ofstream(root / "plain.txt", std::ios::binary) << "twelve bytes";
        fs::create_directories(root / "folder");
        // Nobody writes to the pipe: opening it for a blocking read would wait forever.
        ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
        fs::create_symlink(root / "plain.txt", root / "link.txt");
    }
    // remove_all deletes a link itself and does not follow it.
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

}  // namespace

TEST_F(PlainFileTest, ReadsPlainFilesWhole) {
    EXPECT_EQ(PlainFile::tryRead((root / "plain.txt").string()), std::optional<std::string>("twelve bytes"));
    EXPECT_EQ(PlainFile::read((root / "link.txt").string(), "text"), "twelve bytes");        // a link to a plain file is one
    EXPECT_EQ(PlainFile::readBytes((root / "plain.txt").string(), "text", 12).size(), 12u);  // the limit itself is allowed
}

TEST_F(PlainFileTest, RefusesWhatIsNotAPlainFileOrTooLargeNamingThePath) {
    struct Case {
        std::string path;
        size_t limit;
        std::string reason;
    };
    // /dev/zero never ends, so it has to be refused by its kind before any reading. The last case
    // is one byte over its limit: twelve bytes against 11.
    for (auto& c : {Case{(root / "folder").string(), PlainFile::DEFAULT_LIMIT, "not a regular file (a folder)"},
                    Case{(root / "pipe").string(), PlainFile::DEFAULT_LIMIT, "not a regular file (a pipe)"},
                    Case{"/dev/zero", PlainFile::DEFAULT_LIMIT, "not a regular file (a device)"},
                    Case{(root / "missing.txt").string(), PlainFile::DEFAULT_LIMIT, "No such file or directory"},
                    Case{(root / "plain.txt").string(), 11, "larger than 11 bytes"}}) {
        std::string error;
        EXPECT_FALSE(PlainFile::tryRead(c.path, &error, c.limit)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
        // The error text is optional, so null may be passed for it.
        EXPECT_FALSE(PlainFile::tryReadBytes(c.path, nullptr, c.limit)) << c.path;
        try {
            PlainFile::read(c.path, "level", c.limit);
            // Reached only if read did not throw. It is not fatal, so the remaining cases still
            // run.
            ADD_FAILURE() << c.path << " was read";
        } catch (const rt::TextFailure& failure) {
            // The second argument of read says what was being read and becomes part of the
            // message.
            EXPECT_EQ(failure.message(), "cannot read level \"" + c.path + "\": " + c.reason);
        }
        EXPECT_THROW(PlainFile::readBytes(c.path, "level", c.limit), rt::TextFailure) << c.path;
    }
}
