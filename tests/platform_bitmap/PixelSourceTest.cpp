// A bitmap that knows where to decode its pixels again lets go of them on request and reads
// them back unchanged; a change makes the pixels its own, never dropped again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"

using namespace platform::display;
using platform::geom::Point;
using platform::geom::Rectangle;
using rt::make;

namespace {

// Mixes opaque, half-transparent, clear and nearly clear pixels. 0x01020304 has channels above its
// alpha and would not survive being premultiplied and restored, so an exact match shows that the
// words come back unconverted.
const std::vector<uint32_t> kPicture = {0xFF102030u, 0x80405060u, 0x00000000u, 0xFFFFFFFFu, 0x01020304u, 0xFF00FF00u};

// A 3 × 2 bitmap of kPicture whose source counts its calls.
rt::Ref<BitmapData> releasable(int& decodes) {
    auto bitmap = BitmapData::fromPixels(3, 2, kPicture);
    // Counts through a reference, so the caller's integer must outlive the bitmap; the tests
    // declare it first for that reason. Setting the source does not call it.
    bitmap->setPixelSource([&decodes] {
        ++decodes;
        return kPicture;
    });
    return bitmap;
}

// Reading goes through pixels(), which itself brings released words back. Any check that the
// pixels are absent therefore has to come before a call to this.
std::vector<uint32_t> words(const BitmapData& b) { return {b.pixels(), b.pixels() + b.get_width() * b.get_height()}; }

}  // namespace

TEST(PixelSource, EveryWayOfReadingBringsTheSamePixelsBackWithoutANewVersion) {
    struct Case {
        const char* read;
        std::function<void(const rt::Ref<BitmapData>&)> run;
    };
    // Each entry reads released pixels by a different route. The size expected from getPixels is 3
    // × 2 pixels of four bytes, 24 in all, and the encode entry decodes its result again to
    // compare every word.
    const Case cases[] = {
        {"pixels()", [](const rt::Ref<BitmapData>& b) { EXPECT_EQ(words(*b), kPicture); }},
        {"getPixel32", [](const rt::Ref<BitmapData>& b) { EXPECT_EQ(b->getPixel32(1, 0), 0x80405060u); }},
        {"getPixels", [](const rt::Ref<BitmapData>& b) { EXPECT_EQ(b->getPixels(b->get_rect())->size(), 24u); }},
        {"clone", [](const rt::Ref<BitmapData>& b) { EXPECT_EQ(words(*b->clone()), kPicture); }},
        {"encode", [](const rt::Ref<BitmapData>& b) { EXPECT_EQ(words(*BitmapData::loadBytes(*b->encode(b->get_rect()))), kPicture); }},
        {"copyPixels from it",
         [](const rt::Ref<BitmapData>& b) {
             auto target = make<BitmapData>(3, 2, true, 0);
             target->copyPixels(b, b->get_rect(), make<Point>(0, 0));
             EXPECT_EQ(words(*target), kPicture);
         }},
        {"drawn into another",
         [](const rt::Ref<BitmapData>& b) {
             auto target = make<BitmapData>(3, 2, true, 0);
             target->draw(b);
             EXPECT_EQ(target->getPixel32(0, 0), 0xFF102030u);
             EXPECT_EQ(target->getPixel32(2, 1), 0xFF00FF00u);
         }},
    };
    for (const auto& c : cases) {
        int decodes = 0;
        auto b = releasable(decodes);
        // Taken before the release, so the later comparison covers both letting go and reading
        // back.
        const uint64_t version = b->version();
        ASSERT_TRUE(b->releasePixels()) << c.read;
        EXPECT_FALSE(b->pixelsResident()) << c.read;
        // With nothing held any more a second release has nothing to do and says so by returning
        // false.
        EXPECT_FALSE(b->releasePixels()) << c.read << ": released twice";
        // The size is known without the pixels; asking for it must not count as a read, or the
        // decode would happen before the route under test.
        EXPECT_EQ(b->get_width(), 3) << c.read;
        c.run(b);
        EXPECT_TRUE(b->pixelsResident()) << c.read;
        // Checked after a single read. The later call to words finds the pixels already present
        // and needs no second decode.
        EXPECT_EQ(decodes, 1) << c.read;
        EXPECT_EQ(b->version(), version) << c.read << ": the same pixels must not upload again";
        EXPECT_EQ(words(*b), kPicture) << c.read;
        // Reading does not make the pixels the bitmap's own, so the source is still in place and
        // they can go again.
        EXPECT_TRUE(b->releasePixels()) << c.read << ": still releasable after a read";
    }
}

