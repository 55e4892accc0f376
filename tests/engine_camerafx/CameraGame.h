#pragma once
// A freshly booted engine facade of the given size and render mode, at 60 updates a second
// and a zoom of 1, for driving one camera by hand.
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"

namespace camerafx {

inline void bootGame(rt::Int width, rt::Int height, bool tile) {
    using namespace zazovu;
    FlxG::shutdown();
    FlxG::boot();
    FlxG::width = width;
    FlxG::height = height;
    FlxG::renderTile = tile;
    FlxG::renderBlit = !tile;
    FlxG::initialZoom = 1;
    FlxG::updateFramerate = 60;
    FlxCamera::defaultZoom = 1;
}

}  // namespace camerafx
