#pragma once
// Two-colour grids of rectangular cells drawn into bitmaps: a new sprite showing one, a bare
// bitmap, or one blended over a sprite's pixels. Alternating grids are checkerboards (the cell
// in column i, row j takes the first colour when i + j is even); the others are vertical stripes.
#include "engine/FlxSprite.h"
#include "runtime/Reflect.h"

namespace zazovu::effects {

class FlxGridOverlay : public rt::Object {
    RT_CLASS(FlxGridOverlay)
public:
    using BitmapData = platform::display::BitmapData;

    // A width or height of -1 takes the game's size; an area smaller than one cell gives null.
    static rt::Ref<FlxSprite> create(rt::Int cellWidth, rt::Int cellHeight, rt::Int width = -1, rt::Int height = -1, bool alternate = true,
                                     rt::Int color1 = static_cast<rt::Int>(0xFFE7E6E6u),
                                     rt::Int color2 = static_cast<rt::Int>(0xFFD9D5D5u));
    // Cells start at every multiple of the cell size up to the bitmap's edge, so the last row
    // and column are cut by it.
    static rt::Ref<BitmapData> createGrid(rt::Int cellWidth, rt::Int cellHeight, rt::Int width, rt::Int height, bool alternate,
                                          rt::Int color1, rt::Int color2);
    // Blends the grid over the sprite's current pixels; the sprite is not marked dirty.
    static rt::Ref<FlxSprite> overlay(const rt::Ref<FlxSprite>& sprite, rt::Int cellWidth, rt::Int cellHeight, rt::Int width = -1,
                                      rt::Int height = -1, bool alternate = true, rt::Int color1 = static_cast<rt::Int>(0x88E7E6E6u),
                                      rt::Int color2 = static_cast<rt::Int>(0x88D9D5D5u));
};

}  // namespace zazovu::effects
