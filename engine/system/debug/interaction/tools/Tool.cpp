/*
 * Supplies what the concrete tools share: the link to their window, the toolbar button with its
 * tooltip, and the cursor image. A derived init calls the base init first, then sets its name,
 * then the button and cursor, because both of those use the name. A click on the button passes the
 * tool to the window's setActiveTool.
 */
#include "engine/system/debug/interaction/tools/Tool.h"

#include "engine/embedded/EmbeddedBitmap.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/system/debug/interaction/Interaction.h"

namespace zazovu::system::debug::interaction::tools {

rt::Ref<Tool> Tool::init(Interaction* brain) {
    _brain = brain;
    return self<Tool>();
}

// A tool in a hidden window counts as inactive even while it is still the window's activeTool.
bool Tool::isActive() const { return _brain && _brain->activeTool.get() == this && _brain->visible; }

void Tool::setButton(const char* imageResource) {
    auto image = embedded::embeddedBitmap(imageResource);
    // The button is owned by the tool, so a strong reference in its callback would form a cycle
    // and keep both alive.
    std::weak_ptr<Tool> weak = self<Tool>();
    button = rt::make<ui::FlxSystemButton>(
        image,
        [weak] {
            if (auto tool = weak.lock()) tool->onButtonClicked();
        },
        true);
    button->set_toggled(true);
    std::string text = _name;
    // For example, name "Mover" with shortcut "Shift" gives "Mover (Shift)".
    if (_shortcut) text += " (" + *_shortcut + ")";
    Tooltip::add(button, text);
}

void Tool::destroy() {
    // The button is nulled at the end, so a second call skips this block.
    if (button) {
        Tooltip::remove(button);
        if (auto* window = button->parent()) window->removeChild(button);
        button->destroy();
        button = nullptr;
    }
    cursor = nullptr;
}

void Tool::setCursor(const rt::Ref<platform::display::BitmapData>& icon) {
    cursor = icon;
    // Registered under the current name, so _name must be set beforehand; without a window the
    // image is only stored.
    if (_brain) _brain->registerCustomCursor(_name, cursor);
}

void Tool::onButtonClicked() {
    if (_brain) _brain->setActiveTool(self<Tool>());
}

}  // namespace zazovu::system::debug::interaction::tools

using zazovu::system::debug::interaction::Interaction;
using zazovu::system::debug::interaction::tools::Tool;

RT_REGISTER(Tool, "zazovu.system.debug.interaction.tools.Tool", platform::display::Sprite) {
    RT_FIELD(c, button);
    RT_FIELD(c, cursor);
    RT_FIELD(c, cursorInUse);
    RT_FIELD(c, _name);
    RT_FIELD(c, _shortcut);
    // The tool keeps a plain, non-owning pointer; the getter wraps it in a reference, or gives an
    // empty value when there is no window.
    c.fieldBy(
        "_brain", [](Tool& t) { return t._brain ? rt::Dynamic(t._brain->self<Interaction>()) : rt::Dynamic(); },
        [](Tool& t, const rt::Dynamic& v) { t._brain = v.as<Interaction>().get(); });
    c.method("init", [](Tool& t, const std::vector<rt::Dynamic>& a) {
        return rt::toDynamic(t.init(a.empty() ? nullptr : a[0].as<Interaction>().get()));
    });
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
    RT_METHOD(c, activate);
    RT_METHOD(c, deactivate);
    RT_METHOD(c, destroy);
    RT_METHOD(c, getName);
    RT_METHOD(c, isActive);
    // A missing or non-string argument is ignored and leaves the button as it is.
    c.method("setButton", [](Tool& t, const std::vector<rt::Dynamic>& a) {
        if (!a.empty() && a[0].isString()) t.setButton(a[0].str().c_str());
        return rt::Dynamic();
    });
    RT_METHOD(c, setCursor);
    RT_METHOD(c, setCursorInUse);
    RT_METHOD(c, useDefaultCursor);
    RT_METHOD(c, onButtonClicked);
}
