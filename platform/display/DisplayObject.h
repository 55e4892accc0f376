#pragma once
// Anything that sits in the display list: position, scale, rotation, alpha, visibility and
// a scroll rectangle, its parent and stage, and the hook the stage calls to draw it.
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Affine.h"
#include "platform/events/EventDispatcher.h"
#include "platform/render/RenderContext.h"
#include "runtime/Reflect.h"

namespace platform::render {
class RenderContext;
}

namespace platform::geom {
class ColorTransform;
class Point;
}  // namespace platform::geom

namespace platform::filters {
class BitmapFilter;
}

namespace platform::display {

class DisplayObjectContainer;
class Stage;

// A clipping rectangle in the object's own space; its (x, y) shows at the object's origin.
struct ScrollRect {
    double x = 0, y = 0, width = 0, height = 0;
};

class DisplayObject : public events::EventDispatcher {
    RT_CLASS(DisplayObject)
public:
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    std::string name;
    std::optional<ScrollRect> scrollRect;
    // A list of display filters (BitmapFilter objects) or null. The renderer draws an object
    // with filters and its children into an off-screen picture and runs the filters over it.
    rt::Dynamic filters;

    void construct();

    // A copy of the object's colour transform: edit it and write it back to take effect.
    rt::Ref<geom::ColorTransform> get_colorTransform() const;
    // Keeps a copy; null means none.
    rt::Ref<geom::ColorTransform> set_colorTransform(const rt::Ref<geom::ColorTransform>& value);
    // The BitmapFilter objects of `filters`, in order; other values in the list are skipped.
    std::vector<rt::Ref<filters::BitmapFilter>> filterList() const;
    // The colour transform as the renderer uses it.
    const render::ColorAdjust& colorAdjust() const { return colorAdjust_; }

    // The container holding this object, or null. A raw back link: the parent owns the child.
    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null.
    rt::Ref<Stage> get_stage() const;
    Stage* stageRaw() const { return stage_; }
    // The top-most container above this object (itself when it has no parent).
    DisplayObject* root();

    // From this object's space to its parent's space: scale, then rotation, then position,
    // then the scroll rectangle's offset.
    Affine localTransform() const;
    // From this object's space to the stage's (window pixels).
    Affine concatenatedTransform() const;
    double get_mouseX() const;
    double get_mouseY() const;
    // A stage point in this object's own space, as a new point (an object off the stage
    // takes the point as it is).
    rt::Ref<geom::Point> globalToLocal(const rt::Ref<geom::Point>& point) const;

    // Width and height of the object's content in its parent's space.
    virtual double get_width();
    virtual double set_width(double value);
    virtual double get_height();
    virtual double set_height(double value);
    // The content's extent in the object's own space; empty (0,0,0,0) when it draws nothing.
    virtual ScrollRect localBounds();

    // Draws the object's own content; the stage has already set the transform and alpha.
    // Containers then draw their children. The default draws nothing.
    virtual void render(render::RenderContext& context);

    bool dispatchEvent(const rt::Ref<events::Event>& event) override;

    // "enterFrame" also reaches objects that are on no stage, when they listen for it (a video
    // player steps its frames whether or not it is shown): the stage's frame sends it to them
    // after the objects on it.
    static void broadcastOffStage(const rt::Ref<events::Event>& event, rt::Ref<events::Event>& spare);

protected:
    void listenersChanged(const std::string& type) override;
    friend class DisplayObjectContainer;
    friend class Stage;
    // Moves the object (and its children) onto or off a stage, sending "addedToStage" or
    // "removedFromStage" to each object that changes.
    virtual void setStage(Stage* stage);
    // Sends a broadcast event ("enterFrame", "activate"…) to this object and what it holds,
    // each object a copy of its own; `spare` is the copy handed out last, used again while
    // no listener kept it (Event::reusedCopy).
    virtual void broadcast(const rt::Ref<events::Event>& event, rt::Ref<events::Event>& spare);

    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    render::ColorAdjust colorAdjust_;
    bool listensForFrames_ = false;
};

}  // namespace platform::display
