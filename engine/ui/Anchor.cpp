/*
 * Places one object against another from a side, a flush and an offset per axis, and derives
 * mirrored or copied anchors. anchorThing() only reads the two AnchorPoints; getFlipped() and
 * clone() carry their values over to another anchor. All three dereference both points, so none of
 * them may be called after destroy().
 */
#include "engine/ui/Anchor.h"

#include "engine/FlxObject.h"

namespace zazovu::ui {

// An omitted side or flush ends up empty, replacing the field's initial "center"; anchorThing()
// then treats it as the left or top edge.
void AnchorPoint::construct(rt::Float newOffset, const std::optional<std::string>& newSide, const std::optional<std::string>& newFlush) {
    offset = newOffset;
    side = newSide;
    flush = newFlush;
}

void Anchor::construct(rt::Float xOffset, rt::Float yOffset, const std::optional<std::string>& xSide,
                       const std::optional<std::string>& ySide, const std::optional<std::string>& xFlush,
                       const std::optional<std::string>& yFlush) {
    x = rt::make<AnchorPoint>(xOffset, xSide, xFlush);
    y = rt::make<AnchorPoint>(yOffset, ySide, yFlush);
}

// Starts at the destination's top left corner, adds for the side, subtracts for the flush, then
// adds the offset. A destination at x 100, 200 wide, with side and flush "right", offset 5 and a
// thing 50 wide gives 100 + 200 - 50 + 5 = 255. A name without a branch here, or none, moves
// nothing.
void Anchor::anchorThing(const rt::Ref<FlxObject>& thing, const rt::Ref<FlxObject>& destination) {
    auto is = [](const std::optional<std::string>& value, const std::string& name) { return value && *value == name; };
    rt::Float px = destination->x, py = destination->y;
    if (is(x->side, CENTER))
        px += destination->get_width() * 0.5;
    else if (is(x->side, RIGHT))
        px += destination->get_width();
    if (is(y->side, BOTTOM))
        py += destination->get_height();
    else if (is(y->side, CENTER))
        py += destination->get_height() * 0.5;
    if (is(x->flush, CENTER))
        px -= thing->get_width() * 0.5;
    else if (is(x->flush, RIGHT))
        px -= thing->get_width();
    if (is(y->flush, BOTTOM))
        py -= thing->get_height();
    else if (is(y->flush, CENTER))
        py -= thing->get_height() * 0.5;
    thing->set_x(px + x->offset);
    thing->set_y(py + y->offset);
}

// Mirrors the chosen axes: side "right", flush "left", offset 5 becomes "left", "right", -5, so a
// gap of 5 outside one edge becomes the same gap outside the other.
rt::Ref<Anchor> Anchor::getFlipped(bool flipX, bool flipY, const rt::Ref<Anchor>& rev) {
    rt::Float xOffset = flipX ? x->offset * -1 : x->offset;
    rt::Float yOffset = flipY ? y->offset * -1 : y->offset;
    auto xSide = flipX ? flipAnchorSide(x->side) : x->side, xFlush = flipX ? flipAnchorSide(x->flush) : x->flush;
    auto ySide = flipY ? flipAnchorSide(y->side) : y->side, yFlush = flipY ? flipAnchorSide(y->flush) : y->flush;
    if (!rev) return rt::make<Anchor>(xOffset, yOffset, xSide, ySide, xFlush, yFlush);
    // The six values were worked out before this first write, so rev may be this very anchor.
    rev->x->offset = xOffset;
    rev->y->offset = yOffset;
    rev->x->side = xSide;
    rev->y->side = ySide;
    rev->x->flush = xFlush;
    rev->y->flush = yFlush;
    return rev;
}

// "center", "unknown", unrecognised names and an empty side have no opposite and come back as they
// are.
std::optional<std::string> Anchor::flipAnchorSide(const std::optional<std::string>& side) {
    if (!side) return side;
    if (*side == LEFT) return RIGHT;
    if (*side == RIGHT) return LEFT;
    if (*side == TOP) return BOTTOM;
    if (*side == BOTTOM) return TOP;
    return side;
}

rt::Ref<Anchor> Anchor::clone() { return rt::make<Anchor>(x->offset, y->offset, x->side, y->side, x->flush, y->flush); }

void Anchor::destroy() {
    x = nullptr;
    y = nullptr;
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::AnchorPoint, "zazovu.ui.AnchorPoint", rt::Object) {
    RT_FIELD(c, offset);
    RT_FIELD(c, side);
    RT_FIELD(c, flush);
}

RT_REGISTER(zazovu::ui::Anchor, "zazovu.ui.Anchor", rt::Object) {
    RT_STATIC(c, LEFT);
    RT_STATIC(c, RIGHT);
    RT_STATIC(c, TOP);
    RT_STATIC(c, BOTTOM);
    RT_STATIC(c, CENTER);
    RT_STATIC(c, UNKNOWN);
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_METHOD(c, anchorThing);
    RT_METHOD(c, getFlipped);
    RT_STATIC_METHOD(c, flipAnchorSide);
    RT_METHOD(c, clone);
    RT_METHOD(c, destroy);
}
