/*
 * Builds a debugger window and handles its dragging, resizing and saved visibility. construct
 * makes the parts small and updateSize stretches them; init adds the mouse listeners once there is
 * a stage. Moves set _overHeader and _overHandle, a press turns one of these into _dragging or
 * _resizing, further moves then shift or size the window, and a release ends it. Windows that
 * cannot be closed also own a numbered slot in the save's "windowSettings" list, which setVisible
 * writes and loadSaveData reads.
 */
#include "engine/system/debug/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/embedded/EmbeddedBitmap.h"
#include "engine/system/debug/DebuggerUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSave.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace zazovu::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::Event;
using platform::events::EventListener;
using platform::events::MouseEvent;
using platform::geom::Point;

namespace {

constexpr const char* HANDLE_IMAGE = "__ASSET__:bitmap_zazovu_system_debug__Window_GraphicWindowHandle";
constexpr const char* CLOSE_IMAGE = "__ASSET__:bitmap_zazovu_system_debug_GraphicCloseButton";

rt::Ref<Bitmap> filled(rt::Int width, rt::Int height, std::uint32_t color) {
    return rt::make<Bitmap>(rt::make<BitmapData>(width, height, true, color));
}

// The stage listeners hold the window weakly: the stage outlives windows, and destroy takes
// them off.
template <class M>
EventListener weakly(Window& window, M method) {
    return EventListener::bindWeak(window.self<Window>(), method);
}

}  // namespace

void Window::construct(const std::string& title, const rt::Ref<BitmapData>& icon, double width, double height, bool resizable,
                       const rt::Ref<platform::geom::Rectangle>& bounds, bool closable, bool alwaysOnTop) {
    Sprite::construct();
    // minSize and, through updateBounds, maxSize must exist before updateSize below reads them.
    minSize = rt::make<Point>(50, 30);
    _width = static_cast<rt::Int>(std::abs(width));
    _height = static_cast<rt::Int>(std::abs(height));
    updateBounds(bounds);
    _drag = rt::make<Point>();
    _resizable = resizable;
    _closable = closable;
    _alwaysOnTop = alwaysOnTop;

    // The parts start one pixel wide, so that in updateSize a horizontal scale equals a width in
    // pixels.
    _shadow = filled(1, 2, 0xFF000000);
    _background = filled(1, 1, BG_COLOR);
    _header = filled(1, HEADER_HEIGHT, HEADER_COLOR);
    _background->y = _header->get_height();
    _title = DebuggerUtil::createTextField(2, -1);
    _title->alpha = HEADER_ALPHA;
    _title->set_text(title);
    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);

    if (icon) {
        _icon = rt::make<Bitmap>(icon);
        _icon->x = 5;
        _icon->y = 2;
        _icon->alpha = HEADER_ALPHA;
        // The title makes room for the icon: one 11 pixels wide moves it to x 5 + 11 + 2 = 18.
        _title->x = _icon->x + _icon->get_width() + 2;
        addChild(_icon);
    }
    if (_resizable) {
        _handle = rt::make<Bitmap>(embedded::embeddedBitmap(HANDLE_IMAGE));
        addChild(_handle);
    }
    if (_closable) {
        // The window holds the button and the button holds this callback, so a strong reference
        // here would form a cycle and keep the window alive.
        std::weak_ptr<Window> weak = self<Window>();
        _closeButton = rt::make<ui::FlxSystemButton>(embedded::embeddedBitmap(CLOSE_IMAGE), [weak] {
            if (auto window = weak.lock()) window->close();
        });
        _closeButton->alpha = HEADER_ALPHA;
        addChild(_closeButton);
    } else {
        // The id is the window's slot in the saved list and must be set before loadSaveData uses
        // it. It follows the order of construction, so creating windows in another order gives
        // them one another's saved flags.
        _id = windowAmount;
        loadSaveData();
        ++windowAmount;
    }
    // One size given is enough: 0 by 200 becomes 50 by 200 through minSize. With both 0 the parts
    // stay unstretched.
    if (_width != 0 || _height != 0) updateSize();
    // Comes after updateSize, since the limits on the position depend on the final size.
    bound();
    // A window under construction is not on a stage yet, so init is tried on each frame until
    // there is one. The bare pointer sits in the window's own listener list.
    addEventListener(Event::ENTER_FRAME, EventListener::bindRaw(this, &Window::init));
}

void Window::init(const rt::Ref<Event>&) {
    auto stage = get_stage();
    if (!stage) return;
    removeEventListener(Event::ENTER_FRAME, EventListener::bindRaw(this, &Window::init));
    // Remembered so that destroy can take the listeners off this same stage even after the window
    // has left it.
    listenedStage_ = stage;
    stage->addEventListener(MouseEvent::MOUSE_MOVE, weakly(*this, &Window::onMouseMove));
    stage->addEventListener(MouseEvent::MOUSE_UP, weakly(*this, &Window::onMouseUp));
    addEventListener(MouseEvent::MOUSE_DOWN, EventListener::bindRaw(this, &Window::onMouseDown));
}

