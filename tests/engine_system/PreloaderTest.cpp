/*
 * Checks the loading screens shown before the game: the base that paces progress and ends itself,
 * the wrapper that reports completion, and the drawn screen built on the base. A manual clock and
 * a stage made by the fixture let frameAt() decide which time an enter-frame event sees. show()
 * puts a screen into a wrapper and counts unloads and completions. Completion needs both the
 * screen's end and wrapper->start(), in either order, and the tests cover both orders.
 * RecordingPreloader isolates the base's calls, while the layout and fade tests use FlxPreloader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/system/FlxPreloader.h"
#include "engine/system/FlxVersion.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Preloader.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/EventListener.h"
#include "platform/text/TextField.h"

using platform::Lib;
using platform::display::Stage;
using platform::events::Event;
using platform::events::EventListener;
using zazovu::system::FlxBasePreloader;
using zazovu::system::FlxPreloader;

namespace {

// A screen that writes down what the base asks of it.
class RecordingPreloader : public FlxBasePreloader {
    RT_CLASS(RecordingPreloader)
public:
    std::vector<double> updates;
    // Counters rather than flags, so that a second create or destroy would show.
    int creates = 0, destroys = 0;
    void create() override { ++creates; }
    void update(rt::Float percent) override { updates.push_back(percent); }
    void destroy() override { ++destroys; }
};

// The root on a stage of the given size, a clock the test moves, and the wrapper's events.
struct PreloaderStage : ::testing::Test {
    std::shared_ptr<platform::app::Clock> savedClock;
    std::shared_ptr<platform::app::ManualClock> clock = std::make_shared<platform::app::ManualClock>(0);
    rt::Ref<Stage> stage;
    int completed = 0, unloads = 0;

    void SetUp() override {
        zazovu::FlxG::boot();
        // The clock is global to Lib, so the old one is kept for TearDown() to put back.
        savedClock = Lib::clock();
        Lib::setClock(clock);
        useStage(1280, 720);
    }
    void TearDown() override {
        // Screens a test left up would otherwise meet the next test's frames.
        Lib::current()->removeChildren();
        if (stage) stage->removeChildren();
        Lib::setClock(savedClock);
    }
    void useStage(rt::Int width, rt::Int height) {
        // Lib::current() is one root shared by the stages, so it leaves the old stage before it
        // joins the new one.
        if (stage) stage->removeChildren();
        stage = rt::make<Stage>(width, height);
        stage->addChild(Lib::current());
    }
    rt::Ref<platform::display::Preloader> show(const rt::Ref<FlxBasePreloader>& screen) {
        // Listening starts before the wrapper is made, because making the wrapper already puts the
        // screen on the stage.
        screen->addEventListener(Event::UNLOAD, EventListener([this](const rt::Ref<Event>&) { ++unloads; }));
        auto wrapper = rt::make<platform::display::Preloader>(screen);
        wrapper->onComplete.add([this] { ++completed; });
        return wrapper;
    }
    void frameAt(double ms) {
        // The time is set before the event goes out, since the screen works out its progress from
        // the clock during the event.
        clock->set(ms);
        stage->dispatchEnterFrame();
    }
};

TEST_F(PreloaderStage, WithoutAMinimumTheScreenEndsOnItsFirstFrame) {
    // Zero and a negative minimum both mean that there is no waiting time.
    for (double minimum : {0.0, -3.0}) {
        unloads = completed = 0;
        // The previous round left the clock at 32.
        clock->set(0);
        auto screen = rt::make<RecordingPreloader>(minimum);
        // With nothing to wait for, the screen counts as loaded from construction.
        EXPECT_TRUE(screen->_loaded);
        EXPECT_EQ(screen->_percent, 1);
        auto wrapper = show(screen);
        EXPECT_EQ(screen->creates, 1) << minimum;  // on being put on the stage
        EXPECT_EQ(stage->scaleMode, platform::display::StageScaleMode::NO_SCALE);
        frameAt(16);
        frameAt(32);
        // Two frames ran but one update arrived: after its end the screen no longer reacts to
        // frames.
        EXPECT_EQ(screen->updates, (std::vector<double>{1})) << minimum;
        EXPECT_EQ(screen->destroys, 1) << minimum;
        EXPECT_EQ(unloads, 1) << minimum;
        EXPECT_TRUE(screen->_destroyed);
        EXPECT_EQ(screen->parent(), nullptr);  // the wrapper took it away
        EXPECT_EQ(completed, 0);               // the libraries are not loaded yet
        // Stands for the libraries being ready. The screen has already gone, so this call
        // completes the startup at once.
        wrapper->start();
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(PreloaderStage, AMinimumTimeHoldsTheScreenAndPacesTheProgress) {
    auto screen = rt::make<RecordingPreloader>(2);
    auto wrapper = show(screen);
    // The libraries finish first: the cancelable "complete" leaves the screen up.
    wrapper->start();
    wrapper->update(3, 10);  // progress from the platform moves nothing
    EXPECT_EQ(screen->parent(), Lib::current().get());
    // Already 1 because loading is done, yet the updates below report less: they are held back by
    // the elapsed time.
    EXPECT_EQ(screen->_percent, 1);
    struct Step {
        double ms, expected;
        bool ended;
    };
    // The minimum is 2 seconds, so progress is ms / 2000: 1000 gives 0.5 and 1999 gives 0.9995. At
    // 2000 it reaches 1, and the unload and the completion happen within that same frame, as the
    // libraries finished earlier.
    for (auto step : {Step{1000, 0.5, false}, Step{1999, 0.9995, false}, Step{2000, 1, true}}) {
        frameAt(step.ms);
        // Calling back() on an empty vector is undefined, so the test stops here if no update
        // came.
        ASSERT_FALSE(screen->updates.empty());
        EXPECT_NEAR(screen->updates.back(), step.expected, 1e-12) << step.ms;
        EXPECT_EQ(unloads, step.ended ? 1 : 0) << step.ms;
        EXPECT_EQ(completed, step.ended ? 1 : 0) << step.ms;
    }
    frameAt(3000);
    // The frame at 3000 added nothing to the three updates.
    EXPECT_EQ(screen->updates.size(), 3u);
    EXPECT_EQ(screen->destroys, 1);
    EXPECT_EQ(screen->parent(), nullptr);
}

TEST_F(PreloaderStage, CreateBitmapHandsThePictureOverBeforeReturning) {
    auto screen = rt::make<RecordingPreloader>();
    rt::Ref<platform::display::Bitmap> seen;
    auto bitmap = screen->createBitmap(&zazovu::system::GraphicLogoLight::staticClass(), [&](const auto& b) { seen = b; });
    // The callback got the very object that is returned, not a copy of it.
    EXPECT_EQ(seen, bitmap);
    ASSERT_TRUE(bitmap->get_bitmapData());
    EXPECT_GT(bitmap->get_bitmapData()->get_width(), 1);  // the compiled-in picture
    EXPECT_NE(screen->loadBitmapData(&zazovu::system::GraphicLogoCorners::staticClass(), [](const auto&) {}), nullptr);
    // The callback is required: a null one raises a failure instead of being skipped.
    EXPECT_THROW(screen->createBitmap(&zazovu::system::GraphicLogoLight::staticClass(), nullptr), rt::Failure);
}

TEST_F(PreloaderStage, TheScreenLaysItselfOutOnHalfTheStage) {
    struct Case {
        rt::Int stageWidth, stageHeight;
    };
    // The odd size shows the rounding: 1281 / 2 = 640.5 and 721 / 2 = 360.5 are cut to 640 and
    // 360, so both cases expect the same layout.
    for (auto c : {Case{1280, 720}, Case{1281, 721}}) {
        useStage(c.stageWidth, c.stageHeight);
        auto screen = rt::make<FlxPreloader>();
        auto wrapper = show(screen);
        // The buffer is built when the wrapper puts the screen on the stage, and the checks below
        // read through it.
        ASSERT_TRUE(screen->_buffer) << c.stageWidth;
        EXPECT_EQ(screen->_buffer->scaleX, 2);
        EXPECT_EQ(screen->_width, 640) << c.stageWidth;
        EXPECT_EQ(screen->_height, 360) << c.stageWidth;
        EXPECT_DOUBLE_EQ(screen->_logo->scaleX, 1.8);
        EXPECT_DOUBLE_EQ(screen->_logo->get_width(), 180);
        // Centred in the buffer: (640 - 180) / 2 = 230 across and (360 - 180) / 2 = 90 down.
        EXPECT_DOUBLE_EQ(screen->_logo->x, 230);
        EXPECT_DOUBLE_EQ(screen->_logo->y, 90);
        EXPECT_DOUBLE_EQ(screen->_logoGlow->x, 230);
        EXPECT_EQ(screen->_bmpBar->x, 4);
        EXPECT_EQ(screen->_bmpBar->y, 349);
        EXPECT_EQ(screen->_text->y, 338);
        // Backdrop, light, bar, text, logo, glow, corners, scanlines, bottom to top.
        ASSERT_EQ(screen->_buffer->get_numChildren(), 8);
        auto light = rt::cast<platform::display::Bitmap>(screen->_buffer->getChildAt(1));
        ASSERT_TRUE(light);
        // The light is a square as high as the buffer, centred across it: (640 - 360) / 2 = 140.
        EXPECT_DOUBLE_EQ(light->get_width(), 360);
        EXPECT_DOUBLE_EQ(light->get_height(), 360);
        EXPECT_DOUBLE_EQ(light->x, 140);
        auto corners = rt::cast<platform::display::Bitmap>(screen->_buffer->getChildAt(6));
        EXPECT_DOUBLE_EQ(corners->get_width(), 640);
        auto scanlines = rt::cast<platform::display::Bitmap>(screen->_buffer->getChildAt(7));
        // Row 0 is opaque black and row 1 opaque white; the faintness comes from the bitmap's
        // alpha of 0.25, not from its pixels.
        EXPECT_EQ(scanlines->get_bitmapData()->getPixel32(5, 0), 0xFF000000u);
        EXPECT_EQ(scanlines->get_bitmapData()->getPixel32(5, 1), 0xFFFFFFFFu);
        EXPECT_EQ(scanlines->alpha, 0.25);
        screen->destroy();
    }
}

TEST_F(PreloaderStage, UpdateDrivesTheBarTheTextAndTheFades) {
    // Replaces the random source, so the flickering alphas at 0.12 and 0.22 become a fixed 0.625.
    FlxPreloader::random = [] { return 0.625; };
    auto screen = rt::make<FlxPreloader>();
    auto wrapper = show(screen);
    // Read from the engine, so a new version number does not break the expected texts.
    const std::string version = zazovu::FlxG::VERSION->toString();
    // Alphas before each step: glow, logo and buffer start at 1; NAN marks "left as it was".
    struct Case {
        double percent, glow, logo, buffer;
        const char* text;
    };
    // The order matters, because one screen runs through the rows and an unchanged alpha is
    // whatever earlier rows left. The glow fades in from 0.45, so 0.5 gives 0.05 / 0.45, about
    // 0.111. Glow and logo differ at 0.85: the glow is halfway through its fade out at 0.5, while
    // the logo is already 0. The whole buffer fades over the last tenth and ends at 0.
    const std::vector<Case> cases = {
        {0.05, 0, 0, NAN, " 5%"},      {0.12, 0.625, 0, NAN, " 12%"},
        {0.17, 0, 0, NAN, " 17%"},     {0.22, 0, 0.625, NAN, " 22%"},
        {0.3, 0, 1, NAN, " 30%"},      {0.5, (0.5 - 0.45) / 0.45, 1, NAN, " 50%"},
        {0.75, NAN, NAN, NAN, " 75%"}, {0.85, 1 - (0.85 - 0.8) / 0.1, 0, NAN, " 85%"},
        {0.9, NAN, NAN, NAN, " 90%"},  {1, NAN, NAN, 1 - (1 - 0.9) / 0.1, " 100%"},
    };
    for (const auto& c : cases) {
        // Read before the update, as these are the expected values wherever the row holds NAN.
        double glow = screen->_logoGlow->alpha, logo = screen->_logo->alpha, buffer = screen->_buffer->alpha;
        screen->update(c.percent);
        EXPECT_NEAR(screen->_logoGlow->alpha, std::isnan(c.glow) ? glow : c.glow, 1e-12) << c.percent;
        EXPECT_NEAR(screen->_logo->alpha, std::isnan(c.logo) ? logo : c.logo, 1e-12) << c.percent;
        EXPECT_NEAR(screen->_buffer->alpha, std::isnan(c.buffer) ? buffer : c.buffer, 1e-12) << c.percent;
        EXPECT_EQ(screen->_text->get_text(), version + c.text) << c.percent;
        // At 0.5 the bar is scaled to 316, and at 1 to its full 632.
        EXPECT_DOUBLE_EQ(screen->_bmpBar->scaleX, 632 * c.percent) << c.percent;
    }
    // The hook is static and would otherwise stay in place for later tests.
    FlxPreloader::random = nullptr;
    screen->destroy();
    EXPECT_EQ(screen->get_numChildren(), 0);
    screen->destroy();  // finds no buffer the second time
    EXPECT_FALSE(screen->_text);
}

TEST_F(PreloaderStage, TheRealScreenRunsItsFirstFrameAndLeaves) {
    auto screen = rt::make<FlxPreloader>();
    auto wrapper = show(screen);
    // No minimum is given, so this first frame both unloads the screen and destroys its drawing.
    frameAt(16);
    EXPECT_TRUE(screen->_destroyed);
    EXPECT_FALSE(screen->_buffer);
    EXPECT_EQ(unloads, 1);
    wrapper->start();
    EXPECT_EQ(completed, 1);
}

}  // namespace

RT_REGISTER(RecordingPreloader, "tests.RecordingPreloader", zazovu::system::FlxBasePreloader) {}
