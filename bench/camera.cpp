// One camera frame of a busy scene: 2,000 animated sprites of one sprite sheet and 50 text
// sprites, updated and drawn through the tile-mode draw stack. Its peer is a plain loop over
// plain structs doing the same work (advance each animation, integrate motion, cull against the
// camera, write four vertices per sprite). Reports ours over the plain loop and ours over the
// 8.33 ms of a 120 Hz frame, from the medians of interleaved repetitions (thread-CPU times,
// wall times beside them; the ratio with the range of the repetitions' ratios), and the draw
// calls (batches) per frame. Then the same sprites alone
// at 1,000 to 50,000, for the cost per sprite as the scene grows past the caches: each called by
// the benchmark's own loop, and in a group, updated and drawn as a state does; beside them the
// plain loop at the same counts, and memory alone: the time to reach, per sprite, the lines a
// sprite's frame touches, with none of the work, as the sprites lie today and in two tighter
// layouts.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/group/FlxGroup.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"

namespace {

using namespace zazovu;

constexpr double frameBudgetMs = 1000.0 / 120.0;
constexpr int spriteCount = 2000;
constexpr int textCount = 50;
const std::vector<int64_t> scalingCounts = {1000, 2000, 10000, 50000};
int expectedRuns = 0;
// The draw calls of the scene's last frame.
int drawCalls = 0;

struct Scene {
    std::vector<rt::Ref<FlxSprite>> sprites;
    std::vector<rt::Ref<text::FlxText>> texts;
    rt::Ref<FlxCamera> camera;
    // Null: each object updated and drawn by the benchmark's own loop; else by the group's,
    // as a state updates and draws what it holds.
    rt::Ref<group::FlxGroup> group;

    explicit Scene(int spriteCount = ::spriteCount, int textCount = ::textCount, bool grouped = false) {
        if (grouped) group = rt::make<group::FlxGroup>();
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
            if (group) group->add(sprite);
        }
        for (int i = 0; i < textCount; ++i)
            texts.push_back(rt::make<text::FlxText>(20 + (i % 5) * 250, 20 + (i / 5) * 65, 240, "Score: " + std::to_string(i * 1234), 16));
        if (group)
            for (auto& t : texts) group->add(t);
    }

    // Torn down as a state switch does: each object destroyed (a text hands its graphic back
    // to the cache), then the cache cleared of what nothing uses. Without it every repetition
    // left its 50 text graphics in the cache and its heap behind, and ran slower than the last.
    ~Scene() {
        for (auto& s : sprites) s->destroy();
        for (auto& t : texts) t->destroy();
        FlxG::bitmap->clearCache();
    }

    void frame() {
        FlxG::elapsed = 1.0 / 120.0;
        if (group) {
            group->update(FlxG::elapsed);
        } else {
            for (auto& s : sprites) s->update(FlxG::elapsed);
            for (auto& t : texts) t->update(FlxG::elapsed);
        }
        camera->update(FlxG::elapsed);
        graphics::tile::FlxDrawBaseItem::drawCalls = 0;
        FlxG::cameras->lock();
        if (group) {
            group->draw();
        } else {
            for (auto& s : sprites) s->draw();
            for (auto& t : texts) t->draw();
        }
        FlxG::cameras->render();
        FlxG::cameras->unlock();
    }
};

// The scene of the frame and its plain twin, each made once, before anything else runs, and
// framed by every repetition. A scene made again for each repetition lands in the heap the
// last one left: only the first finds it fresh, with its sprites' blocks side by side (1,943 of
// 1,999 neighbours adjacent); later ones found about half of them so (900-1,100, in some 90
// different spacings) and framed 5-20 % slower, which was the spread of the ratio from run to
// run. Made once on a fresh heap, every repetition and every run frames the same placement,
// as a screen frames the sprites it made when it opened. Both sides run the same frames, so
// the sprites have drifted alike in every repetition.
Scene* frameScene = nullptr;

void BM_CameraFrame(benchmark::State& state) {
    Scene& scene = *frameScene;
    for (auto _ : state) scene.frame();
    drawCalls = graphics::tile::FlxDrawBaseItem::drawCalls;
    state.counters["drawCalls"] = drawCalls;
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
    int visibleSprites = 0;
    for (auto& s : scene.sprites) visibleSprites += s->isOnScreen(scene.camera) ? 1 : 0;
    for (auto& t : scene.texts) count(*t);
    // The sprites' quads, to set beside the plain loop's.
    state.counters["quads"] = visibleSprites;
    state.counters["sprites"] = spriteCount;
    state.counters["texts"] = textCount;
    // The same in every repetition when each starts from the same state.
    state.counters["cachedGraphics"] = static_cast<double>(FlxG::bitmap->_cache.size());
    state.counters["heapMB"] = static_cast<double>(mallinfo2().uordblks) / 1e6;
}

