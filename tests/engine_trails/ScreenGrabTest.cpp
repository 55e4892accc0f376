// The screen grab: default file names, what a grab captures, the cursor around it, where a save
// goes for each answer of the dialog, and the hot-key plugin.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/FlxG.h"
#include "engine/effects/screengrab/FlxScreenGrab.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/frontEnds/PluginFrontEnd.h"
#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/ImageDecoder.h"
#include "platform/system/FileDialog.h"
#include "platform/system/System.h"
#include "tests/support/Failures.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;
using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::geom::Rectangle;
using platform::system::FileDialog;
using zazovu::FlxG;
using zazovu::effects::screengrab::FlxScreenGrab;

namespace {

// A fixed clock for default file names: 2024-03-09 14:05:07. tm_year counts from 1900 and tm_mon
// from 0, so 2 is March. The single-digit month, day, minute and second show whether the name pads
// them with zeros.
std::tm fixedTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 9;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

// Pixel (x, y) of the pattern encodes its own place: red x, green y.
uint32_t patternAt(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8; }

// Runs each test with cleared grab settings, a fixed clock and an empty working folder of its own,
// so the files a save leaves behind can be listed exactly.
class ScreenGrab : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        // Set after reset(), which clears the clock as well.
        FlxScreenGrab::localTime = fixedTime;
        folder = fs::temp_directory_path() / ("grab-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        previous = fs::current_path();
        // A save without a dialog writes to the working folder, so the test moves into its own and
        // remembers where it came from.
        fs::current_path(folder);
    }
    void TearDown() override {
        // The process leaves the folder before it is deleted, so it is not left with a working
        // folder that no longer exists.
        fs::current_path(previous);
        fs::remove_all(folder);
        reset();
        // Only tests that called patternStage() have a stage. The root it shows is shared by the
        // whole process, so its children are taken off or the next test would draw them too.
        if (stage) {
            platform::Lib::current()->removeChildren();
            stage->removeChildren();
        }
    }
    // The grab keeps its settings, hot keys and last capture in static members, which outlive a
    // test. This runs both before and after each one, so neither an earlier test nor a later one
    // is affected.
    static void reset() {
        FlxScreenGrab::screenshot = nullptr;
        FlxScreenGrab::clearCaptureRegion();
        FlxScreenGrab::_hotkeys = nullptr;
        FlxScreenGrab::_autoSave = FlxScreenGrab::_autoHideMouse = false;
        FlxScreenGrab::localTime = nullptr;
        FlxScreenGrab::makeDialog = nullptr;
        FileDialog::setChooser(nullptr);
    }
    // A stage of 64 × 48 showing the pattern through the display list's root.
    void patternStage() {
        // The root is placed on the stage and the pattern on the root, so a grab of the stage
        // reaches the pattern through the display list.
        stage = rt::make<platform::display::Stage>(64, 48);
        stage->addChild(platform::Lib::current());
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) pixels.push_back(patternAt(x, y));
        platform::Lib::current()->addChild(rt::make<Bitmap>(BitmapData::fromPixels(64, 48, pixels)));
    }
    // Names are relative to the test folder and reach into subfolders, while the folders
    // themselves are left out. They are sorted because a directory walk has no fixed order.
    std::vector<std::string> filesHere() const {
        std::vector<std::string> names;
        for (auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder, previous;
    rt::Ref<platform::display::Stage> stage;
};

TEST_F(ScreenGrab, FixFilenameNamesGrabsByTheLocalTimeAndAddsTheExtension) {
    struct Case {
        const char* given;
        const char* fixed;
    };
    // Only an exact, lower-case ".png" at the very end counts as the extension, so "shot.PNG" and
    // "a.png.bak" both get another one. An empty name takes the time instead.
    for (auto c : {Case{"", "grab-2024-03-09 14-05-07.png"}, Case{"shot", "shot.png"}, Case{"shot.png", "shot.png"},
                   Case{"shot.PNG", "shot.PNG.png"}, Case{"a.png.bak", "a.png.bak.png"}, Case{".png", ".png"}})
        EXPECT_EQ(FlxScreenGrab::fixFilename(c.given), c.fixed) << '"' << c.given << '"';
}

TEST_F(ScreenGrab, AGrabTakesTheRegionFromTheStageAtItsUnroundedCorner) {
    patternStage();
    // The size drops its fraction, 100.9 × 50.5 becoming 100 × 50, but the corner keeps its own.
    // Pixel 0 thus samples the stage at 10.7 + 0.5 = 11.2, which is column 11 and not 10.
    auto grabbed = FlxScreenGrab::grab(rt::make<Rectangle>(10.7, 20.2, 100.9, 50.5));
    ASSERT_TRUE(grabbed);
    EXPECT_EQ(FlxScreenGrab::screenshot, grabbed);
    auto pixels = grabbed->get_bitmapData();
    EXPECT_EQ(pixels->get_width(), 100);
    EXPECT_EQ(pixels->get_height(), 50);
    // Pixel centres sample the stage at (x + 11.2, y + 20.7).
    for (auto [x, y] : {std::pair{0, 0}, std::pair{5, 3}, std::pair{40, 20}, std::pair{52, 27}})
        EXPECT_EQ(pixels->getPixel32(x, y), patternAt(x + 11, y + 20)) << x << "," << y;
    // Pixel (60, 40) would come from (71, 60), outside the 64 × 48 stage. The capture keeps its
    // full size there and stays transparent.
    EXPECT_EQ(pixels->getPixel32(60, 40), 0u) << "past the stage nothing is drawn";
}

TEST_F(ScreenGrab, WithoutARegionTheWholeStageOrTheDefinedRegionIsTaken) {
    patternStage();
    auto whole = FlxScreenGrab::grab()->get_bitmapData();
    EXPECT_EQ(whole->get_width(), 64);
    EXPECT_EQ(whole->get_height(), 48);
    EXPECT_EQ(whole->getPixel32(63, 47), patternAt(63, 47));

    // A defined region holds for later grabs that name none, until it is cleared.
    FlxScreenGrab::defineCaptureRegion(8, 4, 16, 12);
    auto part = FlxScreenGrab::grab()->get_bitmapData();
    EXPECT_EQ(part->get_width(), 16);
    EXPECT_EQ(part->getPixel32(0, 0), patternAt(8, 4));
    FlxScreenGrab::clearCaptureRegion();
    EXPECT_EQ(FlxScreenGrab::grab()->get_bitmapData()->get_width(), 64);
}

TEST_F(ScreenGrab, HidingTheCursorLeavesItAsItWasFound) {
    enginegame::GameHarness game(nullptr, enginegame::GameHarness::Setup{.stageWidth = 64, .stageHeight = 48});
    // One frame is run before the mouse is used, so the game has started by then.
    game.frame(10);
    ASSERT_TRUE(FlxG::mouse);
    bool seenDuring = true;
    // The hook stands in for the drawing of the stage, so it notes the cursor's state at the very
    // moment of capture.
    game.stage->capture = [&] {
        seenDuring = FlxG::mouse->visible;
        return rt::make<BitmapData>(64, 48, false, 0xFF000000u);
    };
    struct Case {
        bool before, hide, during;
    };
    // The second case matters most: a cursor that was already hidden must not be switched on when
    // the grab restores it.
    for (auto c : {Case{true, true, false}, Case{false, true, false}, Case{true, false, true}, Case{false, false, false}}) {
        FlxG::mouse->set_visible(c.before);
        FlxScreenGrab::grab(nullptr, false, c.hide);
        EXPECT_EQ(seenDuring, c.during) << "visible " << c.before << ", hide " << c.hide;
        EXPECT_EQ(FlxG::mouse->visible, c.before) << "visible " << c.before << ", hide " << c.hide;
    }
    // The hook refers to a local variable, so it is taken off before that variable goes out of
    // scope.
    game.stage->capture = nullptr;
}

TEST_F(ScreenGrab, SaveWritesWhereTheDialogSaysOrUnderTheFixedNameWithoutOne) {
    patternStage();
    std::vector<FileDialog::Request> requests;
    struct Case {
        const char* what;
        std::function<std::optional<std::string>()> answer;
        std::vector<std::string> files;
    };
    // The chosen path has no extension, so the expected file also shows that one is added to an
    // answer from the dialog.
    const std::string picked = (folder / "picked" / "shot").string();
    fs::create_directories(folder / "picked");
    // Three answers and their outcomes: a missing desktop session falls back to the time-based
    // name in the working folder, a cancel writes nothing, and a chosen path is used.
    for (const auto& c : {Case{"no dialog",
                               []() -> std::optional<std::string> { rt::fail("no file dialog: there is no desktop session"); },
                               {"grab-2024-03-09 14-05-07.png"}},
                          Case{"cancelled", [] { return std::optional<std::string>(); }, {}},
                          Case{"a chosen path", [&] { return std::optional<std::string>(picked); }, {"picked/shot.png"}}}) {
        // Clears what the previous case wrote but keeps the "picked" folder, so that each list of
        // files belongs to one case only.
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) fs::remove(entry.path());
        fs::remove(folder / "picked" / "shot.png");
        FileDialog::setChooser([&](const FileDialog::Request& request) {
            // The request is recorded before the answer is asked for, so the case that fails is
            // counted as well.
            requests.push_back(request);
            return c.answer();
        });
        FlxScreenGrab::grab(rt::make<Rectangle>(0, 0, 8, 6), true);
        EXPECT_EQ(filesHere(), c.files) << c.what;
        for (const auto& file : c.files) {
            auto decoded = platform::image::decodeImageFile((folder / file).string());
            ASSERT_EQ(decoded.width, 8) << c.what;
            // Index 7 is the last pixel of the first row of an 8-pixel-wide picture, so it checks
            // the row length as well as the colour.
            EXPECT_EQ(decoded.argb[7], patternAt(7, 0)) << c.what;
        }
    }
    // One request for each case: a failed dialog is not asked a second time.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].type, platform::system::FileDialogType::SAVE);
    EXPECT_EQ(requests[0].filter, "*.png");
    EXPECT_EQ(requests[0].defaultPath, platform::system::System::documentsDirectory());
    EXPECT_EQ(requests[0].title, "");
}

