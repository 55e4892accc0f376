#include "engine/effects/FlxGridOverlay.h"

#include "engine/FlxG.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::effects {

using platform::geom::Point;
using platform::geom::Rectangle;

rt::Ref<FlxSprite> FlxGridOverlay::create(rt::Int cellWidth, rt::Int cellHeight, rt::Int width, rt::Int height, bool alternate, rt::Int color1,
                                          rt::Int color2) {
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
            if (alternate && colour == rowColour) colour = other(colour);
            else if (!alternate && colour != rowColour) colour = colour == color2 ? color1 : color2;
        }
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
    if (pixels) pixels->copyPixels(grid, rt::make<Rectangle>(0, 0, width, height), rt::make<Point>(0, 0), nullptr, nullptr, true);
    return sprite;
}

}  // namespace zazovu::effects

namespace {

using zazovu::effects::FlxGridOverlay;
using OptInt = std::optional<rt::Int>;
using OptBool = std::optional<bool>;

// By name the optional arguments take the same defaults as in C++.
rt::Ref<zazovu::FlxSprite> createByName(rt::Int cw, rt::Int ch, OptInt w, OptInt h, OptBool alternate, OptInt c1, OptInt c2) {
    return FlxGridOverlay::create(cw, ch, w.value_or(-1), h.value_or(-1), alternate.value_or(true), c1.value_or(static_cast<rt::Int>(0xFFE7E6E6u)),
                                  c2.value_or(static_cast<rt::Int>(0xFFD9D5D5u)));
}
rt::Ref<platform::display::BitmapData> createGridByName(rt::Int cw, rt::Int ch, rt::Int w, rt::Int h, bool alternate, rt::Int c1, rt::Int c2) {
    return FlxGridOverlay::createGrid(cw, ch, w, h, alternate, c1, c2);
}
rt::Ref<zazovu::FlxSprite> overlayByName(rt::Ref<zazovu::FlxSprite> sprite, rt::Int cw, rt::Int ch, OptInt w, OptInt h, OptBool alternate,
                                         OptInt c1, OptInt c2) {
    return FlxGridOverlay::overlay(sprite, cw, ch, w.value_or(-1), h.value_or(-1), alternate.value_or(true),
                                   c1.value_or(static_cast<rt::Int>(0x88E7E6E6u)), c2.value_or(static_cast<rt::Int>(0x88D9D5D5u)));
}

}  // namespace

RT_REGISTER(zazovu::effects::FlxGridOverlay, "zazovu.effects.FlxGridOverlay", rt::Object) {
    c.staticMethod("create", &createByName);
    c.staticMethod("createGrid", &createGridByName);
    c.staticMethod("overlay", &overlayByName);
}
