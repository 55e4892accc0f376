/*
 * Swaps the engine's global cameras, signals, game size and render mode for private ones and
 * restores them later. setUpEngine keeps the old globals in members and tearDownEngine writes them
 * back, so a second set-up without a tear-down between would lose the originals. TileFixture and
 * BlitFixture tie the pair to the test's own SetUp and TearDown, while other fixtures call it by
 * hand to pick a mode or size. quadBatches reads the live camera and therefore belongs between the
 * two calls.
 */
#pragma once
// A fresh engine facade per test in a chosen render mode, with one camera of the game's size
// and a signal front end (all put back afterwards), plus a reader for what a camera was given
// to draw.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "tests/support/EngineState.h"

namespace effectstest {

class EffectsFixture {
public:
    rt::Ref<zazovu::FlxCamera> camera;
    zazovu::FlxCameraList cameraList;

    void setUpEngine(bool blit, rt::Int width = 1280, rt::Int height = 720) {
        using namespace zazovu;
        // Made before anything changes and dropped last in tearDownEngine, so that it brackets all
        // the other changes.
        drawState_.emplace();
        testsupport::useRenderMode(blit ? testsupport::RenderMode::Blit : testsupport::RenderMode::Tile);
        savedCameras_ = FlxG::cameras;
        savedCamera_ = FlxG::camera;
        savedDefaultCameras_ = FlxCamera::_defaultCameras;
        savedSignals_ = FlxG::signals;
        FlxG::width = width;
        FlxG::height = height;
        FlxG::cameras = rt::make<system::frontEnds::CameraFrontEnd>();
        FlxG::signals = rt::make<system::frontEnds::SignalFrontEnd>();
        // These heads are static and would carry draw items from one test into the next, so they
        // are emptied here and again on tear-down.
        FlxCamera::_storageTilesHead = nullptr;
        FlxCamera::_storageTrianglesHead = nullptr;
        FlxCamera::defaultZoom = 1;
        camera = rt::make<FlxCamera>(0, 0, width, height, 1);
        cameraList = rt::newList<rt::Ref<FlxCamera>>({camera});
    }
    void tearDownEngine() {
        using namespace zazovu;
        camera = nullptr;
        cameraList = nullptr;
        FlxCamera::_storageTilesHead = nullptr;
        FlxCamera::_storageTrianglesHead = nullptr;
        FlxG::cameras = savedCameras_;
        FlxG::camera = savedCamera_;
        FlxCamera::_defaultCameras = savedDefaultCameras_;
        FlxG::signals = savedSignals_;
        drawState_.reset();
    }

    // The quad batches the camera was given since its stack was last cleared, in order.
    std::vector<zazovu::graphics::tile::FlxDrawQuadsItem*> quadBatches() const {
        // The pointers do not own their batches, which belong to the camera's stack. Use them
        // before the stack is cleared again. Items of other kinds are passed over by the cast.
        std::vector<zazovu::graphics::tile::FlxDrawQuadsItem*> found;
        for (auto item = camera->_headOfDrawStack; item; item = item->next)
            if (auto* quads = dynamic_cast<zazovu::graphics::tile::FlxDrawQuadsItem*>(item.get())) found.push_back(quads);
        return found;
    }

private:
    std::optional<testsupport::EngineDrawState> drawState_;
    rt::Ref<zazovu::system::frontEnds::CameraFrontEnd> savedCameras_;
    rt::Ref<zazovu::FlxCamera> savedCamera_;
    zazovu::FlxCameraList savedDefaultCameras_;
    rt::Ref<zazovu::system::frontEnds::SignalFrontEnd> savedSignals_;
};

class TileFixture : public ::testing::Test, public EffectsFixture {
protected:
    void SetUp() override { setUpEngine(false); }
    void TearDown() override { tearDownEngine(); }
};

class BlitFixture : public ::testing::Test, public EffectsFixture {
protected:
    void SetUp() override { setUpEngine(true); }
    void TearDown() override { tearDownEngine(); }
};

}  // namespace effectstest
