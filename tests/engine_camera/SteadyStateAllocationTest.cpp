// Counts heap allocations while a frame's scene is drawn into the cameras, and over whole game
// frames on a headless window, to show that once warmed up the frame path (update, draw, the
// draw stack, recording into Graphics, the GL renderer) reuses what it has.
#include "CameraTestSupport.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/text/FlxText.h"
#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/system/System.h"
#include "tests/support/CountingAllocator.h"

using testsupport::allocations;
using testsupport::counting;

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
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    auto one = rt::make<FlxCamera>(0, 0, 320, 240);
    auto two = rt::make<FlxCamera>(0, 0, 320, 240, 2);
    Scene scene;
    for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) scene.frames.push_back(frameOf(solid(16, 16, colour)));
    scene.mesh = solid(8, 8, 0xFFFFFFFFu);
    for (int i = 0; i < 300; ++i) scene.matrices.push_back(rt::make<FlxMatrix>(1, 0, 0, 1, i % 300, i / 3));
    scene.tints = {nullptr, rt::make<platform::geom::ColorTransform>(0.5, 1, 1, 0.75),
                   rt::make<platform::geom::ColorTransform>(1, 1, 1, 1, 10, 0, 0, 0)};

    auto frame = [&](bool count) {
        for (auto* camera : {one.get(), two.get()}) {
            camera->clearDrawStack();
            camera->canvas->get_graphics()->clear();
            allocations = 0;
            counting = count;
            camera->fill(0x000000, false, 1);
            scene.draw(*camera);
            counting = false;
            if (count) {
                EXPECT_EQ(allocations.load(), 0) << "camera " << (camera == one.get() ? 1 : 2);
            }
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

// With the room fixed, a batch that has filled the room made for its item goes on in another
// item of the same graphic instead of growing: the frame allocates nothing, and the quads are
// those one batch would hold, in their order, drawn as one draw each.
TEST_F(SteadyState, AFixedRoomCutsABatchInsteadOfGrowingIt) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    auto camera = rt::make<FlxCamera>(0, 0, 320, 240);
    auto graphic = solid(16, 16, 0xFFFF0000u);
    auto frame = frameOf(graphic);
    std::vector<rt::Ref<FlxMatrix>> placed;
    for (int i = 0; i < 20; ++i) placed.push_back(rt::make<FlxMatrix>(1, 0, 0, 1, i, 0));
    auto drawn = [&] {
        std::vector<size_t> quads;
        std::vector<double> xs;
        for (auto item = camera->_headOfDrawStack; item; item = item->next) {
            auto* batch = dynamic_cast<zazovu::graphics::tile::FlxDrawQuadsItem*>(item.get());
            EXPECT_TRUE(batch && batch->graphics == graphic);
            if (!batch) continue;
            quads.push_back(batch->rects.size() / 4);
            for (size_t q = 0; q < batch->transforms.size() / 6; ++q) xs.push_back(batch->transforms[q * 6 + 4]);
        }
        return std::make_pair(quads, xs);
    };
    std::vector<double> inOrder;
    for (int i = 0; i < 20; ++i) inOrder.push_back(i);

    FlxCamera::prepareQuadBatches(4, 8);
    FlxCamera::fixQuadRoom(true);
    allocations = 0;
    counting = true;
    for (const auto& matrix : placed) camera->drawPixels(frame, nullptr, matrix);
    counting = false;
    FlxCamera::fixQuadRoom(false);
    EXPECT_EQ(allocations.load(), 0);
    auto [quads, xs] = drawn();
    EXPECT_EQ(quads, (std::vector<size_t>{8, 8, 4}));
    EXPECT_EQ(xs, inOrder);
    camera->render();
    EXPECT_EQ(commandsOf<platform::display::GraphicsCommand::DrawQuads>(*camera->canvas->get_graphics()).size(), 3u);

    // Not fixed, the batch grows to hold them all.
    camera->clearDrawStack();
    camera->canvas->get_graphics()->clear();
    for (const auto& matrix : placed) camera->drawPixels(frame, nullptr, matrix);
    auto [grown, grownXs] = drawn();
    EXPECT_EQ(grown, (std::vector<size_t>{20}));
    EXPECT_EQ(grownXs, inOrder);
}

namespace {

// A 64×16 strip of four 16×16 frames, each a different colour, for an animated sprite.
rt::Ref<platform::display::BitmapData> strip() {
    std::vector<std::uint32_t> pixels(64 * 16);
    const std::uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) pixels[static_cast<size_t>(y * 64 + x)] = colours[x / 16];
    return platform::display::BitmapData::fromPixels(64, 16, pixels);
}

// What a play screen shows in small: animated sprites moving about, some tinted or faded,
// text sprites, all through a coloured camera.
class BusyState : public zazovu::FlxState {
    RT_CLASS(BusyState)
public:
    void create() override {
        zazovu::FlxState::create();
        auto sheet = strip();
        for (int i = 0; i < 40; ++i) {
            auto sprite = rt::make<zazovu::FlxSprite>(i * 7 % 300, i * 11 % 160);
            sprite->loadGraphic(rt::toDynamic(sheet), true, 16, 16);
            sprite->animation->add("spin", {0, 1, 2, 3}, 24 + i % 5, true);
            sprite->animation->play(std::string("spin"));
            sprite->velocity->set(10 + i % 7, 5 - i % 11);
            if (i % 3 == 0) sprite->set_color(static_cast<rt::Int>(0xFF80FFC0u));
            if (i % 4 == 0) sprite->set_alpha(0.5);
            add(sprite);
            // Texts between the sprites, so batches of both kinds take turns.
            if (i % 10 == 0) add(rt::make<zazovu::text::FlxText>(i * 5, i * 3, 0, std::string("text ") + std::to_string(i), 12));
        }
        zazovu::FlxG::camera->set_color(static_cast<rt::Int>(0xFFFFE0C0u));
    }
};

}  // namespace

