/*
 * Moves the selected objects by the distance the world pointer has travelled since the previous
 * update. A drag begins on the first update that sees the button held, and offsets are applied
 * from the next one on. Because it also works while another tool is active, starting a drag calls
 * off a rectangle the pointer tool may have begun.
 */
#include "engine/system/debug/interaction/tools/Mover.h"

#include "engine/embedded/EmbeddedBitmap.h"
#include "engine/system/debug/interaction/Interaction.h"
#include "engine/system/debug/interaction/tools/Pointer.h"

namespace zazovu::system::debug::interaction::tools {

namespace {
constexpr const char* moverImage = "__ASSET__:bitmap_zazovu_system_debug_interaction_tools__Mover_GraphicMoverTool";
constexpr rt::Int moverShift = 16;
}  // namespace

rt::Ref<Tool> Mover::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Mover";
    // Name and shortcut must be set before setButton, which builds the tooltip text from them.
    _shortcut = "Shift";
    _lastCursorPosition = rt::make<math::FlxPoint>(brain ? brain->zazovuPointer->x : 0, brain ? brain->zazovuPointer->y : 0);
    setButton(moverImage);
    setCursor(embedded::embeddedBitmap(moverImage));
    return self<Tool>();
}

void Mover::update() {
    if (!_brain) return;
    // Any release ends a drag, and a new press starts a new one, also when they came while the
    // mover was not taking the mouse: a drag left running would jump on the next press.
    if (_brain->pointerJustReleased || _brain->pointerJustPressed) _dragging = false;
    if (!isActive() && !_brain->keyPressed(moverShift)) return;
    if (_brain->pointerPressed) {
        if (_dragging)
            doDragging();
        else
            startDragging();
    }
    // Stored after the drag step: doDragging needs the previous position, and storing first would
    // make each offset zero.
    _lastCursorPosition->x = _brain->zazovuPointer->x;
    _lastCursorPosition->y = _brain->zazovuPointer->y;
}

void Mover::startDragging() {
    if (_dragging) return;
    _dragging = true;
    // The same press may have opened a selection rectangle; cancelling it keeps the release from
    // replacing or clearing the selection being dragged.
    if (!isActive())
        if (auto pointer = rt::cast<Pointer>(_brain->activeTool)) pointer->cancelSelection();
}

void Mover::doDragging() {
    // With the last position at x 100 and the pointer now at 107, an object at x 50 moves to 57.
    double dx = _brain->zazovuPointer->x - _lastCursorPosition->x;
    double dy = _brain->zazovuPointer->y - _lastCursorPosition->y;
    auto& members = _brain->selectedItems->members;
    if (!members) return;
    for (auto& member : *members) {
        if (!member) continue;
        member->set_x(member->x + dx);
        member->set_y(member->y + dy);
    }
}

}  // namespace zazovu::system::debug::interaction::tools

using zazovu::system::debug::interaction::tools::Mover;

RT_REGISTER(Mover, "zazovu.system.debug.interaction.tools.Mover", zazovu::system::debug::interaction::tools::Tool) {
    RT_FIELD(c, _dragging);
    RT_FIELD(c, _lastCursorPosition);
    RT_METHOD(c, startDragging);
    RT_METHOD(c, doDragging);
    RT_METHOD(c, stopDragging);
}
