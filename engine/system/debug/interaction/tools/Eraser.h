#pragma once
#include "engine/FlxBasic.h"
#include "engine/group/FlxTypedGroupBase.h"
#include "engine/system/debug/interaction/tools/Tool.h"

namespace zazovu::system::debug::interaction::tools {

// Kills the selected objects on Delete; with Shift held it also takes them out of every group
// of the state that holds them.
class Eraser : public Tool {
    RT_CLASS(Eraser)
public:
    rt::Ref<Tool> init(Interaction* brain) override;
    void update() override;
    void activate() override;

    void doDeletion(bool remove);
    void findAndDelete(group::FlxTypedGroupBase& members, bool remove = false);
    void removeFromMemory(const rt::Ref<FlxBasic>& item, group::FlxTypedGroupBase& parentGroup);
};

}  // namespace zazovu::system::debug::interaction::tools
