#pragma once
// The screen base that joins the engine's state to the widget toolkit: it owns the screen's
// root container (built in create, optionally from the layout document named by _xml_id), its
// tooltip manager and, on request, a focus cursor; it receives widget events in getEvent,
// carries the localisation hook getText and rebuilds its layout after a resize when asked.
#include <functional>
#include <optional>
#include <string>

#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/ui/IFlxUIState.h"
#include "engine/ui/UIStateShared.h"
#include "runtime/Xml.h"

namespace zazovu::ui {

class FlxUI;
class FlxUICursor;
class FlxUITooltipManager;
class IFireTongue;

class FlxUIState : public effects::transition::FlxTransitionableState, public IFlxUIState {
    RT_CLASS(FlxUIState)
public:
    using TextFallback = UITextFallback;

    // When set, every UI state and sub-state takes it as its _tongue in create.
    static inline rt::Ref<IFireTongue> static_tongue;

    bool destroyed = false;
    rt::Ref<FlxUICursor> cursor;
    bool hideCursorOnSubstate = false;
    bool _cursorHidden = false;
    rt::Ref<FlxUITooltipManager> tooltips;
    std::optional<std::string> _xml_id = std::string();
    bool _makeCursor = false;
    rt::Ref<rt::StringMap> _ui_vars;
    rt::Ref<FlxUI> _ui;
    rt::Ref<IFireTongue> _tongue;
    bool reload_ui_on_resize = false;
    bool _reload = false;
    rt::Int _reload_countdown = 0;
    TextFallback getTextFallback;

    // The transitions go to the transitionable state unchanged (null: its defaults).
    void construct(rt::Ref<effects::transition::TransitionData> transIn = nullptr,
                   rt::Ref<effects::transition::TransitionData> transOut = nullptr);

    void destroy() override;
    void update(rt::Float elapsed) override;
    void create() override;
    void openSubState(rt::Ref<FlxSubState> subState) override;
    void closeSubState() override;
    void onResize(rt::Int width, rt::Int height) override;

    void getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                  const rt::Ref<rt::Array>& params = nullptr) override;
    rt::Dynamic getRequest(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                           const rt::Ref<rt::Array>& params = nullptr) override;
    void forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) override;
    rt::Ref<FlxUITooltipManager> get_tooltips() override { return tooltips; }
    rt::Ref<FlxUICursor> get_cursor() override { return cursor; }
    rt::Ref<IFireTongue> get__tongue() override { return _tongue; }

    std::string getText(const std::string& flag, const std::optional<std::string>& context = std::string("ui"), bool safe = true);
    void setUIVariable(const std::string& key, const std::string& value);
    void onCursorEvent(const std::string& code, const rt::Ref<FlxSprite>& target);
    void onShowTooltip(const rt::Dynamic& tooltip);
    void reloadUI(const rt::Dynamic& event = {});
    rt::Ref<FlxUI> createUI(const rt::Ref<rt::Xml>& data = nullptr, const rt::Ref<IEventGetter>& ptr = nullptr,
                            const rt::Ref<FlxUI>& superIndex = nullptr, const rt::Ref<IFireTongue>& tongue = nullptr,
                            const std::string& liveFilePath = "");
    rt::Ref<FlxUICursor> createCursor();
    void loadUIFromData(const rt::Ref<rt::Xml>& data);
    void cleanup();
    void _cleanupUIVars();
};

}  // namespace zazovu::ui
