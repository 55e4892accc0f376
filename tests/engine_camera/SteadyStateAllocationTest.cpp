// Counts heap allocations while a frame's scene is drawn into the cameras, to show that the
// draw stack reuses its items and arrays once warmed up.
#include <atomic>
#include <cstdlib>
#include <new>

#include "CameraTestSupport.h"

// The sanitizer run keeps its own allocator (its library allocates behind the replaced
// operators, and mixing the two is reported), so the count is taken in the normal build only.
#if defined(__SANITIZE_ADDRESS__)
#define CAMERA_COUNTS_ALLOCATIONS 0
#else
#define CAMERA_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

#if CAMERA_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

using zazovu::FlxCamera;
using zazovu::math::FlxMatrix;
using zazovu::math::FlxPoint;

namespace {
struct Scene {
    std::vector<rt::Ref<zazovu::graphics::frames::FlxFrame>> frames;
    std::vector<rt::Ref<FlxMatrix>> matrices;
    std::vector<rt::Ref<platform::geom::ColorTransform>> tints;
    rt::Ref<zazovu::graphics::FlxGraphic> mesh;
    std::vector<double> vertices = {0, 0, 30, 0, 30, 30, 0, 30};
    std::vector<rt::Int> indices = {0, 1, 2, 2, 3, 0};
    std::vector<double> uvt = {0, 0, 1, 0, 1, 1, 0, 1};
    rt::Ref<FlxPoint> at = FlxPoint::get(10, 10);
    rt::Ref<platform::geom::Point> dest = rt::make<platform::geom::Point>(4, 4);

    void draw(FlxCamera& camera) {
        for (size_t i = 0; i < matrices.size(); ++i)
            camera.drawPixels(frames[i % frames.size()], nullptr, matrices[i], tints[i % tints.size()], std::nullopt, i % 7 == 0);
        camera.drawTriangles(mesh, vertices, indices, uvt, nullptr, at);
        camera.copyPixels(frames[0], nullptr, nullptr, dest);
    }
};
}  // namespace

using SteadyState = cameratest::TileTest;

TEST_F(SteadyState, DrawingTheSameSceneAllocatesNothingAfterWarmUp) {
    if (!CAMERA_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    auto one = rt::make<FlxCamera>(0, 0, 320, 240);
    auto two = rt::make<FlxCamera>(0, 0, 320, 240, 2);
    Scene scene;
    for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) scene.frames.push_back(frameOf(solid(16, 16, colour)));
    scene.mesh = solid(8, 8, 0xFFFFFFFFu);
    for (int i = 0; i < 300; ++i) scene.matrices.push_back(rt::make<FlxMatrix>(1, 0, 0, 1, i % 300, i / 3));
    scene.tints = {nullptr, rt::make<platform::geom::ColorTransform>(0.5, 1, 1, 0.75), rt::make<platform::geom::ColorTransform>(1, 1, 1, 1, 10, 0, 0, 0)};

    auto frame = [&](bool count) {
        for (auto* camera : {one.get(), two.get()}) {
            camera->clearDrawStack();
            camera->canvas->get_graphics()->clear();
            allocations = 0;
            counting = count;
            camera->fill(0x000000, false, 1);
            scene.draw(*camera);
            counting = false;
            if (count) EXPECT_EQ(allocations.load(), 0) << "camera " << (camera == one.get() ? 1 : 2);
            camera->render();
        }
    };
    for (int i = 0; i < 3; ++i) frame(false);
    for (int i = 0; i < 5; ++i) frame(true);
    // The scene really batched: one item per switch of graphic, colouring or smoothing.
    int items = 0;
    for (auto item = one->_headOfDrawStack; item; item = item->next) ++items;
    EXPECT_GT(items, 100);
}
