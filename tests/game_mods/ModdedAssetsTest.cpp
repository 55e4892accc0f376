// Mod folders over the game's generated content, asked through the paths the game's screens
// use: an image a mod replaces, a chart a mod merges into and a text list a mod appends to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "modloader/Modlayer.h"
#include "modloader/ModlayerAssets.h"
#include "modloader/backends/LimeBackend.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "source/app/Paths.h"
#include "source/song/Song.h"
#include "source/util/CoolUtil.h"
#include "tests/game_content/GeneratedContent.h"

namespace stdfs = std::filesystem;
using platform::assets::Assets;

namespace {

class ModdedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        contenttest::loadGeneratedLibraries();
        if (IsSkipped() || HasFatalFailure()) return;
        root = stdfs::temp_directory_path() / ("tunevale-game-mods-" + std::to_string(::getpid()));
        stdfs::remove_all(root);
        Paths::currentLevel.reset();
        gameSpeed = chartSpeed();
        gameSongs = songs();
        gamePixel = menuPixel();
        writeMod("A", 0xFF00FF00u, 3.5, "Mod Song A");
        writeMod("B", 0xFF0000FFu, 4.5, "Mod Song B");
    }
    void TearDown() override {
        if (modlayer::ModlayerAssets::library) modlayer::ModlayerAssets::library->destroy();
        modlayer::ModlayerAssets::library = nullptr;
        modlayer::Modlayer::library = nullptr;
        modlayer::Modlayer::onError = nullptr;
        modlayer::backends::LimeBackend::defaultAssetLibrary = nullptr;
        Assets::reset();
        std::error_code ignored;
        if (!root.empty()) stdfs::remove_all(root, ignored);
    }
    // A mod that paints the menu backdrop one colour, sets the tutorial chart's speed and adds
    // a song to the free-play list.
    void writeMod(const std::string& name, std::uint32_t argb, double speed, const std::string& song) {
        stdfs::path folder = root / "mods" / name;
        stdfs::create_directories(folder / "images");
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16; ++i)
            rgba.insert(rgba.end(), {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)});
        ASSERT_TRUE(platform::image::writePng((folder / "images" / "menuBG.png").string(), 4, 4, rgba.data()));
        write(folder / "_merge" / "data" / "tutorial" / "tutorial.json",
              R"({"merge":[{"target":"song.speed","payload":)" + std::to_string(speed) + "}]}");
        write(folder / "_append" / "data" / "freeplaySonglist.txt", song);
    }
    static void write(const stdfs::path& path, const std::string& text) {
        stdfs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void activate(const std::vector<std::string>& folders) {
        modlayer::Modlayer::init(rt::make<modlayer::ModlayerInitParams>((root / "mods").string(), folders));
    }
    static double chartSpeed() {
        auto chart = Song::loadFromJson("tutorial", "tutorial");
        return chart ? chart->speed : -1;
    }
    static std::vector<std::string> songs() { return CoolUtil::coolTextFile(Paths::txt("freeplaySonglist")); }
    static std::uint32_t menuPixel() {
        auto image = Assets::getBitmapData(Paths::image("menuBG"));
        return image ? image->getPixel32(1, 1) : 0;
    }
    std::vector<std::string> songsWith(std::initializer_list<std::string> added) {
        auto list = gameSongs;
        list.insert(list.end(), added);
        return list;
    }

    stdfs::path root;
    double gameSpeed = 0;
    std::vector<std::string> gameSongs;
    std::uint32_t gamePixel = 0;
};

}  // namespace

