#pragma once
// The bodies FlxUIState and FlxUISubState share, written once over either screen (both have the
// same layout fields by name). Where the two behave differently the caller passes its Rules.
// Included only by the two screens' sources.
#include <memory>
#include <new>
#include <string>

#include "engine/FlxG.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUICursor.h"
#include "engine/ui/FlxUIState.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/U.h"
#include "platform/display/PictureBudget.h"
#include "platform/log/Trace.h"

namespace zazovu::ui::uistate {

struct Rules {
    // create: a layout document that cannot be read fails, rather than leaving an empty layout.
    bool unreadableLayoutFails;
    // reloadUI: with no document the new container still loads (an empty layout), rather than staying unloaded.
    bool reloadLoadsWithoutDocument;
    // Updates from a resize to the rebuild of the layout.
    rt::Int reloadDelay;
};

template <class Screen>
rt::Ref<IEventGetter> receiver(Screen& screen) {
    return std::dynamic_pointer_cast<IEventGetter>(screen.shared_from_this());
}

// The document named `id`, then the same name without its library; null when neither is found.
inline rt::Ref<rt::Xml> readLayout(const std::string& id, const Rules& rules) {
    auto attempt = [&](auto read) -> rt::Ref<rt::Xml> {
        if (rules.unreadableLayoutFails) return read();
        try {
            return read();
        } catch (const rt::TextFailure&) {
            return nullptr;
        }
    };
    auto data = attempt([&] { return U::xml(id); });
    if (!data) data = attempt([&] { return U::xml(id, "xml", true, ""); });
    return data;
}

// Loads the layout document `id` gave into the screen's container. A layout that asks for more
// picture memory than one load may take (FlxUI::maxPictureBytes), or than the system can give,
// is left out with the reason traced, and the screen goes on with an empty container, as without
// a layout; whatever of it was built is released. Answers whether the layout loaded.
template <class Screen>
bool loadLayout(Screen& s, const rt::Ref<rt::Xml>& data, const std::string& id) {
    std::string reason;
    try {
        s._ui->load(data);
        return true;
    } catch (const platform::display::PictureBudgetExceeded& failure) {
        reason = failure.message();
    } catch (const std::bad_alloc&) {
        reason = "there is not enough memory to build it";
    }
    platform::log::trace("cannot load layout \"" + id + "\": " + reason + "; the screen goes on without it");
    s.remove(s._ui, true);
    s._ui->destroy();
    s._ui = s.createUI(nullptr, receiver(s), nullptr, s._tongue);
    s.add(s._ui);
    if (s.getTextFallback) s._ui->getTextFallback = s.getTextFallback;
    s._ui->load(nullptr);
    return false;
}

// What create does before the base screen's create: the translator, the cursor, the tooltips
// (`makeTooltips()`), the root container with the layout named by _xml_id, the cursor's widgets.
template <class Screen, class MakeTooltips>
void createLayout(Screen& s, MakeTooltips makeTooltips, const Rules& rules) {
    if (FlxUIState::static_tongue) s._tongue = FlxUIState::static_tongue;
    if (s._makeCursor) s.cursor = s.createCursor();
    s.tooltips = makeTooltips();
    s._ui = s.createUI(nullptr, receiver(s), nullptr, s._tongue);
    s.add(s._ui);
    if (s.getTextFallback) s._ui->getTextFallback = s.getTextFallback;
    if (s._xml_id && !s._xml_id->empty()) {
        if (auto data = readLayout(*s._xml_id, rules); data && !loadLayout(s, data, *s._xml_id) && s.tooltips) s.tooltips->clear();
    } else {
        s._ui->load(nullptr);
    }
    if (s.cursor && s._ui) {
        s.add(s.cursor);
        s.cursor->addWidgetsFromUI(s._ui);
        s.cursor->findVisibleLocation(0);
    }
}

// What update does after the base screen's update: the tooltips, then a rebuild that is due.
template <class Screen>
void updateLayout(Screen& s, rt::Float elapsed) {
    if (s.tooltips) s.tooltips->update(elapsed);
    if (reloadDue(s._reload, s._reload_countdown)) s.reloadUI();
}

template <class Screen>
void resize(Screen& s, rt::Int width, rt::Int height, const Rules& rules) {
    if (!s.reload_ui_on_resize) return;
    if (FlxG::scaleMode) FlxG::scaleMode->onMeasure(width, height);
    askForReload(s._reload, s._reload_countdown, rules.reloadDelay);
}

template <class Screen>
void reload(Screen& s, const Rules& rules) {
    if (s._ui) {
        s.remove(s._ui, true);
        s._ui->destroy();
        s._ui = nullptr;
    }
    s._ui = s.createUI(nullptr, receiver(s), nullptr, s._tongue);
    s.add(s._ui);
    auto data = U::xml(s._xml_id.value_or(""));
    if (data)
        loadLayout(s, data, s._xml_id.value_or(""));
    else if (rules.reloadLoadsWithoutDocument)
        s._ui->load(nullptr);
    s._reload = false;
    s._reload_countdown = 0;
}

template <class Screen>
void destroyLayout(Screen& s) {
    if (s._ui) {
        s._ui->destroy();
        s.remove(s._ui, true);
        s._ui = nullptr;
    }
}

template <class Screen>
void destroyTooltips(Screen& s) {
    if (s.tooltips) {
        s.tooltips->destroy();
        s.tooltips = nullptr;
    }
}

// A cursor whose events reach the screen while it lives.
template <class Screen>
rt::Ref<FlxUICursor> makeCursor(Screen& s) {
    std::weak_ptr<Screen> me = s.template self<Screen>();
    return rt::make<FlxUICursor>([me](const std::string& code, const rt::Ref<FlxSprite>& target) {
        if (auto screen = me.lock()) screen->onCursorEvent(code, target);
    });
}

}  // namespace zazovu::ui::uistate
