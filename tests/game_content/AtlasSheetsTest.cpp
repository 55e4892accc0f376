// The generated atlas sheets as the game reads them: a frame whose sheet region keeps only
// its drawn part must still draw exactly as the whole picture did (its place in the frame box
// kept, a clear pixel around the cut edge, nothing of a neighbour within reach of smoothing),
// and a sheet must not hold the same pixels twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "platform/display/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "tests/game_content/GeneratedContent.h"
#include "tests/support/EngineState.h"

namespace fs = std::filesystem;
using zazovu::graphics::frames::FlxAtlasFrames;

namespace {

// A rectangle in sheet pixels. The defaulted comparison goes by x, y, width, then height and also
// gives ==, which the sort, unique and find calls below rely on; a new field would change what
// counts as the same region.
struct Region {
    int x, y, width, height;
    auto operator<=>(const Region&) const = default;
};

struct Sheet {
    fs::path png;
    platform::image::DecodedImage pixels;
    // By frame: its region in the sheet, its offset in its box and the box's size.
    struct Frame {
        std::string name;
        Region region;
        int offsetX, offsetY, boxWidth, boxHeight;
    };
    std::vector<Frame> frames;

    // Shifts the alpha, the top byte, down out of a 0xAARRGGBB pixel: 0x80FFFFFF gives 0x80. No
    // bounds are checked, so callers must pass a column and row inside the sheet.
    std::uint32_t alpha(int x, int y) const { return pixels.argb[size_t(y) * size_t(pixels.width) + size_t(x)] >> 24; }
    // The range runs from `from` up to but not including `to`, and an empty one counts as clear.
    // Any alpha above 0, however faint, counts as drawn.
    bool clearRow(int y, int from, int to) const {
        for (int x = from; x < to; ++x)
            if (alpha(x, y)) return false;
        return true;
    }
    bool clearColumn(int x, int from, int to) const {
        for (int y = from; y < to; ++y)
            if (alpha(x, y)) return false;
        return true;
    }
};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every Sparrow and packer atlas the generator wrote, read by the game's own atlas readers.
std::vector<Sheet> generatedSheets() {
    std::vector<Sheet> sheets;
    for (const char* top : {"assets", "mods"}) {
        if (!fs::exists(contenttest::built / top)) continue;
        for (auto& entry : fs::recursive_directory_iterator(contenttest::built / top)) {
            const auto ext = entry.path().extension();
            if (ext != ".xml" && ext != ".txt") continue;
            fs::path png = entry.path();
            png.replace_extension(".png");
            if (!fs::exists(png)) continue;
            const std::string text = readText(entry.path());
            const bool sparrow = ext == ".xml";
            // The extension alone does not make an atlas: an .xml or .txt with a picture beside it
            // is passed over unless its text holds the mark of its format.
            if (sparrow ? text.find("<TextureAtlas") == std::string::npos : text.find(" = ") == std::string::npos) continue;
            Sheet sheet{png, platform::image::decodeImageFile(png.string()), {}};
            auto bitmap = platform::display::BitmapData::fromPixels(sheet.pixels.width, sheet.pixels.height, sheet.pixels.argb);
            auto frames = sparrow ? FlxAtlasFrames::fromSparrow(rt::Dynamic(bitmap), text)
                                  : FlxAtlasFrames::fromSpriteSheetPacker(rt::Dynamic(bitmap), text);
            // ADD_FAILURE records the failure and goes on; gtest's ASSERT macros return without a
            // value, so they cannot stand in a function that returns the sheets.
            if (!frames) ADD_FAILURE() << png << " does not read as an atlas";
            if (!frames) continue;
            // The frame is read as x, y, width and height, and int() cuts off any fraction. A
            // frame without a name is kept under an empty one, so its region is still checked.
            for (auto& f : frames->frames)
                sheet.frames.push_back({f->name.value_or(""),
                                        {int(f->frame.value(0)), int(f->frame.value(1)), int(f->frame.value(2)), int(f->frame.value(3))},
                                        int(f->offset.value(0)),
                                        int(f->offset.value(1)),
                                        int(f->sourceSize.value(0)),
                                        int(f->sourceSize.value(1))});
            sheets.push_back(std::move(sheet));
        }
    }
    return sheets;
}

class AtlasSheets : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(contenttest::built / "manifest" / "default.json"))
            GTEST_SKIP() << "no generated content in " << contenttest::built.string();
        sheets = generatedSheets();
        // With no sheets the loops in the tests would run zero times and pass, so an empty result
        // fails here, before a test body starts.
        ASSERT_FALSE(sheets.empty());
    }
    testsupport::EngineDrawState drawState;
    std::vector<Sheet> sheets;
};

