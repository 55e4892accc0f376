// Moving textured sprites in a 1280×720 window, a frame presented each time, in the two
// workloads a user would compare: 10,000 sprites of 64×64 and 50,000 of 8×8. Ours are engine
// sprites drawn exactly as the game draws them (the camera's draw stack, its canvas's recorded
// quads, the display list, the GL renderer, the window's present); the peer is a plain SFML
// program drawing the same sprites as one vertex array into its own window. Both run in the
// same process on the same display, repetitions interleaved; the program prints our frame rate
// over SFML's for each workload, from the medians: of the CPU time a frame takes on the thread
// that draws (ours, SFML's), and beside it of the wall time a frame takes. Most of a frame's
// work, though, is the software rasteriser's, on threads of its own that each context makes,
// after the drawing thread's share and while the present waits: so the program also prints
// the frame as both make it (the drawing thread's CPU time, then the rasteriser threads'
// shared among them), which is what the frame rate follows, and judges the goal by it. Under
// that it prints how much of the frame the goal's ratio leaves for recording our sprites, once
// rasterising, our move and our present are paid. Our side runs twice over, once for each way
// the renderer can hand a large batch's vertices to the driver (`--vertex-upload`: whole, one
// mapped range and one draw; parts, a mapped range and a draw for every few thousand quads),
// its repetitions interleaved with the other's and the peer's; it prints both, which of them made
// the shorter frame, and which the renderer takes when nothing is said.
//
// SFML makes its contexts through X: run under a display, e.g. `xvfb-run -a bench_gl_sprites`.
// Without one only our side runs, headless. Both sides use the same software rasteriser there.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxGroup.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/system/System.h"

namespace {

// This thread's CPU time in milliseconds.
double threadMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

// The software rasteriser's threads of this process (their names start with "llvmpipe").
// Each context has threads of its own, made with it: the threads that appear while a side
// makes its context are that side's.
std::set<pid_t> rasteriserThreads() {
    std::set<pid_t> threads;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("llvmpipe", 0) == 0)
            threads.insert(static_cast<pid_t>(std::stol(entry.path().filename())));
    }
    return threads;
}
std::set<pid_t> madeSince(const std::set<pid_t>& before) {
    std::set<pid_t> made;
    for (pid_t thread : rasteriserThreads())
        if (!before.count(thread)) made.insert(thread);
    return made;
}

// The CPU time the given threads of this process have spent, in milliseconds: the clock of
// another thread is named from its id as the C library names a thread's own.
double threadsMilliseconds(const std::set<pid_t>& threads) {
    double total = 0;
    for (pid_t thread : threads) {
        timespec spent;
        const auto clock = static_cast<clockid_t>((~static_cast<unsigned>(thread) << 3) | 6u);
        if (clock_gettime(clock, &spent) == 0) total += spent.tv_sec * 1e3 + spent.tv_nsec * 1e-6;
    }
    return total;
}

constexpr int width = 1280, height = 720;
// The counter of the rasteriser threads' CPU time a frame, in ms, on both sides.
constexpr const char* rasterCounter = "raster_ms";
// The counter of how many rasteriser threads a side's context has.
constexpr const char* rasterThreadsCounter = "raster_threads";
constexpr std::uint32_t spriteColor = 0xFFFF8040u;

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// Where sprite i's top-left corner is at frame f: each drifts on its own ellipse, always
// wholly inside the window, so neither side can cull it.
void place(int i, int frame, int side, double& x, double& y) {
    double halfWidth = (width - side) / 2.0, halfHeight = (height - side) / 2.0;
    x = halfWidth + halfWidth * std::cos(i * 0.37 + frame * 0.01);
    y = halfHeight + halfHeight * std::sin(i * 0.53 + frame * 0.013);
}

// Our window and the engine's camera on its stage, made once: a window on the display when
// there is one (as a player's), else headless.
struct OurWindow {
    rt::Ref<platform::app::Application> app;
    rt::Ref<platform::app::Window> window;
    rt::Ref<zazovu::FlxCamera> camera;
    // The rasteriser's threads of our context.
    std::set<pid_t> rasteriser;

