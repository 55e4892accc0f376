/*
 * Builds the tooltips and keeps the list of them. The owner's mouse events reach
 * handleMouseEvents, which places the overlay and shows it through setVisible; that raises it
 * above its siblings and pushes it back onto the stage. Changes of text or size pass through
 * updateSize, which stretches the panel and strip to fit. Tooltip's static list holds a reference
 * to each overlay it added until release drops and destroys it.
 */
#include "engine/system/debug/TooltipOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/system/debug/DebuggerUtil.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace zazovu::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::EventListener;
using platform::events::MouseEvent;

namespace {
// On the owner's list, holding the overlay weakly: the overlay holds its owner.
EventListener mouseListener(TooltipOverlay& overlay) {
    // Each call builds a new listener, and destroy hands such a new one to removeEventListener, so
    // removal relies on listeners matching by overlay and method, not by identity.
    return EventListener::bindWeak(overlay.self<TooltipOverlay>(), &TooltipOverlay::handleMouseEvents);
}
}  // namespace

void TooltipOverlay::construct(const rt::Ref<platform::display::Sprite>& target, const std::string& text, double width, double height) {
    Sprite::construct();
    owner = target;
    maxSize = rt::make<platform::geom::Point>(width, height);
    // Both bitmaps are one pixel wide and get their real size as a scale in updateSize. The
    // strip's height of 2 is real and is never scaled.
    _shadow = rt::make<Bitmap>(rt::make<BitmapData>(1, 2, true, 0xFF000000));
    _background = rt::make<Bitmap>(rt::make<BitmapData>(1, 1, true, BG_COLOR));
    textField = DebuggerUtil::createTextField(2, 1);
    // This and the word wrap below replace values createTextField has just set, so they must come
    // after it.
    textField->alpha = TEXT_ALPHA;
    textField->set_text(text);
    textField->set_wordWrap(true);
    // Child order is drawing order: the text has to come last to lie over the panel.
    addChild(_shadow);
    addChild(_background);
    addChild(textField);
    updateSize();
    setVisible(false);
    if (owner) {
        owner->addEventListener(MouseEvent::MOUSE_OVER, mouseListener(*this));
        owner->addEventListener(MouseEvent::MOUSE_OUT, mouseListener(*this));
    }
}

void TooltipOverlay::setText(const std::string& text) {
    // The field is null once destroy has run; a late call then does nothing.
    if (!textField) return;
    textField->set_text(text);
    updateSize();
    ensureOnScreen();
}

void TooltipOverlay::setVisible(bool value) {
    visible = value;
    if (value) {
        // Only showing raises and clamps the overlay; hiding leaves its place alone.
        putOnTop();
        ensureOnScreen();
    }
}

void TooltipOverlay::reposition(double toX, double toY) {
    x = toX;
    y = toY;
    ensureOnScreen();
}

void TooltipOverlay::resize(double width, double height) {
    // Signs and fractions are dropped, and 0 makes an axis follow the text: resize(-120.7, 0)
    // fixes the width at 120 and leaves the height to the text.
    maxSize = rt::make<platform::geom::Point>(static_cast<rt::Int>(std::abs(width)), static_cast<rt::Int>(std::abs(height)));
    updateSize();
}

void TooltipOverlay::putOnTop() {
    // Adding a child again moves it to the end of the container's list, where it is drawn last.
    if (auto* container = parent()) container->addChild(self<TooltipOverlay>());
}

// Works out each axis on its own. With maxSize (120, 0) and a text 14 high, the overlay becomes
// 128 by 22.
void TooltipOverlay::updateSize() {
    if (!textField || !maxSize) return;
    double w = maxSize->x > 0 ? maxSize->x : textField->get_textWidth();
    _width = static_cast<rt::Int>(w) + 8;
    // Measured before the field takes its new width below.
    double h = maxSize->y > 0 ? maxSize->y : textField->get_textHeight();
    _height = static_cast<rt::Int>(h) + 8;
    // The panel's source is a single pixel, so the scale equals the size in pixels; the strip is
    // then placed directly under it.
    _background->scaleX = _width;
    _background->scaleY = _height;
    _shadow->scaleX = _width;
    _shadow->y = _height;
    textField->set_width(_width);
}

