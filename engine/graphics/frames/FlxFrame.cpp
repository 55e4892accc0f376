#include "engine/graphics/frames/FlxFrame.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "runtime/Num.h"

namespace zazovu::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using util::FlxDestroyUtil;

void FlxFrame::construct(const rt::Ref<FlxGraphic>& parent, rt::Int angle, bool flipX, bool flipY) {
    this->parent = parent;
    this->angle = angle;
    this->flipX = flipX;
    this->flipY = flipY;
    type = REGULAR;
    sourceSize = FlxPoint::get();
    offset = FlxPoint::get();
    blitMatrix.assign(6, 0.0);
    if (FlxG::renderTile) tileMatrix.assign(6, 0.0);
}

rt::Ref<FlxRect> FlxFrame::set_frame(const rt::Ref<FlxRect>& value) {
    if (value) {
        if (!uv) uv = FlxRect::get();
        auto graphic = parent.lock();
        double w = graphic ? graphic->width : 0, h = graphic ? graphic->height : 0;
        uv->set(value->x / w, value->y / h, (value->x + value->width) / w, (value->y + value->height) / h);
    }
    frame = value;
    return value;
}

std::vector<double> FlxFrame::placement(bool blit) const {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    double fx = frame ? frame->x : 0, fy = frame ? frame->y : 0;
    double fw = frame ? frame->width : 0, fh = frame ? frame->height : 0;
    if (blit) {
        tx -= fx;
        ty -= fy;
    }
    if (angle == 90) {
        double na = -b, nb = a, nc = -d, nd = c, ntx = -ty, nty = tx;
        a = na, b = nb, c = nc, d = nd, tx = ntx + fh, ty = nty;
    } else if (angle == -90) {
        double na = b, nb = -a, nc = d, nd = -c, ntx = ty, nty = -tx;
        a = na, b = nb, c = nc, d = nd, tx = ntx, ty = nty + fw;
    }
    tx += offset ? offset->x : 0;
    ty += offset ? offset->y : 0;
    return {a, b, c, d, tx, ty};
}

void FlxFrame::cacheFrameMatrix() {
    blitMatrix = placement(true);
    if (FlxG::renderTile) tileMatrix = placement(false);
}

rt::Ref<FlxFrame> FlxFrame::copyTo(rt::Ref<FlxFrame> clone) {
    if (!clone) {
        clone = rt::make<FlxFrame>(parent.lock(), angle);
    } else {
        clone->parent = parent;
        clone->angle = angle;
        clone->frame = FlxDestroyUtil::put(clone->frame);
    }
    if (offset) clone->offset->set(offset->x, offset->y);
    if (sourceSize) clone->sourceSize->set(sourceSize->x, sourceSize->y);
    clone->flipX = flipX;
    clone->flipY = flipY;
    clone->set_frame(frame ? FlxRect::get(frame->x, frame->y, frame->width, frame->height) : nullptr);
    clone->type = type;
    clone->name = name;
    clone->cacheFrameMatrix();
    return clone;
}

void FlxFrame::destroy() {
    // A frame can be listed by two collections and so be destroyed twice; its pooled members
    // must go back to their pools only once.
    if (destroyed_) return;
    destroyed_ = true;
    name.reset();
    parent.reset();
    sourceSize = FlxDestroyUtil::put(sourceSize);
    offset = FlxDestroyUtil::put(offset);
    FlxDestroyUtil::put(frame);
    set_frame(nullptr);
    uv = FlxDestroyUtil::put(uv);
    blitMatrix.clear();
    tileMatrix.clear();
}

std::string FlxFrame::toString() {
    return util::FlxStringUtil::getDebugString({util::LabelValuePair::weak("name", name ? rt::Dynamic(*name) : rt::Dynamic())});
}

namespace {
rt::Int nameNumber(const std::optional<std::string>& name, rt::Int prefixLength, rt::Int postfixLength) {
    const std::string text = name.value_or("");
    auto length = static_cast<rt::Int>(text.size());
    rt::Int start = std::clamp<rt::Int>(prefixLength, 0, length);
    rt::Int end = std::clamp<rt::Int>(rt::num::sub(length, postfixLength), 0, length);
    if (start > end) std::swap(start, end);
    return rt::num::parseInt(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))).value_or(0);
}
}  // namespace

rt::Int FlxFrame::sortByName(const rt::Ref<FlxFrame>& frame1, const rt::Ref<FlxFrame>& frame2, rt::Int prefixLength, rt::Int postfixLength) {
    return rt::num::sub(nameNumber(frame1->name, prefixLength, postfixLength), nameNumber(frame2->name, prefixLength, postfixLength));
}

void FlxFrame::sort(std::vector<rt::Ref<FlxFrame>>& frames, rt::Int prefixLength, rt::Int postfixLength) {
    std::stable_sort(frames.begin(), frames.end(), [&](const rt::Ref<FlxFrame>& a, const rt::Ref<FlxFrame>& b) {
        return sortByName(a, b, prefixLength, postfixLength) < 0;
    });
}

}  // namespace zazovu::graphics::frames

using zazovu::graphics::frames::FlxFrame;

RT_REGISTER(zazovu::graphics::frames::FlxFrame, "zazovu.graphics.frames.FlxFrame", rt::Object) {
    c.field("name", &FlxFrame::name);
    c.property("frame", &FlxFrame::frame, nullptr, &FlxFrame::set_frame);
    c.field("uv", &FlxFrame::uv);
    c.computed("parent", &FlxFrame::get_parent);
    c.field("angle", &FlxFrame::angle);
    c.field("flipX", &FlxFrame::flipX);
    c.field("flipY", &FlxFrame::flipY);
    c.field("sourceSize", &FlxFrame::sourceSize);
    c.field("offset", &FlxFrame::offset);
    c.field("type", &FlxFrame::type);
    c.field("tileMatrix", &FlxFrame::tileMatrix);
    c.field("blitMatrix", &FlxFrame::blitMatrix);
    c.method("destroy", &FlxFrame::destroy);
    c.method("toString", &FlxFrame::toString);
    c.method("set_frame", &FlxFrame::set_frame);
    c.method("cacheFrameMatrix", &FlxFrame::cacheFrameMatrix);
    c.method("copyTo", &FlxFrame::copyTo);
}
