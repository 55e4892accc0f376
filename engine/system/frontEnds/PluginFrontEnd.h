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

    // The argument; a plugin whose simple class name is already listed is not listed again.
    rt::Ref<FlxBasic> add(const rt::Ref<FlxBasic>& plugin);
    template <class T>
    rt::Ref<T> add(const rt::Ref<T>& plugin) {
        add(std::static_pointer_cast<FlxBasic>(plugin));
        return plugin;
    }
    // The first plugin of the class or of a class below it.
    rt::Ref<FlxBasic> get(const rt::ClassInfo* objectClass);
    rt::Ref<FlxBasic> remove(const rt::Ref<FlxBasic>& plugin);
    // Takes out every plugin of the class or below it (none is destroyed); true when one was.
    bool removeType(const rt::ClassInfo* objectClass);
    void update(rt::Float elapsed);
    void draw();
};

}  // namespace zazovu::system::frontEnds
