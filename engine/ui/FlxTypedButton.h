#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/FlxSprite.h"
#include "engine/input/IFlxInput.h"
#include "runtime/List.h"
#include "runtime/TemplateClass.h"

namespace platform::display {
class Stage;
}
namespace platform::events {
class Event;
}
namespace zazovu::graphics::atlas {
class FlxAtlas;
}
namespace zazovu::input {
class FlxInput;
class FlxPointer;
}  // namespace zazovu::input

namespace zazovu::ui {

class FlxButtonEvent;

// The engine's clickable sprite: normal, highlighted or pressed, read from the mouse and the
// touches once a frame, with four events (up, down, over, out) and an optional label sprite
// that follows it. The button is itself an input: its own `input` is pressed and released by
// the handlers. T is the label's type: FlxSprite, FlxText, or rt::Object where any object
// may be the label (only a sprite label is placed, faded and drawn).
template <class T>
class FlxTypedButton : public FlxSprite, public input::IFlxInput {
    RT_TEMPLATE_CLASS(FlxTypedButton, FlxSprite, "zazovu.ui.FlxTypedButton")
public:
    static constexpr rt::Int NORMAL = 0;
    static constexpr rt::Int HIGHLIGHT = 1;
    static constexpr rt::Int PRESSED = 2;

    rt::Ref<T> label;
    rt::List<rt::Ref<math::FlxPoint>> labelOffsets;
    rt::List<rt::Float> labelAlphas;
    rt::List<std::string> statusAnimations;
    bool allowSwiping = true;
    rt::List<rt::Int> mouseButtons;
    rt::Float maxInputMovement = std::numeric_limits<rt::Float>::infinity();
    rt::Int status = NORMAL;
    rt::Ref<FlxButtonEvent> onUp;
    rt::Ref<FlxButtonEvent> onDown;
    rt::Ref<FlxButtonEvent> onOver;
    rt::Ref<FlxButtonEvent> onOut;
    rt::Ref<FlxSprite> _spriteLabel;
    rt::Ref<input::FlxInput> input;
    std::shared_ptr<input::IFlxInput> currentInput;
    rt::Int lastStatus = -1;

    void construct(rt::Float x = 0, rt::Float y = 0, std::function<void()> onClick = {});

    void update(rt::Float elapsed) override;
    void draw() override;
    void destroy() override;
    rt::Float set_x(rt::Float value) override;
    rt::Float set_y(rt::Float value) override;
    void graphicLoaded() override;
    rt::Float set_alpha(rt::Float value) override;

    virtual void loadDefaultGraphic();
    virtual void updateStatusAnimation();
    virtual void updateButton();
    virtual void onUpHandler();
    virtual void onDownHandler();
    virtual void onOverHandler();
    virtual void onOutHandler();

    bool stampOnAtlas(const rt::Ref<graphics::atlas::FlxAtlas>& atlas);
    void setupAnimation(const std::string& animationName, rt::Int frameIndex);
    bool checkMouseOverlap();
    bool checkTouchOverlap();
    // An input counts once per update: the cameras are asked in order until one sees it over
    // the button, so a button seen by two cameras does not press (or fire) twice for one click.
    bool checkInput(const rt::Ref<input::FlxPointer>& pointer, const std::shared_ptr<input::IFlxInput>& pressInput,
                    const rt::Ref<math::FlxPoint>& justPressedPosition, const rt::Ref<FlxCamera>& camera);
    void updateStatus(const std::shared_ptr<input::IFlxInput>& pressInput);
    void updateLabelPosition();
    void updateLabelAlpha();
    // The stage's "mouseUp": a pressed button goes up without a position test.
    void onUpEventListener(const rt::Ref<platform::events::Event>& event);

    rt::Ref<T> set_label(const rt::Ref<T>& value);
    rt::Int set_status(rt::Int value);

    bool get_justReleased() const override;
    bool get_released() const override;
    bool get_pressed() const override;
    bool get_justPressed() const override;

    static void describe(rt::ClassBuilder<FlxTypedButton>& c);

private:
    // The stage whose "mouseUp" the button hears, so destroy can stop listening there.
    rt::WeakRef<platform::display::Stage> _upStage;
};

// The three forms the engine uses (the text label's is declared with FlxButton) are compiled
// once, in FlxTypedButton.cpp.
extern template class FlxTypedButton<FlxSprite>;
extern template class FlxTypedButton<rt::Object>;

}  // namespace zazovu::ui
