/*
 * Runs a screen's layout through the shared uistate helpers, which work on the state itself under
 * the rules below. construct resets the fields, create builds the layout and then readies the
 * tooltips, and update carries out the rebuilds that onResize asked for. The state adds two things
 * of its own: it can hide the cursor while a sub-state is open, and it queues variables set before
 * the container exists until createUI hands them over. Teardown takes the layout first, then the
 * tooltips, then the base.
 */
#include "engine/ui/FlxUIState.h"

#include "engine/FlxSubState.h"
#include "engine/ui/IFireTongue.h"
#include "engine/ui/UIScreenBody.h"

namespace zazovu::ui {

namespace {
// A layout document that cannot be read leaves the screen with an empty layout; a resize
// rebuilds it on the next update.
constexpr uistate::Rules stateRules{false, false, 1};
}  // namespace

// An _xml_id, cursor or reload flag set before this call is lost, so a subclass sets its layout
// name after construct and before create.
void FlxUIState::construct(rt::Ref<effects::transition::TransitionData> transIn, rt::Ref<effects::transition::TransitionData> transOut) {
    getTextFallback = nullptr;
    _reload_countdown = 0;
    reload_ui_on_resize = false;
    _reload = false;
    _xml_id = std::string();
    hideCursorOnSubstate = false;
    _cursorHidden = false;
    cursor = nullptr;
    FlxTransitionableState::construct(std::move(transIn), std::move(transOut));
}

void FlxUIState::create() {
    // The tooltip manager takes a state first and a sub-state second; a full state fills the first
    // place and leaves the other null.
    uistate::createLayout(
        *this, [this] { return rt::make<FlxUITooltipManager>(self<FlxUIState>(), nullptr); }, stateRules);
    // Relies on createLayout having stored the manager made by the factory above, so the two
    // cannot be swapped.
    tooltips->init();
    FlxTransitionableState::create();
    cleanup();
}

void FlxUIState::update(rt::Float elapsed) {
    FlxTransitionableState::update(elapsed);
    uistate::updateLayout(*this, elapsed);
}

void FlxUIState::onResize(rt::Int width, rt::Int height) { uistate::resize(*this, width, height, stateRules); }

void FlxUIState::reloadUI(const rt::Dynamic&) { uistate::reload(*this, stateRules); }

void FlxUIState::destroy() {
    // Raised before anything is taken down, so code that runs during the teardown can already see
    // it.
    destroyed = true;
    uistate::destroyLayout(*this);
    uistate::destroyTooltips(*this);
    FlxTransitionableState::destroy();
}

void FlxUIState::openSubState(rt::Ref<FlxSubState> sub) {
    // Only a cursor that is showing now is hidden and flagged. One the screen had hidden itself is
    // not flagged, and so stays hidden when the sub-state closes.
    if (cursor && hideCursorOnSubstate && cursor->visible) {
        _cursorHidden = true;
        cursor->set_visible(false);
    }
    FlxTransitionableState::openSubState(std::move(sub));
}

void FlxUIState::closeSubState() {
    if (cursor && hideCursorOnSubstate && _cursorHidden) {
        // The flag is dropped with the restore, so a further close does not bring back a cursor
        // that was hidden for some other reason since.
        _cursorHidden = false;
        cursor->set_visible(true);
    }
    FlxTransitionableState::closeSubState();
}

// Does nothing by default; a subclass overrides it to react to widget and cursor events.
void FlxUIState::getEvent(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) {}

rt::Dynamic FlxUIState::getRequest(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) { return {}; }

// With focused false the focus is cleared, whatever thing is.
void FlxUIState::forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) {
    if (_ui) _ui->set_focus(focused ? thing : nullptr);
}

std::string FlxUIState::getText(const std::string& flag, const std::optional<std::string>& context, bool safe) {
    return uistate::text(_tongue, getTextFallback, flag, context, safe);
}

// Once the container exists the value goes straight to it. Before that it waits in _ui_vars, where
// a later value for the same key replaces the earlier one.
void FlxUIState::setUIVariable(const std::string& key, const std::string& value) {
    if (_ui) {
        _ui->setVariable(key, value);
        return;
    }
    if (!_ui_vars) _ui_vars = std::make_shared<rt::StringMap>();
    _ui_vars->set(key, rt::Dynamic(value));
}