TEST(PixelSource, AChangeMakesThePixelsTheBitmapsOwnAndKeepsThem) {
    struct Case {
        const char* change;
        std::function<void(BitmapData&)> run;
    };
    // Each entry puts the colour ABCDEF at (0, 0) by a different route and leaves the other pixels
    // alone, so one set of checks fits all of them.
    const Case cases[] = {
        {"setPixel32", [](BitmapData& b) { b.setPixel32(0, 0, 0xFFABCDEFu); }},
        {"setPixel", [](BitmapData& b) { b.setPixel(0, 0, 0xABCDEF); }},
        {"fillRect", [](BitmapData& b) { b.fillRect(make<Rectangle>(0, 0, 1, 1), 0xFFABCDEFu); }},
        {"mutablePixels",
         [](BitmapData& b) {
             // Writing through the pointer gives the bitmap no sign of the change, so touch
             // follows to announce it.
             b.mutablePixels()[0] = 0xFFABCDEFu;
             b.touch();
         }},
        {"copyPixels into it",
         [](BitmapData& b) { b.copyPixels(make<BitmapData>(1, 1, true, 0xFFABCDEFu), make<Rectangle>(0, 0, 1, 1), make<Point>(0, 0)); }},
        {"drawn into", [](BitmapData& b) { b.draw(make<BitmapData>(1, 1, true, 0xFFABCDEFu)); }},
    };
    for (const auto& c : cases) {
        int decodes = 0;
        auto b = releasable(decodes);
        ASSERT_TRUE(b->releasePixels()) << c.change;
        c.run(*b);
        // The write covers one pixel only, so the other five have to be decoded first; otherwise
        // the change would land on an empty picture.
        EXPECT_EQ(decodes, 1) << c.change << ": the change starts from the decoded pixels";
        // Alpha is masked off because setPixel is given a colour without one.
        EXPECT_EQ(b->getPixel32(0, 0) & 0xFFFFFF, 0xABCDEFu) << c.change;
        EXPECT_EQ(b->getPixel32(2, 1), 0xFF00FF00u) << c.change << ": the rest of the picture stays";
        // The source would bring back the picture as it was before the change, so it is dropped
        // with the first write. From then on the words in memory are the only copy, and a release
        // must be refused.
        EXPECT_FALSE(b->hasPixelSource()) << c.change;
        EXPECT_FALSE(b->releasePixels()) << c.change << ": changed pixels cannot be decoded again";
        EXPECT_TRUE(b->pixelsResident()) << c.change;
    }
}

