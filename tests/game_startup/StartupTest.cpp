/*
 * Runs the start-up inside the test process: the stage fit, Main building the game once it joins a
 * stage, the pre-cache screen giving way to the title, library registration and class lookup by
 * name. FlxG, the shared objects and the storage root are process-wide state, so the tests that
 * build a Main use a fixture that resets them before and after. Frames don't advance by themselves
 * here; a test that needs them drains the main queue and dispatches enter-frame in a loop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxSave.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/Assets.h"
#include "platform/display/FPS.h"
#include "platform/display/Stage.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"
#include "platform/text/TextField.h"
#include "source/menus/TitleState.h"
#include "source/startup/Caching.h"
#include "source/startup/Main.h"
#include "source/startup/ManifestResources.h"

using zazovu::FlxG;

TEST(Main, ZoomAndGameSizeFitTheStage) {
    struct Case {
        rt::Int stageWidth, stageHeight;
        double zoom;
        rt::Int width, height;
    };
    for (auto c : {Case{1280, 720, 1.0, 1280, 720}, Case{1920, 1080, 1.5, 1280, 720}, Case{1366, 768, 768.0 / 720, 1281, 720},
                   Case{2560, 1080, 1.5, 1707, 720}}) {
        // A zoom of -1 asks for one to be worked out: the smaller stage-to-design ratio, with the
        // game size widened to cover the rest. For 2560x1080 the ratios are 2 and 1.5, so the zoom
        // is 1.5 and the width 2560 / 1.5 = 1706.67, expected as 1707.
        auto fit = Main::fitToStage(c.stageWidth, c.stageHeight, 1280, 720, -1.0);
        EXPECT_DOUBLE_EQ(fit.zoom, c.zoom) << c.stageWidth << "x" << c.stageHeight;
        EXPECT_EQ(fit.width, c.width) << c.stageWidth << "x" << c.stageHeight;
        EXPECT_EQ(fit.height, c.height) << c.stageWidth << "x" << c.stageHeight;
    }
    // A zoom given in advance is kept with the design size.
    auto fixed = Main::fitToStage(1920, 1080, 1280, 720, 2.0);
    // The stage alone would give 1.5. The given 2.0 wins, and the width stays 1280 although 2560
    // pixels are wider than the stage.
    EXPECT_EQ(fixed.zoom, 2.0);
    EXPECT_EQ(fixed.width, 1280);
}

namespace {
struct StartupFixture : ::testing::Test {
    // The process id keeps simultaneous runs apart. Tests within one process share the path, hence
    // the clearing in SetUp.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("startup-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        FlxG::shutdown();
    }
    // FlxG goes down while the root still points at the temporary folder, so a write made on the
    // way would land there. The folder is removed last.
    void TearDown() override {
        FlxG::shutdown();
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        std::filesystem::remove_all(root);
    }
};
}  // namespace

TEST_F(StartupFixture, MainBuildsTheGameUnderTheCounterAndReachesTheTitle) {
    auto stage = rt::make<platform::display::Stage>(1920, 1080);
    auto main = rt::make<Main>();
    EXPECT_FALSE(main->game);  // nothing before it is on a stage
    // The set-up happens within addChild, so the game can be checked as soon as it returns.
    stage->addChild(main);
    ASSERT_TRUE(main->game);
    EXPECT_EQ(main->zoom, 1.5);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
    EXPECT_EQ(main->initialState, &Caching::staticClass());
    EXPECT_EQ(FlxG::updateFramerate, 120);
    EXPECT_EQ(FlxG::drawFramerate, 120);
    // Child order is drawing order: the counter at index 1 lies over the game at index 0.
    ASSERT_EQ(main->get_numChildren(), 2);
    EXPECT_EQ(main->getChildIndex(main->game), 0);
    EXPECT_EQ(main->getChildIndex(main->fpsCounter), 1);
    EXPECT_EQ(main->fpsCounter->x, 10);
    EXPECT_EQ(main->fpsCounter->y, 3);
    EXPECT_EQ(main->fpsCounter->textColor, 0xFFFFFF);
    EXPECT_FALSE(main->fpsCounter->visible);  // no "fps" in the engine's default save
    EXPECT_EQ(FlxG::save->name.value_or(""), "zazovu");
    // The first state is the pre-cache screen; once its loader is done and the frame loop has
    // run what the loader handed over, the title follows.
    EXPECT_TRUE(rt::cast<Caching>(FlxG::get_state()));
    rt::Ref<TitleState> title;
    // Draining first lets work handed over by the loader take effect in the same pass's frame. The
    // cast stays null until the title is the current state, which ends the loop.
    for (int frame = 0; frame < 1000 && !title; ++frame) {
        platform::app::MainQueue::drain();
        stage->dispatchEnterFrame();
        title = rt::cast<TitleState>(FlxG::get_state());
        // Gives the loader real time; without the pause, 1000 frames could pass before it is done.
        // With it the wait is at least two seconds before the test gives up.
        if (!title) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(title);
    EXPECT_EQ(FlxG::save->name.value_or(""), "tunevale");  // the title binds the game's own save
    title->destroy();
    FlxG::shutdown();
    stage->removeChildren();
}

TEST_F(StartupFixture, CounterStartsShownWhenTheDefaultSaveSaysSo) {
    {
        // "zazovu" is the engine's default save, the one bound before the title switches to the
        // game's own.
        auto so = platform::net::SharedObject::getLocal("zazovu");
        so->data.rec()->set("fps", true);
        so->flush();
    }
    // Drops the object held in memory, so Main has to read the flag back from what flush() stored.
    platform::net::SharedObject::forgetAll();
    auto stage = rt::make<platform::display::Stage>(1280, 720);
    auto main = rt::make<Main>();
    stage->addChild(main);
    EXPECT_TRUE(main->fpsCounter->visible);
    main->toggleFPS(false);
    EXPECT_FALSE(main->fpsCounter->visible);
    FlxG::get_state()->destroy();
    FlxG::shutdown();
    stage->removeChildren();
}

TEST(ManifestResources, RegistersTheTenLibrariesInOrder) {
    platform::assets::Assets::reset();  // libraries already loaded are kept, not named again
    ManifestResources::init();
    const char* names[] = {"songs", "shared", "tutorial", "week1", "week2", "week3", "week4", "week5", "week6", "default"};
    // Fatal on a mismatch, because the loop below indexes ten entries.
    ASSERT_EQ(ManifestResources::preloadLibraryNames.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(ManifestResources::preloadLibraryNames[i], names[i]);
        EXPECT_EQ(platform::assets::Assets::libraryPaths[names[i]], std::string("./manifest/") + names[i] + ".json");
    }
    // Registration records names and paths only; nothing is loaded yet.
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
    EXPECT_EQ(ManifestResources::rootPath.value_or(""), "./");
    EXPECT_EQ(ManifestResources::registeredFonts,
              (std::vector<std::string>{"__ASSET__OPENFL__assets_fonts_comic_ttf", "__ASSET__OPENFL__assets_fonts_pixel_otf",
                                        "__ASSET__OPENFL__assets_fonts_vcr_ttf", "__ASSET__OPENFL__zazovu_fonts_nokiafc22_ttf",
                                        "__ASSET__OPENFL__zazovu_fonts_monsterrat_ttf"}));
    // A root path without a trailing "/" is joined with one.
    ManifestResources::init(rt::Dynamic::record({{"rootPath", "mods"}}));
    EXPECT_EQ(platform::assets::Assets::libraryPaths["songs"], "mods/manifest/songs.json");
    // The root is kept as given; the "/" is added only when the library paths are built.
    EXPECT_EQ(ManifestResources::rootPath.value_or(""), "mods");
    ManifestResources::init(rt::Dynamic::record({{"rootPath", "mods/"}}));
    EXPECT_EQ(platform::assets::Assets::libraryPaths["songs"], "mods/manifest/songs.json");
}

TEST(StartupClasses, ByName) {
    // Lookup is by string, so renaming one of these classes has to be matched here.
    for (const char* name : {"Main", "Caching", "TitleState", "ManifestResources", "ApplicationMain"})
        EXPECT_TRUE(rt::ClassInfo::byName(name)) << name;
    auto main = rt::ClassInfo::byName("Main");
    EXPECT_TRUE(main->getStaticByName("watermarks").asBool());
    EXPECT_TRUE(rt::ClassInfo::byName("Caching")->isSubclassOf(zazovu::FlxState::staticClass()));
}
