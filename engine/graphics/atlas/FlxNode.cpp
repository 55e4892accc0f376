/*
 * Turns a node of an atlas's packing tree into frames that can be drawn. Both frame getters start
 * at atlasFrame, which reaches the atlas through a weak reference, files its bitmap in the bitmap
 * cache again and looks up the node's key among the atlas frames. Position and size are read from
 * the rectangle on demand, so a node without one measures 0 and accepts no image. The registration
 * at the end opens the same members to by-name callers.
 */
#include "engine/graphics/atlas/FlxNode.h"

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFrameCollectionType.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Num.h"

namespace zazovu::graphics::atlas {

using math::FlxPoint;
using math::FlxRect;

// The rectangle is shared with the caller, not copied, so a later set_width or set_height on this
// node changes the caller's object too.
void FlxNode::construct(const rt::Ref<FlxRect>& rect, const rt::Ref<FlxAtlas>& atlas, bool filled, const std::optional<std::string>& key,
                        bool rotated) {
    this->rect = rect;
    this->atlas = atlas;
    this->filled = filled;
    // An absent key is stored as empty text; in this file only destroy leaves the optional without
    // a value, which atlasFrame answers with null.
    this->key = key.value_or(std::string());
    // Only recorded here: getImageFrame takes the turn from the frame's angle instead.
    this->rotated = rotated;
}

rt::Int FlxNode::get_x() const { return rect ? rt::num::toInt(rect->x) : 0; }
rt::Int FlxNode::get_y() const { return rect ? rt::num::toInt(rect->y) : 0; }
rt::Int FlxNode::get_width() const { return rect ? rt::num::toInt(rect->width) : 0; }
rt::Int FlxNode::get_height() const { return rect ? rt::num::toInt(rect->height) : 0; }

// Returns the value given even when there is no rectangle to hold it; get_width then still reads
// 0.
rt::Int FlxNode::set_width(rt::Int value) {
    if (rect) rect->width = value;
    return value;
}

rt::Int FlxNode::set_height(rt::Int value) {
    if (rect) rect->height = value;
    return value;
}

// Compares size alone, so a filled or split node can also answer true; get_isEmpty tells those
// apart. A 64 by 32 node takes 64 by 32 but refuses 32 by 64, as no turned fit is tried.
bool FlxNode::canPlace(rt::Int width, rt::Int height) const { return rect && rect->width >= width && rect->height >= height; }

rt::Ref<frames::FlxFrame> FlxNode::atlasFrame() {
    // The strong reference keeps the atlas alive until the lookup is done.
    auto owner = atlas.lock();
    if (!owner || !key) return nullptr;
    if (owner->bitmapData) FlxG::bitmap->add(rt::Dynamic(std::static_pointer_cast<rt::Object>(owner->bitmapData)), false, owner->name);
    auto collection = owner->getAtlasFrames();
    if (!collection) return nullptr;
    return collection->framesHash.get(*key);
}

rt::Ref<frames::FlxImageFrame> FlxNode::getImageFrame() {
    auto frame = atlasFrame();
    if (!frame) return nullptr;
    if (frame->angle == 0) return frames::FlxImageFrame::fromFrame(frame);
    // A plain image frame of the stored region would show a rotated image turned on its side:
    // this one keeps the quarter turn (and the image size) of the atlas frame.
    auto graphic = frame->get_parent();
    if (!graphic) return nullptr;
    // A turned frame is first sought among the graphic's image collections; one with equal angle,
    // region, source size and a zero border is shared instead of building another.
    for (auto& collection : graphic->getFramesCollections(frames::FlxFrameCollectionType::IMAGE)) {
        auto single = rt::cast<frames::FlxImageFrame>(collection);
        auto held = single ? single->get_frame() : nullptr;
        if (held && held->angle == frame->angle && held->frame && held->frame->equals(frame->frame) &&
            held->sourceSize->equals(frame->sourceSize) && single->border && single->border->x == 0 && single->border->y == 0)
            return single;
    }
    auto collection = rt::make<frames::FlxImageFrame>(graphic);
    collection->pushFrame(frame->copyTo());
    return collection;
}

rt::Ref<frames::FlxTileFrames> FlxNode::getTileFrames(const rt::Ref<FlxPoint>& tileSize, const rt::Ref<FlxPoint>& tileSpacing,
                                                      const rt::Ref<FlxPoint>& tileBorder) {
    if (!tileSize) return nullptr;
    auto frame = atlasFrame();
    if (!frame) return nullptr;
    // The tile set keeps (and rounds) the points it is given: it gets copies of its own.
    auto size = FlxPoint::get(tileSize->x, tileSize->y);
    auto spacing = tileSpacing ? FlxPoint::get(tileSpacing->x, tileSpacing->y) : nullptr;
    auto tiles = frames::FlxTileFrames::fromFrame(frame, size, spacing);
    if (!tiles || !tileBorder) return tiles;
    // addBorder returns the base collection type, hence the cast.
    return rt::cast<frames::FlxTileFrames>(tiles->addBorder(tileBorder));
}

// Children are released, not destroyed in turn. The filled flag stays as it was, so get_isEmpty
// still depends on it afterwards.
void FlxNode::destroy() {
    key.reset();
    left = nullptr;
    right = nullptr;
    rect = nullptr;
    atlas.reset();
}

}  // namespace zazovu::graphics::atlas

using zazovu::graphics::atlas::FlxAtlas;
using zazovu::graphics::atlas::FlxNode;

RT_REGISTER(zazovu::graphics::atlas::FlxNode, "zazovu.graphics.atlas.FlxNode", rt::Object) {
    RT_FIELD(c, left);
    RT_FIELD(c, right);
    RT_FIELD(c, rect);
    RT_FIELD(c, key);
    RT_FIELD(c, filled);
    // Read through get_atlas, since the field itself is a weak reference.
    RT_COMPUTED_GET(c, atlas);
    RT_FIELD(c, rotated);
    RT_COMPUTED_GET(c, x);
    RT_COMPUTED_GET(c, y);
    RT_COMPUTED(c, width);
    RT_COMPUTED(c, height);
    RT_COMPUTED_GET(c, isEmpty);
    RT_METHOD(c, canPlace);
    RT_METHOD(c, destroy);
    RT_METHOD(c, getImageFrame);
    RT_METHOD(c, getTileFrames);
    RT_METHOD(c, get_height);
    RT_METHOD(c, get_isEmpty);
    RT_METHOD(c, get_width);
    RT_METHOD(c, get_x);
    RT_METHOD(c, get_y);
    RT_METHOD(c, set_height);
    RT_METHOD(c, set_width);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Arguments left out at the end read as null values: with two given, at(2) to at(4) are
        // null.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxNode>(rt::fromDynamic<rt::Ref<zazovu::math::FlxRect>>(at(0)), rt::fromDynamic<rt::Ref<FlxAtlas>>(at(1)),
                                 at(2).asBool(), rt::fromDynamic<std::optional<std::string>>(at(3)), at(4).asBool());
    });
}
