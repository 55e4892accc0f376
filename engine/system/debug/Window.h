#pragma once
#include <string>

#include "engine/system/ui/FlxSystemButton.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace platform::display {
class Stage;
}

namespace zazovu::system::debug {

// A debugger window: a body under a title bar with a shadow line, an optional icon, resize
// handle and close button. It is dragged by its title bar, resized by its handle, kept inside
// its bounds, and a window without a close button remembers whether it is shown in the save
// data ("windowSettings", one flag per window in the order they were made).
class Window : public platform::display::Sprite, public util::IFlxDestroyable {
    RT_CLASS(Window)
public:
    static inline std::uint32_t BG_COLOR = 0xDD5F5F5F;
    static inline std::uint32_t HEADER_COLOR = 0xBB000000;
    static inline double HEADER_ALPHA = 0.8;
    static inline rt::Int HEADER_HEIGHT = 15;
    // Windows without a close button made so far; each takes the next id.
    static inline rt::Int windowAmount = 0;

    rt::Ref<platform::geom::Point> minSize;
    rt::Ref<platform::geom::Point> maxSize;
    // A button elsewhere showing whether this window is shown.
    rt::Ref<ui::FlxSystemButton> toggleButton;
    rt::Int _width = 0;
    // Title bar included.
    rt::Int _height = 0;
    // The area the window stays in; null: anywhere.
    rt::Ref<platform::geom::Rectangle> _bounds;
    rt::Ref<platform::display::Bitmap> _background;
    rt::Ref<platform::display::Bitmap> _header;
    rt::Ref<platform::display::Bitmap> _shadow;
    rt::Ref<platform::text::TextField> _title;
    rt::Ref<platform::display::Bitmap> _handle;
    rt::Ref<platform::display::Bitmap> _icon;
    rt::Ref<ui::FlxSystemButton> _closeButton;
    bool _overHeader = false;
    bool _overHandle = false;
    rt::Ref<platform::geom::Point> _drag;
    bool _dragging = false;
    bool _resizing = false;
    bool _resizable = true;
    bool _closable = false;
    bool _alwaysOnTop = true;
    rt::Int _id = 0;

    void construct(const std::string& title, const rt::Ref<platform::display::BitmapData>& icon = nullptr, double width = 0,
                   double height = 0, bool resizable = true, const rt::Ref<platform::geom::Rectangle>& bounds = nullptr,
                   bool closable = false, bool alwaysOnTop = true);

    void destroy() override;
    virtual void toggleVisible() { setVisible(!visible); }
    // Each frame, for windows that show something that changes; nothing here.
    virtual void update() {}

    // Sizes are taken as whole pixels of their absolute value, then held between the limits.
    void resize(double width, double height);
    void reposition(double x, double y);
    void updateBounds(const rt::Ref<platform::geom::Rectangle>& bounds);
    void setVisible(bool value);
    void putOnTop();
    void bound();
    void updateSize();
    void loadSaveData();
    void close() { destroy(); }

    void init(const rt::Ref<platform::events::Event>& event);
    void onMouseDown(const rt::Ref<platform::events::Event>& event);
    void onMouseMove(const rt::Ref<platform::events::Event>& event);
    void onMouseUp(const rt::Ref<platform::events::Event>& event);

private:
    // The stage whose pointer the window follows, once on one.
    rt::WeakRef<platform::display::Stage> listenedStage_;
};

}  // namespace zazovu::system::debug
