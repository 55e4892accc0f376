#pragma once
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"

namespace zazovu::system::debug {

// One debugger tooltip: its text on a dark panel with a 2-pixel black strip below, shown 10
// pixels right of and below the pointer while the pointer is over its owner, and always kept
// on the stage.
class TooltipOverlay : public platform::display::Sprite {
    RT_CLASS(TooltipOverlay)
public:
    static constexpr std::uint32_t BG_COLOR = 0xFF3A3A3A;
    static constexpr double TEXT_ALPHA = 0.8;
    static constexpr double MARGIN_X = 10;
    static constexpr double MARGIN_Y = 10;

    // The content size plus 8.
    rt::Int _width = 0;
    rt::Int _height = 0;
    rt::Ref<platform::display::Bitmap> _background;
    rt::Ref<platform::display::Bitmap> _shadow;
    rt::Ref<platform::text::TextField> textField;
    // Whose mouse-over shows the overlay; null: only code shows it.
    rt::Ref<platform::display::Sprite> owner;
    // A fixed content size; an axis of 0 or less follows the text.
    rt::Ref<platform::geom::Point> maxSize;

    void construct(const rt::Ref<platform::display::Sprite>& target, const std::string& text, double width = 0, double height = 0);

    void setText(const std::string& text);
    void setVisible(bool value);
    void toggleVisible() { setVisible(!visible); }
    void reposition(double toX, double toY);
    void resize(double width, double height);
    void putOnTop();
    void updateSize();
    void ensureOnScreen();
    void handleMouseEvents(const rt::Ref<platform::events::Event>& event);
    void update() {}
    void destroy();
};

}  // namespace zazovu::system::debug