RT_REGISTER(BusyState, "enginecamera.BusyState", zazovu::FlxState) {}

// Whole frames of a headless game: the loop's "enterFrame", the game's update and draw, the
// cameras' recording into their canvases and the stage's GL render. Counted through operator
// new, so what the GL driver allocates inside its own calls is not part of the count.
TEST(SteadyStateGame, WholeGameFramesAllocateNothingAfterWarmUp) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    zazovu::FlxG::shutdown();
    platform::app::RunOptions options;
    options.headless = true;
    options.fixedStep = true;
    platform::system::System::runOptions() = options;
    platform::app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 180;
    auto app = rt::make<platform::app::Application>();
    auto window = app->createWindow(attributes);
    auto stage = window->get_stage();
    rt::Int now = 0;
    {
        auto game = rt::make<zazovu::FlxGame>(320, 180, &BusyState::staticClass(), 1.0, 60, 60, true, false);
        game->getTimer = [&now] { return now; };
        stage->addChild(game);
        auto frame = [&] {
            now += 17;
            app->stepFrame();
        };
        for (int i = 0; i < 30; ++i) frame();
        ASSERT_TRUE(zazovu::FlxG::renderTile) << "the headless window draws in the tile mode";
        long worst = 0;
        int allocatingFrames = 0;
        for (int i = 0; i < 30; ++i) {
            allocations = 0;
            counting = true;
            frame();
            counting = false;
            if (allocations.load() > 0) ++allocatingFrames;
            worst = std::max(worst, allocations.load());
        }
        EXPECT_EQ(allocatingFrames, 0) << "frames that allocated; the worst allocated " << worst << " blocks";
        // The scene really ran: sprites, texts and their batches were drawn.
        EXPECT_GT(zazovu::graphics::tile::FlxDrawBaseItem::drawCalls, 4);
        if (game->_state) game->_state->destroy();
        stage->removeChildren();
    }
    zazovu::FlxG::shutdown();
    window.reset();
    app.reset();
    platform::system::System::runOptions() = {};
    platform::Lib::setClock(nullptr);
}
