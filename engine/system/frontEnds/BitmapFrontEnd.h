#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace zazovu::graphics {
class FlxGraphic;
}
namespace zazovu::graphics::frames {
class FlxFrame;
}
namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math

namespace zazovu::system::frontEnds {

// The graphics cache (FlxG.bitmap): cached graphics by key, in insertion order, each kept
// across state switches only when persistent or in use. The pre-cache loader thread adds
// graphics while the main thread runs, so every read and change of the map and of the
// unique-key counter holds the cache's lock.
class BitmapFrontEnd : public rt::Object {
    RT_CLASS(BitmapFrontEnd)
public:
    using Graphic = graphics::FlxGraphic;
    struct Entry {
        std::string key;
        rt::Ref<Graphic> graphic;
    };
    std::vector<Entry> _cache;
    // The white-pixel frame, made on first read; a reset forgets it with its graphic.
    rt::Ref<graphics::frames::FlxFrame> _whitePixel;
    rt::Int _lastUniqueKeyIndex = 0;

    void construct() {}

    // Held across a look-up-then-insert so that two threads cannot both make one key.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }

    // A graphic, a bitmap, or any other value as an asset id.
    rt::Ref<Graphic> add(const rt::Dynamic& source, bool unique = false, const std::optional<std::string>& key = std::nullopt);
    rt::Ref<Graphic> create(rt::Int width, rt::Int height, rt::Int color, bool unique = false,
                            const std::optional<std::string>& key = std::nullopt);
    rt::Ref<Graphic> get(const std::string& key);
    bool checkCache(const std::string& key) { return get(key) != nullptr; }
    // Stores the graphic under the key; an older entry is replaced without being destroyed.
    void cacheGraphic(const std::string& key, const rt::Ref<Graphic>& graphic);
    // Stores the graphic under its own key (nothing for a null graphic or key); returns it.
    rt::Ref<Graphic> addGraphic(const rt::Ref<Graphic>& graphic);
    // The cache by name: a fresh map from key to graphic, in insertion order; a write replaces
    // the entries with those of a map or record (values that are not graphics are left out).
    rt::Dynamic cacheByName();
    void storeCacheByName(const rt::Dynamic& value);
    std::optional<std::string> findKeyForBitmap(const rt::Ref<platform::display::BitmapData>& bitmap);
    std::string generateKey(const std::optional<std::string>& systemKey, const std::optional<std::string>& userKey, bool unique = false);
    std::string getUniqueKey(const std::optional<std::string>& base = std::nullopt);
    // The class's full dotted name.
    std::string getKeyForClass(const rt::ClassInfo* source);
    std::string getKeyWithSpacesAndBorders(const std::string& key, const rt::Ref<math::FlxPoint>& frameSize = nullptr,
                                           const rt::Ref<math::FlxPoint>& frameSpacing = nullptr,
                                           const rt::Ref<math::FlxPoint>& frameBorder = nullptr,
                                           const rt::Ref<math::FlxRect>& region = nullptr);
    // The cached copy of a source's bitmap with spaces and borders added around each frame,
    // made and cached under its bordered key on first use; null when the source gives no graphic.
    rt::Ref<Graphic> addWithSpacesAndBorders(const rt::Dynamic& source, const rt::Ref<math::FlxPoint>& frameSize = nullptr,
                                             const rt::Ref<math::FlxPoint>& frameSpacing = nullptr,
                                             const rt::Ref<math::FlxPoint>& frameBorder = nullptr,
                                             const rt::Ref<math::FlxRect>& region = nullptr);
    void remove(const rt::Ref<Graphic>& graphic);
    void removeByKey(const std::optional<std::string>& key);
    // Forgets the key here and in the asset registry's bitmap cache; destroys nothing.
    void removeKey(const std::optional<std::string>& key);
    void removeIfNoUse(const rt::Ref<Graphic>& graphic);
    // Drops (and destroys) the graphics neither persistent nor in use; run at every state switch.
    virtual void clearCache();
    // Drops (and destroys) the graphics that are unused, not persistent and destroyed on no use.
    void clearUnused();
    void dumpCache();
    void undumpCache();
    virtual void onContext();
    virtual void onAssetsReload();
    // Drops and destroys every cached graphic.
    virtual void reset();

    // The frame of a persistent 10 x 10 opaque white graphic, made on first read.
    rt::Ref<graphics::frames::FlxFrame> get_whitePixel();
    // The largest texture side the graphics driver accepts, asked anew on each read; 0 without
    // a window.
    rt::Int get_maxTextureSize();

private:
    std::recursive_mutex mutex_;
    bool takeEntry(const std::string& key, rt::Ref<Graphic>& taken);
    std::vector<rt::Ref<Graphic>> snapshot();
    std::vector<std::string> keySnapshot();
};

}  // namespace zazovu::system::frontEnds