// The sprites alone, without the texts, at the given count; in a group, as a state holds them,
// or each called by the benchmark's loop.
void BM_CameraSprites(benchmark::State& state, int count, bool grouped) {
    Scene scene(count, 0, grouped);
    for (int i = 0; i < 10; ++i) scene.frame();
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = count;
}

// The same scene as plain data: one struct per sprite, the sheet's frames as rectangles, and
// a frame that advances the animation, integrates motion, culls against the camera and writes
// the four corners of each visible sprite (position, texture coordinate, tint) into a vector.
struct PlainSprite {
    double x, y, velocityX, velocityY, accelerationX = 0, accelerationY = 0, dragX = 0, dragY = 0, maxVelocityX = 10000,
                                       maxVelocityY = 10000;
    double angle, scaleX = 1, scaleY = 1, originX = 16, originY = 16, offsetX = 0, offsetY = 0, scrollFactorX = 1, scrollFactorY = 1;
    double width = 32, height = 32, frameTimer = 0, frameDelay;
    int frame = 0, frameCount = 8;
    uint32_t color;
};
struct PlainVertex {
    float x, y, u, v;
    uint32_t color;
};
struct PlainQuad {
    PlainVertex corners[4];
};
struct PlainRect {
    double x, y, width, height;
};

double plainVelocity(double velocity, double acceleration, double drag, double max, double elapsed) {
    if (acceleration != 0)
        velocity += acceleration * elapsed;
    else if (drag != 0) {
        double d = drag * elapsed;
        velocity = velocity - d > 0 ? velocity - d : velocity + d < 0 ? velocity + d : 0;
    }
    if (velocity != 0 && max != 0) velocity = std::clamp(velocity, -max, max);
    return velocity;
}

struct PlainScene {
    std::vector<PlainSprite> sprites;
    std::vector<PlainRect> sheet;
    std::vector<PlainQuad> quads;
    double scrollX = 0, scrollY = 0, viewLeft, viewTop, viewRight, viewBottom;

    explicit PlainScene(int spriteCount = ::spriteCount) {
        // The camera's view of the 1280×720 world at zoom 1.25, as the engine's camera sets it.
        double zoom = 1.25, viewWidth = 1280 / zoom, viewHeight = 720 / zoom;
        viewLeft = 0.5 * (1280 - viewWidth);
        viewTop = 0.5 * (720 - viewHeight);
        viewRight = viewLeft + viewWidth;
        viewBottom = viewTop + viewHeight;
        for (int f = 0; f < 8; ++f) sheet.push_back({f * 32.0, 0, 32, 32});
        for (int i = 0; i < spriteCount; ++i) {
            PlainSprite s{};
            s.x = (i * 37) % 1240;
            s.y = (i * 53) % 690;
            s.velocityX = i % 7 - 3;
            s.velocityY = i % 5 - 2;
            s.accelerationX = s.accelerationY = s.dragX = s.dragY = 0;
            s.maxVelocityX = s.maxVelocityY = 10000;
            s.scaleX = s.scaleY = 1;
            s.originX = s.originY = 16;
            s.scrollFactorX = s.scrollFactorY = 1;
            s.width = s.height = 32;
            s.frameCount = 8;
            s.angle = i % 90;
            s.frameDelay = 1.0 / (12 + i % 12);
            s.color = i < spriteCount / 5 ? 0xFFFF8080u : 0xFFFFFFFFu;
            sprites.push_back(s);
        }
        quads.reserve(spriteCount);
    }