TEST_F(ScreenGrab, OtherDialogFailuresAndFailedWritesReachTheCaller) {
    patternStage();
    FlxScreenGrab::save();  // nothing captured yet: nothing happens
    EXPECT_TRUE(filesHere().empty());
    FlxScreenGrab::grab(rt::make<Rectangle>(0, 0, 4, 4));
    // A failure that carries 42 and not the text about a missing session. It must pass through to
    // the caller and not set off the fallback to the working folder.
    FileDialog::setChooser([](const FileDialog::Request&) -> std::optional<std::string> { throw rt::Failure(rt::Dynamic(42)); });
    EXPECT_THROW(FlxScreenGrab::save("x"), rt::Failure);
    EXPECT_TRUE(filesHere().empty());
    // A chosen path that cannot be written fails the save; the capture does not go elsewhere.
    FileDialog::setChooser([&](const FileDialog::Request&) { return std::optional<std::string>((folder / "missing" / "x").string()); });
    // The folder "missing" was never made, so the write fails. The message has to name the full
    // path with the extension added. Its end is left open.
    std::string failure = testsupport::failureOf([] { FlxScreenGrab::save("x"); });
    EXPECT_EQ(failure.rfind("cannot write screen grab \"" + (folder / "missing" / "x.png").string() + "\"", 0), 0u) << failure;
    EXPECT_TRUE(filesHere().empty());
}