    OurWindow() {
        using namespace zazovu;
        platform::app::RunOptions options;
        options.headless = !haveDisplay();
        options.fixedStep = true;  // the loop never sleeps: every frame runs as soon as it can
        platform::system::System::runOptions() = options;
        platform::app::WindowAttributes attributes;
        attributes.width = width;
        attributes.height = height;
        attributes.title = "bench_gl_sprites";
        app = rt::make<platform::app::Application>();
        auto before = rasteriserThreads();
        window = app->createWindow(attributes);
        rasteriser = madeSince(before);
        window->get_stage()->set_frameRate(1000);

        FlxG::renderTile = true;
        FlxG::renderBlit = false;
        FlxG::width = width;
        FlxG::height = height;
        if (!FlxG::bitmap) FlxG::bitmap = rt::make<system::frontEnds::BitmapFrontEnd>();
        FlxG::cameras = rt::make<system::frontEnds::CameraFrontEnd>();
        camera = FlxG::cameras->add(rt::make<FlxCamera>(0, 0, width, height, 1));
        FlxG::camera = camera;
        window->get_stage()->addChild(camera->flashSprite);
    }
};

OurWindow& ourWindow() {
    static OurWindow window;
    return window;
}

// One workload's engine sprites, all showing one graphic, made on first use and kept for the
// whole run (making 50,000 sprites takes longer than drawing them). They are members of one
// group, as a state holds what it shows, and drawn by the group's draw.
struct OurScene {
    std::vector<rt::Ref<zazovu::FlxSprite>> sprites;
    rt::Ref<zazovu::group::FlxGroup> group = rt::make<zazovu::group::FlxGroup>();
    int side = 0;
    int frame = 0;
    // This thread's CPU time spent since the counts were last read: moving the sprites,
    // recording their draw (the group's draw and the cameras' render into their canvases), and
    // the native frame (display list, GL calls, the driver's share on this thread, present).
    // Of the recording, the cameras' render apart (the rest is the group's draw).
    double moveMs = 0, recordMs = 0, presentMs = 0, renderMs = 0;

    OurScene(int count, int side) : side(side) {
        using namespace zazovu;
        ourWindow();
        auto bitmap = rt::make<platform::display::BitmapData>(side, side, true, spriteColor);
        auto graphic = graphics::FlxGraphic::fromBitmapData(bitmap, false, "bench-sprite-" + std::to_string(side));
        graphic->persist = true;
        for (int i = 0; i < count; ++i) {
            auto sprite = rt::make<FlxSprite>(0, 0);
            sprite->loadGraphic(rt::Dynamic(graphic));
            sprites.push_back(sprite);
            group->add(sprite);
        }
    }

    // Moves every sprite, draws the group through the camera as the game's draw does, then runs one
    // frame of the native loop (events, "enterFrame", the stage drawn and presented).
    void drawFrame() {
        using namespace zazovu;
        auto& window = ourWindow();
        double start = threadMilliseconds();
        for (size_t i = 0; i < sprites.size(); ++i) {
            double x, y;
            place(static_cast<int>(i), frame, side, x, y);
            sprites[i]->setPosition(x, y);
        }
        double moved = threadMilliseconds();
        FlxG::cameras->lock();
        group->draw();
        double drawn = threadMilliseconds();
        FlxG::cameras->render();
        renderMs += threadMilliseconds() - drawn;
        FlxG::cameras->unlock();
        double recorded = threadMilliseconds();
        window.app->stepFrame();
        glFinish();
        double presented = threadMilliseconds();
        moveMs += moved - start, recordMs += recorded - moved, presentMs += presented - recorded;
        ++frame;
    }
};

OurScene& ourScene(int count, int side) {
    static std::map<int, std::unique_ptr<OurScene>> scenes;
    auto& scene = scenes[count];
    if (!scene) scene = std::make_unique<OurScene>(count, side);
    return *scene;
}

// `upload`: how the renderer hands the sprite batch's vertices to the driver; both ways run in
// the same process, their repetitions interleaved with each other and with the peer's.
void BM_OurSprites(benchmark::State& state, platform::app::VertexUpload upload) {
    auto& scene = ourScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    platform::system::System::runOptions().vertexUpload = upload;
    scene.drawFrame();  // the first frame after a switch of workload uploads and grows buffers
    scene.moveMs = scene.recordMs = scene.presentMs = scene.renderMs = 0;
    const auto& rasteriser = ourWindow().rasteriser;
    const double rasterStart = threadsMilliseconds(rasteriser);
    for (auto _ : state) scene.drawFrame();
    const double rasterMs = threadsMilliseconds(rasteriser) - rasterStart;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Where this thread's time goes, in CPU milliseconds per frame.
    double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["move_ms"] = scene.moveMs / frames;
    state.counters["record_ms"] = scene.recordMs / frames;
    state.counters["present_ms"] = scene.presentMs / frames;
    state.counters["render_ms"] = scene.renderMs / frames;
    state.counters[rasterCounter] = rasterMs / frames;
    state.counters[rasterThreadsCounter] = static_cast<double>(rasteriser.size());
}

