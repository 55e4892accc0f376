#pragma once
// The asset registry's own cache of decoded assets by id, filled only by calls that ask for
// caching; the engine's graphics cache removes entries from it by key.
#include <map>
#include <string>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace platform::text {
class Font;
}

namespace platform::assets {

class AssetCache {
public:
    bool enabled = true;

    rt::Ref<display::BitmapData> getBitmapData(const std::string& id) const;
    bool hasBitmapData(const std::string& id) const { return bitmaps_.count(id) != 0; }
    void setBitmapData(const std::string& id, rt::Ref<display::BitmapData> bitmap);
    bool removeBitmapData(const std::string& id) { return bitmaps_.erase(id) != 0; }

    rt::Ref<text::Font> getFont(const std::string& id) const;
    bool hasFont(const std::string& id) const { return fonts_.count(id) != 0; }
    void setFont(const std::string& id, rt::Ref<text::Font> font);
    bool removeFont(const std::string& id) { return fonts_.erase(id) != 0; }

    rt::Ref<rt::Object> getSound(const std::string& id) const;
    bool hasSound(const std::string& id) const { return sounds_.count(id) != 0; }
    void setSound(const std::string& id, rt::Ref<rt::Object> sound);
    bool removeSound(const std::string& id) { return sounds_.erase(id) != 0; }

    // Every cached sound with its id, for reports of what the cache holds.
    template <class Visit>
    void forEachSound(Visit&& visit) const {
        for (const auto& [id, sound] : sounds_) visit(id, sound);
    }

    // Drops every entry whose id starts with `prefix` (everything for an empty prefix).
    void clear(const std::string& prefix = "");

private:
    std::map<std::string, rt::Ref<display::BitmapData>> bitmaps_;
    std::map<std::string, rt::Ref<text::Font>> fonts_;
    std::map<std::string, rt::Ref<rt::Object>> sounds_;
};

}  // namespace platform::assets
