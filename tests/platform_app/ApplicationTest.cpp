/*
 * Runs the application without a visible window and checks what reaches the stage, the clock, the
 * window and the pixels. Each test builds its own HeadlessRun, hangs listeners or small drawing
 * objects on the stage or on the root that Lib::current() returns, and then steps the loop with
 * frames(n) or hands control to exec() until something ends it. Results come back through local
 * counters and logs that the listeners fill by reference, or through pixels read from a PNG or
 * from the window. Objects put on the root are mostly taken off again at the end, since their
 * listeners may refer to locals of the test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <png.h>

#include <csignal>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/app/Shutdown.h"
#include "platform/assets/Preloader.h"
#include "platform/display/FPS.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/render/RenderContext.h"
#include "runtime/Failure.h"

using platform::Lib;
using platform::events::Event;
using platform::events::EventListener;
using rt::make;
using rt::Ref;

namespace {

// A display object that fills its own rectangle, to see the stage render its children.
struct Block : platform::display::DisplayObject {
    double w = 0, h = 0;
    // The top byte is alpha, so the default of 0 draws nothing visible while localBounds still
    // gives the object its extent. The pointer test relies on that.
    std::uint32_t argb = 0;
    void render(platform::render::RenderContext& context) override { context.fillRect(0, 0, w, h, argb); }
    platform::display::ScrollRect localBounds() override { return {0, 0, w, h}; }
};

// A display object showing a 2×2 image under a fixed key and version.
struct Picture : platform::display::DisplayObject {
    std::uint32_t pixels[4] = {};
    std::uint64_t version = 1;
    void render(platform::render::RenderContext& context) override {
        platform::render::ImageView image;
        // The object's own address identifies the image, so it stays the same from frame to frame
        // while pixels change. The upload test later hands the same address to imageGone.
        image.key = this;
        image.version = version;
        image.width = image.height = 2;
        image.pixels = pixels;
        context.drawImage(image, false);
    }
};

// Packs one RGBA pixel as 0xRRGGBB and drops its alpha. The rows must be tightly packed: for width
// 320, the pixel (100, 50) starts at byte (50 * 320 + 100) * 4 = 64400. The cast makes the whole
// product size_t, so it cannot overflow an int.
std::uint32_t pixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

}  // namespace

TEST(HeadlessApplication, EveryFrameSendsOneEnterFrameAndAdvancesTheClockByOnePeriod) {
    HeadlessRun run;
    run.stage->set_frameRate(120);
    std::vector<rt::Int> times;
    run.stage->addEventListener(Event::ENTER_FRAME, EventListener([&](const Ref<Event>&) { times.push_back(Lib::getTimer()); }));
    run.frames(12);
    // The times are n * 1000 / 120 cut to whole milliseconds: 8.33 gives 8, 16.67 gives 16, 25
    // stays 25. The fraction has to be carried along, as adding a rounded 8 twelve times would end
    // at 96 instead of 100.
    EXPECT_EQ(times, (std::vector<rt::Int>{8, 16, 25, 33, 41, 50, 58, 66, 75, 83, 91, 100}));
    // A new rate applies from the next frame on.
    run.stage->set_frameRate(10);
    times.clear();
    run.frames(3);
    // The clock goes on from 100 in steps of 1000 / 10 = 100 ms; changing the rate does not
    // restart it.
    EXPECT_EQ(times, (std::vector<rt::Int>{200, 300, 400}));
    EXPECT_EQ(run.app->frameCount(), 15);
}

// A fixed-step run has the preloader wait for its worker from the first frame on; outside one
// the frames leave the flag as its owner set it.
TEST(HeadlessApplication, ThePreloadersWaitFlagIsSetOnceForAFixedStepRun) {
    {
        HeadlessRun run;
        EXPECT_FALSE(run.app->preloader->waitsForWorker);
        run.frames(1);
        EXPECT_TRUE(run.app->preloader->waitsForWorker);
    }
    HeadlessRun run;
    // With fixedStep off before the first frame, the flag set by hand on the next line must
    // survive all three frames.
    run.app->options.fixedStep = false;
    run.app->preloader->waitsForWorker = true;
    run.frames(3);
    EXPECT_TRUE(run.app->preloader->waitsForWorker);
}

TEST(HeadlessApplication, ExecStopsAfterTheRequestedFramesWithCodeZero) {
    platform::app::RunOptions options;
    options.frames = 7;
    HeadlessRun run(options);
    int frames = 0;
    run.stage->addEventListener(Event::ENTER_FRAME, EventListener([&](const Ref<Event>&) { ++frames; }));
    EXPECT_EQ(run.app->exec(), 0);
    // The listener's own count shows that the limit counts frames really sent, not just loop
    // turns.
    EXPECT_EQ(frames, 7);
    EXPECT_FALSE(run.app->running());
}

TEST(HeadlessApplication, SystemExitInsideTheLoopBecomesExecsResult) {
    HeadlessRun run;
    int frames = 0;
    run.stage->addEventListener(Event::ENTER_FRAME, EventListener([&](const Ref<Event>&) {
                                    // The exit comes from inside a listener, in the middle of a
                                    // frame. The loop has to turn it into a return value of exec
                                    // instead of ending the test process, and no fourth frame may
                                    // start.
                                    if (++frames == 3) platform::system::System::exit(4);
                                }));
    EXPECT_EQ(run.app->exec(), 4);
    EXPECT_EQ(frames, 3);
}

TEST(HeadlessApplication, FocusChangesReachTheStageAsDeactivateAndActivate) {
    HeadlessRun run;
    auto child = make<platform::display::Sprite>();
    // The child hangs on the root, not directly on the stage, so the log also proves that the
    // focus broadcast goes down the tree.
    Lib::current()->addChild(child);
    std::vector<std::string> log;
    int windowSignals = 0;
    for (auto type : {Event::ACTIVATE, Event::DEACTIVATE})
        child->addEventListener(type, EventListener([&log](const Ref<Event>& e) { log.push_back(e->type); }));
    run.window->onFocusOut.add([&] { ++windowSignals; });
    run.window->onFocusIn.add([&] { ++windowSignals; });
    run.window->handleFocusChange(false);
    run.frames(1);
    run.window->handleFocusChange(false);  // no change, no event
    run.window->handleFocusChange(true);
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
    // One focus loss and one gain: the repeated handleFocusChange(false) must not raise onFocusOut
    // a second time.
    EXPECT_EQ(windowSignals, 2);
    // Locals are destroyed in reverse order, so log goes before run. Taking the child off first
    // keeps it out of any later stage broadcast that would write to the dead log.
    Lib::current()->removeChild(child);
}

TEST(HeadlessApplication, AWindowResizeGivesTheStageItsNewSizeAndAResizeEvent) {
    HeadlessRun run({}, platform::app::WindowAttributes{});
    EXPECT_EQ(run.stage->get_stageWidth(), 1280);
    EXPECT_EQ(run.stage->get_stageHeight(), 720);
    std::vector<std::pair<rt::Int, rt::Int>> sizes;
    run.stage->addEventListener(Event::RESIZE, EventListener([&](const Ref<Event>&) {
                                    // Reading the size inside the listener checks that the stage
                                    // already has its new measures when the event arrives. The
                                    // single entry expected below also shows that one resize gives
                                    // one event.
                                    sizes.emplace_back(run.stage->get_stageWidth(), run.stage->get_stageHeight());
                                }));
    run.window->resize(800, 600);
    EXPECT_EQ(run.window->get_width(), 800);
    run.frames(1);
    EXPECT_EQ(sizes, (std::vector<std::pair<rt::Int, rt::Int>>{{800, 600}}));
}

TEST(HeadlessApplication, TheRootJoinsTheStageAndItsNewChildrenHearOfIt) {
    HeadlessRun run;
    EXPECT_EQ(Lib::current()->get_stage(), run.stage);
    auto child = make<platform::display::Sprite>();
    int added = 0;
    child->addEventListener(Event::ADDED_TO_STAGE, EventListener([&](const Ref<Event>&) { ++added; }));
    Lib::current()->addChild(child);
    // The event comes during addChild itself; no frame has run yet.
    EXPECT_EQ(added, 1);
    Lib::current()->removeChild(child);
}

TEST(HeadlessApplication, ReportsAGlContextUnlessTheBlitPathIsAsked) {
    {
        // The inner scope ends the first application before the second one is built with other
        // options.
        HeadlessRun run;
        EXPECT_EQ(run.window->context.type, "opengl");
    }
    platform::app::RunOptions blit;
    blit.blit = true;
    HeadlessRun run(blit);
    EXPECT_EQ(run.window->context.type, "software");
}

TEST(HeadlessApplication, AFailureEscapingAListenerEndsTheLoopUnlessUncaughtErrorCancelsIt) {
    HeadlessRun run;
    int frames = 0;
    run.stage->addEventListener(Event::ENTER_FRAME, EventListener([&](const Ref<Event>&) {
                                    // The failure is thrown when the counter reaches exactly 2.
                                    // The loop's survival therefore shows in a third frame, and
                                    // the second half can bring the failure back by resetting the
                                    // counter.
                                    if (++frames == 2) rt::fail("broken frame");
                                }));
    rt::Dynamic seen;
    // Kept in a variable because removeEventListener below needs the same listener to find it
    // again.
    auto cancel = EventListener([&](const Ref<Event>& e) {
        seen = rt::cast<platform::events::UncaughtErrorEvent>(e)->error;
        e->preventDefault();
    });
    Lib::current()->addEventListener("uncaughtError", cancel);
    run.frames(3);
    EXPECT_EQ(frames, 3);
    // The event carries the bare message as its error value, not the rt::Failure object.
    EXPECT_EQ(seen, rt::Dynamic("broken frame"));

    Lib::current()->removeEventListener("uncaughtError", cancel);
    // Puts the counter one short of the throwing frame, so the first frame of exec fails again,
    // this time with nobody to cancel it.
    frames = 1;
    try {
        run.app->exec();
        // FAIL returns from the test body, so the check of running() after the catch is skipped
        // when exec comes back normally.
        FAIL() << "the failure must leave exec";
    } catch (const rt::Failure& f) {
        EXPECT_EQ(f.message(), "broken frame");
    }
    EXPECT_FALSE(run.app->running());
}

TEST(HeadlessApplication, DrawsTheStageColourAndItsChildrenIntoTheScreenshot) {
    platform::app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 200;
    attributes.context.background = 0x204060;
    HeadlessRun run({}, attributes);
    auto block = make<Block>();
    // Covers the pixels x 100 to 139 and y 50 to 79: the far edges 140 and 80 are already outside,
    // which the checks at (139, 79) and (140, 80) pin down.
    block->w = 40, block->h = 30, block->argb = 0xFFFF8000;
    block->x = 100, block->y = 50;
    auto faded = make<Block>();
    // Left at the origin, so it covers (0, 0) to (9, 9). The colour is opaque white; the
    // transparency comes from the object's alpha alone.
    faded->w = 10, faded->h = 10, faded->argb = 0xFFFFFFFF, faded->alpha = 0.5;
    Lib::current()->addChild(block);
    Lib::current()->addChild(faded);
    // A scroll rectangle shows only its window of the content, moved to the object's origin.
    auto view = make<platform::display::Sprite>();
    view->x = 200, view->y = 100;
    view->scrollRect = platform::display::ScrollRect{50, 50, 20, 10};
    auto inside = make<Block>();
    // Fills the whole stage size, so that without the clipping of its parent green would spread
    // far beyond the 20 by 10 window.
    inside->w = 320, inside->h = 200, inside->argb = 0xFF00FF00;
    view->addChild(inside);
    Lib::current()->addChild(view);
    auto hidden = make<Block>();
    // Added last and as large as the stage: if the visible flag were ignored, red would cover
    // every pixel checked below.
    hidden->w = 320, hidden->h = 200, hidden->argb = 0xFFFF0000, hidden->visible = false;
    Lib::current()->addChild(hidden);
    run.frames(1);

    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    auto path = std::filesystem::temp_directory_path() / ("platform_app_shot_" + std::to_string(getpid()) + ".png");
    run.app->writeScreenshot(path.string());
    png_image image{};
    // libpng's simplified reader wants a zeroed structure with the version set before the first
    // call. That call fills in width and height; the format must be chosen after it and before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, as pixelAt expects. No background is needed
    // because the format keeps alpha.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    std::filesystem::remove(path);
    ASSERT_EQ(image.width, 320u);
    ASSERT_EQ(image.height, 200u);
    EXPECT_EQ(pixelAt(rgba, 320, 300, 190), 0x204060u);
    EXPECT_EQ(pixelAt(rgba, 320, 100, 50), 0xFF8000u);
    EXPECT_EQ(pixelAt(rgba, 320, 139, 79), 0xFF8000u);
    EXPECT_EQ(pixelAt(rgba, 320, 140, 80), 0x204060u);
    // The clipped view shows at x 200 to 219 and y 100 to 109, so (219, 109) is its last green
    // pixel. The next three checks lie just beyond its right, bottom and left edges.
    EXPECT_EQ(pixelAt(rgba, 320, 200, 100), 0x00FF00u);
    EXPECT_EQ(pixelAt(rgba, 320, 219, 109), 0x00FF00u);
    EXPECT_EQ(pixelAt(rgba, 320, 220, 105), 0x204060u);
    EXPECT_EQ(pixelAt(rgba, 320, 210, 110), 0x204060u);
    EXPECT_EQ(pixelAt(rgba, 320, 199, 105), 0x204060u);
    std::uint32_t half = pixelAt(rgba, 320, 5, 5);  // white at alpha 0.5 over the background
    // Red blends to (32 + 255) / 2 = 143 and blue to (96 + 255) / 2 = 175; the tolerance of 2
    // leaves room for rounding in the blend.
    EXPECT_NEAR(int(half >> 16), (0x20 + 0xFF) / 2, 2);
    EXPECT_NEAR(int(half & 0xFF), (0x60 + 0xFF) / 2, 2);
    for (auto& o : {Ref<platform::display::DisplayObject>(block), Ref<platform::display::DisplayObject>(faded),
                    Ref<platform::display::DisplayObject>(hidden), Ref<platform::display::DisplayObject>(view)})
        Lib::current()->removeChild(o);
}

TEST(HeadlessApplication, ScreenshotFailuresNameTheFile) {
    HeadlessRun run;
    run.frames(1);
    try {
        run.app->writeScreenshot("/nonexistent-folder/shot.png");
        FAIL();
    } catch (const rt::Failure& f) {
        EXPECT_NE(f.message().find("/nonexistent-folder/shot.png"), std::string::npos) << f.message();
    }
}

TEST(FPS, CountsTheFramesOfTheLastSecond) {
    HeadlessRun run;
    run.stage->set_frameRate(120);
    auto counter = make<platform::display::FPS>(10, 3, 0xFFFFFF);
    Lib::current()->addChild(counter);
    // 240 frames at 120 per second are two seconds, so a counter that never dropped old frames
    // would show 240.
    run.frames(240);
    EXPECT_EQ(counter->get_currentFPS(), 120);
    EXPECT_EQ(counter->get_text(), "FPS: 120");
    run.stage->set_frameRate(10);
    // Two seconds at the new rate, long enough for all frames of the faster phase to leave the
    // one-second window.
    run.frames(20);
    EXPECT_EQ(counter->get_currentFPS(), 10);
    EXPECT_GT(counter->get_width(), 0);
    Lib::current()->removeChild(counter);
}

TEST(HeadlessApplication, ImagesUploadAgainWhenTheirVersionChangesOrTheirSourceIsGone) {
    HeadlessRun run;
    auto picture = make<Picture>();
    // Each of the 2 by 2 source pixels becomes a 10 by 10 square. Thus (5, 5) shows pixels[0] and
    // (15, 15) shows pixels[3].
    picture->scaleX = picture->scaleY = 10;
    std::fill(std::begin(picture->pixels), std::end(picture->pixels), 0xFFFF0000u);
    picture->pixels[3] = 0x00FFFFFFu;  // fully transparent
    Lib::current()->addChild(picture);
    auto shot = [&] {
        run.frames(1);
        int w = 0, h = 0;
        auto rgba = run.window->readPixels(w, h);
        return std::pair{pixelAt(rgba, w, 5, 5), pixelAt(rgba, w, 15, 15)};
    };
    EXPECT_EQ(shot(), std::pair(0xFF0000u, 0x000000u));  // the black stage shows through
    picture->pixels[0] = 0xFF0000FFu;
    EXPECT_EQ(shot().first, 0xFF0000u) << "same version: the kept texture is drawn";
    picture->version = 2;
    EXPECT_EQ(shot().first, 0x0000FFu);
    // The version stays at 2 here, so it is imageGone alone that must cause the new upload.
    picture->pixels[0] = 0xFF00FF00u;
    platform::render::RenderContext::imageGone(picture.get());
    EXPECT_EQ(shot().first, 0x00FF00u) << "a forgotten source uploads afresh";
    Lib::current()->removeChild(picture);
}

TEST(HeadlessApplication, PointerEventsGoToTheSpriteUnderThePointerAndBubbleToTheStage) {
    HeadlessRun run;
    auto button = make<platform::display::Sprite>();
    button->name = "button";
    button->x = 100, button->y = 50;
    auto face = make<Block>();
    // The face has no colour but an extent of 40 by 30, which gives the button something to be hit
    // on. Events name the button as target, not the face.
    face->w = 40, face->h = 30;
    button->addChild(face);
    Lib::current()->addChild(button);
    std::vector<std::string> log;
    // Turns an event target into a log name. The stage is compared by identity, and a target that
    // is no display object becomes "?".
    auto name = [&](const Ref<platform::events::EventDispatcher>& d) {
        auto o = rt::cast<platform::display::DisplayObject>(d);
        return o == run.stage ? std::string("stage") : o ? o->name : std::string("?");
    };
    // All listeners sit on the stage, so an entry that names the button has bubbled up from it,
    // while localX and localY stay in the target's coordinates: 110 - 100 = 10 and 60 - 50 = 10.
    for (auto type : {"mouseMove", "mouseDown", "mouseUp", "click", "mouseOver", "mouseOut"})
        run.stage->addEventListener(type, EventListener([&](const Ref<Event>& e) {
                                        auto m = rt::cast<platform::events::MouseEvent>(e);
                                        log.push_back(e->type + " " + name(e->target) + " " + std::to_string(int(m->localX)) + "," +
                                                      std::to_string(int(m->localY)));
                                    }));
    run.app->deliverMouseMove(110, 60);
    run.app->deliverMouseButton(0, true, 110, 60);
    run.app->deliverMouseButton(0, false, 110, 60);
    // Leaving gives the old target its mouseOut first, with the new position in its own
    // coordinates: 5 - 100 = -95 and 6 - 50 = -44. Then the stage gets mouseOver and mouseMove.
    run.app->deliverMouseMove(5, 6);
    EXPECT_EQ(
        log, (std::vector<std::string>{"mouseOver button 10,10", "mouseMove button 10,10", "mouseDown button 10,10", "mouseUp button 10,10",
                                       "click button 10,10", "mouseOut button -95,-44", "mouseOver stage 5,6", "mouseMove stage 5,6"}));
    log.clear();
    // The point (111, 61) still lies over the button's face, but the button no longer takes part,
    // so its parent root1 becomes the target.
    button->mouseEnabled = false;
    run.app->deliverMouseMove(111, 61);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut stage 111,61", "mouseOver root1 111,61", "mouseMove root1 111,61"}))
        << "a sprite without mouseEnabled passes the event to the sprite holding it";
    Lib::current()->removeChild(button);
}

// A SIGTERM, or a close of the window that a script's long call finds, asks for the end: the
// loop ends after the frame in which it came, with code 0.
TEST(HeadlessApplication, AnEndAskedForBySignalOrByTheWindowEndsTheLoopAfterItsFrame) {
    using platform::app::Shutdown;
    for (bool bySignal : {true, false}) {
        HeadlessRun run;
        // In the second round this also proves that the request left by the signal of the first
        // round does not carry over.
        EXPECT_FALSE(Shutdown::requested()) << "a new application starts with no request";
        int frames = 0;
        run.stage->addEventListener(Event::ENTER_FRAME, EventListener([&](const Ref<Event>&) {
                                        if (++frames != 3) return;
                                        if (bySignal) {
                                            // raise returns after the handler has run, so the
                                            // request is made inside frame 3. Without a handler
                                            // installed, SIGTERM would end the whole test process.
                                            std::raise(SIGTERM);
                                            return;
                                        }
                                        // As the script watchdog has the main thread look while a script runs.
                                        SDL_Event close = {};
                                        close.type = SDL_WINDOWEVENT;
                                        close.window.event = SDL_WINDOWEVENT_CLOSE;
                                        // SDL window events name their window by id, so the event
                                        // must carry the id of this run's window.
                                        close.window.windowID = run.window->nativeId();
                                        SDL_PushEvent(&close);
                                        // The stored function is loaded and then called at once on
                                        // this thread, so the request must be visible on the next
                                        // line, still within the frame.
                                        Shutdown::pollWindowClose.load()();
                                        EXPECT_TRUE(Shutdown::requested());
                                    }));
        EXPECT_EQ(run.app->exec(), 0) << bySignal;
        EXPECT_EQ(frames, 3) << bySignal;
    }
    // The request is shared by the whole process and the last round leaves it set, so it is
    // cleared for the tests that follow.
    Shutdown::clear();
}
