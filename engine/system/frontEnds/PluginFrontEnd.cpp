#include "engine/system/frontEnds/PluginFrontEnd.h"

#include <algorithm>

#include "engine/tweens/FlxTweenManager.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"

namespace zazovu::system::frontEnds {

void PluginFrontEnd::construct() {
    list = rt::newList<rt::Ref<FlxBasic>>();
    util::FlxTimer::globalManager = rt::make<util::FlxTimerManager>();
    add(util::FlxTimer::globalManager);
    add(rt::make<tweens::FlxTweenManager>());
}

rt::Ref<FlxBasic> PluginFrontEnd::add(const rt::Ref<FlxBasic>& plugin) {
    if (!plugin) return plugin;
    for (auto& listed : *list)
        if (&listed->classInfo() == &plugin->classInfo()) return plugin;
    list->push_back(plugin);
    return plugin;
}

rt::Ref<FlxBasic> PluginFrontEnd::get(const rt::ClassInfo* objectClass) {
    for (auto& plugin : *list)
        if (objectClass && objectClass->isInstance(plugin.get())) return plugin;
    return nullptr;
}

rt::Ref<FlxBasic> PluginFrontEnd::remove(const rt::Ref<FlxBasic>& plugin) {
    auto at = std::find(list->begin(), list->end(), plugin);
    if (at != list->end()) list->erase(at);
    return plugin;
}

void PluginFrontEnd::removeType(const rt::ClassInfo* objectClass) {
    std::erase_if(*list, [&](const rt::Ref<FlxBasic>& plugin) { return objectClass && objectClass->isInstance(plugin.get()); });
}

// By index, the length read afresh: a plugin added by another plugin runs in the same pass.
void PluginFrontEnd::update(rt::Float elapsed) {
    for (size_t i = 0; i < list->size(); ++i) {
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
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
}
