/*
 * Keeps bitmaps, fonts and sounds in three separate maps, so one id may stand for an entry of each
 * kind; setting an id again replaces the entry, and clear sweeps all three by the same prefix.
 */
#include "platform/assets/AssetCache.h"

#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"

namespace platform::assets {

namespace {
// Looks up without inserting, which operator[] would do; a missing id gives null.
template <class Map>
typename Map::mapped_type find(const Map& map, const std::string& id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

template <class Map>
void dropPrefix(Map& map, const std::string& prefix) {
    // erase answers the iterator after the removed entry, so only the other branch advances. With
    // prefix "img/", "img/a" goes and "image" stays.
    for (auto it = map.begin(); it != map.end();) {
        if (it->first.compare(0, prefix.size(), prefix) == 0)
            it = map.erase(it);
        else
            ++it;
    }
}
}  // namespace

rt::Ref<display::BitmapData> AssetCache::getBitmapData(const std::string& id) const { return find(bitmaps_, id); }
void AssetCache::setBitmapData(const std::string& id, rt::Ref<display::BitmapData> bitmap) { bitmaps_[id] = std::move(bitmap); }
rt::Ref<text::Font> AssetCache::getFont(const std::string& id) const { return find(fonts_, id); }
void AssetCache::setFont(const std::string& id, rt::Ref<text::Font> font) { fonts_[id] = std::move(font); }
rt::Ref<rt::Object> AssetCache::getSound(const std::string& id) const { return find(sounds_, id); }
void AssetCache::setSound(const std::string& id, rt::Ref<rt::Object> sound) { sounds_[id] = std::move(sound); }

void AssetCache::clear(const std::string& prefix) {
    dropPrefix(bitmaps_, prefix);
    dropPrefix(fonts_, prefix);
    dropPrefix(sounds_, prefix);
}

}  // namespace platform::assets
