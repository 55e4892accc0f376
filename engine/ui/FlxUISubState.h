/*
 * Declares a sub-state that carries its own layout and receives the events of the widgets in it.
 * The shared uistate helpers work on the object itself, so its fields bear the same names as those
 * of FlxUIState and should be renamed only together with them. A subclass names its layout before
 * create runs and overrides getEvent and getRequest to answer its widgets.
 */
#pragma once
// The sub-state counterpart of FlxUIState: a root container, tooltip manager and optional
// focus cursor over a sub-state. It never hides the cursor for nested sub-states, rebuilds
// its layout on the fifth update after a resize, and lets layout failures propagate.
#include <functional>
#include <optional>
#include <string>

#include "engine/FlxSubState.h"
#include "engine/ui/IFlxUIState.h"
#include "engine/ui/UIStateShared.h"
#include "runtime/Xml.h"

namespace zazovu::ui {

// Declarations are enough for the references held here; a source that creates or calls these types
// includes their headers.
class FlxUI;
class FlxUICursor;
class FlxUITooltipManager;
class IFireTongue;

class FlxUISubState : public FlxSubState, public IFlxUIState {
    RT_CLASS(FlxUISubState)
public:
    using TextFallback = UITextFallback;

    bool destroyed = false;
    rt::Ref<FlxUICursor> cursor;
    bool _makeCursor = false;
    // Null until create has run, and get_tooltips then returns null too.
    rt::Ref<FlxUITooltipManager> tooltips;
    // construct sets this back to an empty string, so assign it after construct.
    std::optional<std::string> _xml_id = std::string();
    rt::Ref<FlxUI> _ui;
    rt::Ref<IFireTongue> _tongue;
    // create replaces this with the parent's value when the parent is an FlxUIState.
    bool reload_ui_on_resize = false;
    bool _reload = false;
    rt::Int _reload_countdown = 0;
    TextFallback getTextFallback;

    void construct(rt::Int bgColor = 0);

    void destroy() override;
    void update(rt::Float elapsed) override;
    void create() override;
    void onResize(rt::Int width, rt::Int height) override;

    // The base version ignores the event, so an override need not call it.
    void getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                  const rt::Ref<rt::Array>& params = nullptr) override;
    rt::Dynamic getRequest(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                           const rt::Ref<rt::Array>& params = nullptr) override;
    void forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) override;
    rt::Ref<FlxUITooltipManager> get_tooltips() override { return tooltips; }
    rt::Ref<FlxUICursor> get_cursor() override { return cursor; }
    rt::Ref<IFireTongue> get__tongue() override { return _tongue; }

    // Leaving context out means "ui", while passing nullopt hands on no context at all.
    std::string getText(const std::string& flag, const std::optional<std::string>& context = std::string("ui"), bool safe = true);
    void onCursorEvent(const std::string& code, const rt::Ref<FlxSprite>& target);
    void onShowTooltip(const rt::Dynamic& tooltip);
    void reloadUI(const rt::Dynamic& event = {});
    rt::Ref<FlxUI> createUI(const rt::Ref<rt::Xml>& data = nullptr, const rt::Ref<IEventGetter>& ptr = nullptr,
                            const rt::Ref<FlxUI>& superIndex = nullptr, const rt::Ref<IFireTongue>& tongue = nullptr,
                            const std::string& liveFilePath = "");
    rt::Ref<FlxUICursor> createCursor();
    void loadUIFromData(const rt::Ref<rt::Xml>& data);
    void cleanup();
    // Reaches only what is in the container at the time of the call.
    void forceScrollFactor(rt::Float x, rt::Float y);
};

}  // namespace zazovu::ui
