// Pre-rotated sprites: a sheet of the image at evenly spaced angles, rendered once per source,
// rotation count and buffer setting, and cut into square cells the angle picks from.
#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Num.h"

namespace zazovu {

using graphics::FlxGraphic;
using graphics::frames::FlxTileFrames;
using math::FlxPoint;

// Caches one rendered sheet in FlxG::bitmap and points this sprite's frames at it. A negative
// frame uses the whole image, while zero or more first cuts one square cell out of a strip. When
// the source gives no bitmap, the sprite is returned unchanged.
rt::Ref<FlxSprite> FlxSprite::loadRotatedGraphic(const rt::Dynamic& source, rt::Int rotations, rt::Int frame, bool antialiasing,
                                                 bool autoBuffer, const std::optional<std::string>& key) {
    auto loaded = FlxG::bitmap->add(source, false, key);
    if (!loaded || !loaded->bitmap) return self<FlxSprite>();
    std::string sheetKey = loaded->key.value_or(std::string());
    rt::Ref<BitmapData> brush = loaded->bitmap;
    if (frame >= 0) {
        // One square cell of a strip: as wide as the strip is tall.
        rt::Int brushSize = brush->get_height();
        rt::Int frameCount = brushSize > 0 ? brush->get_width() / brushSize : 0;
        // A frame past the end wraps round: in a strip of 4 cells, frame 6 becomes 2.
        if (frame >= frameCount) frame = rt::num::mod(frame, frameCount);
        sheetKey += ":" + std::to_string(frame);
        auto cell = rt::make<BitmapData>(brushSize, brushSize, true, 0u);
        cell->copyPixels(brush, rt::make<platform::geom::Rectangle>(brushSize * frame, 0, brushSize, brushSize),
                         rt::make<platform::geom::Point>(0, 0), nullptr, nullptr, false);
        brush = cell;
    }
    // The key lists what tells one sheet from another. Frame 2 of "hero" with 16 rotations and
    // buffering becomes "hero:2:16:true".
    sheetKey += ":" + std::to_string(rotations) + ":" + (autoBuffer ? "true" : "false");

    // Sprites pre-rotating the same source the same way share one sheet.
    rt::Ref<FlxGraphic> sheet;
    {
        // The lock spans both lookup and creation, so two loaders cannot both miss the key and
        // render the sheet twice.
        auto guard = FlxG::bitmap->lock();
        sheet = FlxG::bitmap->get(sheetKey);
        if (!sheet) {
            auto rendered = util::FlxBitmapDataUtil::generateRotations(brush, rotations, antialiasing, autoBuffer);
            sheet = FlxGraphic::fromBitmapData(rendered, false, sheetKey);
        }
    }
    if (!sheet) return self<FlxSprite>();

    rt::Int cell = std::max(brush->get_width(), brush->get_height());
    // A turned square needs about 1.414 times its side, so 1.5 leaves room at each angle. A 32 by
    // 20 image gets cells of 48.
    if (autoBuffer) cell = rt::num::toInt(cell * 1.5);
    set_frames(FlxTileFrames::fromGraphic(sheet, FlxPoint::get(cell, cell)));
    if (autoBuffer) {
        // The hitbox keeps the unrotated size, centred in the larger cell.
        set_width(brush->get_width());
        set_height(brush->get_height());
        centerOffsets(false);
    }
    // Degrees between neighbouring cells: 16 rotations give 22.5.
    bakedRotationAngle = 360.0 / rotations;
    if (animation) animation->createPrerotated();
    return self<FlxSprite>();
}

// Paints one frame into a graphic of its own, then hands that to loadRotatedGraphic. A null frame,
// or one without a parent graphic, leaves the sprite as it is.
rt::Ref<FlxSprite> FlxSprite::loadRotatedFrame(const rt::Ref<FlxFrame>& source, rt::Int rotations, bool antialiasing, bool autoBuffer) {
    if (!source) return self<FlxSprite>();
    auto owner = source->get_parent();
    if (!owner) return self<FlxSprite>();
    // The parent's key keeps equal frame names from different sheets apart. An unnamed frame is
    // told apart by its rectangle.
    std::string key = owner->key.value_or(std::string("null")) + ":" +
                      (source->name ? *source->name : (source->frame ? source->frame->toString() : std::string("null")));
    rt::Ref<FlxGraphic> graphic;
    {
        auto guard = FlxG::bitmap->lock();
        graphic = FlxG::bitmap->get(key);
        if (!graphic) graphic = FlxGraphic::fromBitmapData(source->paint(), false, key);
    }
    // The graphic already holds just this frame, so -1 skips the strip cutting.
    return loadRotatedGraphic(rt::Dynamic(std::static_pointer_cast<rt::Object>(graphic)), rotations, -1, antialiasing, autoBuffer,
                              std::nullopt);
}

}  // namespace zazovu
