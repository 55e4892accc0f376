#include "engine/system/frontEnds/BitmapFrontEnd.h"

#include <algorithm>

#include "engine/util/IFlxDestroyable.h"

namespace zazovu::system::frontEnds {

void BitmapFrontEnd::add(const std::string& key, const rt::Ref<rt::Object>& graphic, bool persist) {
    removeByKey(key);
    _cache.push_back({key, graphic, persist});
}

rt::Ref<rt::Object> BitmapFrontEnd::get(const std::string& key) {
    for (auto& entry : _cache)
        if (entry.key == key) return entry.graphic;
    return nullptr;
}

void BitmapFrontEnd::release(Entry& entry) {
    if (auto destroyable = std::dynamic_pointer_cast<util::IFlxDestroyable>(entry.graphic)) destroyable->destroy();
}

void BitmapFrontEnd::removeByKey(const std::string& key) {
    std::erase_if(_cache, [&](Entry& entry) {
        if (entry.key != key) return false;
        release(entry);
        return true;
    });
}

void BitmapFrontEnd::clearCache() {
    std::erase_if(_cache, [](Entry& entry) {
        if (entry.persist) return false;
        release(entry);
        return true;
    });
}

void BitmapFrontEnd::reset() {
    auto entries = std::move(_cache);
    _cache.clear();
    for (auto& entry : entries) release(entry);
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::BitmapFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::BitmapFrontEnd, "zazovu.system.frontEnds.BitmapFrontEnd", rt::Object) {
    c.method("checkCache", &BitmapFrontEnd::checkCache);
    c.method("removeByKey", &BitmapFrontEnd::removeByKey);
    c.method("clearCache", &BitmapFrontEnd::clearCache);
    c.method("onContext", &BitmapFrontEnd::onContext);
    c.method("onAssetsReload", &BitmapFrontEnd::onAssetsReload);
    c.method("reset", &BitmapFrontEnd::reset);
}