// Passes a cursor action on as an ordinary widget event: the code becomes the event name and the
// target the sender, with null data and no params.
void FlxUIState::onCursorEvent(const std::string& code, const rt::Ref<FlxSprite>& target) {
    getEvent(code, rt::Dynamic(std::static_pointer_cast<rt::Object>(target)), {}, nullptr);
}

void FlxUIState::onShowTooltip(const rt::Dynamic&) {}

rt::Ref<FlxUI> FlxUIState::createUI(const rt::Ref<rt::Xml>& data, const rt::Ref<IEventGetter>& ptr, const rt::Ref<FlxUI>& superIndex,
                                    const rt::Ref<IFireTongue>& tongue, const std::string& liveFilePath) {
    auto ui = rt::make<FlxUI>(data, ptr, superIndex, tongue, liveFilePath, _ui_vars);
    // The queue is emptied as soon as the container is constructed, so the container has to take
    // the values during construction. A later call passes null unless setUIVariable has queued
    // more.
    _cleanupUIVars();
    return ui;
}

rt::Ref<FlxUICursor> FlxUIState::createCursor() { return uistate::makeCursor(*this); }

void FlxUIState::loadUIFromData(const rt::Ref<rt::Xml>& data) {
    if (_ui) _ui->load(data);
}

void FlxUIState::cleanup() {
    if (_ui) _ui->cleanup();
}

void FlxUIState::_cleanupUIVars() {
    if (!_ui_vars) return;
    // The keys are copied first because removing entries while walking the map would upset the
    // walk. The map is emptied and not just released, so another holder of it finds no entries
    // either.
    std::vector<std::string> keys;
    for (auto& [key, value] : _ui_vars->entries()) keys.push_back(key);
    for (auto& key : keys) _ui_vars->remove(key);
    _ui_vars = nullptr;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIState;

RT_REGISTER(zazovu::ui::FlxUIState, "zazovu.ui.FlxUIState", zazovu::effects::transition::FlxTransitionableState) {
    using TongueSetter = void (*)(const rt::Dynamic&);
    TongueSetter setTongue = [](const rt::Dynamic& v) {
        // A value that does not implement IFireTongue, null included, clears the tongue.
        FlxUIState::static_tongue = std::dynamic_pointer_cast<zazovu::ui::IFireTongue>(v.object());
    };
    c.staticProperty(
        "static_tongue", static_cast<rt::Dynamic*>(nullptr),
        [] { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(FlxUIState::static_tongue)); }, setTongue);
    RT_FIELD(c, destroyed);
    RT_FIELD(c, cursor);
    RT_FIELD(c, hideCursorOnSubstate);
    RT_FIELD(c, _cursorHidden);
    RT_FIELD(c, tooltips);
    RT_FIELD(c, _xml_id);
    RT_FIELD(c, _makeCursor);
    RT_FIELD(c, _ui_vars);
    RT_FIELD(c, _ui);
    // The tongue is held by its interface, so reads cast it to the rt::Object behind it and writes
    // cast back, storing null for any other type.
    c.fieldBy(
        "_tongue", [](FlxUIState& s) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(s._tongue)); },
        [](FlxUIState& s, const rt::Dynamic& v) { s._tongue = std::dynamic_pointer_cast<zazovu::ui::IFireTongue>(v.object()); });
    RT_FIELD(c, reload_ui_on_resize);
    RT_FIELD(c, _reload);
    RT_FIELD(c, _reload_countdown);
    RT_FIELD(c, getTextFallback);
    RT_METHOD(c, getEvent);
    RT_METHOD(c, getRequest);
    RT_METHOD(c, getText);
    RT_METHOD(c, setUIVariable);
    RT_METHOD(c, forceFocus);
    RT_METHOD(c, onCursorEvent);
    RT_METHOD(c, onShowTooltip);
    RT_METHOD(c, reloadUI);
    RT_METHOD(c, createUI);
    RT_METHOD(c, createCursor);
    RT_METHOD(c, loadUIFromData);
    RT_METHOD(c, cleanup);
    RT_METHOD(c, _cleanupUIVars);
}