    void frame() {
        const double elapsed = 1.0 / 120.0;
        for (auto& s : sprites) {
            double delta = 0.5 * (plainVelocity(s.velocityX, s.accelerationX, s.dragX, s.maxVelocityX, elapsed) - s.velocityX);
            s.velocityX += delta;
            s.x += s.velocityX * elapsed;
            s.velocityX += delta;
            delta = 0.5 * (plainVelocity(s.velocityY, s.accelerationY, s.dragY, s.maxVelocityY, elapsed) - s.velocityY);
            s.velocityY += delta;
            s.y += s.velocityY * elapsed;
            s.velocityY += delta;
            s.frameTimer += elapsed;
            while (s.frameTimer > s.frameDelay) {
                s.frameTimer -= s.frameDelay;
                s.frame = s.frame + 1 == s.frameCount ? 0 : s.frame + 1;
            }
        }
        quads.clear();
        for (const auto& s : sprites) {
            double left = s.x - s.offsetX - s.scrollFactorX * scrollX, top = s.y - s.offsetY - s.scrollFactorY * scrollY;
            // The frame box, or once turned or scaled the circle about the origin through the farthest corner.
            double minX = left, minY = top, boxWidth = s.width, boxHeight = s.height;
            if (s.angle != 0 || s.scaleX != 1 || s.scaleY != 1) {
                double radius = std::max(std::max(s.originX, s.width - s.originX) * std::abs(s.scaleX),
                                         std::max(s.originY, s.height - s.originY) * std::abs(s.scaleY)) *
                                1.41421356237;
                minX += s.originX - radius;
                minY += s.originY - radius;
                boxWidth = boxHeight = 2 * radius;
            }
            if (!(minX + boxWidth > viewLeft && minX < viewRight && minY + boxHeight > viewTop && minY < viewBottom)) continue;
            double radians = s.angle * 3.14159265358979323846 / 180.0, cosine = std::cos(radians), sine = std::sin(radians);
            double a = s.scaleX * cosine, b = s.scaleX * sine, c = -s.scaleY * sine, d = s.scaleY * cosine;
            double tx = left + s.originX - (s.originX * a + s.originY * c), ty = top + s.originY - (s.originX * b + s.originY * d);
            const PlainRect& r = sheet[s.frame];
            PlainQuad& q = quads.emplace_back();
            const double cornerX[4] = {0, r.width, r.width, 0}, cornerY[4] = {0, 0, r.height, r.height};
            for (int k = 0; k < 4; ++k)
                q.corners[k] = {float(cornerX[k] * a + cornerY[k] * c + tx), float(cornerX[k] * b + cornerY[k] * d + ty),
                                float((r.x + cornerX[k]) / 256.0), float((r.y + cornerY[k]) / 32.0), s.color};
        }
        benchmark::DoNotOptimize(quads.data());
        benchmark::ClobberMemory();
    }
};

// Made once, as the frame's scene is (above).
PlainScene* plainScene = nullptr;

void BM_PlainLoop(benchmark::State& state) {
    PlainScene& scene = *plainScene;
    for (auto _ : state) scene.frame();
    state.counters["quads"] = static_cast<double>(scene.quads.size());
}

// What memory alone costs at each count, without any of the work, for three layouts of a
// sprite's values: the time to reach, per sprite and frame, the lines a plain animated sprite
// of the group touches, in two passes as a frame makes them (every update, then every draw),
// each line read or written. The lines come from a memory trace of one sprite of the group in
// frames that show no new animation frame (a new frame, every fifth to tenth frame here, adds
// nine more to the update): the update reads 11 lines (the flags, the position, angle and
// motion values, the controller reference, the controller's current animation, two lines of
// that animation, the velocity point the benchmark reached for), the draw 12 (the flags, the
// cameras, position, angle and scroll factor, four lines of the sprite's own draw values, the
// matrix it writes, two lines of colour transform, the controller and the animation for their
// flips); 17 distinct lines. Layouts:
// - "today": as the sprites lie today, those lines of each sprite's 3,152-byte block (the
//   object, its parts, and room for the points someone reaches for), block after block;
// - "packed": the same 17 lines, with nothing between them nor between one sprite's and the next;
// - "record": 10 lines (640 bytes) a sprite, side by side, which the update and the draw both read.
// A cost per sprite can stay flat from 1,000 to 50,000 sprites only as far as memory alone
// does. In four runs on the machine this was written on (three busy, one quiet), over its
// cost at 1,000 sprites, today's layout added 70-280 ns a sprite at 10,000 and 220-340 at
// 50,000; the packed one 5-40 at 10,000 and 85-200 at 50,000; the record 1-5 at 10,000 and
// 50-95 at 50,000, where its 32 MB no longer stay in the shared cache. Moving only some of a
// sprite's lines into such a record, leaving the rest in its block, gained little: the few
// lines still read in the blocks cost nearly as much as all of them. Nor did fewer lines in
// the blocks: starting each sprite on a line (the heap places it 8 to 56 bytes into one) and
// placing what a frame reads of its matrix, colour transform and animation on one line each
// made the camera frame slower, 4.31-5.23 times the plain loop against 3.59-4.35 in three
// interleaved pairs on a machine at a load of 35-48.
struct FloorLayout {
    const char* name;
    size_t stride;
    std::vector<unsigned char> update, draw;
};
const FloorLayout floorLayouts[] = {
    {"today", 3152, {0, 1, 2, 3, 4, 5, 7, 19, 25, 27, 28}, {0, 1, 2, 6, 7, 8, 9, 14, 15, 16, 19, 27}},
    {"packed", 17 * 64, {0, 1, 2, 3, 4, 5, 7, 12, 14, 15, 16}, {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 15}},
    {"record", 10 * 64, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
};

void BM_MemoryFloor(benchmark::State& state, const FloorLayout& layout, int count) {
    std::vector<std::uint64_t> heap((count * layout.stride + 4096) / sizeof(std::uint64_t), 1);
    auto* base = reinterpret_cast<unsigned char*>((reinterpret_cast<std::uintptr_t>(heap.data()) + 63) / 64 * 64);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (const auto* lines : {&layout.update, &layout.draw})
            for (int i = 0; i < count; ++i) {
                unsigned char* sprite = base + static_cast<size_t>(i) * layout.stride;
                // Every other line written, as about half of them are.
                for (size_t k = 0; k < lines->size(); ++k) {
                    auto* word = reinterpret_cast<std::uint64_t*>(sprite + (*lines)[k] * 64);
                    if (k % 2)
                        ++*word;
                    else
                        sum += *word;
                }
            }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] = count;
}