// One thread may hold a current context of only one GL API, so SFML's X contexts live on a
// thread of their own. `run` hands it a whole benchmark body and waits for it.
class SfmlThread {
public:
    SfmlThread() : thread_([this] { loop(); }) {}
    ~SfmlThread() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void run(std::function<void()> job) {
        std::unique_lock lock(mutex_);
        job_ = std::move(job);
        wake_.notify_all();
        done_.wait(lock, [this] { return !job_; });
    }

private:
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || job_; });
            if (stop_) return;
            lock.unlock();
            job_();
            lock.lock();
            job_ = nullptr;
            done_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> job_;
    bool stop_ = false;
    std::thread thread_;
};

SfmlThread& sfmlThread() {
    static SfmlThread thread;
    return thread;
}

// The SFML side's window, made once on the SFML thread.
std::unique_ptr<sf::RenderWindow> sfmlWindow;
std::set<pid_t> sfmlRasteriser;

sf::RenderWindow* sfmlTarget() {
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (haveDisplay()) {
            auto before = rasteriserThreads();
            sfmlWindow = std::make_unique<sf::RenderWindow>(sf::VideoMode(width, height), "bench_gl_sprites SFML", sf::Style::Titlebar);
            sfmlRasteriser = madeSince(before);
            sfmlWindow->setVerticalSyncEnabled(false);
            if (!sfmlWindow->isOpen()) sfmlWindow.reset();
        }
    }
    return sfmlWindow.get();
}

// A plain SFML program: one texture, one vertex array of quads rebuilt every frame, the
// window's events polled, cleared, drawn and displayed.
void sfmlSprites(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    int side = static_cast<int>(state.range(1));
    sf::RenderWindow* window = sfmlTarget();
    if (!window) {
        state.SkipWithError("SFML needs a display: run under xvfb-run");
        return;
    }
    window->setActive(true);
    sf::Image image;
    image.create(side, side, sf::Color(0xFF, 0x80, 0x40));
    sf::Texture texture;
    texture.loadFromImage(image);
    sf::VertexArray vertices(sf::Quads, static_cast<size_t>(count) * 4);
    sf::RenderStates states(&texture);
    float s = static_cast<float>(side);
    int frame = 0;
    // This thread's CPU time spent since the counts were last read: polling events and building
    // the vertex array, clearing and drawing it (the driver's vertex work on this thread), and
    // displaying the frame and waiting for it; the split beside ours of the native frame.
    double buildMs = 0, drawMs = 0, displayMs = 0;
    auto drawFrame = [&] {
        double start = threadMilliseconds();
        sf::Event event;
        while (window->pollEvent(event)) {}
        for (int i = 0; i < count; ++i) {
            double x, y;
            place(i, frame, side, x, y);
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            sf::Vertex* quad = &vertices[static_cast<size_t>(i) * 4];
            quad[0].position = {fx, fy};
            quad[1].position = {fx + s, fy};
            quad[2].position = {fx + s, fy + s};
            quad[3].position = {fx, fy + s};
            quad[0].texCoords = {0, 0};
            quad[1].texCoords = {s, 0};
            quad[2].texCoords = {s, s};
            quad[3].texCoords = {0, s};
        }
        double built = threadMilliseconds();
        window->clear(sf::Color::Black);
        window->draw(vertices, states);
        double drawn = threadMilliseconds();
        window->display();
        glFinish();
        double displayed = threadMilliseconds();
        buildMs += built - start, drawMs += drawn - built, displayMs += displayed - drawn;
        ++frame;
    };
    drawFrame();
    buildMs = drawMs = displayMs = 0;
    double start = threadMilliseconds(), rasterStart = threadsMilliseconds(sfmlRasteriser);
    for (auto _ : state) drawFrame();
    // This thread's CPU time a frame, standing for the benchmark's (its own thread only waits).
    double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters[RatioReporter::threadCpuCounter] = (threadMilliseconds() - start) / frames;
    state.counters[rasterCounter] = (threadsMilliseconds(sfmlRasteriser) - rasterStart) / frames;
    state.counters[rasterThreadsCounter] = static_cast<double>(sfmlRasteriser.size());
    state.counters["build_ms"] = buildMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["display_ms"] = displayMs / frames;
    window->setActive(false);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Real time only: the frames run on the SFML thread while this one waits.
void BM_SfmlSprites(benchmark::State& state) {
    sfmlThread().run([&] { sfmlSprites(state); });
}

}  // namespace