// Does no hit test of its own: it trusts the flags from the latest move. The header is tested
// first and wins over the handle.
void Window::onMouseDown(const rt::Ref<Event>&) {
    if (_overHeader) {
        if (_alwaysOnTop) putOnTop();
        _dragging = true;
        // For a drag, _drag is the point of the header that was grabbed, in the window's
        // coordinates.
        _drag->x = get_mouseX();
        _drag->y = get_mouseY();
    } else if (_overHandle) {
        if (_alwaysOnTop) putOnTop();
        _resizing = true;
        // For a resize, _drag is the distance from the pointer to the far corner. Grabbing a 200
        // wide window at 195 stores 5, and moving to 245 makes it 250 wide without a jump.
        _drag->x = _width - get_mouseX();
        _drag->y = _height - get_mouseY();
    }
}

void Window::onMouseMove(const rt::Ref<Event>&) {
    // Negative positions count as 0. Otherwise, dragging the handle far past the left edge would
    // make resize take the absolute value and grow the window again.
    double mouseX = std::max(0.0, get_mouseX()), mouseY = std::max(0.0, get_mouseY());
    auto* container = parent();
    if (container && !container->visible) {
        // Cleared so that a press cannot start a drag while the container is hidden.
        _overHeader = _overHandle = false;
        return;
    }
    if (_dragging) {
        _overHeader = true;
        // Measured in the parent's coordinates, because the window's own move along with it:
        // grabbed at 30 with the pointer at 130 in the parent, the window goes to x 100.
        double parentX = container ? container->get_mouseX() : mouseX, parentY = container ? container->get_mouseY() : mouseY;
        reposition(parentX - _drag->x, parentY - _drag->y);
    } else if (_resizing) {
        _overHandle = true;
        resize(mouseX + _drag->x, mouseY + _drag->y);
    } else if (mouseX >= 0 && mouseX <= _width && mouseY >= 0 && mouseY <= _height) {
        _overHeader = mouseX <= _header->get_width() && mouseY <= _header->get_height();
        // _handle is made only for resizable windows, so the flag must be tested before it is
        // used.
        if (_resizable) _overHandle = mouseX >= _width - _handle->get_width() && mouseY >= _height - _handle->get_height();
    } else {
        _overHeader = _overHandle = false;
    }
}

// Listens on the stage, so letting go outside the window ends the drag as well.
void Window::onMouseUp(const rt::Ref<Event>&) {
    _dragging = false;
    _resizing = false;
}

void Window::resize(double width, double height) {
    _width = static_cast<rt::Int>(std::abs(width));
    _height = static_cast<rt::Int>(std::abs(height));
    updateSize();
}

void Window::reposition(double toX, double toY) {
    x = toX;
    y = toY;
    bound();
}

// Sets the limits without applying them: size and position change at the next updateSize and
// bound. Without bounds the maximum is close to the largest double, so it limits nothing.
void Window::updateBounds(const rt::Ref<platform::geom::Rectangle>& bounds) {
    _bounds = bounds;
    if (bounds)
        maxSize = rt::make<Point>(bounds->width, bounds->height);
    else
        maxSize = rt::make<Point>(1.79e+308, 1.79e+308);
}

void Window::bound() {
    if (!_bounds) return;
    // With bounds from 0 to 800 and a width of 200, x 700 becomes 600 and x -20 becomes 0.
    x = std::min(std::max(x, _bounds->get_left()), _bounds->get_right() - _width);
    y = std::min(std::max(y, _bounds->get_top()), _bounds->get_bottom() - _height);
}

void Window::updateSize() {
    // The maximum is applied last and wins: bounds 40 wide give a width of 40 although minSize
    // asks for 50.
    _width = static_cast<rt::Int>(std::min(std::max(static_cast<double>(_width), minSize->x), maxSize->x));
    _height = static_cast<rt::Int>(std::min(std::max(static_cast<double>(_height), minSize->y), maxSize->y));
    _header->scaleX = _width;
    _background->scaleX = _width;
    // The background starts below the header, so the header's height is taken off its own.
    _background->scaleY = _height - _header->get_height();
    _shadow->scaleX = _width;
    _shadow->y = _height;
    _title->set_width(_width - 4);
    if (_resizable && _handle) {
        _handle->x = _width - _handle->get_width();
        _handle->y = _height - _handle->get_height();
    }
    if (_closeButton) {
        _closeButton->x = _width - _closeButton->get_width() - 3;
        _closeButton->y = 3;
    }
}