TEST_F(AtlasSheets, EveryFrameDrawsAsItsWholePictureDid) {
    for (auto& sheet : sheets) {
        const int width = sheet.pixels.width, height = sheet.pixels.height;
        std::vector<Region> regions;
        for (auto& f : sheet.frames) {
            const Region& r = f.region;
            SCOPED_TRACE(sheet.png.string() + " \"" + f.name + "\"");
            // Has to come first and be an ASSERT, because the checks below index the pixels with
            // these numbers. In a sheet 256 wide, x 200 with width 56 ends at 256 and passes;
            // width 57 fails and ends the test.
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= width && r.y + r.height <= height)
                << "region " << r.x << "," << r.y << " " << r.width << "x" << r.height << " outside the " << width << "x" << height
                << " sheet";
            // The kept part lies inside the frame's box.
            EXPECT_TRUE(f.offsetX >= 0 && f.offsetY >= 0 && f.offsetX + r.width <= f.boxWidth && f.offsetY + r.height <= f.boxHeight)
                << "offset " << f.offsetX << "," << f.offsetY << " of " << r.width << "x" << r.height << " in a " << f.boxWidth << "x"
                << f.boxHeight << " box";
            // Where the cut ran inside the box, the region's edge is clear: nothing drawn was
            // cut away, and smoothing at the edge reads the same clear pixels as before.
            if (f.offsetX > 0) {
                EXPECT_TRUE(sheet.clearColumn(r.x, r.y, r.y + r.height)) << "drawn pixels on the cut left edge";
            }
            if (f.offsetY > 0) {
                EXPECT_TRUE(sheet.clearRow(r.y, r.x, r.x + r.width)) << "drawn pixels on the cut top edge";
            }
            // A box 100 wide with offset 10 and a region 80 wide has columns 90 to 99 cut on the
            // right, so the region's last column, r.x + 79, must be clear. On a side where nothing
            // was cut, drawn pixels may reach the edge.
            if (f.offsetX + r.width < f.boxWidth) {
                EXPECT_TRUE(sheet.clearColumn(r.x + r.width - 1, r.y, r.y + r.height)) << "drawn pixels on the cut right edge";
            }
            if (f.offsetY + r.height < f.boxHeight) {
                EXPECT_TRUE(sheet.clearRow(r.y + r.height - 1, r.x, r.x + r.width)) << "drawn pixels on the cut bottom edge";
            }
            // Smoothing at the region's edge reads one pixel beyond it: clear in the sheet.
            if (r.x > 0) {
                // At the sheet's own edge there is no pixel beyond, hence the guard. The column
                // reaches one pixel past both ends of the region to take in the corners, held to
                // the sheet: with r.y 0 and height 10 it covers rows 0 to 10.
                EXPECT_TRUE(sheet.clearColumn(r.x - 1, std::max(0, r.y - 1), std::min(height, r.y + r.height + 1)))
                    << "no clear space left";
            }
            if (r.y > 0) {
                EXPECT_TRUE(sheet.clearRow(r.y - 1, std::max(0, r.x - 1), std::min(width, r.x + r.width + 1))) << "no clear space above";
            }
            if (r.x + r.width < width) {
                EXPECT_TRUE(sheet.clearColumn(r.x + r.width, std::max(0, r.y - 1), std::min(height, r.y + r.height + 1)))
                    << "no clear space right";
            }
            if (r.y + r.height < height) {
                EXPECT_TRUE(sheet.clearRow(r.y + r.height, std::max(0, r.x - 1), std::min(width, r.x + r.width + 1)))
                    << "no clear space below";
            }
            regions.push_back(r);
        }
        // Frames share a region whole or not at all.
        std::sort(regions.begin(), regions.end());
        // unique drops only equal neighbours, so the sort must come before it. Frames that share a
        // region then leave one entry, which cannot be reported as overlapping itself.
        regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
        for (size_t i = 0; i < regions.size(); ++i)
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const Region &a = regions[i], &b = regions[j];
                // Regions overlap only when they do so on both axes, and touching is allowed: with
                // a at x 0, width 10 and b at x 10, b.x < a.x + a.width is 10 < 10, false.
                EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                    << sheet.png.string() << ": regions at " << a.x << "," << a.y << " and " << b.x << "," << b.y << " overlap";
            }
    }
}

TEST_F(AtlasSheets, NoSheetHoldsTheSamePixelsTwice) {
    for (auto& sheet : sheets) {
        // Only regions of equal width and height can hold the same pixels, so each is compared
        // just with the others of its size.
        std::map<std::pair<int, int>, std::vector<Region>> bySize;
        for (auto& f : sheet.frames) {
            auto& list = bySize[{f.region.width, f.region.height}];
            // Frames may share one region; listed twice, it would match itself and fail the test.
            if (std::find(list.begin(), list.end(), f.region) == list.end()) list.push_back(f.region);
        }
        // Needs a and b of the same size, since a's width and height bound the reads in both; the
        // grouping ensures it. Whole ARGB values are compared, so two clear pixels with different
        // colour bits count as different.
        auto same = [&](const Region& a, const Region& b) {
            for (int y = 0; y < a.height; ++y) {
                const auto* pa = &sheet.pixels.argb[size_t(a.y + y) * size_t(sheet.pixels.width) + size_t(a.x)];
                const auto* pb = &sheet.pixels.argb[size_t(b.y + y) * size_t(sheet.pixels.width) + size_t(b.x)];
                if (!std::equal(pa, pa + a.width, pb)) return false;
            }
            return true;
        };
        for (auto& [size, list] : bySize)
            for (size_t i = 0; i < list.size(); ++i)
                for (size_t j = i + 1; j < list.size(); ++j)
                    EXPECT_FALSE(same(list[i], list[j])) << sheet.png.string() << ": the regions at " << list[i].x << "," << list[i].y
                                                         << " and " << list[j].x << "," << list[j].y << " hold the same pixels";
    }
}

}  // namespace
