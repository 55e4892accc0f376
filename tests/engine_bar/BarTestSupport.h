#pragma once
// Bars in either render mode, with objects that hold a variable for a bar to show.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxBar.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tests/support/EngineState.h"

namespace bartest {

using testsupport::RenderMode;
using zazovu::ui::FlxBar;
using zazovu::ui::FlxBarFillDirection;

constexpr std::uint32_t EMPTY = 0xFF005100u;
constexpr std::uint32_t FILLED = 0xFF00F400u;

inline const char* nameOf(RenderMode mode) { return mode == RenderMode::Tile ? "tile" : "blit"; }

// Runs the body once per render mode, each time with an empty graphics cache of its own.
template <class Body>
void inEachMode(Body&& body) {
    for (auto mode : {RenderMode::Tile, RenderMode::Blit}) {
        testsupport::EngineDrawState state;
        testsupport::useRenderMode(mode);
        SCOPED_TRACE(nameOf(mode));
        body(mode);
    }
}

// A test with an empty graphics cache of its own, in tile rendering unless it runs each mode.
class BarTest : public testsupport::EngineTest {
protected:
    BarTest() : EngineTest(RenderMode::Tile) {}
};

// A sprite with a health variable and a level read through a getter, as the play screen
// offers its health to its bar.
class Holder : public zazovu::FlxSprite {
    RT_CLASS(Holder)
public:
    rt::Float health = 0;
    rt::Float level = 0;
    int levelReads = 0;
    rt::Float get_level() {
        ++levelReads;
        return level;
    }
    rt::Float set_level(rt::Float v) { return level = v; }
};

// An object with a variable and nothing else: no position, no scroll factor.
class Meter : public rt::Object {
    RT_CLASS(Meter)
public:
    rt::Float health = 0;
    void construct() {}
};

struct Rect {
    double x, y, width, height;
    bool operator==(const Rect&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline Rect fillRectOf(const FlxBar& bar) {
    auto& r = *bar._filledBarRect;
    return {r.x, r.y, r.width, r.height};
}

}  // namespace bartest
