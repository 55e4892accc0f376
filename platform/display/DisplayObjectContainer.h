#pragma once
// A display object holding an ordered list of children, drawn back to front.
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
    RT_CLASS(DisplayObjectContainer)
public:
    // Children that outlive their container (held elsewhere) must not keep a link to it.
    ~DisplayObjectContainer() override;
    void construct();

    // Adding a child that has a parent moves it (to the top when re-added to the same
    // parent). Adding the container itself or one of its ancestors fails.
    rt::Ref<DisplayObject> addChild(const rt::Ref<DisplayObject>& child);
    // Fails with "The supplied index is out of bounds." when index is not in [0, numChildren].
    rt::Ref<DisplayObject> addChildAt(const rt::Ref<DisplayObject>& child, rt::Int index);
    // Fails when the object is not a child of this container.
    rt::Ref<DisplayObject> removeChild(const rt::Ref<DisplayObject>& child);
    rt::Ref<DisplayObject> removeChildAt(rt::Int index);
    void removeChildren(rt::Int beginIndex = 0, rt::Int endIndex = 0x7fffffff);
    rt::Ref<DisplayObject> getChildAt(rt::Int index) const;
    rt::Ref<DisplayObject> getChildByName(const std::string& name) const;
    // Fails when the object is not a child of this container.
    rt::Int getChildIndex(const rt::Ref<DisplayObject>& child) const;
    void setChildIndex(const rt::Ref<DisplayObject>& child, rt::Int index);
    // True for the container itself and everything below it.
    bool contains(const rt::Ref<DisplayObject>& object) const;
    using ChildList = std::vector<rt::Ref<DisplayObject>>;
    rt::Int get_numChildren() const { return static_cast<rt::Int>(children_->size()); }
    const ChildList& children() const { return *children_; }
    // The list as it is now, for a walk that runs listeners or drawing which may change it: a
    // change made while a walk holds the list goes to a new list, so the walk sees the
    // children it started with and nothing is copied while nothing changes.
    std::shared_ptr<const ChildList> childList() const { return children_; }

    ScrollRect localBounds() override;
    void render(render::RenderContext& context) override;

protected:
    void setStage(Stage* stage) override;
    void broadcast(const rt::Ref<events::Event>& event, rt::Ref<events::Event>& spare) override;

private:
    void detach(size_t index);
    // The list to change: a copy first when a walk still holds the current one.
    ChildList& editChildren();
    std::shared_ptr<ChildList> children_ = std::make_shared<ChildList>();
};

}  // namespace platform::display
