#include "engine/ui/FlxUIState.h"

#include "engine/FlxG.h"
#include "engine/FlxSubState.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUICursor.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/IFireTongue.h"
#include "engine/ui/U.h"

namespace zazovu::ui {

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

rt::Ref<IEventGetter> FlxUIState::asReceiver() { return std::dynamic_pointer_cast<IEventGetter>(shared_from_this()); }

void FlxUIState::create() {
    if (static_tongue) _tongue = static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = rt::make<FlxUITooltipManager>(self<FlxUIState>(), nullptr);
    _ui = createUI(nullptr, asReceiver(), nullptr, _tongue);
    add(_ui);
    if (getTextFallback) _ui->getTextFallback = getTextFallback;
    if (_xml_id && !_xml_id->empty()) {
        rt::Ref<rt::Xml> data;
        // A document that cannot be read leaves the screen with an empty layout.
        try {
            data = U::xml(*_xml_id);
        } catch (const rt::TextFailure&) {
        }
        if (!data) {
            try {
                data = U::xml(*_xml_id, "xml", true, "");
            } catch (const rt::TextFailure&) {
            }
        }
        if (data) _ui->load(data);
    } else {
        _ui->load(nullptr);
    }
    if (cursor && _ui) {
        add(cursor);
        cursor->addWidgetsFromUI(_ui);
        cursor->findVisibleLocation(0);
    }
    tooltips->init();
    FlxTransitionableState::create();
    cleanup();
}

void FlxUIState::update(rt::Float elapsed) {
    FlxTransitionableState::update(elapsed);
    if (tooltips) tooltips->update(elapsed);
    if (uistate::reloadDue(_reload, _reload_countdown)) reloadUI();
}

void FlxUIState::onResize(rt::Int width, rt::Int height) {
    if (!reload_ui_on_resize) return;
    if (FlxG::scaleMode) FlxG::scaleMode->onMeasure(width, height);
    uistate::askForReload(_reload, _reload_countdown, 1);
}

void FlxUIState::reloadUI(const rt::Dynamic&) {
    if (_ui) {
        remove(_ui, true);
        _ui->destroy();
        _ui = nullptr;
    }
    _ui = createUI(nullptr, asReceiver(), nullptr, _tongue);
    add(_ui);
    auto data = U::xml(_xml_id.value_or(""));
    if (data) _ui->load(data);
    _reload = false;
    _reload_countdown = 0;
}

void FlxUIState::destroy() {
    destroyed = true;
    if (_ui) {
        _ui->destroy();
        remove(_ui, true);
        _ui = nullptr;
    }
    if (tooltips) {
        tooltips->destroy();
        tooltips = nullptr;
    }
    FlxTransitionableState::destroy();
}

void FlxUIState::openSubState(rt::Ref<FlxSubState> sub) {
    if (cursor && hideCursorOnSubstate && cursor->visible) {
        _cursorHidden = true;
        cursor->set_visible(false);
    }
    FlxTransitionableState::openSubState(std::move(sub));
}

void FlxUIState::closeSubState() {
    if (cursor && hideCursorOnSubstate && _cursorHidden) {
        _cursorHidden = false;
        cursor->set_visible(true);
    }
    FlxTransitionableState::closeSubState();
}

void FlxUIState::getEvent(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) {}

rt::Dynamic FlxUIState::getRequest(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) { return {}; }

void FlxUIState::forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) {
    if (_ui) _ui->set_focus(focused ? thing : nullptr);
}

std::string FlxUIState::getText(const std::string& flag, const std::optional<std::string>& context, bool safe) {
    return uistate::text(_tongue, getTextFallback, flag, context, safe);
}

void FlxUIState::setUIVariable(const std::string& key, const std::string& value) {
    if (_ui) {
        _ui->setVariable(key, value);
        return;
    }
    if (!_ui_vars) _ui_vars = std::make_shared<rt::StringMap>();
    _ui_vars->set(key, rt::Dynamic(value));
}

void FlxUIState::onCursorEvent(const std::string& code, const rt::Ref<FlxSprite>& target) {
    getEvent(code, rt::Dynamic(std::static_pointer_cast<rt::Object>(target)), {}, nullptr);
}

void FlxUIState::onShowTooltip(const rt::Dynamic&) {}

rt::Ref<FlxUI> FlxUIState::createUI(const rt::Ref<rt::Xml>& data, const rt::Ref<IEventGetter>& ptr, const rt::Ref<FlxUI>& superIndex,
                                    const rt::Ref<IFireTongue>& tongue, const std::string& liveFilePath) {
    auto ui = rt::make<FlxUI>(data, ptr, superIndex, tongue, liveFilePath, _ui_vars);
    _cleanupUIVars();
    return ui;
}

rt::Ref<FlxUICursor> FlxUIState::createCursor() {
    std::weak_ptr<FlxUIState> me = self<FlxUIState>();
    return rt::make<FlxUICursor>([me](const std::string& code, const rt::Ref<FlxSprite>& target) {
        if (auto state = me.lock()) state->onCursorEvent(code, target);
    });
}

void FlxUIState::loadUIFromData(const rt::Ref<rt::Xml>& data) {
    if (_ui) _ui->load(data);
}

void FlxUIState::cleanup() {
    if (_ui) _ui->cleanup();
}

void FlxUIState::_cleanupUIVars() {
    if (!_ui_vars) return;
    std::vector<std::string> keys;
    for (auto& [key, value] : _ui_vars->entries()) keys.push_back(key);
    for (auto& key : keys) _ui_vars->remove(key);
    _ui_vars = nullptr;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIState;

RT_REGISTER(zazovu::ui::FlxUIState, "zazovu.ui.FlxUIState", zazovu::effects::transition::FlxTransitionableState) {
    using TongueSetter = void (*)(const rt::Dynamic&);
    TongueSetter setTongue = [](const rt::Dynamic& v) { FlxUIState::static_tongue = std::dynamic_pointer_cast<zazovu::ui::IFireTongue>(v.object()); };
    c.staticProperty("static_tongue", static_cast<rt::Dynamic*>(nullptr),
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
    c.fieldBy("_tongue", [](FlxUIState& s) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(s._tongue)); },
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
