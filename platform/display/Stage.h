#pragma once
// The root of the display list for one window: its size, frame rate, scale mode, alignment
// and display state, the pointer position, and the frame, focus and resize events.
#include <cstdint>
#include <functional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageDisplayState.h"
#include "platform/display/StageScaleMode.h"
#include "platform/render/RenderContext.h"

namespace platform::display {
class BitmapData;
}

namespace platform::app {
class Window;
}

namespace platform::display {

class Stage : public DisplayObjectContainer {
    RT_CLASS(Stage)
public:
    // The background, 0xRRGGBB, filled before the display list is drawn.
    rt::Int color = 0xFFFFFF;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;
    StageAlign align = StageAlign::TOP_LEFT;
    // The window showing this stage (a raw back link; the window owns the stage), or null.
    app::Window* window = nullptr;
    // Set by the window: carries a display-state request out; null leaves the state as asked.
    std::function<void(StageDisplayState)> requestDisplayState;
    // Set by the window: the stage drawn afresh and read back as a bitmap of the stage's size
    // (what BitmapData.draw of the stage paints). Null: the stage is painted in software.
    std::function<rt::Ref<BitmapData>()> capture;

    void construct(rt::Int width, rt::Int height, rt::Int color = 0xFFFFFF);

    rt::Int get_stageWidth() const { return stageWidth_; }
    rt::Int get_stageHeight() const { return stageHeight_; }
    double get_frameRate() const { return frameRate_; }
    // Frame rates below 1 or above 1000 are held at those bounds; the loop paces
    // "enterFrame" by the value from the next frame on.
    double set_frameRate(double value);
    StageDisplayState get_displayState() const { return displayState_; }
    // Asks the window for full screen or a normal window; the state follows what the window did.
    StageDisplayState set_displayState(StageDisplayState value);
    double get_stageMouseX() const { return mouseX_; }
    double get_stageMouseY() const { return mouseY_; }
    bool get_focused() const { return focused_; }
    // The object keyboard input goes to, or null (the stage itself). Moving it sends
    // "focusOut" to the old object and then "focusIn" to the new one.
    rt::Ref<DisplayObject> get_focus() const { return focus_; }
    rt::Ref<DisplayObject> set_focus(const rt::Ref<DisplayObject>& object);

    // ---- driven by the window and the native loop ----
    // One frame: "enterFrame" to every display object on the stage.
    void dispatchEnterFrame();
    // A new size: "resize" on the stage when the size changed.
    void resizeTo(rt::Int width, rt::Int height);
    // Window focus: "activate" or "deactivate" to every object on the stage, on changes only.
    void setFocused(bool focused);
    // The window changed full-screen state by itself or on request: "fullScreen" on changes.
    void updateDisplayState(StageDisplayState state);
    void setMousePosition(double x, double y);

    // The object pointer events at this stage point go to: the top-most container (a sprite
    // with mouseEnabled) holding something drawn there, or the stage itself.
    rt::Ref<DisplayObject> pointerTargetAt(double x, double y);

    // Fills the background then draws the display list back to front.
    void renderFrame(render::RenderContext& context);

private:
    DisplayObject* hitTest(DisplayObject& object, double x, double y);
    void broadcastToAll(const rt::Ref<events::Event>& event);
    void renderObject(DisplayObject& object, render::RenderContext& context, const Affine& parentTransform, double parentAlpha,
                      const std::optional<render::ClipRect>& parentClip);

    rt::Int stageWidth_ = 0;
    rt::Int stageHeight_ = 0;
    double frameRate_ = 60;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    double mouseX_ = 0;
    double mouseY_ = 0;
    bool focused_ = true;
    rt::Ref<DisplayObject> focus_;
    // The frame's event, made once: only copies of it reach listeners.
    rt::Ref<events::Event> enterFrame_;
    rt::Ref<events::Event> broadcastSpare_;
};

}  // namespace platform::display
