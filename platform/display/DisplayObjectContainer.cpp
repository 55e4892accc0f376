/*
 * Keeps an ordered child list and the children's parent_ links in step while listeners may change
 * both. The list is copied on write: a walk holds the snapshot from childList, and changes go
 * through editChildren. Adding takes the child from its old parent, inserts and links it, sends
 * "added", then puts it on the stage. detach runs the other way: "removed" first, then off the
 * stage, then unlinked. Since listeners run in between, the code looks again at where the child is
 * before it goes on.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/render/RenderContext.h"

namespace platform::display {

void DisplayObjectContainer::construct() { DisplayObject::construct(); }

rt::Ref<DisplayObject> DisplayObjectContainer::addChild(const rt::Ref<DisplayObject>& child) {
    rt::Int index = get_numChildren();
    // With three children, re-adding the first asks for index 2, the last valid place for a move,
    // rather than 3.
    if (child && child->parent_ == this) --index;  // re-adding moves it to the top
    return addChildAt(child, index);
}

rt::Ref<DisplayObject> DisplayObjectContainer::addChildAt(const rt::Ref<DisplayObject>& child, rt::Int index) {
    if (!child) rt::fail("Parameter child must be non-null.");
    if (child.get() == this) rt::fail("An object cannot be added as a child of itself.");
    // A cycle would make every walk up the parent links endless.
    for (DisplayObject* p = parent_; p; p = p->parent_)
        if (p == child.get()) rt::fail("An object cannot be added as a child to one of it's children (or children's children, etc.).");
    // A move within the same parent sends no events and leaves the stage as it is. The index is
    // the final position, so numChildren itself is out of range: moving A in [A, B, C] to 2 gives
    // [B, C, A].
    if (child->parent_ == this) {
        auto from = std::find(children_->begin(), children_->end(), child) - children_->begin();
        if (index < 0 || index >= get_numChildren()) rt::fail("The supplied index is out of bounds.");
        auto& list = editChildren();
        list.erase(list.begin() + from);
        list.insert(list.begin() + index, child);
        return child;
    }
    if (index < 0 || index > get_numChildren()) rt::fail("The supplied index is out of bounds.");
    // Runs "removed" listeners, and "removedFromStage" ones if the child was on a stage, before
    // the child is linked here.
    if (child->parent_) child->parent_->removeChild(child);
    if (index > get_numChildren()) index = get_numChildren();  // a removal listener may have changed the list
    // Fetched only after the removal, whose listeners may have made children_ point to a new list.
    auto& list = editChildren();
    list.insert(list.begin() + index, child);
    child->parent_ = this;
    child->dispatchEvent(rt::make<events::Event>(events::Event::ADDED, true));
    // An "added" listener may have taken the child away again; it must not then be put on this
    // stage.
    if (stage_ && child->parent_ == this) child->setStage(stage_);
    return child;
}

rt::Ref<DisplayObject> DisplayObjectContainer::removeChild(const rt::Ref<DisplayObject>& child) {
    if (!child || child->parent_ != this) rt::fail("The supplied DisplayObject must be a child of the caller.");
    auto at = std::find(children_->begin(), children_->end(), child);
    detach(static_cast<size_t>(at - children_->begin()));
    return child;
}

rt::Ref<DisplayObject> DisplayObjectContainer::removeChildAt(rt::Int index) {
    if (index < 0 || index >= get_numChildren()) rt::fail("The supplied index is out of bounds.");
    auto child = (*children_)[static_cast<size_t>(index)];
    detach(static_cast<size_t>(index));
    return child;
}

DisplayObjectContainer::~DisplayObjectContainer() {
    // Links that point to another parent are left alone.
    for (auto& child : *children_)
        if (child && child->parent_ == this) child->parent_ = nullptr;
}

void DisplayObjectContainer::removeChildren(rt::Int beginIndex, rt::Int endIndex) {
    if (children_->empty()) return;
    // The default end is cut to the last index: with five children, 0x7fffffff becomes 4.
    endIndex = std::min(endIndex, get_numChildren() - 1);
    if (beginIndex < 0 || beginIndex > endIndex) rt::fail("The supplied index is out of bounds.");
    // Runs from the end so that a removal does not shift the indexes still to come. The size is
    // tested each time because listeners may shorten the list on the way.
    for (rt::Int i = endIndex; i >= beginIndex; --i)
        if (i < get_numChildren()) detach(static_cast<size_t>(i));
}

void DisplayObjectContainer::detach(size_t index) {
    // A copy of the reference, not a link into the list, so the child outlives its erasure and any
    // change listeners make.
    auto child = (*children_)[index];
    // Sent while the child is still linked, so the event can bubble through this container and its
    // ancestors.
    child->dispatchEvent(rt::make<events::Event>(events::Event::REMOVED, true));
    if (child->stage_) child->setStage(nullptr);
    // Listeners may have moved it already.
    auto at = std::find(children_->begin(), children_->end(), child);
    if (at != children_->end() && child->parent_ == this) {
        auto place = at - children_->begin();  // before editChildren may replace the list
        auto& list = editChildren();
        list.erase(list.begin() + place);
        child->parent_ = nullptr;
    }
}

rt::Ref<DisplayObject> DisplayObjectContainer::getChildAt(rt::Int index) const {
    // A bad index gives null here, where removeChildAt fails.
    if (index < 0 || index >= get_numChildren()) return nullptr;
    return (*children_)[static_cast<size_t>(index)];
}

rt::Ref<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& childName) const {
    for (auto& child : *children_)
        if (child->name == childName) return child;
    return nullptr;
}

rt::Int DisplayObjectContainer::getChildIndex(const rt::Ref<DisplayObject>& child) const {
    auto at = std::find(children_->begin(), children_->end(), child);
    if (!child || at == children_->end()) rt::fail("The supplied DisplayObject must be a child of the caller.");
    return static_cast<rt::Int>(at - children_->begin());
}

void DisplayObjectContainer::setChildIndex(const rt::Ref<DisplayObject>& child, rt::Int index) {
    rt::Int from = getChildIndex(child);
    if (index < 0 || index >= get_numChildren()) rt::fail("The supplied index is out of bounds.");
    auto& list = editChildren();
    // The index counts places after the erasure, so it is where the child ends up.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, child);
}

bool DisplayObjectContainer::contains(const rt::Ref<DisplayObject>& object) const {
    for (const DisplayObject* p = object.get(); p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Joins the children's mapped corners in this container's space. Children covering 0 to 10 and 30
// to 40 across give a width of 40, gap included.
ScrollRect DisplayObjectContainer::localBounds() {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto& child : *children_) {
        ScrollRect b = child->scrollRect ? *child->scrollRect : child->localBounds();
        // An empty child would otherwise stretch the bounds to its own position.
        if (b.width == 0 && b.height == 0) continue;
        Affine m = child->localTransform();
        double xs[4] = {b.x, b.x + b.width, b.x, b.x + b.width};
        double ys[4] = {b.y, b.y, b.y + b.height, b.y + b.height};
        for (int i = 0; i < 4; ++i) {
            double px = m.mapX(xs[i], ys[i]), py = m.mapY(xs[i], ys[i]);
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
    }
    // With no child measured, the minimum is still +infinity and the maximum -infinity;
    // subtracting them would give an infinite size.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

void DisplayObjectContainer::render(render::RenderContext&) {}

void DisplayObjectContainer::setStage(Stage* stage) {
    if (stage_ == stage) return;
    auto keepAlive = self<DisplayObject>();
    // This object hears of the change before its children do, both on the way onto a stage and off
    // it.
    DisplayObject::setStage(stage);
    // A listener above may have moved this object again; the children follow where it is now.
    auto walked = childList();
    // Children that a listener moved elsewhere during the walk are left to their new parent.
    for (auto& child : *walked)
        if (child->parent_ == this) child->setStage(stage_);
}

void DisplayObjectContainer::broadcast(const rt::Ref<events::Event>& event, rt::Ref<events::Event>& spare) {
    DisplayObject::broadcast(event, spare);
    // The children at the start: one added by a listener waits for the next broadcast, one
    // removed still gets this one.
    auto walked = childList();
    // The snapshot holds strong references, so a child removed by a listener stays alive until its
    // turn.
    for (auto& child : *walked) child->broadcast(event, spare);
}

DisplayObjectContainer::ChildList& DisplayObjectContainer::editChildren() {
    // A count of 1 means no walk holds the list and it can be edited in place. Otherwise the walk
    // keeps the old list and this container goes on with the copy, so further changes during that
    // walk need no new copy unless another walk takes hold.
    if (children_.use_count() > 1) children_ = std::make_shared<ChildList>(*children_);
    return *children_;
}

}  // namespace platform::display

using platform::display::DisplayObjectContainer;
RT_REGISTER(platform::display::DisplayObjectContainer, "platform.display.DisplayObjectContainer", platform::display::DisplayObject) {
    RT_COMPUTED_GET(c, numChildren);
    RT_METHOD(c, addChild);
    RT_METHOD(c, addChildAt);
    RT_METHOD(c, removeChild);
    RT_METHOD(c, removeChildAt);
    RT_METHOD(c, getChildAt);
    RT_METHOD(c, getChildByName);
    RT_METHOD(c, getChildIndex);
    RT_METHOD(c, setChildIndex);
    RT_METHOD(c, contains);
}