TEST_F(ModdedAssetsTest, ModsChangeWhatTheGameLoadsInTheOrderOfTheList) {
    ASSERT_GT(gameSpeed, 0) << "the generated tutorial chart did not load";
    ASSERT_FALSE(gameSongs.empty());
    ASSERT_NE(gamePixel, 0xFF0000FFu);

    activate({"A", "B"});
    EXPECT_EQ(menuPixel(), 0xFF0000FFu);  // the later folder's image
    EXPECT_DOUBLE_EQ(chartSpeed(), 4.5);  // merged by A, then by B
    EXPECT_EQ(songs(), songsWith({"Mod Song A", "Mod Song B"}));

    activate({"B", "A"});
    EXPECT_EQ(menuPixel(), 0xFF00FF00u);
    EXPECT_DOUBLE_EQ(chartSpeed(), 3.5);
    EXPECT_EQ(songs(), songsWith({"Mod Song B", "Mod Song A"}));

    // Without the mods the game is as it was.
    activate({});
    EXPECT_EQ(menuPixel(), gamePixel);
    EXPECT_DOUBLE_EQ(chartSpeed(), gameSpeed);
    EXPECT_EQ(songs(), gameSongs);
}

TEST_F(ModdedAssetsTest, AnAtlasTakesNewFramesByAMergeWhileAnAppendHidesEveryFrame) {
    // The letters' atlas, as the menus' text draws it, read afresh (the game reads it once the
    // mods are in place).
    auto letters = [] {
        zazovu::FlxG::bitmap->clearCache();
        return Paths::getSparrowAtlas("alphabet");
    };
    auto game = letters();
    ASSERT_TRUE(game && game->getByName("A bold0000")) << "the generated letters did not load";
    const rt::Int gameFrames = game->get_numFrames();
    const std::string frame = R"(<SubTexture name="star0000" x="1" y="852" width="42" height="40"/>)";

    // An append puts both documents under a new root: the reader finds no atlas frames in it.
    write(root / "mods" / "appended" / "_append" / "images" / "alphabet.xml",
          R"(<TextureAtlas imagePath="alphabet.png">)" + frame + "</TextureAtlas>");
    activate({"appended"});
    auto appended = letters();
    EXPECT_FALSE(appended && appended->getByName("A bold0000")) << "an append kept the atlas readable";

    // A merge whose root is marked by the atlas's picture copies the new frames into it.
    write(root / "mods" / "merged" / "_merge" / "images" / "alphabet.xml",
          R"(<TextureAtlas imagePath="alphabet.png"><merge key="imagePath" imagePath="alphabet.png"/>)" + frame + "</TextureAtlas>");
    activate({"merged"});
    auto merged = letters();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->get_numFrames(), gameFrames + 1);
    EXPECT_TRUE(merged->getByName("A bold0000"));
    ASSERT_TRUE(merged->getByName("star0000"));
    EXPECT_EQ(merged->getByName("star0000")->frame->width, 42);
}

TEST_F(ModdedAssetsTest, TheGeneratedIntroModLoadsWithItsMetadata) {
    stdfs::path intro = contenttest::built / "mods" / "introMod";
    if (!stdfs::exists(intro)) GTEST_SKIP() << "no generated mod in " << intro.string();
    auto params = rt::make<modlayer::ModlayerInitParams>((contenttest::built / "mods").string(), std::vector<std::string>{"introMod"});
    std::vector<std::string> reports;
    params->errorCallback = [&](const rt::Ref<modlayer::ModlayerError>& report) { reports.push_back(report->toString()); };
    auto loaded = modlayer::Modlayer::init(params);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->id, "introMod");
    EXPECT_EQ(loaded[0]->title, "Intro Mod");
    EXPECT_NE(loaded[0]->icon, nullptr);
    EXPECT_EQ(reports, (std::vector<std::string>{"NOTICE framework_autodetect (unknown):  going with OPENFL"}));
    // It dresses the title's dancer and its prompt anew, and adds an intro line.
    for (auto id : {"assets/images/gfDanceTitle.png", "assets/images/gfDanceTitle.xml", "assets/images/titleEnter.png"})
        EXPECT_EQ(Assets::getPath(id), (intro / stdfs::path(id).lexically_relative("assets")).string()) << id;
    auto lines = Assets::getText(Paths::txt("introText"));
    ASSERT_TRUE(lines);
    EXPECT_NE(lines->find("\nmods folder--say hello"), std::string::npos);
}
