// The file byte source of videos.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/video/WebmIoFile.h"
#include "tests/support/Failures.h"

namespace {

namespace fs = std::filesystem;
using platform::video::WebmIoFile;

// Checks the byte source against a real file of 100 bytes whose values equal their offsets, so
// each byte read tells where it came from. The fixture writes that file before a test and removes
// it afterwards, with the process id in its name so that test processes running side by side don't
// share one. The tests follow one position through reads and seeks, up to and past the end, and
// then try paths that must be refused.
struct WebmIoFileTest : ::testing::Test {
    fs::path path = fs::temp_directory_path() / ("webm-io-" + std::to_string(::getpid()) + ".bin");
    void SetUp() override {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 100; ++i) out.put(char(i));
    }
    void TearDown() override { fs::remove(path); }
};

TEST_F(WebmIoFileTest, ReadsSeeksAndTells) {
    auto file = rt::make<WebmIoFile>(path.string());
    EXPECT_TRUE(file->io);
    EXPECT_EQ(file->tell(), 0.0);
    auto ten = file->read(10);
    ASSERT_EQ(ten->size(), 10u);
    EXPECT_EQ((*ten)[9], 9);
    EXPECT_EQ(file->tell(), 10.0);
    EXPECT_EQ(file->read(0)->size(), 0u);

    struct Case {
        double offset;
        int whence;
        double at;
    };
    // The cases run on from position 10 and build on each other: 2.9 is cut to 2 and gives 12,
    // -2.9 to -2 and gives 10. Whence 7 counts from the current position like 1, and -4 from the
    // end gives 100 - 4 = 96.
    for (auto c : {Case{2.9, 1, 12}, Case{-2.9, 1, 10}, Case{5, 7, 15}, Case{30.7, 0, 30}, Case{-4, 2, 96}}) {
        EXPECT_EQ(file->seek(c.offset, c.whence), 0);
        EXPECT_EQ(file->tell(), c.at) << c.offset << " whence " << c.whence;
    }
}

// Past the end, a read by name fails and stays where it was; the demuxer's read is short.
TEST_F(WebmIoFileTest, TheEndIsAShortReadForTheDemuxer) {
    auto file = rt::make<WebmIoFile>(path.string());
    file->seek(95, 0);
    EXPECT_EQ(testsupport::failureOf([&] { file->read(10); }), "End of file was encountered.");
    EXPECT_EQ(file->tell(), 95.0);
    std::uint8_t buffer[10];
    EXPECT_EQ(file->readInto(buffer, 10), 5);
    EXPECT_EQ(buffer[4], 99);
    EXPECT_EQ(file->readInto(buffer, 10), 0);
    file->seek(0, 0);
    EXPECT_EQ(file->readInto(buffer, 3), 3) << "a rewind reads again";
}

TEST_F(WebmIoFileTest, OpensOnlyPlainFiles) {
    EXPECT_EQ(testsupport::failureOf([] { rt::make<WebmIoFile>("/nonexistent/x.webm"); }),
              "cannot open video \"/nonexistent/x.webm\": No such file or directory");
    // This path exists, so the refusal comes from its kind.
    EXPECT_EQ(testsupport::failureOf([] { rt::make<WebmIoFile>("/dev/null"); }), "cannot open video \"/dev/null\": not a regular file");
    EXPECT_EQ(testsupport::failureOf([&] { rt::make<WebmIoFile>(fs::temp_directory_path().string()); }),
              "cannot open video \"" + fs::temp_directory_path().string() + "\": not a regular file");
}

}  // namespace
