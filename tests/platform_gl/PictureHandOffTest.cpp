// A picture loaded from the asset libraries while a GPU stage draws goes to its texture as it is loaded,
// so a screen's pictures never all sit in memory at once waiting for the first frame; drawing
// it afterwards shows the same pixels without decoding or uploading it again.
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/render/RenderContext.h"
#include "tests/platform_gl/GlScene.h"

using platform::assets::Assets;
using platform::assets::FolderAssetLibrary;
using platform::display::BitmapData;

namespace {

// The quarter picture as a PNG file of its own, removed with the object.
struct PictureFile {
    std::filesystem::path path;
    explicit PictureFile(const std::string& name) {
        path = std::filesystem::temp_directory_path() / ("handoff-" + std::to_string(getpid()) + "-" + name + ".png");
        auto picture = quarterPicture();
        auto bytes = picture->encode(picture->get_rect());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    ~PictureFile() {
        Assets::reset();
        std::filesystem::remove(path);
    }
    // Through the asset libraries, as the game loads its pictures.
    rt::Ref<BitmapData> load() const {
        Assets::setBuiltInLibrary(rt::make<FolderAssetLibrary>(path.parent_path().string()));
        auto picture = Assets::getBitmapData(path.filename().string(), false);
        EXPECT_TRUE(picture) << path;
        return picture;
    }
};

// The picture four times its size at the top-left corner.
void show(GlScene& scene, const rt::Ref<BitmapData>& picture) {
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(picture, nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 8, 8}, {}, {4, 0, 0, 4, 0, 0});
}

void expectQuarters(const GlScene& scene) {
    EXPECT_TRUE(near(scene.at(1, 1), {255, 0, 0})) << scene.at(1, 1);
    EXPECT_TRUE(near(scene.at(5, 5), {0, 0, 0})) << "the dot: " << scene.at(5, 5);
    EXPECT_TRUE(near(scene.at(28, 4), {0, 255, 0})) << scene.at(28, 4);
    EXPECT_TRUE(near(scene.at(4, 28), {0, 0, 255})) << scene.at(4, 28);
    EXPECT_TRUE(near(scene.at(28, 28), {255, 255, 255})) << scene.at(28, 28);
}

}  // namespace

TEST(PictureHandOff, ALoadedPictureLeavesItsWordsToTheTextureBeforeItIsDrawn) {
    GlScene scene;
    PictureFile file("drawn");
    auto picture = file.load();
    EXPECT_FALSE(picture->pixelsResident()) << "uploaded and let go of as it was loaded";
    show(scene, picture);
    scene.render();
    EXPECT_EQ(scene.probe->seen.textureUploads, 1u) << "the draw found the texture there";
    EXPECT_EQ(scene.probe->seen.releasedPictures, 1u);
    EXPECT_FALSE(picture->pixelsResident()) << "not decoded again to be drawn";
    expectQuarters(scene);
}

TEST(PictureHandOff, WhateverComesBeforeTheFirstDrawThatDrawNeitherUploadsNorKeepsTheWords) {
    struct Case {
        const char* between;
        std::function<void(GlScene&, BitmapData&)> run;
    };
    const Case cases[] = {
        {"its pixels read (they come back from the file)",
         [](GlScene&, BitmapData& picture) {
             EXPECT_EQ(picture.getPixel32(1, 1), 0xFF000000u);
             EXPECT_EQ(picture.getPixel32(7, 7), 0xFFFFFFFFu);
             EXPECT_TRUE(picture.pixelsResident());
         }},
        // Dropping the texture would leave the picture nowhere but in its file, to decode
        // wherever it is first shown (mid-song, for a picture a song shows late).
        {"longer unseen than a texture is kept unused",
         [](GlScene& scene, BitmapData&) {
             for (int frame = 0; frame < 700; ++frame) scene.render();
         }},
    };
    for (const auto& c : cases) {
        GlScene scene;
        PictureFile file("between");
        auto picture = file.load();
        c.run(scene, *picture);
        show(scene, picture);
        scene.render();
        EXPECT_EQ(scene.probe->seen.textureUploads, 1u) << c.between;
        EXPECT_EQ(scene.probe->seen.texturesDropped, 0u) << c.between;
        EXPECT_FALSE(picture->pixelsResident()) << c.between << ": the first draw lets go of them, as for any picture it uploads";
        expectQuarters(scene);
    }
}

