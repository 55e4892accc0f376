// Moving textured sprites drawn per frame through our display list and GL renderer (the way
// the engine's cameras draw: one sprite's recorded quads, rebuilt every frame) against a plain
// SFML program drawing the same sprites as one vertex array into an off-screen render texture,
// in the same run. Ours draws into an off-screen target too, and also into the window's own
// surface. Prints our frame rate over SFML's for each count; the goal is at least 1.
//
// SFML makes its contexts through X: run under a display, e.g. `xvfb-run -a bench_gl_sprites`.
// Without one only our side runs. Both sides use the same software rasteriser when headless.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SFML/Graphics.hpp>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <map>
#include <string>
#include "bench/HeadlessWindow.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/system/System.h"

namespace {

constexpr int width = bench::windowWidth, height = bench::windowHeight, side = 16;

using bench::headless;
using bench::place;

// A colour texture and a stencil buffer of the stage's size, drawn into instead of the window.
struct OffscreenTarget {
    GLuint framebuffer = 0, texture = 0, stencil = 0;
    void bind() {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    }
    void unbind() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
        glDeleteTextures(1, &texture);
    }
};

void ourSprites(benchmark::State& state, bool offscreen) {
    int count = static_cast<int>(state.range(0));
    bench::StageQuads quads(count, side);
    // Into an off-screen target, as SFML's side draws into its render texture.
    OffscreenTarget target;
    if (offscreen) target.bind();
    for (auto _ : state) quads.drawFrame();
    if (offscreen) target.unbind();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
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

void BM_OurSprites(benchmark::State& state) { ourSprites(state, true); }
// The same into the window's own surface (an EGL pbuffer when headless).
void BM_OurSpritesToWindow(benchmark::State& state) { ourSprites(state, false); }

// The SFML side's render texture, made once on the SFML thread (and only when there is a
// display to make it on).
std::unique_ptr<sf::RenderTexture> sfmlRenderTexture;

sf::RenderTexture* sfmlTarget() {
    auto& target = sfmlRenderTexture;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (std::getenv("DISPLAY")) {
            target = std::make_unique<sf::RenderTexture>();
            if (!target->create(width, height)) target.reset();
        }
    }
    return target.get();
}

void sfmlSprites(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    sf::RenderTexture* target = sfmlTarget();
    if (!target) {
        state.SkipWithError("SFML needs a display: run under xvfb-run");
        return;
    }
    target->setActive(true);
    sf::Image image;
    image.create(side, side, sf::Color(0xFF, 0x80, 0x40));
    sf::Texture texture;
    texture.loadFromImage(image);
    sf::VertexArray vertices(sf::Quads, static_cast<size_t>(count) * 4);
    sf::RenderStates states(&texture);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            double x, y;
            place(i, frame, x, y);
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            sf::Vertex* quad = &vertices[static_cast<size_t>(i) * 4];
            quad[0].position = {fx, fy};
            quad[1].position = {fx + side, fy};
            quad[2].position = {fx + side, fy + side};
            quad[3].position = {fx, fy + side};
            quad[0].texCoords = {0, 0};
            quad[1].texCoords = {side, 0};
            quad[2].texCoords = {side, side};
            quad[3].texCoords = {0, side};
        }
        target->clear(sf::Color::Black);
        target->draw(vertices, states);
        target->display();
        glFinish();
        ++frame;
    }
    target->setActive(false);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Real time only: the frames run on the SFML thread while this one waits.
void BM_SfmlSprites(benchmark::State& state) {
    sfmlThread().run([&] { sfmlSprites(state); });
}

}  // namespace

BENCHMARK(BM_OurSprites)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OurSpritesToWindow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SfmlSprites)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the median frame time of each benchmark over its repetitions.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> median;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") median[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Unless told otherwise: five repetitions of each, interleaved at random, so that a busy
// machine slows both sides alike; the ratio is of the medians.
int main(int argc, char** argv) {
    // The software rasteriser's threads, the same for both sides: a fixed number keeps the
    // ratio steadier on a machine that is busy with other work.
    setenv("LP_NUM_THREADS", "4", 0);
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) repetitionsGiven = true;
    std::string repetitions = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions.data());
        args.push_back(interleave.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int sprites : {10000, 50000}) {
        auto peer = reporter.median.find("BM_SfmlSprites/" + std::to_string(sprites) + "/real_time");
        for (auto [name, what] : {std::pair{"BM_OurSprites", "into an off-screen target, like SFML's"},
                                  std::pair{"BM_OurSpritesToWindow", "into the window's surface"}}) {
            auto ours = reporter.median.find(std::string(name) + "/" + std::to_string(sprites) + "/real_time");
            if (ours != reporter.median.end() && peer != reporter.median.end() && ours->second > 0)
                std::printf("%d sprites %s: our frame rate is %.2f of SFML's (medians)\n", sprites, what, peer->second / ours->second);
        }
    }
    benchmark::Shutdown();
    // SFML's contexts belong to its thread and to X: end them there, and leave without running
    // the static destructors, which would touch them again from this thread.
    sfmlThread().run([] { sfmlRenderTexture.reset(); });
    std::fflush(stdout);
    std::_Exit(0);
}
