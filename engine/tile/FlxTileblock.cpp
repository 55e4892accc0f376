/*
 * Paints a rectangular block of randomly chosen tiles into a single sprite's own picture, so the
 * block draws as one image. A load turns a graphic into frames, gives them to a helper sprite,
 * fits the block to whole tiles and stamps the helper once per filled cell. That helper stays
 * alive between calls, and later single-cell edits stamp with it too, so they have an effect only
 * after a successful load.
 */
#include "engine/tile/FlxTileblock.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "runtime/Num.h"

namespace zazovu::tile {

using graphics::frames::FlxTileFrames;

// The size given here matters later: loadFrames reads it back to work out how many tiles fit.
void FlxTileblock::construct(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    FlxSprite::construct(x, y);
    makeGraphic(width, height, 0, true);
    active = false;
    set_immovable(true);
    set_moves(false);
}

rt::Ref<FlxTileblock> FlxTileblock::loadTiles(const rt::Dynamic& tileGraphic, rt::Int tileWidth, rt::Int tileHeight, rt::Int empties) {
    auto graphic = FlxG::bitmap ? FlxG::bitmap->add(tileGraphic) : nullptr;
    if (!graphic) return self<FlxTileblock>();

    // Zero means square tiles from the shorter side: a 64x16 strip gives 16x16.
    if (tileWidth == 0) tileWidth = std::min(graphic->width, graphic->height);
    if (tileHeight == 0) tileHeight = std::min(graphic->height, tileWidth);

    auto tileSize = math::FlxPoint::get(tileWidth, tileHeight);
    auto tileFrames = FlxTileFrames::fromGraphic(graphic, tileSize);
    return loadFrames(tileFrames, empties);
}

rt::Ref<FlxTileblock> FlxTileblock::loadFrames(const rt::Ref<FlxTileFrames>& tileFrames, rt::Int empties) {
    if (!tileFrames) return self<FlxTileblock>();

    if (!tileSprite) tileSprite = rt::make<FlxSprite>();
    tileSprite->set_frames(tileFrames);

    const rt::Int tw = rt::num::toInt(tileSprite->get_width());
    const rt::Int th = rt::num::toInt(tileSprite->get_height());
    // A tile set without a usable tile size has nothing to lay out.
    if (tw <= 0 || th <= 0) return self<FlxTileblock>();
    // Empties weigh in as extra blank frames: 3 frames and 1 empty make 4, so a cell is filled
    // when r exceeds 0.25, about 75% of the time.
    const rt::Int total = tileSprite->numFrames + empties;

    bool regen = false;
    if (std::fmod(get_width(), tileSprite->get_width()) != 0) {
        // Rounds up to whole tiles: width 100 with 16-pixel tiles gives trunc(7.25) = 7 columns,
        // 112 pixels. The remainder test above is needed because an exact 96 would also become
        // 112.
        set_width(tw * std::trunc(get_width() / tw + 1));
        regen = true;
    }
    if (std::fmod(get_height(), tileSprite->get_height()) != 0) {
        set_height(th * std::trunc(get_height() / th + 1));
        regen = true;
    }
    if (regen) {
        makeGraphic(rt::num::toInt(get_width()), rt::num::toInt(get_height()), 0, true);
    } else if (auto pixels = get_pixels()) {
        // The size already fits, so the picture is kept but wiped; otherwise tiles from an earlier
        // load would remain in cells left empty now.
        pixels->fillRect(pixels->get_rect(), 0);
    }

    const rt::Int columns = rt::num::toInt(std::trunc(get_width() / tw));
    const rt::Int rows = rt::num::toInt(std::trunc(get_height() / th));
    for (rt::Int row = 0; row < rows; ++row) {
        for (rt::Int column = 0; column < columns; ++column) {
            // One number per cell, filled or not, so one seed always gives one picture.
            const rt::Float r = FlxG::random ? FlxG::random->float_() : 0.0;
            if (r * total > empties) {
                tileSprite->animation->randomFrame();
                tileSprite->drawFrame();
                stampTile(column * tw, row * th);
            }
        }
    }
    dirty = true;
    return self<FlxTileblock>();
}

// Takes x and y in cells, not pixels: with 16-pixel tiles, cell (2, 1) is stamped at (32, 16). The
// stamp goes over what the cell already shows, without clearing it first.
void FlxTileblock::setTile(rt::Int x, rt::Int y, rt::Int index) {
    // Before any load there is no tile to paint.
    if (!tileSprite) return;
    tileSprite->animation->set_frameIndex(index);
    stampTile(x * rt::num::toInt(tileSprite->get_width()), y * rt::num::toInt(tileSprite->get_height()));
    dirty = true;
}

void FlxTileblock::stampTile(rt::Int x, rt::Int y) { stamp(tileSprite, x, y); }

void FlxTileblock::destroy() {
    if (tileSprite) tileSprite->destroy();
    // Makes a later setTile return early instead of using the destroyed helper.
    tileSprite = nullptr;
    FlxSprite::destroy();
}

}  // namespace zazovu::tile

using zazovu::tile::FlxTileblock;

RT_REGISTER(zazovu::tile::FlxTileblock, "zazovu.tile.FlxTileblock", zazovu::FlxSprite) {
    RT_FIELD(c, tileSprite);
    RT_METHOD(c, destroy);
    RT_METHOD(c, loadFrames);
    RT_METHOD(c, loadTiles);
    RT_METHOD(c, setTile);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Missing or null arguments count as 0.
        auto integer = [&args](size_t i) { return i < args.size() && !args[i].isNull() ? args[i].asInt() : 0; };
        return rt::make<FlxTileblock>(integer(0), integer(1), integer(2), integer(3));
    });
}
