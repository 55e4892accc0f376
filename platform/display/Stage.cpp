#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/events/FullScreenEvent.h"
#include "platform/gl/RenderContext.h"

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
    if (requestDisplayState) requestDisplayState(value);
    else updateDisplayState(value);
    return displayState_;
}

void Stage::updateDisplayState(StageDisplayState state) {
    if (state == displayState_) return;
    bool wasFull = displayState_ != StageDisplayState::NORMAL;
    displayState_ = state;
    bool full = state != StageDisplayState::NORMAL;
    if (full != wasFull)
        dispatchEvent(rt::make<events::FullScreenEvent>(events::FullScreenEvent::FULL_SCREEN, false, false, full,
                                                        state == StageDisplayState::FULL_SCREEN_INTERACTIVE));
}

void Stage::dispatchEnterFrame() { broadcast(rt::make<events::Event>(events::Event::ENTER_FRAME)); }

void Stage::resizeTo(rt::Int width, rt::Int height) {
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
    broadcast(rt::make<events::Event>(focused ? events::Event::ACTIVATE : events::Event::DEACTIVATE));
}

void Stage::setMousePosition(double x_, double y_) {
    mouseX_ = x_;
    mouseY_ = y_;
}

void Stage::renderFrame(gl::RenderContext& context) {
    context.transform = Affine{};
    context.alpha = 1;
    context.fillRect(0, 0, stageWidth_, stageHeight_, 0xFF000000u | (static_cast<std::uint32_t>(color) & 0xFFFFFFu));
    Affine identity;
    auto snapshot = children();
    for (auto& child : snapshot) renderObject(*child, context, identity, 1);
}

void Stage::renderObject(DisplayObject& object, gl::RenderContext& context, const Affine& parentTransform,
                         double parentAlpha) {
    if (!object.visible || object.alpha <= 0) return;
    Affine transform = parentTransform * object.localTransform();
    double alpha = parentAlpha * std::min(object.alpha, 1.0);
    context.transform = transform;
    context.alpha = alpha;
    object.render(context);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
        auto snapshot = container->children();
        for (auto& child : snapshot) renderObject(*child, context, transform, alpha);
    }
}

}  // namespace platform::display

using platform::display::Stage;
RT_REGISTER(platform::display::Stage, "platform.display.Stage", platform::display::DisplayObjectContainer) {
    c.field("color", &Stage::color);
    c.field("scaleMode", &Stage::scaleMode);
    c.field("align", &Stage::align);
    c.field("focus", &Stage::focus);
    c.computed("stageWidth", &Stage::get_stageWidth);
    c.computed("stageHeight", &Stage::get_stageHeight);
    c.computed("frameRate", &Stage::get_frameRate, &Stage::set_frameRate);
    c.computed("displayState", &Stage::get_displayState, &Stage::set_displayState);
}
