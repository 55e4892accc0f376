/*
 * Keeps a list of plugins that holds at most one entry per class name through add, and runs those
 * plugins each time update or draw is called. construct makes the list first and then fills it
 * with the timer and tween managers, which are also published as the global managers of their
 * classes. The registration at the end gives scripts the same calls, with a missing argument taken
 * as null.
 */
#include "engine/system/frontEnds/PluginFrontEnd.h"

#include <algorithm>

#include "engine/tweens/FlxTween.h"
#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

namespace zazovu::system::frontEnds {

void PluginFrontEnd::construct() {
    // The list must exist before the first add, which walks it without a null test.
    list = rt::newList<rt::Ref<FlxBasic>>();
    util::FlxTimer::globalManager = rt::make<util::FlxTimerManager>();
    add(util::FlxTimer::globalManager);
    tweens::FlxTween::globalManager = rt::make<tweens::FlxTweenManager>();
    add(tweens::FlxTween::globalManager);
}

// The argument comes back even when it was not listed, so a second timer manager passed here is
// returned to the caller while the first one stays the listed one.
rt::Ref<FlxBasic> PluginFrontEnd::add(const rt::Ref<FlxBasic>& plugin) {
    if (!plugin) return plugin;
    // By simple class name, as every register of engine services compares: two classes of one
    // name in different packages count as the same.
    const std::string& name = plugin->classInfo().name();
    for (auto& listed : *list)
        if (listed && listed->classInfo().name() == name) return plugin;
    list->push_back(plugin);
    return plugin;
}

rt::Ref<FlxBasic> PluginFrontEnd::get(const rt::ClassInfo* objectClass) {
    for (auto& plugin : *list)
        if (objectClass && objectClass->isInstance(plugin.get())) return plugin;
    return nullptr;
}

// The last entry that is this very plugin; the plugin itself is left as it is.
rt::Ref<FlxBasic> PluginFrontEnd::remove(const rt::Ref<FlxBasic>& plugin) {
    // Testing i before lowering it ends the loop at index 0 and on an empty list, without wrapping
    // the unsigned index.
    for (size_t i = list->size(); i-- > 0;) {
        if ((*list)[i] == plugin) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return plugin;
}

bool PluginFrontEnd::removeType(const rt::ClassInfo* objectClass) {
    if (!objectClass) return false;
    bool removed = false;
    // Going backwards keeps erasing correct: taking index 1 out of three entries moves index 2
    // down to 1, and that entry has already been tested.
    for (size_t i = list->size(); i-- > 0;) {
        if (objectClass->isInstance((*list)[i].get())) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

// By index, the length read afresh: a plugin added by another plugin runs in the same pass.
void PluginFrontEnd::update(rt::Float elapsed) {
    for (size_t i = 0; i < list->size(); ++i) {
        // The copied reference keeps the plugin alive through its own update, even if that call
        // takes it off the list.
        auto plugin = (*list)[i];
        if (plugin && plugin->exists && plugin->active) plugin->update(elapsed);
    }
}

void PluginFrontEnd::draw() {
    for (size_t i = 0; i < list->size(); ++i) {
        auto plugin = (*list)[i];
        if (plugin && plugin->exists && plugin->visible) plugin->draw();
    }
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::PluginFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::PluginFrontEnd, "zazovu.system.frontEnds.PluginFrontEnd", rt::Object) {
    RT_FIELD(c, list);
    c.method("add", [](PluginFrontEnd& p, const std::vector<rt::Dynamic>& a) {
        return rt::toDynamic(p.add(a.empty() ? nullptr : rt::fromDynamic<rt::Ref<zazovu::FlxBasic>>(a[0])));
    });
    c.method("get", [](PluginFrontEnd& p, const std::vector<rt::Dynamic>& a) {
        return rt::toDynamic(p.get(a.empty() ? nullptr : a[0].classValue()));
    });
    c.method("remove", [](PluginFrontEnd& p, const std::vector<rt::Dynamic>& a) {
        return rt::toDynamic(p.remove(a.empty() ? nullptr : rt::fromDynamic<rt::Ref<zazovu::FlxBasic>>(a[0])));
    });
    c.method("removeType", [](PluginFrontEnd& p, const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(p.removeType(a.empty() ? nullptr : a[0].classValue()));
    });
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
}
