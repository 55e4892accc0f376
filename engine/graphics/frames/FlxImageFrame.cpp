/*
 * Wraps a single frame, either a rectangle of a graphic or an empty area, in a collection that can
 * be found again later. The makers search the graphic's IMAGE collections first and build a new
 * one only on a miss, so callers asking for the same cut share one object. Calls narrow step by
 * step: fromImage passes to fromRectangle, which passes to fromGraphic. The makers that add
 * borders have a padded bitmap built first, then use addBorder to trim the frame back to the
 * picture inside the margin.
 */
#include "engine/graphics/frames/FlxImageFrame.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Failure.h"

namespace zazovu::graphics::frames {

using math::FlxPoint;
using math::FlxRect;

namespace {
constexpr double kEpsilon = 1e-7;
bool near(double a, double b) { return std::abs(a - b) <= kEpsilon; }
}  // namespace

// The IMAGE type is what findFrame and findEmptyFrame ask the graphic for, so a collection made
// with another type would not be found by them.
void FlxImageFrame::construct(const rt::Ref<FlxGraphic>& parent, rt::Ref<FlxPoint> border) {
    FlxFramesCollection::construct(parent, FlxFrameCollectionType::IMAGE, std::move(border));
}

// Compares position and size within the tolerance, then the border. A null border argument counts
// as 0,0, but the collection must hold a border point of its own to match. No frame, or a null
// rect, gives false.
bool FlxImageFrame::equals(const rt::Ref<FlxRect>& rect, const rt::Ref<FlxPoint>& border) const {
    auto frame = get_frame();
    if (!frame || !frame->frame || !rect) return false;
    auto& f = *frame->frame;
    if (!(near(f.x, rect->x) && near(f.y, rect->y) && near(f.width, rect->width) && near(f.height, rect->height))) return false;
    double bx = border ? border->x : 0, by = border ? border->y : 0;
    return this->border && near(this->border->x, bx) && near(this->border->y, by);
}

rt::Ref<FlxImageFrame> FlxImageFrame::fromImage(const rt::Dynamic& source) { return fromRectangle(source, nullptr); }

rt::Ref<FlxImageFrame> FlxImageFrame::fromRectangle(const rt::Dynamic& source, const rt::Ref<FlxRect>& region) {
    return fromGraphic(FlxG::bitmap->add(source, false), region);
}

// With no region the whole graphic is meant. The search passes no border, so only a collection
// with a zero border is reused and trimmed ones are left alone.
rt::Ref<FlxImageFrame> FlxImageFrame::fromGraphic(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<FlxRect>& region) {
    if (!graphic) return nullptr;
    {
        auto lookup = region ? region : FlxRect::get(0, 0, graphic->width, graphic->height);
        auto found = findFrame(graphic, lookup);
        // Only the rectangle taken from the pool here goes back; a caller's region stays with the
        // caller.
        if (!region) lookup->put();
        if (found) return found;
    }
    auto collection = rt::make<FlxImageFrame>(graphic);
    rt::Ref<FlxRect> rect = region;
    if (rect) {
        // A zero size means "up to the edge": x 10 on a graphic 64 wide gives width 54. This
        // writes into the caller's own rectangle.
        if (rect->width == 0) rect->width = graphic->width - rect->x;
        if (rect->height == 0) rect->height = graphic->height - rect->y;
    } else {
        rect = FlxRect::get(0, 0, graphic->width, graphic->height);
    }
    collection->addSpriteSheetFrame(rect);
    return collection;
}

rt::Ref<FlxImageFrame> FlxImageFrame::fromFrame(const rt::Ref<FlxFrame>& source) {
    if (!source) return nullptr;
    auto graphic = source->get_parent();
    if (!graphic || !source->frame) return nullptr;
    if (auto found = findFrame(graphic, source->frame)) return found;
    auto collection = rt::make<FlxImageFrame>(graphic);
    auto& r = *source->frame;
    // The new frame gets its own copy of the rectangle, so it does not share one with the source
    // frame.
    collection->addSpriteSheetFrame(FlxRect::get(r.x, r.y, r.width, r.height));
    return collection;
}

rt::Ref<FlxImageFrame> FlxImageFrame::fromEmptyFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<FlxRect>& frameRect) {
    if (!graphic || !frameRect) return nullptr;
    if (auto found = findEmptyFrame(graphic, frameRect)) return found;
    auto collection = rt::make<FlxImageFrame>(graphic);
    collection->addEmptyFrame(frameRect);
    return collection;
}

