#pragma once
#include "engine/FlxBasic.h"
#include "runtime/List.h"

namespace zazovu::system::frontEnds {

// The plugins updated and drawn by the frame loop before the state (FlxG.plugins); the timer
// manager is the first and the tween manager the second.
class PluginFrontEnd : public rt::Object {
    RT_CLASS(PluginFrontEnd)
public:
    rt::List<rt::Ref<FlxBasic>> list;

    void construct();

    // The argument; a plugin of a class already listed is not listed again.
    rt::Ref<FlxBasic> add(const rt::Ref<FlxBasic>& plugin);
    template <class T>
    rt::Ref<T> add(const rt::Ref<T>& plugin) {
        add(std::static_pointer_cast<FlxBasic>(plugin));
        return plugin;
    }
    rt::Ref<FlxBasic> get(const rt::ClassInfo* objectClass);
    rt::Ref<FlxBasic> remove(const rt::Ref<FlxBasic>& plugin);
    void removeType(const rt::ClassInfo* objectClass);
    void update(rt::Float elapsed);
    void draw();
};

}  // namespace zazovu::system::frontEnds