TEST_F(ScreenGrab, TheHotKeyPluginGrabsWhenAKeyIsReleased) {
    enginegame::GameHarness game(nullptr, enginegame::GameHarness::Setup{.stageWidth = 64, .stageHeight = 48});
    auto plugin = rt::make<FlxScreenGrab>();
    FlxG::plugins->add(plugin);
    game.frame(10);
    // Sends the event and then runs a frame, because the plugin acts on key changes during the
    // game's update and not inside the event.
    auto key = [&](const char* type) {
        game.stage->dispatchEvent(rt::make<platform::events::KeyboardEvent>(type, true, false, 0, zazovu::input::keyboard::FlxKey::F12));
        game.frame(10);
    };
    // A full press and release without hot keys comes first, so the capture further down can only
    // be due to the keys defined in between.
    key(platform::events::KeyboardEvent::KEY_DOWN);
    key(platform::events::KeyboardEvent::KEY_UP);
    EXPECT_FALSE(FlxScreenGrab::screenshot) << "no hot keys defined";

    FlxScreenGrab::defineHotKeys(rt::newList<rt::Int>({zazovu::input::keyboard::FlxKey::F12}));
    key(platform::events::KeyboardEvent::KEY_DOWN);
    EXPECT_FALSE(FlxScreenGrab::screenshot) << "a press does not grab";
    key(platform::events::KeyboardEvent::KEY_UP);
    ASSERT_TRUE(FlxScreenGrab::screenshot) << "the release does";
    // No region is defined yet, so the plugin takes the whole width of the stage.
    EXPECT_EQ(FlxScreenGrab::screenshot->get_bitmapData()->get_width(), 64);

    // Region and hot keys are static, yet destroying the plugin must clear both. The key list is
    // emptied and not dropped, so it stays non-null.
    FlxScreenGrab::defineCaptureRegion(1, 1, 2, 2);
    plugin->destroy();
    EXPECT_FALSE(FlxScreenGrab::_region);
    ASSERT_TRUE(FlxScreenGrab::_hotkeys);
    EXPECT_TRUE(FlxScreenGrab::_hotkeys->empty());
}

}  // namespace
