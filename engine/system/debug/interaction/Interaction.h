#pragma once
#include <map>

#include "engine/FlxObject.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/input/FlxPointer.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/debug/Window.h"
#include "platform/display/Graphics.h"

namespace zazovu {
class FlxBasic;
class FlxState;
}  // namespace zazovu

namespace zazovu::system::debug::interaction {

namespace tools {
class Tool;
}

// The debugger window "Tools": it picks objects of the running state under the mouse, keeps
// them as a selection, and hands the mouse and keys to one tool at a time (the pointer, the
// mover, the eraser and the transform tool). After the engine draws a frame, each tool draws
// its overlay and the selection is outlined, when the engine draws by blitting.
class Interaction : public Window {
    RT_CLASS(Interaction)
public:
    rt::Ref<tools::Tool> activeTool;
    rt::Ref<group::FlxTypedGroup<FlxObject>> selectedItems;
    // The mouse in world coordinates, plus half the active tool's cursor.
    rt::Ref<math::FlxPoint> zazovuPointer;
    // A press or release arrived since the last update; presses on the debugger's own
    // interface do not count.
    bool pointerJustPressed = false;
    bool pointerJustReleased = false;
    bool pointerPressed = false;
    bool shouldDrawItemsSelection = true;
    rt::Ref<platform::display::Sprite> _container;
    // The tools' cursor images, shown in place of the system cursor while a tool is active.
    rt::Ref<platform::display::Sprite> _customCursor;
    rt::List<rt::Ref<tools::Tool>> _tools;
    // Counts active updates.
    rt::Int _turn = 2;
    std::map<rt::Int, bool> _keysDown;
    // The turn of each key's last release.
    std::map<rt::Int, rt::Int> _keysUp;
    bool _wasMouseVisible = false;
    bool _wasUsingSystemCursor = false;
    // The mouse is over the debugger's own interface.
    bool _debuggerInteraction = false;
    rt::Ref<input::FlxPointer> _zazovuPointer;

    void construct(const rt::Ref<platform::display::Sprite>& container);

    void addTool(const rt::Ref<tools::Tool>& tool);
    // The first tool of that class.
    rt::Ref<tools::Tool> getTool(const rt::ClassInfo& toolClass) const;
    template <class T>
    rt::Ref<T> getTool() const {
        return rt::cast<T>(getTool(T::staticClass()));
    }
    // The active tool, or null, switches tools off.
    void setActiveTool(const rt::Ref<tools::Tool>& value);
    void clearSelection();
    bool isActive() const;
    bool isInUse() const { return isActive() && activeTool != nullptr; }
    bool keyPressed(rt::Int key) const;
    // True during the first active update after the key went down.
    bool keyJustPressed(rt::Int key) const;
    rt::Int countToolsWithUIButton() const;
    void registerCustomCursor(const std::string& name, const rt::Ref<platform::display::BitmapData>& icon);
    void updateCustomCursors();
    void setSystemCursorVisibility(bool value);
    void setToolsCursorVisibility(bool value);
    void saveSystemCursorInfo();
    void restoreSystemCursor();
    // Cleared and ready while the engine draws by blitting; null otherwise (nothing is drawn).
    rt::Ref<platform::display::Graphics> getDebugGraphics() const;
    void findItemsWithinArea(std::vector<rt::Ref<FlxBasic>>& items, const rt::List<rt::Ref<FlxBasic>>& members,
                             const rt::Ref<math::FlxRect>& area);
    void findItemsWithinState(std::vector<rt::Ref<FlxBasic>>& items, const rt::Ref<FlxState>& state, const rt::Ref<math::FlxRect>& area);
    void drawItemsSelection();
    void postDraw();
    static bool belongsToDebugger(const platform::display::DisplayObject* object);

    void updateMouse(const rt::Ref<platform::events::Event>& event);
    void handleMouseClick(const rt::Ref<platform::events::Event>& event);
    void handleMouseInDebugger(const rt::Ref<platform::events::Event>& event);
    void handleKeyEvent(const rt::Ref<platform::events::Event>& event);
    void handleDebuggerVisibilityChanged();

    void update() override;
    void toggleVisible() override;
    void destroy() override;

private:
    void findWithin(std::vector<rt::Ref<FlxBasic>>& items, group::FlxTypedGroupBase& group, const math::FlxRect& area);
    bool overlaps(FlxBasic& member, const math::FlxRect& area);
    // The turn of each key's press; a key held down is not pressed again.
    std::map<rt::Int, rt::Int> keysDownTurn_;
    rt::WeakRef<platform::display::Stage> stage_;
};

}  // namespace zazovu::system::debug::interaction
