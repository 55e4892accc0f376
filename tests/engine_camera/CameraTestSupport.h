/*
 * Swaps the engine's global drawing state for a clean one around a test and puts the previous
 * camera front end back afterwards. setUpEngine and tearDownEngine come in pairs: TileTest and
 * BlitTest run them from gtest's hooks with the mode fixed, while a test that needs both modes
 * derives from EngineFixture and may run the pair several times. The static helpers make graphics
 * to draw and pick recorded commands out of a Graphics.
 */
#pragma once
// A fresh engine facade per test in the render mode the test asks for: an empty graphics
// cache, a camera front end, the game's size 640×360 and an empty pool of draw items.
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxDrawBaseItem.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/graphics/tile/FlxDrawTrianglesItem.h"
#include "engine/graphics/tile/FlxGraphicsShader.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/ShaderFillState.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tests/support/EngineState.h"

namespace cameratest {

using platform::display::GraphicsCommand;

class EngineFixture {
public:
    void setUpEngine(bool blit) {
        using namespace zazovu;
        // Comes first here and is reset last in tearDownEngine, so the swapped front end and the
        // emptied pools lie within its lifetime.
        drawState_.emplace();
        testsupport::useRenderMode(blit ? testsupport::RenderMode::Blit : testsupport::RenderMode::Tile);
        savedCameras_ = FlxG::cameras;
        FlxG::width = 640;
        FlxG::height = 360;
        FlxG::cameras = rt::make<system::frontEnds::CameraFrontEnd>();
        // The pools of spare draw items are static and shared by all cameras. Items left by an
        // earlier test would be handed out again and upset checks on which item is reused.
        FlxCamera::_storageTilesHead = nullptr;
        FlxCamera::_storageTrianglesHead = nullptr;
        FlxCamera::_quadItemsAhead.clear();
        FlxCamera::defaultZoom = 1;
        // A running total; starting from 0 lets a test compare it with an exact number of draw
        // items.
        graphics::tile::FlxDrawBaseItem::drawCalls = 0;
    }
    void tearDownEngine() {
        using namespace zazovu;
        FlxCamera::_storageTilesHead = nullptr;
        FlxCamera::_storageTrianglesHead = nullptr;
        FlxG::cameras = savedCameras_;
        drawState_.reset();
    }

    // A solid graphic of its own and its whole-image frame.
    static rt::Ref<zazovu::graphics::FlxGraphic> solid(rt::Int w, rt::Int h, uint32_t argb) {
        return zazovu::graphics::FlxGraphic::fromRectangle(w, h, static_cast<rt::Int>(argb), true);
    }
    static rt::Ref<zazovu::graphics::frames::FlxFrame> frameOf(const rt::Ref<zazovu::graphics::FlxGraphic>& graphic) {
        return graphic->get_imageFrame()->get_frame();
    }

    template <class T>
    static std::vector<const T*> commandsOf(const platform::display::Graphics& g) {
        // The pointers reach into the command list of `g`, so read them before anything more is
        // drawn or the list is cleared.
        std::vector<const T*> found;
        for (const auto& command : g.commands())
            if (auto* c = std::get_if<T>(&command.kind)) found.push_back(c);
        return found;
    }

private:
    std::optional<testsupport::EngineDrawState> drawState_;
    rt::Ref<zazovu::system::frontEnds::CameraFrontEnd> savedCameras_;
};

class TileTest : public ::testing::Test, public EngineFixture {
protected:
    void SetUp() override { setUpEngine(false); }
    void TearDown() override { tearDownEngine(); }
};

class BlitTest : public ::testing::Test, public EngineFixture {
protected:
    void SetUp() override { setUpEngine(true); }
    void TearDown() override { tearDownEngine(); }
};

}  // namespace cameratest
