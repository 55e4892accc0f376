/*
 * Gives sprite tests a fixture with bitmaps to load and a reader for fixture files.
 */
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "tests/support/EngineState.h"

namespace spritetest {

// Every test starts with an empty graphics cache of its own.
class CacheTest : public testsupport::EngineTest {
protected:
    // Opaque green in ARGB; a new bitmap on each call, so a test that shares one keeps the
    // reference.
    static rt::Ref<platform::display::BitmapData> bitmap(rt::Int w = 10, rt::Int h = 10) {
        return rt::make<platform::display::BitmapData>(w, h, true, 0xFF00FF00u);
    }
};

// Binary mode keeps line endings as stored. A file that cannot be opened gives an empty string.
inline std::string readFixture(const std::string& relative) {
    std::ifstream in(std::string(TUNEVALE_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace spritetest