TEST(PictureHandOff, AnotherLoadDropsTheTexturesOfPicturesNoLongerThere) {
    // The old screen's textures go before the new screen's pictures add theirs.
    GlScene scene;
    PictureFile file("gone");
    auto first = file.load();
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(first, nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 8, 8});
    scene.render();
    EXPECT_EQ(scene.probe->seen.texturesDropped, 0u);
    s->get_graphics()->clear();
    first.reset();
    auto second = file.load();
    show(scene, second);
    scene.render();
    EXPECT_EQ(scene.probe->seen.texturesDropped, 1u);
    EXPECT_EQ(scene.probe->seen.textureUploads, 2u);
    expectQuarters(scene);
}

TEST(PictureHandOff, BetweenScreensTheTexturesOfPicturesNoLongerThereGoAtOnce) {
    // A screen switch asks before the next screen loads anything, so its loads are not made on
    // top of the last screen's textures; a picture still there keeps its texture.
    GlScene scene;
    PictureFile file("switch");
    auto gone = file.load(), kept = file.load();
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(gone, nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 8, 8});
    show(scene, kept);
    scene.render();
    s->get_graphics()->clear();
    gone.reset();
    platform::render::RenderContext::letGoOfGoneImages();
    scene.render();
    EXPECT_EQ(scene.probe->seen.texturesDropped, 1u);
    EXPECT_EQ(scene.probe->seen.textureUploads, 2u) << "the picture still there was not uploaded again";
    expectQuarters(scene);
}

TEST(PictureHandOff, BetweenScreensTheDriverLetsGoOfTheTexturesDeletedAtOnce) {
    // The software driver keeps its last frames' command lists, and the textures they drew from
    // with them, deleted or not, until it draws new frames; a screen switch draws none before
    // the next screen loads. Measured by the heap in use.
    auto inUse = [] {
        auto m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    constexpr size_t side = 4096, bytes = side * side * 4, most = bytes - bytes / 16;
    GlScene scene;
    auto picture = rt::make<BitmapData>(rt::Int(side), rt::Int(side), true, 0xFF00FF00u);
    const size_t beforeUpload = inUse();
    auto s = scene.sprite();
    s->get_graphics()->beginBitmapFill(picture, nullptr, false, false);
    s->get_graphics()->drawQuads({0, 0, 8, 8});
    scene.render();
    if (inUse() < beforeUpload + most)
        GTEST_SKIP() << "the heap's figures do not show the driver's textures (kept elsewhere, or a sanitizer's heap)";
    s->get_graphics()->clear();
    picture.reset();
    const size_t beforeSwitch = inUse();
    platform::render::RenderContext::letGoOfGoneImages();
    EXPECT_GE(beforeSwitch - std::min(beforeSwitch, inUse()), most) << "the deleted texture's memory is still held";
    scene.render();
    EXPECT_TRUE(near(scene.at(4, 4), {0, 0, 0})) << "the frame after still draws: " << scene.at(4, 4);
}

TEST(PictureHandOff, PicturesLoadedOtherwiseKeepTheirWordsUntilTheFirstDraw) {
    struct Case {
        const char* what;
        std::optional<std::string> contextType;
        bool direct;
    };
    const Case cases[] = {
        // Any file may be read so (a screenshot just written, a file about to go): its picture
        // is not bound to the file before it has to be.
        {"a file read directly", std::nullopt, true},
        // It reads them every frame.
        {"the asset libraries, under a blitting stage", std::string("software"), false},
    };
    for (const auto& c : cases) {
        GlScene scene(c.contextType);
        PictureFile file("kept");
        auto picture = c.direct ? BitmapData::loadFile(file.path.string()) : file.load();
        EXPECT_TRUE(picture->pixelsResident()) << c.what;
        show(scene, picture);
        scene.render();
        EXPECT_EQ(scene.probe->seen.textureUploads, 1u) << c.what;
        expectQuarters(scene);
    }
}