// The frame shrinks by extra alone, while the border recorded is the old one plus extra. With
// border 1 and extra 2, a frame at 1,1 of 30 by 30 becomes 3,3 of 26 by 26, filed under border 3.
rt::Ref<FlxFramesCollection> FlxImageFrame::addBorder(const rt::Ref<FlxPoint>& extra) {
    if (!extra) rt::fail("FlxImageFrame.addBorder: border is null");
    auto graphic = parent.lock();
    auto frame = get_frame();
    auto summed = FlxPoint::get((border ? border->x : 0) + extra->x, (border ? border->y : 0) + extra->y);
    if (!frame) return rt::make<FlxImageFrame>(graphic, summed);
    // Looked up by the shrunk rectangle: that is what an earlier call filed, so asking again
    // finds it instead of filing one more collection on the graphic at every call.
    auto shrunk = frame->setBorderTo(extra);
    // On a hit the trial frame and the summed point are no longer needed and are released. On a
    // miss both pass to the new collection, so they must not be released there.
    if (shrunk->frame) {
        if (auto found = findFrame(graphic, shrunk->frame, summed)) {
            shrunk->destroy();
            summed->put();
            return found;
        }
    }
    auto bordered = rt::make<FlxImageFrame>(graphic, summed);
    bordered->pushFrame(shrunk);
    return bordered;
}

rt::Ref<FlxImageFrame> FlxImageFrame::fromBitmapAddSpacesAndBorders(const rt::Dynamic& source, const rt::Ref<FlxPoint>& border,
                                                                    const rt::Ref<FlxRect>& region) {
    if (!border) rt::fail("FlxImageFrame.fromBitmapAddSpacesAndBorders: border is null");
    auto bordered = FlxG::bitmap->addWithSpacesAndBorders(source, nullptr, nullptr, border, region);
    if (!bordered) return nullptr;
    // The first cut covers the padded image with its margins, and addBorder then takes them off: a
    // 32 pixel image with border 2 is cut at 36 and trimmed back to 32.
    auto whole = fromGraphic(bordered);
    return whole ? rt::cast<FlxImageFrame>(whole->addBorder(border)) : nullptr;
}

// Paints the frame to a bitmap of its own first, so the margins are made from that frame's pixels
// and not from its neighbours in the atlas.
rt::Ref<FlxImageFrame> FlxImageFrame::fromFrameAddSpacesAndBorders(const rt::Ref<FlxFrame>& sourceFrame, const rt::Ref<FlxPoint>& border) {
    if (!sourceFrame) rt::fail("FlxImageFrame.fromFrameAddSpacesAndBorders: the source frame is null");
    auto bitmap = sourceFrame->paint();
    return fromBitmapAddSpacesAndBorders(rt::Dynamic(std::static_pointer_cast<rt::Object>(bitmap)), border);
}

rt::Ref<FlxImageFrame> FlxImageFrame::findFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<FlxRect>& frameRect,
                                                const rt::Ref<FlxPoint>& frameBorder) {
    if (!graphic) return nullptr;
    for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::IMAGE)) {
        auto image = rt::cast<FlxImageFrame>(collection);
        if (!image) continue;
        auto frame = image->get_frame();
        // Empty frames are passed over here, because they are looked up by size through
        // findEmptyFrame.
        if (frame && frame->type != FlxFrame::EMPTY && image->equals(frameRect, frameBorder)) return image;
    }
    return nullptr;
}

// Matches on the source size alone and exactly, without the tolerance; the x and y of frameSize
// play no part.
rt::Ref<FlxImageFrame> FlxImageFrame::findEmptyFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<FlxRect>& frameSize) {
    if (!graphic || !frameSize) return nullptr;
    for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::IMAGE)) {
        auto image = rt::cast<FlxImageFrame>(collection);
        if (!image) continue;
        auto frame = image->get_frame();
        if (frame && frame->type == FlxFrame::EMPTY && frame->sourceSize && frame->sourceSize->x == frameSize->width &&
            frame->sourceSize->y == frameSize->height)
            return image;
    }
    return nullptr;
}

}  // namespace zazovu::graphics::frames

using zazovu::graphics::frames::FlxImageFrame;

RT_REGISTER(zazovu::graphics::frames::FlxImageFrame, "zazovu.graphics.frames.FlxImageFrame",
            zazovu::graphics::frames::FlxFramesCollection) {
    RT_COMPUTED_GET(c, frame);
    RT_METHOD(c, equals);
    RT_METHOD(c, get_frame);
    RT_METHOD(c, addBorder);
    RT_STATIC_METHOD(c, fromBitmapAddSpacesAndBorders);
    RT_STATIC_METHOD(c, fromFrameAddSpacesAndBorders);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Arguments left out read as an empty value, so the graphic and the border may each be
        // omitted.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxImageFrame>(rt::fromDynamic<rt::Ref<zazovu::graphics::FlxGraphic>>(at(0)),
                                       rt::fromDynamic<rt::Ref<zazovu::math::FlxPoint>>(at(1)));
    });
    RT_STATIC_METHOD(c, fromImage);
    RT_STATIC_METHOD(c, fromRectangle);
    RT_STATIC_METHOD(c, fromGraphic);
    RT_STATIC_METHOD(c, fromFrame);
    RT_STATIC_METHOD(c, fromEmptyFrame);
    RT_STATIC_METHOD(c, findFrame);
    RT_STATIC_METHOD(c, findEmptyFrame);
}
