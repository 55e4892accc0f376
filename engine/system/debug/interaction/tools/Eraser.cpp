/*
 * Kills the objects in the window's selection and, on request, detaches them from the running
 * state's tree of groups. The Delete key, polled in update whichever tool is active, and
 * activation both lead to doDeletion, which works through the selection and then empties it. Shift
 * is read at that moment and decides whether the objects are removed as well as killed.
 */
#include "engine/system/debug/interaction/tools/Eraser.h"

#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/system/debug/interaction/Interaction.h"

namespace zazovu::system::debug::interaction::tools {

namespace {
constexpr rt::Int eraserShift = 16;
constexpr rt::Int DELETE = 46;
}  // namespace

rt::Ref<Tool> Eraser::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Eraser";
    return self<Tool>();
}

void Eraser::update() {
    if (_brain && _brain->keyJustPressed(DELETE)) doDeletion(_brain->keyPressed(eraserShift));
}

// Works as a one-shot action: it deletes at once, then asks the window to have no active tool.
void Eraser::activate() {
    if (!_brain) return;
    doDeletion(_brain->keyPressed(eraserShift));
    _brain->setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove) {
    if (!_brain || !_brain->selectedItems) return;
    findAndDelete(*_brain->selectedItems, remove);
    _brain->clearSelection();
}

void Eraser::findAndDelete(group::FlxTypedGroupBase& members, bool remove) {
    auto state = FlxG::get_state();
    for (rt::Int i = 0; i < members.memberCount(); ++i) {
        auto member = members.memberAt(i);
        // Groups in the selection are neither killed nor searched.
        if (!member || std::dynamic_pointer_cast<group::FlxTypedGroupBase>(member)) continue;
        member->kill();
        // Without a running state there is no tree to search, so the object is only killed.
        if (remove && state) removeFromMemory(member, *state);
    }
}

// Walks nested groups depth first and goes on after a match, since one object can sit in several
// groups.
void Eraser::removeFromMemory(const rt::Ref<FlxBasic>& item, group::FlxTypedGroupBase& parentGroup) {
    for (rt::Int i = 0; i < parentGroup.memberCount(); ++i) {
        auto entry = parentGroup.memberAt(i);
        if (!entry) continue;
        if (auto inner = std::dynamic_pointer_cast<group::FlxTypedGroupBase>(entry))
            removeFromMemory(item, *inner);
        else if (entry == item)
            parentGroup.removeMember(item);
    }
}

}  // namespace zazovu::system::debug::interaction::tools

using zazovu::system::debug::interaction::tools::Eraser;

RT_REGISTER(Eraser, "zazovu.system.debug.interaction.tools.Eraser", zazovu::system::debug::interaction::tools::Tool) {
    RT_METHOD(c, doDeletion);
}
