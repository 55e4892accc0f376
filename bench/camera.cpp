// One camera frame of a busy scene: 2,000 animated sprites of one sprite sheet and 50 text
// sprites, updated and drawn through the tile-mode draw stack. Reports the CPU time of update
// plus draw against the 8.33 ms of a 120 Hz frame, and the draw calls (batches) per frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/RatioReporter.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"

namespace {

using namespace zazovu;

constexpr double frameBudgetMs = 1000.0 / 120.0;
constexpr int spriteCount = 2000;
constexpr int textCount = 50;
int expectedRuns = 0;

struct Scene {
    std::vector<rt::Ref<FlxSprite>> sprites;
    std::vector<rt::Ref<text::FlxText>> texts;
    rt::Ref<FlxCamera> camera;

    Scene() {
        FlxG::renderTile = true;
        FlxG::renderBlit = false;
        FlxG::width = 1280;
        FlxG::height = 720;
        if (!FlxG::bitmap) FlxG::bitmap = rt::make<system::frontEnds::BitmapFrontEnd>();
        FlxG::cameras = rt::make<system::frontEnds::CameraFrontEnd>();
        camera = FlxG::cameras->add(rt::make<FlxCamera>(0, 0, 1280, 720, 1));
        FlxG::camera = camera;
        camera->set_zoom(1.25);
        camera->set_angle(3);

        // A sheet of eight 32×32 frames, each its own shade.
        auto sheet = rt::make<platform::display::BitmapData>(256, 32, true, 0);
        for (int f = 0; f < 8; ++f)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) sheet->setPixel32(f * 32 + x, y, 0xFF000000u | (uint32_t(f * 30) << 16) | uint32_t(x * 8));
        auto graphic = graphics::FlxGraphic::fromBitmapData(sheet, false, std::string("bench-sheet"));
        for (int i = 0; i < spriteCount; ++i) {
            auto sprite = rt::make<FlxSprite>((i * 37) % 1240, (i * 53) % 690);
            sprite->loadGraphic(rt::Dynamic(graphic), true, 32, 32);
            sprite->animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7}, 12 + i % 12);
            sprite->animation->play(std::string("run"));
            sprite->set_angle(i % 90);
            if (i < spriteCount / 5) sprite->set_color(0xFF8080);  // one tinted run, then the plain ones
            sprite->velocity->set(i % 7 - 3, i % 5 - 2);
            sprites.push_back(sprite);
        }
        for (int i = 0; i < textCount; ++i) texts.push_back(rt::make<text::FlxText>(20 + (i % 5) * 250, 20 + (i / 5) * 65, 240, "Score: " + std::to_string(i * 1234), 16));
    }

    void frame() {
        FlxG::elapsed = 1.0 / 120.0;
        for (auto& s : sprites) s->update(FlxG::elapsed);
        for (auto& t : texts) t->update(FlxG::elapsed);
        camera->update(FlxG::elapsed);
        graphics::tile::FlxDrawBaseItem::drawCalls = 0;
        FlxG::cameras->lock();
        for (auto& s : sprites) s->draw();
        for (auto& t : texts) t->draw();
        FlxG::cameras->render();
        FlxG::cameras->unlock();
    }
};

void BM_CameraFrame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 10; ++i) scene.frame();
    for (auto _ : state) scene.frame();
    state.counters["drawCalls"] = graphics::tile::FlxDrawBaseItem::drawCalls;
    // The batches the scene needs: a new one wherever the graphic or the colouring changes
    // between two objects the camera sees.
    expectedRuns = 0;
    const void* last = nullptr;
    bool lastTinted = false;
    auto count = [&](FlxSprite& s) {
        if (!s.isOnScreen(scene.camera)) return;
        bool tinted = (s.color & 0xFFFFFF) != 0xFFFFFF;
        if (s.graphic.get() != last || tinted != lastTinted) ++expectedRuns;
        last = s.graphic.get();
        lastTinted = tinted;
    };
    for (auto& s : scene.sprites) count(*s);
    for (auto& t : scene.texts) count(*t);
    state.counters["sprites"] = spriteCount;
    state.counters["texts"] = textCount;
}

// The frame budget itself, as the peer of the ratio.
void BM_FrameBudget(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(frameBudgetMs / 1000.0);
}

BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBudget)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.perIteration.find("BM_CameraFrame");
    if (ours != reporter.perIteration.end()) {
        // perIteration is in the benchmark's unit (ms).
        std::printf("ratio camera frame / 120 Hz budget: %.3f (goal < 0.15)\n", ours->second / frameBudgetMs);
        std::printf("draw calls per frame: %d (goal: one per graphic and colour run of what the camera sees, %d here)\n",
                    graphics::tile::FlxDrawBaseItem::drawCalls, expectedRuns);
    }
    benchmark::Shutdown();
    return 0;
}
