/*
 * Places an object in its parent's space, measures it and carries events through the display tree.
 * localTransform is the base: concatenatedTransform chains it up the parent links, and the mouse,
 * point and size getters build on one or the other. dispatchEvent takes an event from the root
 * down to the target and, if it bubbles, back up, while setStage and broadcast reach this object's
 * own listeners alone. listenersChanged keeps the list of frame listeners that broadcastOffStage
 * walks, and broadcast records whom an "enterFrame" has reached so that this walk can skip them.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"

namespace platform::display {

void DisplayObject::construct() { EventDispatcher::construct(); }

rt::Ref<geom::ColorTransform> DisplayObject::get_colorTransform() const {
    const auto& m = colorAdjust_.multiplier;
    const auto& o = colorAdjust_.offset;
    return rt::make<geom::ColorTransform>(m[0], m[1], m[2], m[3], o[0], o[1], o[2], o[3]);
}

rt::Ref<geom::ColorTransform> DisplayObject::set_colorTransform(const rt::Ref<geom::ColorTransform>& value) {
    // Reset first, so null leaves the default adjustment in place.
    colorAdjust_ = {};
    if (value)
        colorAdjust_ = {{value->redMultiplier, value->greenMultiplier, value->blueMultiplier, value->alphaMultiplier},
                        {value->redOffset, value->greenOffset, value->blueOffset, value->alphaOffset}};
    return value;
}

std::vector<rt::Ref<filters::BitmapFilter>> DisplayObject::filterList() const {
    std::vector<rt::Ref<filters::BitmapFilter>> list;
    // The field is dynamic: a value that is not an array counts as no filters.
    if (!filters.isArray()) return list;
    auto values = filters.arr();
    if (!values) return list;
    for (const auto& value : *values)
        if (auto filter = value.as<filters::BitmapFilter>()) list.push_back(filter);
    return list;
}

rt::Ref<Stage> DisplayObject::get_stage() const { return stage_ ? stage_->self<Stage>() : nullptr; }

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

Affine DisplayObject::localTransform() const {
    double radians = rotation * M_PI / 180.0;
    double cosine = std::cos(radians), sine = std::sin(radians);
    // Quarter turns stay exact, so unrotated and right-angled objects land on whole pixels.
    if (std::fmod(rotation, 90.0) == 0) {
        // The cosine of 90 degrees computes as about 6e-17, not 0. Rounded, a rotation of 90 gives
        // exactly {0, scaleX, -scaleY, 0, x, y}.
        cosine = std::round(cosine);
        sine = std::round(sine);
    }
    Affine m{cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
    // The right-hand matrix applies first, so the offset is taken in unscaled local units. With
    // scrollRect.x = 10, scale 1 and x = 50, local 10 lands on 50 in the parent.
    if (scrollRect) m = m * Affine{1, 0, 0, 1, -scrollRect->x, -scrollRect->y};
    return m;
}

Affine DisplayObject::concatenatedTransform() const {
    Affine m = localTransform();
    // Each parent goes on the left: a point is mapped into the nearest parent's space first, then
    // outwards to the top.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

double DisplayObject::get_mouseX() const {
    if (!stage_) return 0;
    return concatenatedTransform().inverted().mapX(stage_->get_stageMouseX(), stage_->get_stageMouseY());
}

rt::Ref<geom::Point> DisplayObject::globalToLocal(const rt::Ref<geom::Point>& point) const {
    double px = point ? point->x : 0, py = point ? point->y : 0;
    if (!stage_) return rt::make<geom::Point>(px, py);
    Affine toLocal = concatenatedTransform().inverted();
    return rt::make<geom::Point>(toLocal.mapX(px, py), toLocal.mapY(px, py));
}

double DisplayObject::get_mouseY() const {
    if (!stage_) return 0;
    return concatenatedTransform().inverted().mapY(stage_->get_stageMouseX(), stage_->get_stageMouseY());
}

ScrollRect DisplayObject::localBounds() { return {}; }

namespace {
// The extent of the object's bounds in its parent's space.
ScrollRect boundsInParent(DisplayObject& object) {
    ScrollRect b = object.scrollRect
                       ? ScrollRect{object.scrollRect->x, object.scrollRect->y, object.scrollRect->width, object.scrollRect->height}
                       : object.localBounds();
    if (b.width == 0 && b.height == 0) return {};
    Affine m = object.localTransform();
    // All four corners are mapped because rotation can make any of them the outermost. Content of
    // 10×20 turned by 90 degrees has corners spanning 20 across and 10 down, so the result is
    // 20×10.
    double xs[4] = {b.x, b.x + b.width, b.x, b.x + b.width};
    double ys[4] = {b.y, b.y, b.y + b.height, b.y + b.height};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        double px = m.mapX(xs[i], ys[i]), py = m.mapY(xs[i], ys[i]);
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

double DisplayObject::get_width() { return boundsInParent(*this).width; }
double DisplayObject::get_height() { return boundsInParent(*this).height; }

double DisplayObject::set_width(double value) {
    ScrollRect b = scrollRect ? *scrollRect : localBounds();
    // The scale is worked out from the unscaled content before rotation: 50 on content 100 wide
    // gives 0.5. Content without width leaves scaleX alone, which avoids a division by zero.
    if (b.width != 0) scaleX = value / b.width;
    return value;
}

double DisplayObject::set_height(double value) {
    ScrollRect b = scrollRect ? *scrollRect : localBounds();
    if (b.height != 0) scaleY = value / b.height;
    return value;
}

void DisplayObject::render(render::RenderContext&) {}

bool DisplayObject::dispatchEvent(const rt::Ref<events::Event>& event) {
    if (!event) return false;
    auto me = self<events::EventDispatcher>();
    event->target = me;
    // The path is fixed before any listener runs, so moving objects during the dispatch
    // does not change who receives this event.
    std::vector<rt::Ref<DisplayObject>> ancestors;
    // Ordered from the direct parent to the root. The strong references also keep the ancestors
    // alive if a listener drops them.
    for (DisplayObject* p = parent_; p; p = p->parent_) ancestors.push_back(p->self<DisplayObject>());

    event->eventPhase = events::Event::CAPTURING_PHASE;
    // Capture runs from the root inwards, so the list is walked backwards. Stopping propagation
    // here keeps the event from the target and from the bubbling walk as well.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event->propagationStopped(); ++it) (*it)->invokeListeners(event, true);
    if (!event->propagationStopped()) {
        event->eventPhase = events::Event::AT_TARGET;
        invokeListeners(event, false);
    }
    if (event->bubbles) {
        event->eventPhase = events::Event::BUBBLING_PHASE;
        for (auto it = ancestors.begin(); it != ancestors.end() && !event->propagationStopped(); ++it) (*it)->invokeListeners(event, false);
    }
    event->currentTarget = nullptr;
    // False when a listener prevented the default action, and also for the null event turned away
    // at the start.
    return !event->isDefaultPrevented();
}

void DisplayObject::setStage(Stage* stage) {
    if (stage_ == stage) return;
    // A listener may drop the last other reference to this object, and its members are still used
    // after the dispatch.
    auto keepAlive = self<DisplayObject>();
    if (stage_) {
        // Sent before stage_ changes, so listeners can still reach the stage being left;
        // "addedToStage" goes out after the change for the same reason. The qualified call skips
        // the capture and bubble walks, so ancestors do not hear it.
        EventDispatcher::dispatchEvent(rt::make<events::Event>(events::Event::REMOVED_FROM_STAGE));
    }
    stage_ = stage;
    if (stage_) {
        EventDispatcher::dispatchEvent(rt::make<events::Event>(events::Event::ADDED_TO_STAGE));
    }
}

namespace {
// The display objects listening for "enterFrame", held weakly; the walk's copy of the list is
// kept between frames so a frame allocates nothing.
std::vector<rt::WeakRef<DisplayObject>>& frameListeners() {
    static std::vector<rt::WeakRef<DisplayObject>> listeners;
    return listeners;
}
std::vector<rt::WeakRef<DisplayObject>>& frameWalk() {
    static std::vector<rt::WeakRef<DisplayObject>> walk;
    return walk;
}
// The objects the stage's walk reached in the frame being sent, so that the walk of those on
// no stage reaches none of them twice (a listener may take one off the stage after the walk
// reached it); kept between frames too.
std::vector<const DisplayObject*>& frameHeard() {
    static std::vector<const DisplayObject*> heard;
    return heard;
}
}  // namespace

void DisplayObject::listenersChanged(const std::string& type) {
    if (type != events::Event::ENTER_FRAME) return;
    bool listens = hasEventListener(type);
    // Adding a second listener or removing one of several changes nothing here, so an object is
    // not listed twice.
    if (listens == listensForFrames_) return;
    listensForFrames_ = listens;
    auto& listeners = frameListeners();
    // The same pass drops entries whose objects are gone, since a dead object does not take itself
    // off the list.
    std::erase_if(listeners, [this](const rt::WeakRef<DisplayObject>& entry) {
        auto object = entry.lock();
        return !object || object.get() == this;
    });
    // The lock gives null when no shared pointer owns the object, as during its destruction; then
    // nothing is added.
    auto me = std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
    if (listens && me) listeners.push_back(me);
}

void DisplayObject::broadcastOffStage(const rt::Ref<events::Event>& event, rt::Ref<events::Event>& spare) {
    auto& walk = frameWalk();
    // A nested broadcast (a listener stepping a stage of its own) finds the walk taken.
    if (!walk.empty()) return;
    // The walk needs a copy because a listener can add or remove frame listeners, and
    // listenersChanged then edits the original list.
    walk.assign(frameListeners().begin(), frameListeners().end());
    auto& heard = frameHeard();
    // Clears both lists on the way out, even when a listener throws. A walk left filled would look
    // like a broadcast still running and make later ones return at once.
    struct Done {
        std::vector<rt::WeakRef<DisplayObject>>& walk;
        std::vector<const DisplayObject*>& heard;
        ~Done() {
            walk.clear();
            heard.clear();
        }
    } done{walk, heard};
    for (auto& entry : walk) {
        auto object = entry.lock();
        // The stage is checked when the object's turn comes, so one put on a stage by an earlier
        // listener is skipped. Entries in heard are compared by address and never dereferenced.
        // The call names DisplayObject::broadcast to leave out children: those listening off the
        // stage have entries of their own.
        if (object && !object->stage_ && std::find(heard.begin(), heard.end(), object.get()) == heard.end())
            object->DisplayObject::broadcast(event, spare);
    }
}

void DisplayObject::broadcast(const rt::Ref<events::Event>& event, rt::Ref<events::Event>& spare) {
    if (!hasEventListener(event->type)) return;
    // Recorded before the listeners run, because one of them may take this object off the stage
    // and so make it look unreached to the later walk.
    if (event->type == events::Event::ENTER_FRAME) frameHeard().push_back(this);
    // A copy per object: one listener's stopPropagation must not silence the others. Held here
    // for the dispatch, so a broadcast started by a listener cannot take the same copy.
    rt::Ref<events::Event> copy = events::Event::reusedCopy(*event, spare);
    // Goes to this object's listeners only; the broadcast walk itself visits the other objects.
    EventDispatcher::dispatchEvent(copy);
}

}  // namespace platform::display

using platform::display::DisplayObject;
RT_REGISTER(platform::display::DisplayObject, "platform.display.DisplayObject", platform::events::EventDispatcher) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, scaleX);
    RT_FIELD(c, scaleY);
    RT_FIELD(c, rotation);
    RT_FIELD(c, alpha);
    RT_FIELD(c, visible);
    RT_FIELD(c, name);
    RT_FIELD(c, filters);
    RT_COMPUTED(c, colorTransform);
    RT_COMPUTED_GET(c, stage);
    RT_COMPUTED_GET(c, mouseX);
    RT_COMPUTED_GET(c, mouseY);
    RT_METHOD(c, globalToLocal);
    RT_COMPUTED(c, width);
    RT_COMPUTED(c, height);
}