void TooltipOverlay::ensureOnScreen() {
    auto stage = get_stage();
    // Off the stage there is nothing to clamp against. Showing the overlay runs this check again.
    if (!stage) return;
    const double stageWidth = stage->get_stageWidth(), stageHeight = stage->get_stageHeight();
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    const double width = get_width(), height = get_height();
    // Lines the far edge up with the stage's edge: on an 800 wide stage, an overlay 128 wide at x
    // 750 moves by 800 - 878 to 672.
    if (x + width >= stageWidth) x += stageWidth - (x + width);
    if (y + height >= stageHeight) y += stageHeight - (y + height);
}

void TooltipOverlay::handleMouseEvents(const rt::Ref<platform::events::Event>& event) {
    auto mouse = rt::cast<MouseEvent>(event);
    if (!mouse) return;
    // A further MOUSE_OVER while the overlay is shown is ignored, so it stays where it first
    // appeared and does not follow the pointer.
    if (mouse->type == MouseEvent::MOUSE_OVER && !visible) {
        x = mouse->stageX + MARGIN_X;
        y = mouse->stageY + MARGIN_Y;
        setVisible(true);
    } else if (mouse->type == MouseEvent::MOUSE_OUT) {
        setVisible(false);
    }
}

void TooltipOverlay::destroy() {
    auto self = this->self<TooltipOverlay>();
    _background = util::FlxDestroyUtil::removeChild(self, _background);
    _shadow = util::FlxDestroyUtil::removeChild(self, _shadow);
    textField = util::FlxDestroyUtil::removeChild(self, textField);
    maxSize = nullptr;
    // The listeners come off before owner is cleared, since this is the only way back to the
    // element they sit on.
    if (owner) {
        owner->removeEventListener(MouseEvent::MOUSE_OVER, mouseListener(*this));
        owner->removeEventListener(MouseEvent::MOUSE_OUT, mouseListener(*this));
    }
    owner = nullptr;
}

rt::Ref<TooltipOverlay> Tooltip::add(const rt::Ref<platform::display::Sprite>& element, const std::string& text) {
    // No size is passed, so both axes follow the text.
    auto overlay = rt::make<TooltipOverlay>(element, text);
    if (_container) _container->addChild(overlay);
    if (!_tooltips) _tooltips = rt::newList<rt::Ref<TooltipOverlay>>();
    _tooltips->push_back(overlay);
    return overlay;
}

bool Tooltip::remove(const rt::Ref<platform::display::Sprite>& element) {
    if (!_tooltips) return false;
    // release gets its own copy of the reference, because the loop variable refers to the very
    // slot that release erases. Returning at once also ends the loop before the changed list is
    // read again.
    for (const auto& overlay : *_tooltips)
        if (overlay && overlay->owner == element) return release(rt::Ref<TooltipOverlay>(overlay));
    return false;
}

bool Tooltip::release(const rt::Ref<TooltipOverlay>& overlay) {
    if (!_tooltips || !overlay) return false;
    auto found = std::find(_tooltips->begin(), _tooltips->end(), overlay);
    if (found == _tooltips->end()) return false;
    // From here the passed reference keeps the overlay alive, so it must not be the list's own
    // element.
    _tooltips->erase(found);
    // Out of the container first: a destroyed overlay must not stay in the display list.
    if (auto* container = overlay->parent()) container->removeChild(overlay);
    overlay->destroy();
    return true;
}

}  // namespace zazovu::system::debug

using zazovu::system::debug::Tooltip;
using zazovu::system::debug::TooltipOverlay;

RT_REGISTER(TooltipOverlay, "zazovu.system.debug.TooltipOverlay", platform::display::Sprite) {
    RT_FIELD(c, _width);
    RT_FIELD(c, _height);
    RT_FIELD(c, _background);
    RT_FIELD(c, _shadow);
    RT_FIELD(c, textField);
    RT_FIELD(c, owner);
    RT_FIELD(c, maxSize);
    RT_METHOD(c, setText);
    RT_METHOD(c, setVisible);
    RT_METHOD(c, toggleVisible);
    RT_METHOD(c, reposition);
    RT_METHOD(c, resize);
    RT_METHOD(c, putOnTop);
    RT_METHOD(c, updateSize);
    RT_METHOD(c, ensureOnScreen);
    RT_METHOD(c, handleMouseEvents);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
}

// release is not registered: by name, an overlay is removed through its element.
RT_REGISTER(Tooltip, "zazovu.system.debug.Tooltip", rt::Object) {
    RT_STATIC(c, _tooltips);
    RT_STATIC(c, _container);
    RT_STATIC_METHOD(c, init);
    RT_STATIC_METHOD(c, add);
    RT_STATIC_METHOD(c, remove);
}