BENCHMARK_CAPTURE(BM_OurSprites, whole, platform::app::VertexUpload::WHOLE)
    ->Args({10000, 64})
    ->Args({50000, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OurSprites, parts, platform::app::VertexUpload::PARTS)
    ->Args({10000, 64})
    ->Args({50000, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SfmlSprites)->Args({10000, 64})->Args({50000, 8})->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The software rasteriser's threads, the same for both sides: a fixed number keeps the
    // ratio steadier on a machine that is busy with other work.
    setenv("LP_NUM_THREADS", "4", 0);
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    // Each workload with the ratio it is to reach.
    struct Workload {
        int sprites, side;
        double goal;
    };
    // The ways our renderer can hand the batch to the driver.
    struct Upload {
        const char* name;
        const char* what;
    };
    const Upload uploads[] = {{"whole", "one mapped range, one draw"}, {"parts", "a mapped range and a draw a part"}};
    const char* defaultUpload = platform::app::RunOptions{}.vertexUpload == platform::app::VertexUpload::WHOLE ? "whole" : "parts";
    for (auto [sprites, side, goal] : {Workload{10000, 64, 1.2}, Workload{50000, 8, 1.0}}) {
        const std::string workload = "/" + std::to_string(sprites) + "/" + std::to_string(side) + "/real_time",
                          sfmlRun = "BM_SfmlSprites" + workload;
        std::printf("%d moving %d×%d sprites, %d×%d, presented: our frame rate over SFML's (medians)\n", sprites, side, side, width,
                    height);
        // The frame as the rasteriser's threads make it too: the drawing thread's work, then
        // theirs, shared among them, while the present waits. This is what a frame rate
        // follows here (it matches the wall times of a quiet machine) and what the goal is
        // judged by; it stays a sum of CPU times, which a busy machine leaves alone.
        auto frameOf = [&](const std::string& run, double& drawing, double& raster, double& threads) {
            drawing = reporter.cpuTimeOf(run), raster = reporter.counterOf(run, rasterCounter),
            threads = reporter.counterOf(run, rasterThreadsCounter);
            return drawing > 0 && threads > 0 ? drawing + raster / threads : 0.0;
        };
        double sfmlDrawing, sfmlRaster, sfmlThreads;
        const double sfmlFrame = frameOf(sfmlRun, sfmlDrawing, sfmlRaster, sfmlThreads);
        const Upload* fastest = nullptr;
        double fastestFrame = 0;
        for (const Upload& upload : uploads) {
            const std::string ourRun = std::string("BM_OurSprites/") + upload.name + workload;
            reporter.printRatio(std::string("  ") + upload.name + " (" + upload.what + ")", ourRun, sfmlRun, true);
            double ourDrawing, ourRaster, ourThreads;
            const double ourFrame = frameOf(ourRun, ourDrawing, ourRaster, ourThreads);
            if (ourFrame <= 0) continue;
            if (!fastest || ourFrame < fastestFrame) fastest = &upload, fastestFrame = ourFrame;
            if (sfmlFrame <= 0) continue;
            std::printf(
                "    with the rasteriser's threads, a frame: ours %.2f + %.1f / %.0f = %.2f ms, SFML's %.2f + %.1f / %.0f = %.2f ms: %.2f "
                "(goal %.1f)\n",
                ourDrawing, ourRaster, ourThreads, ourFrame, sfmlDrawing, sfmlRaster, sfmlThreads, sfmlFrame, sfmlFrame / ourFrame, goal);
            // What the goal leaves for recording the sprites: SFML's frame over the goal's ratio,
            // less what our frame spends besides the record: rasterising, moving the sprites (as
            // SFML's build does too) and presenting (mostly the driver's work on this thread).
            // Nothing left means no record, however cheap, reaches the goal while the drawing
            // thread does the rest.
            const double move = reporter.counterOf(ourRun, "move_ms"), present = reporter.counterOf(ourRun, "present_ms");
            std::printf(
                "    at %.1f× SFML's rate our frame may take %.2f ms; rasterising %.2f, move %.2f and present %.2f leave %.2f ms for "
                "the record\n",
                goal, sfmlFrame / goal, ourRaster / ourThreads, move, present, sfmlFrame / goal - ourRaster / ourThreads - move - present);
        }
        if (fastest) std::printf("  the shorter frame here: %s; the renderer's default: %s\n", fastest->name, defaultUpload);
    }
    benchmark::Shutdown();
    // SFML's contexts belong to its thread and to X: end them there, and leave without running
    // the static destructors, which would touch them again from this thread.
    sfmlThread().run([] { sfmlWindow.reset(); });
    const int status = reporter.exitStatus();
    std::fflush(stdout);
    std::_Exit(status);
}