// The plain loop at each count: its sprites' values, about 200 bytes each, lie side by side.
void BM_PlainSprites(benchmark::State& state, int count) {
    PlainScene scene(count);
    for (int i = 0; i < 10; ++i) scene.frame();
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = count;
}

// The sprites drift as they move: both sides run the same number of frames, so that they cull
// and draw the same sprites.
constexpr int framesPerRepetition = 1000;
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMillisecond)->Iterations(framesPerRepetition);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(framesPerRepetition);
}  // namespace

int main(int argc, char** argv) {
    // About two million sprite frames a repetition at every count.
    for (bool grouped : {false, true})
        for (int64_t count : scalingCounts)
            benchmark::RegisterBenchmark(((grouped ? "BM_CameraGroup/" : "BM_CameraSprites/") + std::to_string(count)).c_str(),
                                         BM_CameraSprites, static_cast<int>(count), grouped)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(std::max<int64_t>(20, 2000000 / count));
    for (int64_t count : scalingCounts)
        benchmark::RegisterBenchmark(("BM_PlainSprites/" + std::to_string(count)).c_str(), BM_PlainSprites, static_cast<int>(count))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(std::max<int64_t>(20, 2000000 / count));
    for (const FloorLayout& layout : floorLayouts)
        for (int64_t count : scalingCounts)
            benchmark::RegisterBenchmark(("BM_MemoryFloor/" + std::string(layout.name) + "/" + std::to_string(count)).c_str(),
                                         BM_MemoryFloor, std::cref(layout), static_cast<int>(count))
                ->Unit(benchmark::kMillisecond)
                ->Iterations(std::max<int64_t>(20, 2000000 / count));
    frameScene = new Scene();
    plainScene = new PlainScene();
    for (int i = 0; i < 10; ++i) {
        frameScene->frame();
        plainScene->frame();
    }
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    delete frameScene;
    delete plainScene;
    // Medians of the repetitions, in ms.
    double ours = reporter.cpuTimeOf("BM_CameraFrame"), wall = reporter.timeOf("BM_CameraFrame");
    if (reporter.printRatio("ratio camera frame / plain loop (goal < 4)", "BM_CameraFrame", "BM_PlainLoop") > 0) {
        std::printf("ratio camera frame / 120 Hz budget: %.3f thread-CPU (wall %.3f) (goal < 0.05)\n", ours / frameBudgetMs,
                    wall / frameBudgetMs);
        std::printf("draw calls per frame: %d (goal: one per graphic and colour run of what the camera sees, %d here)\n", drawCalls,
                    expectedRuns);
    }
    // Thread-CPU time per sprite and frame, and its growth over the smallest count's: the plain
    // loop's and memory alone's, then ours.
    std::vector<std::pair<std::string, std::string>> peers = {{"BM_PlainSprites/", "plain loop"}};
    for (const FloorLayout& layout : floorLayouts)
        peers.emplace_back("BM_MemoryFloor/" + std::string(layout.name) + "/", "memory alone, " + std::string(layout.name) + " layout");
    for (const auto& [peer, label] : peers) {
        double first = 0;
        for (int64_t count : scalingCounts) {
            if (!reporter.require(peer + std::to_string(count))) continue;
            double ms = reporter.cpuTimeOf(peer + std::to_string(count));
            double perSprite = ms * 1e6 / static_cast<double>(count);
            if (first <= 0) first = perSprite;
            std::printf("%s, %lld: %.0f ns a sprite (thread-CPU), %.2f of the first\n", label.c_str(), static_cast<long long>(count),
                        perSprite, perSprite / first);
        }
    }
    for (bool grouped : {false, true}) {
        double first = 0;
        for (int64_t count : scalingCounts) {
            const std::string name = (grouped ? "BM_CameraGroup/" : "BM_CameraSprites/") + std::to_string(count);
            if (!reporter.require(name)) continue;
            double ms = reporter.cpuTimeOf(name);
            double perSprite = ms * 1e6 / static_cast<double>(count);
            if (first <= 0) first = perSprite;
            std::printf("sprites alone%s, %lld: %.0f ns a sprite (thread-CPU), %.2f of the first\n", grouped ? " in a group" : "",
                        static_cast<long long>(count), perSprite, perSprite / first);
        }
    }
    benchmark::Shutdown();
    return reporter.exitStatus();
}
