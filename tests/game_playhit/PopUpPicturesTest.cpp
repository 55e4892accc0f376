// The pictures of the score pop-up: which picture each pop-up sprite shows (judgement, combo, digits,
// the pixel set on the school stages), and a picture the bitmap cache dropped between two hits
// being loaded again rather than shown from a destroyed graphic; made ahead with the song, the
// pictures shown from one sheet, each ringed by its edge pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"

namespace {

using platform::assets::Assets;
using playhit::PlayFixture;

struct PopUpPictures : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        // Each picture a different width, so a sprite's size tells which one it shows.
        int width = 2;
        std::vector<std::string> names = {"sick", "good", "bad", "shit", "combo"};
        for (int d = 0; d < 10; ++d) names.push_back("num" + std::to_string(d));
        for (const auto& name : names) {
            writeImage("assets/images/" + name + ".png", width);
            writeImage("assets/images/weeb/pixelUI/" + name + "-pixel.png", width + 1);
            widths[name] = width;
            width += 2;
        }
        Assets::setBuiltInLibrary(rt::make<platform::assets::FolderAssetLibrary>((root / "pictures").string()));
    }
    void TearDown() override {
        PlayState::curStage = "stage";
        Assets::reset();
        PlayFixture::TearDown();
    }
    // Two rows, every pixel of its own colour and alpha.
    void writeImage(const std::string& id, int width) {
        auto path = root / "pictures" / id;
        std::filesystem::create_directories(path.parent_path());
        std::vector<uint8_t> rgba;
        for (int y = 0; y < pictureHeight; ++y)
            for (int x = 0; x < width; ++x)
                rgba.insert(rgba.end(), {uint8_t(20 * x), uint8_t(100 * y), uint8_t(width), uint8_t(255 - 10 * x - 50 * y)});
        ASSERT_TRUE(platform::image::writePng(path.string(), width, pictureHeight, rgba.data()));
    }
    static constexpr int pictureHeight = 2;
    // The sprites the last hit put up, in the order the pop-up made them: digits, judgement, combo.
    std::vector<rt::Ref<zazovu::FlxSprite>> hit(rt::Int comboBefore, const std::string& rating) {
        play->popUpPieces.clear();
        play->combo = comboBefore;
        auto note = liveNote(1000, 0);
        note->rating = rating;
        at(1000);
        play->popUpScore(note);
        std::vector<rt::Ref<zazovu::FlxSprite>> sprites;
        for (auto& piece : play->popUpPieces) sprites.push_back(piece.sprite);
        return sprites;
    }
    std::map<std::string, int> widths;
};

TEST_F(PopUpPictures, EachPopUpSpriteShowsItsPictureFromTheStagesSet) {
    struct Case {
        const char* stage;
        rt::Int combo;
        const char* rating;
        std::vector<std::string> pictures;  // digits, then the judgement and the combo
    };
    const Case cases[] = {
        {"stage", 41, "sick", {"num0", "num4", "num1", "sick", "combo"}},
        {"stage", 1203, "good", {"num1", "num2", "num0", "num3", "good", "combo"}},
        {"school", 6, "bad", {"num0", "num0", "num6", "bad", "combo"}},
        {"stage", 8, "sick", {"num0", "num0", "num8", "sick", "combo"}},
        {"schoolEvil", 95, "sick", {"num0", "num9", "num5", "sick", "combo"}},
    };
    for (const auto& c : cases) {
        PlayState::curStage = c.stage;
        const bool pixel = std::string(c.stage).rfind("school", 0) == 0;
        auto sprites = hit(c.combo, c.rating);
        ASSERT_EQ(sprites.size(), c.pictures.size()) << c.stage << " " << c.combo;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const std::string& name = c.pictures[i];
            const std::string id = pixel ? "assets/images/weeb/pixelUI/" + name + "-pixel.png" : "assets/images/" + name + ".png";
            ASSERT_TRUE(sprites[i]->graphic) << name;
            EXPECT_EQ(sprites[i]->graphic->assetsKey, std::optional<std::string>(id)) << c.stage << " " << c.combo << " sprite " << i;
            EXPECT_EQ(sprites[i]->frameWidth, widths[name] + (pixel ? 1 : 0)) << name;
        }
    }
}

TEST_F(PopUpPictures, APictureDroppedFromTheBitmapCacheIsLoadedAgain) {
    auto first = hit(5, "sick");
    auto shown = first[3]->graphic;
    ASSERT_TRUE(shown && shown->bitmap);
    // Dropped and destroyed (as a state switch's clean-up does), or only forgotten by key.
    zazovu::FlxG::bitmap->remove(shown);
    ASSERT_FALSE(shown->bitmap);
    auto again = hit(5, "sick");
    ASSERT_TRUE(again[3]->graphic);
    EXPECT_NE(again[3]->graphic, shown);
    EXPECT_TRUE(again[3]->graphic->bitmap);
    EXPECT_EQ(again[3]->frameWidth, widths["sick"]);

    auto kept = again[3]->graphic;
    zazovu::FlxG::bitmap->removeKey(kept->key);
    auto third = hit(5, "sick");
    EXPECT_EQ(third[3]->graphic, zazovu::FlxG::bitmap->get("assets/images/sick.png"));
    EXPECT_NE(third[3]->graphic, kept) << "a graphic the cache no longer holds is not shown";
}

