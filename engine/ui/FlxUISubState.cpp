/*
 * Gives a sub-state the same layout life cycle as the full state by calling the same uistate
 * helpers with its own rules. create builds the layout, shows the mouse, readies the tooltips and,
 * as its last step, takes over the parent's resize setting. A resize is then handled by onResize
 * and the following updates, while reloadUI asks for a rebuild directly. There is no queue for
 * early variables, and the teardown drops the tooltips before the layout.
 */
#include "engine/ui/FlxUISubState.h"

#include "engine/input/mouse/FlxMouse.h"
#include "engine/ui/IFireTongue.h"
#include "engine/ui/UIScreenBody.h"

namespace zazovu::ui {

namespace {
// Unlike the state, a sub-state lets a layout document that cannot be read fail, loads an empty
// layout when a rebuild finds no document, and rebuilds on the fifth update after a resize.
constexpr uistate::Rules subStateRules{true, true, 5};
}  // namespace

// Resets the fields before the base sees the colour, so a layout name has to be set after
// construct and before create.
void FlxUISubState::construct(rt::Int bgColor) {
    getTextFallback = nullptr;
    _reload_countdown = 0;
    reload_ui_on_resize = false;
    _reload = false;
    _xml_id = std::string();
    cursor = nullptr;
    FlxSubState::construct(bgColor);
}

void FlxUISubState::create() {
    // The sub-state goes in the manager's second place; the first, for a full state, stays null.
    uistate::createLayout(
        *this, [this] { return rt::make<FlxUITooltipManager>(nullptr, self<FlxUISubState>()); }, subStateRules);
    // The mouse is shown even if the parent screen had hidden it; nothing here hides it again on
    // closing.
    if (FlxG::mouse) FlxG::mouse->set_visible(true);
    tooltips->init();
    FlxSubState::create();
    cleanup();
    // Comes last and so overwrites a value set earlier; a subclass that wants its own sets it
    // after calling this create. A parent that is gone or is not an FlxUIState, such as another
    // FlxUISubState, leaves the value alone.
    if (auto parent = std::dynamic_pointer_cast<FlxUIState>(_parentState.lock())) reload_ui_on_resize = parent->reload_ui_on_resize;
}

void FlxUISubState::update(rt::Float elapsed) {
    FlxSubState::update(elapsed);
    uistate::updateLayout(*this, elapsed);
}

void FlxUISubState::onResize(rt::Int width, rt::Int height) { uistate::resize(*this, width, height, subStateRules); }

void FlxUISubState::reloadUI(const rt::Dynamic&) { uistate::reload(*this, subStateRules); }

void FlxUISubState::destroy() {
    // Set first, so that code reached during the teardown can tell that the sub-state is going
    // away.
    destroyed = true;
    uistate::destroyTooltips(*this);
    uistate::destroyLayout(*this);
    FlxSubState::destroy();
}

void FlxUISubState::getEvent(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) {}

rt::Dynamic FlxUISubState::getRequest(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) { return {}; }

// A false focused drops the current focus and ignores thing; before the container exists the call
// has no effect.
void FlxUISubState::forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) {
    if (_ui) _ui->set_focus(focused ? thing : nullptr);
}

std::string FlxUISubState::getText(const std::string& flag, const std::optional<std::string>& context, bool safe) {
    return uistate::text(_tongue, getTextFallback, flag, context, safe);
}

// Cursor actions arrive in getEvent like any widget event, with the target as sender and null
// data.
void FlxUISubState::onCursorEvent(const std::string& code, const rt::Ref<FlxSprite>& target) {
    getEvent(code, rt::Dynamic(std::static_pointer_cast<rt::Object>(target)), {}, nullptr);
}

void FlxUISubState::onShowTooltip(const rt::Dynamic&) {}

rt::Ref<FlxUI> FlxUISubState::createUI(const rt::Ref<rt::Xml>& data, const rt::Ref<IEventGetter>& ptr, const rt::Ref<FlxUI>& superIndex,
                                       const rt::Ref<IFireTongue>& tongue, const std::string& liveFilePath) {
    // The last argument is the map of variables set early, which a sub-state does not keep.
    return rt::make<FlxUI>(data, ptr, superIndex, tongue, liveFilePath, nullptr);
}

rt::Ref<FlxUICursor> FlxUISubState::createCursor() { return uistate::makeCursor(*this); }

// Ignored without notice while there is no container to load into.
void FlxUISubState::loadUIFromData(const rt::Ref<rt::Xml>& data) {
    if (_ui) _ui->load(data);
}

void FlxUISubState::cleanup() {
    if (_ui) _ui->cleanup();
}

// Overwrites the scroll factor of the container's direct members and then of the container itself;
// factors of 0 and 0 pin the layout to the screen while the camera moves. It is a one-time pass,
// so members added afterwards keep their own factor until it is called again.
void FlxUISubState::forceScrollFactor(rt::Float sx, rt::Float sy) {
    if (!_ui) return;
    if (auto members = _ui->get_members())
        for (auto& member : *members)
            if (member && member->scrollFactor) member->scrollFactor.assign(sx, sy);
    if (_ui->scrollFactor) _ui->scrollFactor.assign(sx, sy);
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUISubState;

// static_tongue is not repeated here: it is registered on FlxUIState and serves sub-states as
// well.
RT_REGISTER(zazovu::ui::FlxUISubState, "zazovu.ui.FlxUISubState", zazovu::FlxSubState) {
    RT_FIELD(c, destroyed);
    RT_FIELD(c, cursor);
    RT_FIELD(c, _makeCursor);
    RT_FIELD(c, tooltips);
    RT_FIELD(c, _xml_id);
    RT_FIELD(c, _ui);
    // Cast both ways because the field holds an interface; writing an object that is not an
    // IFireTongue leaves null.
    c.fieldBy(
        "_tongue", [](FlxUISubState& s) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(s._tongue)); },
        [](FlxUISubState& s, const rt::Dynamic& v) { s._tongue = std::dynamic_pointer_cast<zazovu::ui::IFireTongue>(v.object()); });
    RT_FIELD(c, reload_ui_on_resize);
    RT_FIELD(c, _reload);
    RT_FIELD(c, _reload_countdown);
    RT_FIELD(c, getTextFallback);
    RT_METHOD(c, getEvent);
    RT_METHOD(c, getRequest);
    RT_METHOD(c, getText);
    RT_METHOD(c, forceFocus);
    RT_METHOD(c, onCursorEvent);
    RT_METHOD(c, onShowTooltip);
    RT_METHOD(c, reloadUI);
    RT_METHOD(c, createUI);
    RT_METHOD(c, createCursor);
    RT_METHOD(c, loadUIFromData);
    RT_METHOD(c, cleanup);
    RT_METHOD(c, forceScrollFactor);
}
