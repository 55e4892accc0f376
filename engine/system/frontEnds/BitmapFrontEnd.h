#pragma once
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace zazovu::system::frontEnds {

// The graphics cache (FlxG.bitmap): cached graphics by key, each kept across state switches
// only when marked persistent. The graphic class itself comes with the sprite subsystem.
class BitmapFrontEnd : public rt::Object {
    RT_CLASS(BitmapFrontEnd)
public:
    struct Entry {
        std::string key;
        rt::Ref<rt::Object> graphic;
        bool persist = false;
    };
    std::vector<Entry> _cache;

    void construct() {}

    void add(const std::string& key, const rt::Ref<rt::Object>& graphic, bool persist = false);
    rt::Ref<rt::Object> get(const std::string& key);
    bool checkCache(const std::string& key) { return get(key) != nullptr; }
    void removeByKey(const std::string& key);
    // Drops (and destroys) the graphics not marked persistent; run at every state switch.
    virtual void clearCache();
    virtual void onContext() {}
    virtual void onAssetsReload() {}
    // Drops and destroys every cached graphic.
    virtual void reset();

private:
    static void release(Entry& entry);
};

}  // namespace zazovu::system::frontEnds
