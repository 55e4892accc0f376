/*
 * Runs the root of a display list: it sends frame, focus and size events, finds the object under
 * the pointer and draws the tree. State setters store the new value before they dispatch, so
 * listeners read the new state. Hit testing walks children from last to first and drawing from
 * first to last, so the object drawn on top is hit first. While drawing, renderObject passes
 * transform, alpha and clip down as arguments and the colour adjustment through the context.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Sprite.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/FullScreenEvent.h"
#include "platform/render/RenderContext.h"

namespace platform::display {

RT_REGISTER_ENUM(StageAlign)
RT_REGISTER_ENUM(StageScaleMode)
RT_REGISTER_ENUM(StageDisplayState)

void Stage::construct(rt::Int width, rt::Int height, rt::Int color_) {
    DisplayObjectContainer::construct();
    stageWidth_ = std::max<rt::Int>(width, 0);
    stageHeight_ = std::max<rt::Int>(height, 0);
    color = color_;
    stage_ = this;
}

double Stage::set_frameRate(double value) {
    if (!(value >= 1)) value = 1;  // NaN too
    if (value > 1000) value = 1000;
    return frameRate_ = value;
}

StageDisplayState Stage::set_displayState(StageDisplayState value) {
    // With a requester set, the state changes only when updateDisplayState is called, so the value
    // returned may still be the old one.
    if (requestDisplayState)
        requestDisplayState(value);
    else
        updateDisplayState(value);
    return displayState_;
}

void Stage::updateDisplayState(StageDisplayState state) {
    if (state == displayState_) return;
    bool wasFull = displayState_ != StageDisplayState::NORMAL;
    displayState_ = state;
    bool full = state != StageDisplayState::NORMAL;
    // Going from one full-screen mode to the other updates displayState_ but sends no event,
    // because only entering or leaving full screen counts as a change here.
    if (full != wasFull)
        dispatchEvent(rt::make<events::FullScreenEvent>(events::FullScreenEvent::FULL_SCREEN, false, false, full,
                                                        state == StageDisplayState::FULL_SCREEN_INTERACTIVE));
}

void Stage::dispatchEnterFrame() {
    if (!enterFrame_) enterFrame_ = rt::make<events::Event>(events::Event::ENTER_FRAME);
    broadcastToAll(enterFrame_);
}

void Stage::broadcastToAll(const rt::Ref<events::Event>& event) {
    // Afterwards, also when a listener fails, the spare must not keep the last object it
    // reached (the stage itself, say) alive: a copy a listener kept is the listener's, and an
    // unused one forgets its target.
    struct Release {
        rt::Ref<events::Event>& spare;
        ~Release() {
            if (!spare) return;
            // A count above one means a listener still holds the copy, so the stage drops its own
            // reference and leaves that object untouched. Otherwise the copy stays for the next
            // broadcast with its targets cleared.
            if (spare.use_count() > 1)
                spare = nullptr;
            else
                spare->target = spare->currentTarget = nullptr;
        }
    } release{broadcastSpare_};
    broadcast(event, broadcastSpare_);
    // Only "enterFrame" takes this second pass; "activate" and "deactivate" stop after the first.
    if (event->type == events::Event::ENTER_FRAME) broadcastOffStage(event, broadcastSpare_);
}

void Stage::resizeTo(rt::Int width, rt::Int height) {
    // Clamped before the comparison, so a negative size on a stage already at zero counts as no
    // change and sends no "resize".
    width = std::max<rt::Int>(width, 0);
    height = std::max<rt::Int>(height, 0);
    if (width == stageWidth_ && height == stageHeight_) return;
    stageWidth_ = width;
    stageHeight_ = height;
    dispatchEvent(rt::make<events::Event>(events::Event::RESIZE));
}

void Stage::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    broadcastToAll(rt::make<events::Event>(focused ? events::Event::ACTIVATE : events::Event::DEACTIVATE));
}

rt::Ref<DisplayObject> Stage::set_focus(const rt::Ref<DisplayObject>& object) {
    if (object == focus_) return focus_;
    // Held in a local so that the old object outlives its removal from focus_ while its listeners
    // run.
    auto old = focus_;
    focus_ = object;
    if (old) old->dispatchEvent(rt::make<events::FocusEvent>(events::FocusEvent::FOCUS_OUT, true, false, object));
    // A "focusOut" listener may have moved the focus again. The object then no longer has it and
    // gets no "focusIn", and the value returned is whatever holds the focus now.
    if (object && focus_ == object) object->dispatchEvent(rt::make<events::FocusEvent>(events::FocusEvent::FOCUS_IN, true, false, old));
    return focus_;
}

void Stage::setMousePosition(double x_, double y_) {
    mouseX_ = x_;
    mouseY_ = y_;
}

// Returns the front-most visible object under the stage point that is not a container, or null. A
// container yields only what its children yield.
DisplayObject* Stage::hitTest(DisplayObject& object, double x, double y) {
    if (!object.visible) return nullptr;
    // The point is taken back into the object's own coordinates, so rotated or scaled objects can
    // be tested against plain rectangles.
    Affine toLocal = object.concatenatedTransform().inverted();
    double localX = toLocal.mapX(x, y), localY = toLocal.mapY(x, y);
    if (object.scrollRect) {
        const ScrollRect& r = *object.scrollRect;
        // Left and top edges are inside, right and bottom edges outside: a rectangle 10 wide at 0
        // takes x = 0 but not x = 10. Missing the scroll rectangle rules out the children as well.
        if (localX < r.x || localY < r.y || localX >= r.x + r.width || localY >= r.y + r.height) return nullptr;
    }
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        const auto& children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* hit = hitTest(**it, x, y)) return hit;
        return nullptr;
    }
    ScrollRect b = object.localBounds();
    if (b.width <= 0 || b.height <= 0) return nullptr;
    if (localX < b.x || localY < b.y || localX >= b.x + b.width || localY >= b.y + b.height) return nullptr;
    return &object;
}

rt::Ref<DisplayObject> Stage::pointerTargetAt(double x, double y) {
    const auto& list = children();
    DisplayObject* hit = nullptr;
    for (auto it = list.rbegin(); it != list.rend() && !hit; ++it) hit = hitTest(**it, x, y);
    // Only containers take pointer events; what they hold passes them to them.
    for (DisplayObject* candidate = hit; candidate && candidate != this; candidate = candidate->parent()) {
        auto* sprite = dynamic_cast<Sprite*>(candidate);
        if (sprite && sprite->mouseEnabled) {
            bool blocked = false;  // an ancestor that keeps its children's events to itself takes them
            DisplayObject* owner = candidate;
            // The walk goes on to the top, so the outermost sprite with mouseChildren off wins: if
            // both a grandparent and a parent have it off, the grandparent is the target.
            for (DisplayObject* p = candidate->parent(); p && p != this; p = p->parent())
                if (auto* s = dynamic_cast<Sprite*>(p); s && !s->mouseChildren) owner = p, blocked = true;
            return (blocked ? owner : candidate)->self<DisplayObject>();
        }
    }
    return self<DisplayObject>();
}

void Stage::renderFrame(render::RenderContext& context) {
    context.setClip(std::nullopt);
    context.transform = Affine{};
    context.alpha = 1;
    context.color = {};
    // The mask keeps the low 24 bits and the top byte is set to full, so 0x112233 is filled as
    // 0xFF112233.
    context.fillRect(0, 0, stageWidth_, stageHeight_, 0xFF000000u | (static_cast<std::uint32_t>(color) & 0xFFFFFFu));
    Affine identity;
    auto walked = childList();
    for (auto& child : *walked) renderObject(*child, context, identity, 1, std::nullopt);
    context.setClip(std::nullopt);
}

namespace {

// The window rectangle covering a scroll rectangle drawn through `transform` (its bounding
// box when rotated), cut down to the clip around it.
render::ClipRect clipFor(const ScrollRect& rect, const Affine& transform, const std::optional<render::ClipRect>& outer) {
    double xs[4] = {rect.x, rect.x + rect.width, rect.x, rect.x + rect.width};
    double ys[4] = {rect.y, rect.y, rect.y + rect.height, rect.y + rect.height};
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        // All four corners are mapped because rotation can make any of them the outermost. A 10 by
        // 20 rectangle turned a quarter gives a box 20 wide and 10 high.
        double px = transform.mapX(xs[i], ys[i]), py = transform.mapY(xs[i], ys[i]);
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
    }
    if (outer) {
        left = std::max(left, outer->x), top = std::max(top, outer->y);
        right = std::min(right, outer->x + outer->width), bottom = std::min(bottom, outer->y + outer->height);
    }
    // Where the rectangle misses the outer clip, right falls below left, say 40 against 50. The
    // size is then held at 0, which renderObject takes as nothing to draw.
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

}  // namespace

// Draws an object, then its children over it, by recursion. Each return after the context has been
// changed must leave the colour, clip stack and filter layers as they were found, because siblings
// are drawn with the same context.
void Stage::renderObject(DisplayObject& object, render::RenderContext& context, const Affine& parentTransform, double parentAlpha,
                         const std::optional<render::ClipRect>& parentClip) {
    if (!object.visible || object.alpha <= 0) return;
    Affine transform = parentTransform * object.localTransform();
    // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. Values above 1 are capped so
    // that a child cannot undo its parent's fading.
    double alpha = parentAlpha * std::min(object.alpha, 1.0);
    std::optional<render::ClipRect> clip = parentClip;
    if (object.scrollRect) {
        clip = clipFor(*object.scrollRect, transform, parentClip);
        if (clip->width <= 0 || clip->height <= 0) return;
    }
    // An object with filters draws itself and its children into a picture of its own first.
    std::vector<rt::Ref<filters::BitmapFilter>> filters;
    if (!object.filters.isNull()) filters = object.filterList();
    // The layer may be refused, in which case the object is drawn without its filters. The result
    // is kept so that endFilterLayer is called only for a layer that was begun.
    bool layered = !filters.empty() && context.beginFilterLayer();
    context.setClip(clip);
    context.transform = transform;
    context.alpha = alpha;
    render::ColorAdjust parentColor = context.color;
    context.color = object.colorAdjust().then(parentColor);
    if (object.scrollRect) {
        const auto& r = *object.scrollRect;
        // The clip set above is only an upright box around the rectangle; this passes the
        // rectangle itself with its transform, which differs once the object is rotated.
        context.pushClip(transform, {r.x, r.y, r.width, r.height});
    }
    object.render(context);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        auto walked = container->childList();
        render::ColorAdjust color = context.color;
        for (auto& child : *walked) {
            context.color = color;
            renderObject(*child, context, transform, alpha, clip);
        }
    }
    context.color = parentColor;
    // Popped under the same condition as the push, and before the layer ends, so the two nest
    // properly.
    if (object.scrollRect) context.popClip();
    if (layered) {
        // The object's own scroll clip gives way to the parent's before the layer is ended with
        // the filters.
        context.setClip(parentClip);
        context.endFilterLayer(filters);
    }
}

}  // namespace platform::display

using platform::display::Stage;
RT_REGISTER(platform::display::Stage, "platform.display.Stage", platform::display::DisplayObjectContainer) {
    RT_FIELD(c, color);
    RT_FIELD(c, scaleMode);
    RT_FIELD(c, align);
    RT_COMPUTED(c, focus);
    RT_COMPUTED_GET(c, stageWidth);
    RT_COMPUTED_GET(c, stageHeight);
    RT_COMPUTED(c, frameRate);
    RT_COMPUTED(c, displayState);
}
