/*
 * Builds a two-colour cell grid as a bitmap and either wraps it in a new sprite or blends it into
 * an existing one. Both sprite paths turn a size of -1 into the game's size, answer null when the
 * area is smaller than one cell, and then go through createGrid. No state is kept between calls.
 */
#include "engine/effects/FlxGridOverlay.h"

#include "engine/FlxG.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::effects {

using platform::geom::Point;
using platform::geom::Rectangle;

rt::Ref<FlxSprite> FlxGridOverlay::create(rt::Int cellWidth, rt::Int cellHeight, rt::Int width, rt::Int height, bool alternate,
                                          rt::Int color1, rt::Int color2) {
    if (width == -1) width = FlxG::width;
    if (height == -1) height = FlxG::height;
    if (width < cellWidth || height < cellHeight) return nullptr;
    auto grid = createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
    auto sprite = rt::make<FlxSprite>(0, 0);
    sprite->set_pixels(grid);
    sprite->dirty = true;
    return sprite;
}

rt::Ref<FlxGridOverlay::BitmapData> FlxGridOverlay::createGrid(rt::Int cellWidth, rt::Int cellHeight, rt::Int width, rt::Int height,
                                                               bool alternate, rt::Int color1, rt::Int color2) {
    auto grid = rt::make<BitmapData>(width, height, true, 0u);
    // Zero or negative cells would never advance the loops below.
    if (cellWidth <= 0 || cellHeight <= 0) return grid;
    auto other = [&](rt::Int colour) { return colour == color1 ? color2 : color1; };
    rt::Int colour = color1;
    rt::Int rowColour = color1;
    auto cell = rt::make<Rectangle>(0, 0, cellWidth, cellHeight);
    for (rt::Int y = 0; y <= height; y += cellHeight) {
        if (y > 0) {
            // After a row, colour is what its next cell would have taken: equal to rowColour after
            // an even number of cells, different after an odd number. A checkerboard needs it
            // different and stripes need it equal, so it is swapped when the count left the wrong
            // one.
            if (alternate && colour == rowColour)
                colour = other(colour);
            else if (!alternate && colour != rowColour)
                colour = colour == color2 ? color1 : color2;
        }
        // The bound is inclusive: width 100 with cells of 50 visits x = 0, 50 and 100. The cell at
        // 100 paints nothing but still counts, so colour ends on color2 and the next checkerboard
        // row needs no swap.
        for (rt::Int x = 0; x <= width; x += cellWidth) {
            if (x == 0) rowColour = colour;
            cell->setTo(x, y, cellWidth, cellHeight);
            grid->fillRect(cell, static_cast<uint32_t>(colour));
            colour = other(colour);
        }
    }
    return grid;
}

rt::Ref<FlxSprite> FlxGridOverlay::overlay(const rt::Ref<FlxSprite>& sprite, rt::Int cellWidth, rt::Int cellHeight, rt::Int width,
                                           rt::Int height, bool alternate, rt::Int color1, rt::Int color2) {
    if (width == -1) width = FlxG::width;
    if (height == -1) height = FlxG::height;
    if (width < cellWidth || height < cellHeight) return nullptr;
    if (!sprite) return nullptr;
    auto grid = createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2);
    auto pixels = sprite->get_pixels();
    // The final true merges alpha, so translucent grid colours let the sprite show through instead
    // of replacing its pixels.
    if (pixels) pixels->copyPixels(grid, rt::make<Rectangle>(0, 0, width, height), rt::make<Point>(0, 0), nullptr, nullptr, true);
    return sprite;
}

}  // namespace zazovu::effects

using zazovu::effects::FlxGridOverlay;

RT_REGISTER(zazovu::effects::FlxGridOverlay, "zazovu.effects.FlxGridOverlay", rt::Object) {
    RT_STATIC_METHOD(c, create);
    RT_STATIC_METHOD(c, createGrid);
    RT_STATIC_METHOD(c, overlay);
}