TEST(PixelSource, OnlyABitmapWithASourceLetsGoAndAFailingSourceGivesAClearPictureOfTheSameSize) {
    // A bitmap made of one colour is its own source until its first write: its words are made
    // when first read, and let go again.
    auto plain = make<BitmapData>(2, 2, true, 0xFF112233u);
    EXPECT_FALSE(plain->pixelsResident());
    EXPECT_EQ(plain->getPixel32(1, 1), 0xFF112233u);
    EXPECT_TRUE(plain->pixelsResident());
    // Allowed without any source having been set, since a single colour is enough to make the
    // words again.
    ASSERT_TRUE(plain->releasePixels());
    EXPECT_EQ(plain->getPixel32(1, 1), 0xFF112233u);
    plain->setPixel32(0, 0, 0xFF000000u);
    EXPECT_FALSE(plain->releasePixels()) << "written since";
    EXPECT_EQ(plain->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(plain->getPixel32(1, 1), 0xFF112233u);
    // The colour is given with alpha 0, but a bitmap without transparency reads as fully opaque.
    auto opaque = make<BitmapData>(2, 2, false, 0x00112233u);
    EXPECT_EQ(opaque->getPixel32(1, 1), 0xFF112233u);
    // Written before ever read: the write lands on the colour.
    auto written = make<BitmapData>(2, 1, true, 0xFF445566u);
    written->setPixel32(0, 0, 0xFF000000u);
    EXPECT_EQ(written->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(written->getPixel32(1, 0), 0xFF445566u);
    EXPECT_FALSE(written->releasePixels());
    // No width means no pixels, so there is nothing to let go of.
    auto empty = make<BitmapData>(0, 3, true, 0xFF112233u);
    EXPECT_FALSE(empty->releasePixels());

    struct Case {
        const char* source;
        BitmapData::PixelSource give;
        bool transparent;
        uint32_t expected;
    };
    // Four words are needed, and a source that gives seven is treated like one that throws: none
    // of its words are used. The cleared picture is 0 for a transparent bitmap and opaque black
    // for one without transparency.
    const Case cases[] = {
        {"throws", []() -> std::vector<uint32_t> { rt::fail("gone"); }, true, 0u},
        {"gives another size", [] { return std::vector<uint32_t>(7, 0xFFFFFFFFu); }, true, 0u},
        {"throws, opaque bitmap", []() -> std::vector<uint32_t> { rt::fail("gone"); }, false, 0xFF000000u},
    };
    for (const auto& c : cases) {
        // Starts with a colour that none of the cases expects, so a match shows the old words were
        // really given up and replaced.
        auto b = BitmapData::fromPixels(2, 2, std::vector<uint32_t>(4, 0xFF445566u), c.transparent);
        b->setPixelSource(c.give);
        ASSERT_TRUE(b->releasePixels()) << c.source;
        EXPECT_EQ(b->getPixel32(1, 1), c.expected) << c.source;
        EXPECT_EQ(b->get_width(), 2) << c.source;
        // The picture keeps its full 2 × 2 pixels of four bytes after the failure, so code that
        // relies on its size goes on working.
        EXPECT_EQ(b->getPixels(b->get_rect())->size(), 16u) << c.source;
    }

    int decodes = 0;
    auto disposed = releasable(decodes);
    // Disposing takes the source away along with the pixels, so the bitmap cannot decode itself
    // back into life.
    disposed->dispose();
    EXPECT_FALSE(disposed->releasePixels());
    EXPECT_FALSE(disposed->hasPixelSource());
}

TEST(PixelSource, APictureLoadedFromAFileDecodesItAgainFromThere) {
    const auto folder = std::filesystem::temp_directory_path() / ("tunevale-pixel-source-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "picture.png";
    auto original = BitmapData::fromPixels(3, 2, kPicture);
    {
        // The writing stream is a temporary that closes with its statement, so the whole file is
        // on disk before loadFile opens it.
        auto png = original->encode(original->get_rect());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    auto loaded = BitmapData::loadFile(file.string());
    // loadFile sets the source by itself; the test never calls setPixelSource on this bitmap.
    ASSERT_TRUE(loaded->hasPixelSource());
    ASSERT_TRUE(loaded->releasePixels());
    EXPECT_EQ(words(*loaded), kPicture);

    // The file gone: the picture comes back clear, at its size, and loading goes on.
    ASSERT_TRUE(loaded->releasePixels());
    // Comes after the release on purpose: had the words still been in memory, the read below would
    // be answered from them and never need the file.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(loaded->getPixel32(0, 0), 0u);
    EXPECT_EQ(loaded->get_height(), 2);
}
