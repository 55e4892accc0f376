/*
 * Runs the mouse: it ties stage events to three button objects, follows the pointer, switches
 * between the system cursor and an image in a container, and records and replays the mouse state.
 * Stage events change the buttons and the wheel as they arrive; update then reads the position
 * from the game, moves the image and updates the buttons. Two flags choose the cursor, visible and
 * useSystemCursor, and each setter switches the cursor before it stores its flag. construct adds
 * the listeners and destroy takes them away again.
 */
#include "engine/input/mouse/FlxMouse.h"

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/replay/MouseRecord.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxSignal.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/ui/Mouse.h"

namespace zazovu::input::mouse {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::Event;
using platform::events::EventListener;
using platform::events::MouseEvent;
using platform::ui::Mouse;
using util::FlxDestroyUtil;

namespace {

using GameStartListener = rt::Listener<void()>;

rt::Ref<Bitmap> bitmapShowing(const rt::Ref<BitmapData>& data) { return rt::make<Bitmap>(data); }

// A fresh press counts as down too, so going from JUST_PRESSED to PRESSED is not taken for a
// release in playback.
bool isDown(rt::Int state) { return state == FlxInputState::PRESSED || state == FlxInputState::JUST_PRESSED; }

}  // namespace

void FlxMouse::construct(rt::Ref<platform::display::Sprite> container) {
    FlxPointer::construct();
    cursorContainer = std::move(container);
    if (cursorContainer) {
        // The image sits right under the pointer, so the container must not take mouse events, or
        // it would catch clicks meant for what lies beneath.
        cursorContainer->mouseChildren = false;
        cursorContainer->mouseEnabled = false;
    }
    _leftButton = rt::make<FlxMouseButton>(FlxMouseButton::LEFT);
    auto root = platform::Lib::current();
    // Without a root there is no stage; the mouse is still built, but listenOnStage then does
    // nothing.
    _stage = root ? root->get_stage() : nullptr;
    _middleButton = rt::make<FlxMouseButton>(FlxMouseButton::MIDDLE);
    _rightButton = rt::make<FlxMouseButton>(FlxMouseButton::RIGHT);
    // Comes after the three buttons are made, because listenOnStage passes over a null button and
    // its events would go unheard.
    listenOnStage(true);
    if (FlxG::signals && FlxG::signals->postGameStart)
        FlxG::signals->postGameStart->add(GameStartListener::bindWeak(self<FlxMouse>(), &FlxMouse::onGameStart));
    Mouse::hide();
}

// The listeners hold the mouse and its buttons weakly: destroy removes them, and a mouse
// dropped without destroy must not be kept alive by the stage.
void FlxMouse::listenOnStage(bool add) {
    if (!_stage) return;
    auto me = self<FlxMouse>();
    // Adding and removing share one path. Removal builds its listeners anew, so it relies on two
    // weak bindings of the same object and method being equal.
    auto on = [&](const char* type, const EventListener& listener) {
        if (add)
            _stage->addEventListener(type, listener);
        else
            _stage->removeEventListener(type, listener);
    };
    auto left = _leftButton, middle = _middleButton, right = _rightButton;
    if (left) {
        on(MouseEvent::MOUSE_DOWN, EventListener::bindWeak(left, &FlxMouseButton::onDown));
        on(MouseEvent::MOUSE_UP, EventListener::bindWeak(left, &FlxMouseButton::onUp));
    }
    if (middle) {
        on(MouseEvent::MIDDLE_MOUSE_DOWN, EventListener::bindWeak(middle, &FlxMouseButton::onDown));
        on(MouseEvent::MIDDLE_MOUSE_UP, EventListener::bindWeak(middle, &FlxMouseButton::onUp));
    }
    if (right) {
        on(MouseEvent::RIGHT_MOUSE_DOWN, EventListener::bindWeak(right, &FlxMouseButton::onDown));
        on(MouseEvent::RIGHT_MOUSE_UP, EventListener::bindWeak(right, &FlxMouseButton::onUp));
    }
    on(MouseEvent::MOUSE_LEAVE, EventListener::bindWeak(me, &FlxMouse::onMouseLeave));
    on(MouseEvent::MOUSE_WHEEL, EventListener::bindWeak(me, &FlxMouse::onMouseWheel));
}

void FlxMouse::update() {
    // Saved before the position is refreshed, so these hold where the pointer was before this
    // update.
    _prevX = x;
    _prevY = y;
    auto& game = FlxG::game;
    if (game) storeGlobalScreenPosition(game->get_mouseX(), game->get_mouseY());
    updatePositions();
    // Tests the mouse's own flag and not the container's, so the container keeps following the
    // pointer while the system cursor is in use.
    if (visible && game && cursorContainer) {
        cursorContainer->x = game->get_mouseX();
        cursorContainer->y = game->get_mouseY();
    }
    if (_leftButton) _leftButton->update();
    if (_middleButton) _middleButton->update();
    if (_rightButton) _rightButton->update();
    // The first update after a wheel event keeps the value and clears the flag, and the next one
    // without an event zeroes it. A delta of 3 thus reads 3 after one update and 0 after the
    // second.
    if (!_wheelUsed) wheel = 0;
    _wheelUsed = false;
}

// FlxInput's reset: the buttons read released with no just-released frame.
void FlxMouse::reset() {
    if (_leftButton) _leftButton->reset();
    if (_middleButton) _middleButton->reset();
    if (_rightButton) _rightButton->reset();
}

void FlxMouse::destroy() {
    // Must run while the button fields are still set, since the listeners to remove are built from
    // them.
    listenOnStage(false);
    FlxDestroyUtil::removeChild(cursorContainer, _cursor);
    cursorContainer = nullptr;
    _cursor = nullptr;
    // Walks the addresses of the fields, so that the assignment clears the members themselves and
    // not copies.
    for (auto* button : {&_leftButton, &_middleButton, &_rightButton}) {
        if (*button) (*button)->destroy();
        *button = nullptr;
    }
    if (FlxG::signals && FlxG::signals->postGameStart)
        FlxG::signals->postGameStart->remove(GameStartListener::bindWeak(self<FlxMouse>(), &FlxMouse::onGameStart));
}

void FlxMouse::onFocus() {
    // A button let go while the focus was elsewhere must not stay pressed, so the buttons are
    // reset first.
    reset();
    // Goes before set_visible, because turning the system cursor on shows it whatever visible
    // says. For a mouse that was hidden, set_visible(false) then hides it again.
    set_useSystemCursor(useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

void FlxMouse::onFocusLost() {
    // Saved first, since set_visible(false) overwrites the flag and onFocus needs the old value.
    _visibleWhenFocusLost = visible;
    if (visible) set_visible(false);
    // hideCursor has just hidden the system cursor as well, so showing it has to come last.
    Mouse::show();
}

// Chooses the cursor image by what the argument holds: a class to instantiate, bitmap data or an
// asset id. Null and values of other kinds give the built-in image. The previous image leaves the
// container first, so two are never shown together.
void FlxMouse::load(const rt::Dynamic& graphic, double scale, rt::Int xOffset, rt::Int yOffset) {
    if (_cursor) FlxDestroyUtil::removeChild(cursorContainer, _cursor);
    if (graphic.isNull()) {
        _cursor = bitmapShowing(rt::make<GraphicCursor>());
    } else if (auto* cls = graphic.classValue()) {
        // An instance that is a Bitmap becomes the cursor itself, and its own position and scale
        // are overwritten below; bitmap data is wrapped in a new Bitmap.
        auto instance = cls->create();
        if (auto bitmap = rt::cast<Bitmap>(instance))
            _cursor = bitmap;
        else if (auto data = rt::cast<BitmapData>(instance))
            _cursor = bitmapShowing(data);
        else
            _cursor = bitmapShowing(rt::make<GraphicCursor>());
    } else if (auto data = graphic.as<BitmapData>()) {
        _cursor = bitmapShowing(data);
    } else if (graphic.isString()) {
        const std::string& id = graphic.str();
        // An id with no asset gives a Bitmap without data, not the built-in image.
        _cursor = bitmapShowing(platform::assets::Assets::exists(id) ? platform::assets::Assets::getBitmapData(id, false) : nullptr);
    } else {
        _cursor = bitmapShowing(rt::make<GraphicCursor>());
    }
    // The offset is set on the image while update moves the container. With the pointer at 100 and
    // an offset of -8, the image starts at 92, provided the container is not scaled.
    _cursor->x = xOffset;
    _cursor->y = yOffset;
    _cursor->scaleX = scale;
    _cursor->scaleY = scale;
    if (cursorContainer) cursorContainer->addChild(_cursor);
}

void FlxMouse::unload() {
    if (!_cursor) return;
    // While the container is showing, the built-in image takes over so the pointer does not
    // vanish. Otherwise the image is dropped, and showCursor loads one when it is next needed.
    if (cursorContainer && cursorContainer->visible) {
        load();
    } else {
        FlxDestroyUtil::removeChild(cursorContainer, _cursor);
        _cursor = nullptr;
    }
}

void FlxMouse::showCursor() {
    // The system cursor takes precedence, and in that case no image is loaded.
    if (useSystemCursor) {
        Mouse::show();
        return;
    }
    if (!_cursor) load();
    if (cursorContainer) cursorContainer->visible = true;
    Mouse::hide();
}

void FlxMouse::hideCursor() {
    if (cursorContainer) cursorContainer->visible = false;
    // Hides the system cursor too, so a mouse that is not visible shows no pointer in either mode.
    Mouse::hide();
}

void FlxMouse::showSystemCursor() {
    if (cursorContainer) cursorContainer->visible = false;
    Mouse::show();
}

void FlxMouse::hideSystemCursor() {
    Mouse::hide();
    // Switching away from the system cursor does not bring up the image of a hidden mouse.
    if (visible && cursorContainer) cursorContainer->visible = true;
}

bool FlxMouse::set_useSystemCursor(bool value) {
    if (value)
        showSystemCursor();
    else
        hideSystemCursor();
    useSystemCursor = value;
    return value;
}

bool FlxMouse::set_visible(bool value) {
    if (value)
        showCursor();
    else
        hideCursor();
    visible = value;
    return value;
}

// Gives a record only when the position, left button or wheel differs from the last one stored,
// and null otherwise. A click held in place gives one record for JUST_PRESSED, another once the
// state reads PRESSED, and then null.
rt::Ref<system::replay::MouseRecord> FlxMouse::record() {
    rt::Int button = _leftButton ? _leftButton->current : 0;
    if (_globalScreenX == _lastX && _globalScreenY == _lastY && button == _lastLeftButtonState && wheel == _lastWheel) return nullptr;
    _lastX = _globalScreenX;
    _lastY = _globalScreenY;
    _lastLeftButtonState = button;
    _lastWheel = wheel;
    return rt::make<system::replay::MouseRecord>(_lastX, _lastY, _lastLeftButtonState, _lastWheel);
}

void FlxMouse::playback(const rt::Ref<system::replay::MouseRecord>& record) {
    if (!record) return;
    // A replayed release is also sent through the stage, so its listeners hear a MOUSE_UP. This
    // has to happen before the stored state is replaced, as the test compares the old state with
    // the recorded one.
    if (isDown(_lastLeftButtonState) && !isDown(record->button) && _stage)
        _stage->dispatchEvent(rt::make<MouseEvent>(MouseEvent::MOUSE_UP, true, false, record->x, record->y));
    // Set after the dispatch, so the recorded state wins over whatever the button's own MOUSE_UP
    // listener made of it.
    if (_leftButton) _leftButton->current = record->button;
    _lastLeftButtonState = record->button;
    wheel = record->wheel;
    _globalScreenX = record->x;
    _globalScreenY = record->y;
    // Follows the new global position, in the same order as in update.
    updatePositions();
}

// In all these getters a missing button, as after destroy, reads as not pressed, and its press
// time as -1.
bool FlxMouse::get_pressed() const { return _leftButton && _leftButton->get_pressed(); }
bool FlxMouse::get_justPressed() const { return _leftButton && _leftButton->get_justPressed(); }
bool FlxMouse::get_justReleased() const { return _leftButton && _leftButton->get_justReleased(); }
rt::Int FlxMouse::get_justPressedTimeInTicks() const { return _leftButton ? _leftButton->justPressedTimeInTicks : -1; }
bool FlxMouse::get_pressedRight() const { return _rightButton && _rightButton->get_pressed(); }
bool FlxMouse::get_justPressedRight() const { return _rightButton && _rightButton->get_justPressed(); }
bool FlxMouse::get_justReleasedRight() const { return _rightButton && _rightButton->get_justReleased(); }
rt::Int FlxMouse::get_justPressedTimeInTicksRight() const { return _rightButton ? _rightButton->justPressedTimeInTicks : -1; }
bool FlxMouse::get_pressedMiddle() const { return _middleButton && _middleButton->get_pressed(); }
bool FlxMouse::get_justPressedMiddle() const { return _middleButton && _middleButton->get_justPressed(); }
bool FlxMouse::get_justReleasedMiddle() const { return _middleButton && _middleButton->get_justReleased(); }
rt::Int FlxMouse::get_justPressedTimeInTicksMiddle() const { return _middleButton ? _middleButton->justPressedTimeInTicks : -1; }

// At every game start (the first, and after each reset) the cursor is shown or hidden again;
// the first time, this loads the built-in image.
void FlxMouse::onGameStart() { set_visible(visible); }

// Releases the right and middle buttons as if their up events had come, passing a null event. The
// left button is left alone and waits for its own MOUSE_UP.
void FlxMouse::onMouseLeave(const rt::Ref<Event>&) {
    if (_rightButton) _rightButton->onUp(nullptr);
    if (_middleButton) _middleButton->onUp(nullptr);
}

void FlxMouse::onMouseWheel(const rt::Ref<Event>& event) {
    if (!enabled) return;
    _wheelUsed = true;
    // The delta replaces the old value and is not added to it: 1 and then 2 before the next update
    // leave 2.
    if (auto mouseEvent = rt::cast<MouseEvent>(event)) wheel = mouseEvent->delta;
}

}  // namespace zazovu::input::mouse

using zazovu::input::mouse::FlxMouse;

RT_REGISTER(zazovu::input::mouse::FlxMouse, "zazovu.input.mouse.FlxMouse", zazovu::input::FlxPointer) {
    RT_FIELD(c, enabled);
    RT_FIELD(c, wheel);
    RT_FIELD(c, cursorContainer);
    // These two are registered with their setters and not as plain fields, because a change must
    // also switch the cursor.
    RT_PROPERTY_SET(c, visible);
    RT_PROPERTY_SET(c, useSystemCursor);
    RT_FIELD(c, _leftButton);
    RT_FIELD(c, _middleButton);
    RT_FIELD(c, _rightButton);
    RT_FIELD(c, _cursor);
    RT_FIELD(c, _wheelUsed);
    RT_FIELD(c, _visibleWhenFocusLost);
    RT_FIELD(c, _lastX);
    RT_FIELD(c, _lastY);
    RT_FIELD(c, _lastWheel);
    RT_FIELD(c, _lastLeftButtonState);
    RT_FIELD(c, _prevX);
    RT_FIELD(c, _prevY);
    RT_FIELD(c, _stage);
    RT_COMPUTED_GET(c, pressed);
    RT_COMPUTED_GET(c, pressedRight);
    RT_COMPUTED_GET(c, pressedMiddle);
    RT_COMPUTED_GET(c, justPressed);
    RT_COMPUTED_GET(c, justPressedRight);
    RT_COMPUTED_GET(c, justPressedMiddle);
    RT_COMPUTED_GET(c, justReleased);
    RT_COMPUTED_GET(c, justReleasedRight);
    RT_COMPUTED_GET(c, justReleasedMiddle);
    RT_COMPUTED_GET(c, justPressedTimeInTicks);
    RT_COMPUTED_GET(c, justPressedTimeInTicksRight);
    RT_COMPUTED_GET(c, justPressedTimeInTicksMiddle);
    RT_COMPUTED_GET(c, justMoved);
    RT_METHOD(c, update);
    RT_METHOD(c, reset);
    RT_METHOD(c, destroy);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, load);
    RT_METHOD(c, unload);
    RT_METHOD(c, showCursor);
    RT_METHOD(c, hideCursor);
    RT_METHOD(c, showSystemCursor);
    RT_METHOD(c, hideSystemCursor);
    RT_METHOD(c, set_visible);
    RT_METHOD(c, set_useSystemCursor);
    RT_METHOD(c, record);
    RT_METHOD(c, playback);
    RT_METHOD(c, onGameStart);
    RT_METHOD(c, onMouseLeave);
    RT_METHOD(c, onMouseWheel);
    RT_METHOD(c, get_pressed);
    RT_METHOD(c, get_justPressed);
    RT_METHOD(c, get_justReleased);
    RT_METHOD(c, get_justPressedTimeInTicks);
    RT_METHOD(c, get_pressedRight);
    RT_METHOD(c, get_justPressedRight);
    RT_METHOD(c, get_justReleasedRight);
    RT_METHOD(c, get_justPressedTimeInTicksRight);
    RT_METHOD(c, get_pressedMiddle);
    RT_METHOD(c, get_justPressedMiddle);
    RT_METHOD(c, get_justReleasedMiddle);
    RT_METHOD(c, get_justPressedTimeInTicksMiddle);
    RT_METHOD(c, get_justMoved);
}