// A picture stays decoded while the screen lives, also when no pop-up shows it for a while,
// and is dropped with the screen once nothing else uses it.
TEST_F(PopUpPictures, PicturesStayCachedWhileTheScreenLivesAndGoWithIt) {
    auto sick = hit(5, "sick")[3]->graphic;
    ASSERT_TRUE(sick);
    for (int frame = 0; frame < 30; ++frame) play->update(0.05);  // every sprite faded and put aside
    ASSERT_TRUE(play->popUpPieces.empty());
    // The next hits take the put-aside sprites over, so no sprite shows "sick" any more.
    for (int i = 0; i < 3; ++i) hit(5, "good");
    EXPECT_EQ(zazovu::FlxG::bitmap->get("assets/images/sick.png"), sick);
    EXPECT_TRUE(sick->bitmap);
    EXPECT_EQ(hit(5, "sick")[3]->graphic, sick);

    hit(5, "good");
    play->destroy();
    EXPECT_FALSE(zazovu::FlxG::bitmap->get("assets/images/sick.png")) << "no use is left held once the screen is gone";
    EXPECT_FALSE(sick->bitmap);
    play = rt::make<PlayState>();
}

// Made ahead with the song, every pop-up shows its picture from one sheet, so the pop-ups of
// many hits are one batch: each at its picture's size, over the picture's own pixels, ringed by
// copies of its edge pixels (what the renderer samples past a picture's edge). The sheet goes
// with the screen.
TEST_F(PopUpPictures, PopUpsMadeAheadShowTheirPicturesFromOneSheet) {
    std::string lastSheet;
    for (const char* stage : {"stage", "school"}) {
        PlayState::curStage = stage;
        const bool pixel = std::string(stage) == "school";
        play->preparePopUps(0);
        auto sprites = hit(41, "sick");
        const std::vector<std::string> names = {"num0", "num4", "num1", "sick", "combo"};
        ASSERT_EQ(sprites.size(), names.size()) << stage;
        auto sheet = sprites[0]->graphic;
        ASSERT_TRUE(sheet && sheet->bitmap && sheet->key) << stage;
        EXPECT_FALSE(sheet->assetsKey) << stage << ": a sheet of its own, not one of the pictures";
        for (size_t i = 0; i < sprites.size(); ++i) {
            const std::string id = pixel ? "assets/images/weeb/pixelUI/" + names[i] + "-pixel.png" : "assets/images/" + names[i] + ".png";
            const int width = widths[names[i]] + (pixel ? 1 : 0);
            EXPECT_EQ(sprites[i]->graphic, sheet) << stage << " " << names[i];
            EXPECT_EQ(sprites[i]->frameWidth, width) << stage << " " << names[i];
            EXPECT_EQ(sprites[i]->frameHeight, pictureHeight) << stage << " " << names[i];
            auto picture = zazovu::FlxG::bitmap->add(rt::Dynamic(id));
            ASSERT_TRUE(picture && picture->bitmap) << id;
            ASSERT_TRUE(sprites[i]->frame && sprites[i]->frame->frame) << names[i];
            const auto& region = *sprites[i]->frame->frame;
            EXPECT_EQ(region.width, width) << names[i];
            EXPECT_EQ(region.height, pictureHeight) << names[i];
            int wrong = 0;
            for (int y = -PopUpSheet::BORDER; y < pictureHeight + PopUpSheet::BORDER; ++y)
                for (int x = -PopUpSheet::BORDER; x < width + PopUpSheet::BORDER; ++x) {
                    const uint32_t expected = picture->bitmap->getPixel32(std::clamp(x, 0, width - 1), std::clamp(y, 0, pictureHeight - 1));
                    wrong += sheet->bitmap->getPixel32(rt::Int(region.x) + x, rt::Int(region.y) + y) != expected;
                }
            EXPECT_EQ(wrong, 0) << stage << " " << names[i] << ": pixels of the sheet that are not the picture's or its edge's";
        }
        lastSheet = *sheet->key;
    }
    // (hit() lets go of the pieces of the hit before it, which the screen then cannot destroy:
    // only the last sheet is the screen's alone.)
    play->destroy();
    EXPECT_FALSE(zazovu::FlxG::bitmap->get(lastSheet)) << "the sheet went with the screen";
    play = rt::make<PlayState>();
}

// A sheet the bitmap cache dropped (a clean-up by a script, say) gives way to the pictures.
TEST_F(PopUpPictures, ASheetDroppedFromTheCacheGivesWayToThePictures) {
    play->preparePopUps(0);
    auto sheet = hit(5, "sick")[3]->graphic;
    ASSERT_TRUE(sheet && !sheet->assetsKey);
    zazovu::FlxG::bitmap->remove(sheet);
    auto again = hit(5, "sick");
    ASSERT_TRUE(again[3]->graphic && again[3]->graphic->bitmap);
    EXPECT_EQ(again[3]->graphic->assetsKey, std::optional<std::string>("assets/images/sick.png"));
    EXPECT_EQ(again[3]->frameWidth, widths["sick"]);
}

}  // namespace