void Window::setVisible(bool value) {
    visible = value;
    // Closable windows have no slot of their own and are not saved.
    if (!_closable && FlxG::save && FlxG::save->data.isRecord()) {
        auto record = FlxG::save->data.rec();
        auto list = record->get("windowSettings").arr();
        if (!list) {
            list = std::make_shared<rt::Array>();
            record->set("windowSettings", rt::Dynamic(list));
        }
        if (_id >= 0) {
            // Missing slots before this one are filled with true, so their windows count as shown:
            // id 11 in a list of 10 grows it to 12 and leaves slot 10 true.
            if (static_cast<size_t>(_id) >= list->size()) list->resize(static_cast<size_t>(_id) + 1, rt::Dynamic(true));
            (*list)[static_cast<size_t>(_id)] = rt::Dynamic(value);
        }
        FlxG::save->flush();
    }
    // The button is toggled while the window is hidden.
    if (toggleButton) toggleButton->set_toggled(!value);
    if (value && _alwaysOnTop) putOnTop();
}

void Window::putOnTop() {
    if (auto* container = parent()) container->addChild(self<Window>());
}

void Window::loadSaveData() {
    if (!FlxG::save || !FlxG::save->data.isRecord()) return;
    auto record = FlxG::save->data.rec();
    if (!record->has("windowSettings")) {
        // The first run saves ten slots, all shown, before any window has been hidden.
        auto list = std::make_shared<rt::Array>(10, rt::Dynamic(true));
        record->set("windowSettings", rt::Dynamic(list));
        FlxG::save->flush();
    }
    // A window with no flag of its own yet (the eleventh and later) is shown, as a new window is.
    auto list = record->get("windowSettings").arr();
    // The order of the tests matters: the list must exist and the id must not be negative before
    // the id is cast to an unsigned index.
    bool shown = !list || _id < 0 || static_cast<size_t>(_id) >= list->size() || (*list)[static_cast<size_t>(_id)].asBool();
    // Set directly, because setVisible would write the flag just read back to the save and flush
    // it.
    visible = shown;
}

void Window::destroy() {
    minSize = maxSize = nullptr;
    _bounds = nullptr;
    // Goes through the addresses of the members, so that the fields themselves become null and not
    // copies of them.
    for (auto* part : {&_shadow, &_background, &_header, &_handle})
        if (*part) {
            if (contains(*part)) removeChild(*part);
            *part = nullptr;
        }
    if (_title) {
        if (contains(_title)) removeChild(_title);
        _title = nullptr;
    }
    _drag = nullptr;
    _closeButton = util::FlxDestroyUtil::destroy(_closeButton);
    // Still registered when the window never reached a stage.
    removeEventListener(Event::ENTER_FRAME, EventListener::bindRaw(this, &Window::init));
    // If the stage is gone, its listeners went with it. Otherwise they must come off: a window
    // still referenced elsewhere would keep getting moves, and onMouseMove reads _header, which is
    // null by now.
    if (auto stage = listenedStage_.lock()) {
        if (stage->hasEventListener(MouseEvent::MOUSE_MOVE))
            stage->removeEventListener(MouseEvent::MOUSE_MOVE, weakly(*this, &Window::onMouseMove));
        if (stage->hasEventListener(MouseEvent::MOUSE_UP))
            stage->removeEventListener(MouseEvent::MOUSE_UP, weakly(*this, &Window::onMouseUp));
    }
    if (hasEventListener(MouseEvent::MOUSE_DOWN))
        removeEventListener(MouseEvent::MOUSE_DOWN, EventListener::bindRaw(this, &Window::onMouseDown));
}

}  // namespace zazovu::system::debug

using zazovu::system::debug::Window;

RT_REGISTER(Window, "zazovu.system.debug.Window", platform::display::Sprite) {
    RT_FIELD(c, minSize);
    RT_FIELD(c, maxSize);
    RT_FIELD(c, toggleButton);
    RT_FIELD(c, _width);
    RT_FIELD(c, _height);
    RT_FIELD(c, _bounds);
    RT_FIELD(c, _background);
    RT_FIELD(c, _header);
    RT_FIELD(c, _shadow);
    RT_FIELD(c, _title);
    RT_FIELD(c, _handle);
    RT_FIELD(c, _icon);
    RT_FIELD(c, _closeButton);
    RT_FIELD(c, _overHeader);
    RT_FIELD(c, _overHandle);
    RT_FIELD(c, _drag);
    RT_FIELD(c, _dragging);
    RT_FIELD(c, _resizing);
    RT_FIELD(c, _resizable);
    RT_FIELD(c, _closable);
    RT_FIELD(c, _alwaysOnTop);
    RT_FIELD(c, _id);
    RT_STATIC(c, windowAmount);
    RT_METHOD(c, init);
    RT_METHOD(c, bound);
    RT_METHOD(c, close);
    RT_METHOD(c, resize);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, putOnTop);
    RT_METHOD(c, onMouseUp);
    RT_METHOD(c, reposition);
    RT_METHOD(c, setVisible);
    RT_METHOD(c, updateSize);
    RT_METHOD(c, onMouseMove);
    RT_METHOD(c, onMouseDown);
    RT_METHOD(c, toggleVisible);
    RT_METHOD(c, updateBounds);
    RT_METHOD(c, loadSaveData);
}
