#pragma once
// The container the game and the engine derive their root objects from; it also draws its
// own vector content (`graphics`) under its children.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Sprite : public DisplayObjectContainer {
    RT_CLASS(Sprite)
public:
    bool buttonMode = false;
    bool mouseEnabled = true;
    bool mouseChildren = true;

    void construct();

    rt::Ref<Graphics> get_graphics() const { return graphics_; }

    ScrollRect localBounds() override;
    void render(render::RenderContext& context) override;

private:
    rt::Ref<Graphics> graphics_;
};

}  // namespace platform::display
