#include "engine/ui/FlxUISubState.h"

#include "engine/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUICursor.h"
#include "engine/ui/FlxUIState.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/IFireTongue.h"
#include "engine/ui/U.h"

namespace zazovu::ui {

void FlxUISubState::construct(rt::Int bgColor) {
    getTextFallback = nullptr;
    _reload_countdown = 0;
    reload_ui_on_resize = false;
    _reload = false;
    _xml_id = std::string();
    cursor = nullptr;
    FlxSubState::construct(bgColor);
}

rt::Ref<IEventGetter> FlxUISubState::asReceiver() { return std::dynamic_pointer_cast<IEventGetter>(shared_from_this()); }

void FlxUISubState::create() {
    if (FlxUIState::static_tongue) _tongue = FlxUIState::static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = rt::make<FlxUITooltipManager>(nullptr, self<FlxUISubState>());
    _ui = createUI(nullptr, asReceiver(), nullptr, _tongue);
    add(_ui);
    if (getTextFallback) _ui->getTextFallback = getTextFallback;
    if (_xml_id && !_xml_id->empty()) {
        // Unlike the state, a sub-state lets a document that cannot be read fail.
        auto data = U::xml(*_xml_id);
        if (!data) data = U::xml(*_xml_id, "xml", true, "");
        if (data) _ui->load(data);
    } else {
        _ui->load(nullptr);
    }
    if (cursor && _ui) {
        add(cursor);
        cursor->addWidgetsFromUI(_ui);
        cursor->findVisibleLocation(0);
    }
    if (FlxG::mouse) FlxG::mouse->set_visible(true);
    tooltips->init();
    FlxSubState::create();
    cleanup();
    if (auto parent = std::dynamic_pointer_cast<FlxUIState>(_parentState.lock())) reload_ui_on_resize = parent->reload_ui_on_resize;
}

void FlxUISubState::update(rt::Float elapsed) {
    FlxSubState::update(elapsed);
    if (tooltips) tooltips->update(elapsed);
    if (uistate::reloadDue(_reload, _reload_countdown)) reloadUI();
}

void FlxUISubState::onResize(rt::Int width, rt::Int height) {
    if (!reload_ui_on_resize) return;
    if (FlxG::scaleMode) FlxG::scaleMode->onMeasure(width, height);
    uistate::askForReload(_reload, _reload_countdown, 5);
}

void FlxUISubState::reloadUI(const rt::Dynamic&) {
    if (_ui) {
        remove(_ui, true);
        _ui->destroy();
        _ui = nullptr;
    }
    _ui = createUI(nullptr, asReceiver(), nullptr, _tongue);
    add(_ui);
    _ui->load(U::xml(_xml_id.value_or("")));
    _reload = false;
    _reload_countdown = 0;
}

void FlxUISubState::destroy() {
    destroyed = true;
    if (tooltips) {
        tooltips->destroy();
        tooltips = nullptr;
    }
    if (_ui) {
        _ui->destroy();
        remove(_ui, true);
        _ui = nullptr;
    }
    FlxSubState::destroy();
}

void FlxUISubState::getEvent(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) {}

rt::Dynamic FlxUISubState::getRequest(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>&) { return {}; }

void FlxUISubState::forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) {
    if (_ui) _ui->set_focus(focused ? thing : nullptr);
}

std::string FlxUISubState::getText(const std::string& flag, const std::optional<std::string>& context, bool safe) {
    return uistate::text(_tongue, getTextFallback, flag, context, safe);
}

void FlxUISubState::onCursorEvent(const std::string& code, const rt::Ref<FlxSprite>& target) {
    getEvent(code, rt::Dynamic(std::static_pointer_cast<rt::Object>(target)), {}, nullptr);
}

void FlxUISubState::onShowTooltip(const rt::Dynamic&) {}

rt::Ref<FlxUI> FlxUISubState::createUI(const rt::Ref<rt::Xml>& data, const rt::Ref<IEventGetter>& ptr, const rt::Ref<FlxUI>& superIndex,
                                       const rt::Ref<IFireTongue>& tongue, const std::string& liveFilePath) {
    return rt::make<FlxUI>(data, ptr, superIndex, tongue, liveFilePath, nullptr);
}

rt::Ref<FlxUICursor> FlxUISubState::createCursor() {
    std::weak_ptr<FlxUISubState> me = self<FlxUISubState>();
    return rt::make<FlxUICursor>([me](const std::string& code, const rt::Ref<FlxSprite>& target) {
        if (auto sub = me.lock()) sub->onCursorEvent(code, target);
    });
}

void FlxUISubState::loadUIFromData(const rt::Ref<rt::Xml>& data) {
    if (_ui) _ui->load(data);
}

void FlxUISubState::cleanup() {
    if (_ui) _ui->cleanup();
}

void FlxUISubState::forceScrollFactor(rt::Float sx, rt::Float sy) {
    if (!_ui) return;
    if (auto members = _ui->get_members())
        for (auto& member : *members)
            if (member && member->scrollFactor) member->scrollFactor->set(sx, sy);
    if (_ui->scrollFactor) _ui->scrollFactor->set(sx, sy);
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUISubState;

RT_REGISTER(zazovu::ui::FlxUISubState, "zazovu.ui.FlxUISubState", zazovu::FlxSubState) {
    RT_FIELD(c, destroyed);
    RT_FIELD(c, cursor);
    RT_FIELD(c, _makeCursor);
    RT_FIELD(c, tooltips);
    RT_FIELD(c, _xml_id);
    RT_FIELD(c, _ui);
    c.fieldBy("_tongue", [](FlxUISubState& s) { return rt::Dynamic(std::dynamic_pointer_cast<rt::Object>(s._tongue)); },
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
