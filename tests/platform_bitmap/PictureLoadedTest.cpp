// A picture the asset libraries decode is offered to the drawing context once, on the drawing
// thread, when it can be decoded again and a single context draws; otherwise its words stay
// where they are.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/render/RenderContext.h"

using platform::assets::Assets;
using platform::display::BitmapData;
using platform::render::RenderContext;

namespace {

// Counts the pictures it is offered, drawing nothing.
class CountingContext : public RenderContext {
public:
    // Bare addresses that keep no bitmap alive. The tests count them or compare them with a bitmap
    // still held, and never read through them, since some of the bitmaps offered are temporaries
    // that are gone by the time of the check.
    std::vector<const BitmapData*> taken;
    void fillRect(double, double, double, double, std::uint32_t) override {}
    void drawImage(const platform::render::ImageView&, bool) override {}
    void forgetImage(const void*) override {}
    void takePicture(const BitmapData& bitmap) override { taken.push_back(&bitmap); }
};

rt::Ref<BitmapData> decodable() {
    const std::vector<std::uint32_t> pixels = {0xFFFF0000u, 0x800000FFu};
    auto bitmap = BitmapData::fromPixels(2, 1, pixels);
    // The source captures its own copy of the pixels, because it can be called long after this
    // function has returned.
    bitmap->setPixelSource([pixels] { return pixels; });
    return bitmap;
}

}  // namespace

TEST(PictureLoaded, TheAssetLibrariesOfferWhatTheyDecode) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("offered-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto bytes = decodable()->encode(decodable()->get_rect());
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the library reads it.
    std::ofstream(folder / "p.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    Assets::setBuiltInLibrary(rt::make<platform::assets::FolderAssetLibrary>(folder.string()));
    {
        // Having the context alive is enough for it to receive offers; no call registers it. The
        // inner scope ends it before the library is reset.
        CountingContext context;
        auto loaded = Assets::getBitmapData("p.png", false);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(context.taken.size(), 1u);
        EXPECT_EQ(context.taken[0], loaded.get());
        EXPECT_TRUE(loaded->pixelsResident()) << "a context that keeps no pictures leaves the words alone";
        EXPECT_EQ(loaded->getPixel32(1, 0), 0x800000FFu);
        // The first load passed false and left nothing in the cache, so this one decodes and is
        // offered, making two. The call after it finds the cached picture and the count stays at
        // two.
        auto cached = Assets::getBitmapData("p.png");
        Assets::getBitmapData("p.png");
        EXPECT_EQ(context.taken.size(), 2u) << "one decode, one offer: the cached picture is not offered again";
    }
    // Puts the asset state back before the folder goes, so later tests do not meet a library that
    // points to a deleted place.
    Assets::reset();
    std::filesystem::remove_all(folder);
}

TEST(PictureLoaded, NothingIsOfferedButAPictureThatCanComeBackToTheOneContextOnItsThread) {
    {
        CountingContext context;
        // The one case that meets every condition: a source to decode from, a single context, and
        // the thread that made it. The steps below take away one condition at a time, and the
        // count has to stay at 1.
        RenderContext::pictureLoaded(*decodable());
        EXPECT_EQ(context.taken.size(), 1u);

        RenderContext::pictureLoaded(*BitmapData::fromPixels(1, 1, {0xFF00FF00u}));
        EXPECT_EQ(context.taken.size(), 1u) << "pixels made in memory have nowhere to come back from";

        // Joined before the check, so the offer would already have been recorded if it had been
        // made.
        std::thread([] { RenderContext::pictureLoaded(*decodable()); }).join();
        EXPECT_EQ(context.taken.size(), 1u) << "decoded on a loader's thread, away from the drawing";

        // Both contexts live until the end of the scope, so neither may receive the picture, not
        // even the older one that took the first.
        CountingContext second;
        RenderContext::pictureLoaded(*decodable());
        EXPECT_EQ(context.taken.size(), 1u) << "two contexts: which one draws it is unknown";
        EXPECT_TRUE(second.taken.empty());
    }
    RenderContext::pictureLoaded(*decodable());  // no context at all: nothing to reach
}
