#pragma once
#include <optional>
#include <string>

#include "engine/system/ui/FlxSystemButton.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace zazovu::system::debug::interaction {
class Interaction;
}

namespace zazovu::system::debug::interaction::tools {

// A tool of the interaction window: its name, an optional shortcut named in its tooltip, an
// optional button in the window and an optional cursor image shown while it is active. The
// window updates and draws every tool every frame, whichever is active.
class Tool : public platform::display::Sprite, public util::IFlxDestroyable {
    RT_CLASS(Tool)
public:
    rt::Ref<ui::FlxSystemButton> button;
    rt::Ref<platform::display::BitmapData> cursor;
    // A registered cursor to show instead of the tool's own; empty: its own.
    std::string cursorInUse;
    std::string _name = "(Unknown tool)";
    std::optional<std::string> _shortcut;
    // The window the tool works for (it owns its tools).
    Interaction* _brain = nullptr;

    void construct() { Sprite::construct(); }

    virtual rt::Ref<Tool> init(Interaction* brain);
    virtual void update() {}
    virtual void draw() {}
    virtual void activate() {}
    virtual void deactivate() {}
    // Takes the button out of its window and its tooltip out of the debugger: the tooltip
    // holds the button, and the static tooltip list would keep both past the tool.
    void destroy() override;

    const std::string& getName() const { return _name; }
    bool isActive() const;
    // The button, showing the compiled-in image of that resource name, and its tooltip.
    void setButton(const char* imageResource);
    void setCursor(const rt::Ref<platform::display::BitmapData>& icon);
    void setCursorInUse(const std::string& name) { cursorInUse = name; }
    void useDefaultCursor() {
        if (!cursorInUse.empty()) cursorInUse.clear();
    }
    void onButtonClicked();
};

}  // namespace zazovu::system::debug::interaction::tools
