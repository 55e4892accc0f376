#pragma once
// A screen that owns a UI: it receives widget events and focus requests from FlxUI's statics,
// and holds the screen's tooltip manager, focus cursor and localisation provider.
#include "engine/ui/IEventGetter.h"
#include "runtime/Ref.h"

namespace zazovu {
class FlxSprite;
}

namespace zazovu::ui {

class FlxUICursor;
class FlxUITooltipManager;
class IFireTongue;

class IFlxUIState : public IEventGetter {
public:
    // thing: a widget (an IFlxUIWidget sprite), or null.
    virtual void forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) = 0;
    virtual rt::Ref<FlxUITooltipManager> get_tooltips() = 0;
    virtual rt::Ref<FlxUICursor> get_cursor() = 0;
    virtual rt::Ref<IFireTongue> get__tongue() = 0;
};

}  // namespace zazovu::ui
