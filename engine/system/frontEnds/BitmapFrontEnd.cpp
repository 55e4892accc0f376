/*
 * Keeps graphics in a list of entries with one key each, so that equal requests can share a
 * graphic. Sources go through the FlxGraphic factories, while the cache itself is searched and
 * changed by key. Each access to the list takes a lock, and several methods call others while
 * holding it, so the lock must allow the same thread to enter again. Removal comes in two forms:
 * forgetting a key, and forgetting it and destroying the graphic. Work on many graphics runs over
 * a copy of the list or its keys, outside the lock, so that the list may change meanwhile.
 */
#include "engine/system/frontEnds/BitmapFrontEnd.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "platform/app/Window.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassValueConvert.h"
#include "runtime/Num.h"

namespace zazovu::system::frontEnds {

using graphics::FlxGraphic;
using platform::display::BitmapData;

// Chooses the factory by the type of the source: a graphic, a bitmap, or else an asset key. An
// object of another type falls through and its text form is used as the asset key. A null source
// gives null.
rt::Ref<FlxGraphic> BitmapFrontEnd::add(const rt::Dynamic& source, bool unique, const std::optional<std::string>& key) {
    auto guard = lock();
    if (auto object = source.object()) {
        if (auto graphic = rt::cast<FlxGraphic>(object)) return FlxGraphic::fromGraphic(graphic, unique, key);
        if (auto bitmap = rt::cast<BitmapData>(object)) return FlxGraphic::fromBitmapData(bitmap, unique, key);
    }
    if (source.isNull()) return nullptr;
    return FlxGraphic::fromAssetKey(source.isString() ? source.str() : source.toString(), unique, key);
}

rt::Ref<FlxGraphic> BitmapFrontEnd::create(rt::Int width, rt::Int height, rt::Int color, bool unique,
                                           const std::optional<std::string>& key) {
    return FlxGraphic::fromRectangle(width, height, color, unique, key);
}

// Searches from the front; null means that there is no entry or that the entry holds no graphic.
rt::Ref<FlxGraphic> BitmapFrontEnd::get(const std::string& key) {
    auto guard = lock();
    for (auto& entry : _cache)
        if (entry.key == key) return entry.graphic;
    return nullptr;
}

// Replaces the graphic in place when the key exists, which keeps keys unique. The graphic replaced
// is not destroyed, only let go by the cache.
void BitmapFrontEnd::cacheGraphic(const std::string& key, const rt::Ref<FlxGraphic>& graphic) {
    auto guard = lock();
    for (auto& entry : _cache)
        if (entry.key == key) {
            entry.graphic = graphic;
            return;
        }
    _cache.push_back({key, graphic});
}

// A graphic without a key can't be looked up, so it is handed back uncached.
rt::Ref<FlxGraphic> BitmapFrontEnd::addGraphic(const rt::Ref<FlxGraphic>& graphic) {
    if (graphic && graphic->key) cacheGraphic(*graphic->key, graphic);
    return graphic;
}

// Builds a new map on each call. Changing that map leaves the cache as it was; the graphics in it
// are the cached ones.
rt::Dynamic BitmapFrontEnd::cacheByName() {
    auto guard = lock();
    auto map = std::make_shared<rt::StringMap>();
    for (auto& entry : _cache) map->set(entry.key, rt::Dynamic(entry.graphic));
    return rt::Dynamic(map);
}

// Replaces the whole cache with the entries of a map or a record. The old entries are dropped
// without destroying their graphics. Items that give no graphic are skipped, and a value of any
// other kind leaves the cache empty.
void BitmapFrontEnd::storeCacheByName(const rt::Dynamic& value) {
    auto guard = lock();
    _cache.clear();
    auto keep = [&](const std::string& key, const rt::Dynamic& item) {
        if (auto graphic = rt::fromDynamic<rt::Ref<FlxGraphic>>(item)) cacheGraphic(key, graphic);
    };
    if (auto map = value.stringMap())
        for (auto& [key, item] : map->entries()) keep(key, item);
    else if (auto record = value.rec())
        for (auto& [key, item] : record->fields()) keep(key, item);
}

std::optional<std::string> BitmapFrontEnd::findKeyForBitmap(const rt::Ref<BitmapData>& bitmap) {
    auto guard = lock();
    // Without this check, null would match an entry whose graphic has no bitmap.
    if (!bitmap) return std::nullopt;
    for (auto& entry : _cache)
        if (entry.graphic && entry.graphic->bitmap == bitmap) return entry.key;
    return std::nullopt;
}

// The user's key wins over the system's. With "hero" and "a.png" the result is "hero", unless a
// unique key is asked for; then, or with neither key, getUniqueKey decides.
std::string BitmapFrontEnd::generateKey(const std::optional<std::string>& systemKey, const std::optional<std::string>& userKey,
                                        bool unique) {
    const std::optional<std::string>& key = userKey ? userKey : systemKey;
    if (unique || !key) return getUniqueKey(key);
    return *key;
}

// Returns the base itself while it is free and otherwise appends a number. The key is not
// reserved: it stays free until a graphic is cached under it.
std::string BitmapFrontEnd::getUniqueKey(const std::optional<std::string>& base) {
    auto guard = lock();
    std::string plain = base.value_or("pixels");
    if (!checkCache(plain)) return plain;
    std::string candidate;
    do {
        // One counter serves all bases: if it stands at 4 and "hero" is taken, "hero5" is tried,
        // and the next clash on "pixels" tries "pixels6". The loop passes over numbers already in
        // use.
        _lastUniqueKeyIndex = rt::num::add(_lastUniqueKeyIndex, 1);
        candidate = plain + std::to_string(_lastUniqueKeyIndex);
    } while (checkCache(candidate));
    return candidate;
}

std::string BitmapFrontEnd::getKeyForClass(const rt::ClassInfo* source) { return source ? source->fullName() : std::string(); }

// Appends only the parts given, in a fixed order, so equal layouts of one picture get equal keys
// and different layouts don't share an entry. Key "tiles" with 16 by 16 frames and spacing 2 by 2
// becomes "tiles_FrameSize:16_16_Spaces:2_2".
std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const std::string& key, const rt::Ref<math::FlxPoint>& frameSize,
                                                       const rt::Ref<math::FlxPoint>& frameSpacing,
                                                       const rt::Ref<math::FlxPoint>& frameBorder, const rt::Ref<math::FlxRect>& region) {
    using rt::num::format;
    std::string result = key;
    if (region)
        result += "_Region:" + format(region->x) + "_" + format(region->y) + "_" + format(region->width) + "_" + format(region->height);
    if (frameSize) result += "_FrameSize:" + format(frameSize->x) + "_" + format(frameSize->y);
    if (frameSpacing) result += "_Spaces:" + format(frameSpacing->x) + "_" + format(frameSpacing->y);
    if (frameBorder) result += "_Border:" + format(frameBorder->x) + "_" + format(frameBorder->y);
    return result;
}

rt::Ref<FlxGraphic> BitmapFrontEnd::addWithSpacesAndBorders(const rt::Dynamic& source, const rt::Ref<math::FlxPoint>& frameSize,
                                                            const rt::Ref<math::FlxPoint>& frameSpacing,
                                                            const rt::Ref<math::FlxPoint>& frameBorder,
                                                            const rt::Ref<math::FlxRect>& region) {
    auto held = lock();  // look-up then insert, as another thread may add graphics
    // The plain picture is loaded or found first, as its key is the base of the derived key.
    auto graphic = add(source, false);
    if (!graphic) return nullptr;
    std::string key = getKeyWithSpacesAndBorders(graphic->key.value_or(""), frameSize, frameSpacing, frameBorder, region);
    auto bordered = get(key);
    // Only the first request for a layout does the pixel work; later ones find the result under
    // the derived key.
    if (!bordered)
        bordered =
            add(util::FlxBitmapDataUtil::addSpacesAndBorders(graphic->bitmap, frameSize, frameSpacing, frameBorder, region), false, key);
    return bordered;
}

// Takes an entry out without destroying its graphic and hands that to the caller, who can then
// destroy it outside the lock. True means that an entry was found, even one holding no graphic.
// The decoded picture under the key is dropped from the asset cache in either case.
bool BitmapFrontEnd::takeEntry(const std::string& key, rt::Ref<FlxGraphic>& taken) {
    auto guard = lock();
    platform::assets::Assets::cache.removeBitmapData(key);
    for (auto it = _cache.begin(); it != _cache.end(); ++it)
        if (it->key == key) {
            taken = it->graphic;
            _cache.erase(it);
            return true;
        }
    return false;
}

// Destroys the graphic even when the cache doesn't hold it or it has no key.
void BitmapFrontEnd::remove(const rt::Ref<FlxGraphic>& graphic) {
    if (!graphic) return;
    if (graphic->key) {
        // A key can be handed to a newer graphic once this one left the cache: that entry, and the
        // decoded picture filed under the key, stay the newer graphic's.
        auto guard = lock();
        for (auto it = _cache.begin(); it != _cache.end(); ++it)
            if (it->key == *graphic->key) {
                if (it->graphic == graphic) {
                    platform::assets::Assets::cache.removeBitmapData(*graphic->key);
                    _cache.erase(it);
                }
                break;
            }
    }
    // The guard ended with the block above, so the lock taken here is no longer held during
    // destroy.
    graphic->destroy();
}

void BitmapFrontEnd::removeByKey(const std::optional<std::string>& key) {
    if (!key) return;
    rt::Ref<FlxGraphic> taken;
    // The entry may have held no graphic, hence the second test.
    if (takeEntry(*key, taken) && taken) taken->destroy();
}

// Forgets the key but leaves the graphic intact for those still using it, unlike removeByKey.
void BitmapFrontEnd::removeKey(const std::optional<std::string>& key) {
    if (!key) return;
    rt::Ref<FlxGraphic> forgotten;
    takeEntry(*key, forgotten);
}

void BitmapFrontEnd::removeIfNoUse(const rt::Ref<FlxGraphic>& graphic) {
    if (graphic && graphic->get_useCount() == 0 && !graphic->persist) remove(graphic);
}

// The copied references keep the graphics alive while the caller works through them without the
// lock.
std::vector<rt::Ref<FlxGraphic>> BitmapFrontEnd::snapshot() {
    auto guard = lock();
    std::vector<rt::Ref<FlxGraphic>> graphics;
    for (auto& entry : _cache) graphics.push_back(entry.graphic);
    return graphics;
}

// Drops what is neither persistent nor in use: a graphic with use count 2 stays, a persistent one
// with count 0 stays, and one with count 0 and no persist flag goes. Unlike clearUnused, it
// doesn't ask for destroyOnNoUse.
void BitmapFrontEnd::clearCache() {
    std::vector<rt::Ref<FlxGraphic>> dropped;
    {
        auto guard = lock();
        std::erase_if(_cache, [&](Entry& entry) {
            if (entry.graphic && (entry.graphic->persist || entry.graphic->get_useCount() > 0)) return false;
            platform::assets::Assets::cache.removeBitmapData(entry.key);
            // Collected first and destroyed after the lock is released, so destroy can't disturb
            // the list during the erase.
            if (entry.graphic) dropped.push_back(entry.graphic);
            return true;
        });
    }
    for (auto& graphic : dropped) graphic->destroy();
}

std::vector<std::string> BitmapFrontEnd::keySnapshot() {
    auto guard = lock();
    std::vector<std::string> keys;
    keys.reserve(_cache.size());
    for (auto& entry : _cache) keys.push_back(entry.key);
    return keys;
}

void BitmapFrontEnd::clearUnused() {
    // Walks a copy of the keys, because removeByKey erases from the list and would break an
    // iteration over it. Each key is looked up again, as its entry may be gone by then.
    for (auto& key : keySnapshot()) {
        auto graphic = get(key);
        if (graphic && graphic->get_useCount() <= 0 && !graphic->persist && graphic->get_destroyOnNoUse()) removeByKey(key);
    }
}

void BitmapFrontEnd::dumpCache() {
    // Graphics that can't be dumped are passed over; undumpCache in turn touches only those marked
    // as dumped.
    for (auto& key : keySnapshot())
        if (auto graphic = get(key); graphic && graphic->get_canBeDumped()) graphic->dump();
}

void BitmapFrontEnd::undumpCache() {
    for (auto& key : keySnapshot())
        if (auto graphic = get(key); graphic && graphic->isDumped) graphic->undump();
}

void BitmapFrontEnd::onContext() {
    for (auto& graphic : snapshot())
        if (graphic) graphic->onContext();
}

void BitmapFrontEnd::onAssetsReload() {
    for (auto& graphic : snapshot())
        if (graphic) graphic->onAssetsReload();
}

// Empties the cache completely: persistent graphics and those in use are destroyed too.
void BitmapFrontEnd::reset() {
    std::vector<Entry> entries;
    {
        auto guard = lock();
        // Its graphic is destroyed below; the next read builds a new one.
        _whitePixel = nullptr;
        entries = std::move(_cache);
        // A moved-from list has no guaranteed content, so it is cleared explicitly.
        _cache.clear();
        for (auto& entry : entries) platform::assets::Assets::cache.removeBitmapData(entry.key);
    }
    for (auto& entry : entries)
        if (entry.graphic) entry.graphic->destroy();
}

// Builds the white frame on first use and returns the same one until reset. The lock is held
// throughout, so two threads can't both build it.
rt::Ref<graphics::frames::FlxFrame> BitmapFrontEnd::get_whitePixel() {
    auto guard = lock();
    if (!_whitePixel) {
        auto pixels = rt::make<BitmapData>(10, 10, true, 0xFFFFFFFFu);
        auto graphic = add(rt::Dynamic(pixels), true, std::string("whitePixels"));
        // Keeps clearCache and clearUnused from destroying the graphic behind the stored frame.
        graphic->persist = true;
        _whitePixel = graphic->get_imageFrame()->get_frame();
    }
    return _whitePixel;
}

// Gives 0 while there is no stage or window to ask.
rt::Int BitmapFrontEnd::get_maxTextureSize() {
    auto stage = FlxG::get_stage();
    return stage && stage->window ? stage->window->maxTextureSize() : 0;
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::BitmapFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::BitmapFrontEnd, "zazovu.system.frontEnds.BitmapFrontEnd", rt::Object) {
    // Reflection sees the entry list as a map from key to graphic. Reading gives a copy, so a
    // changed map takes effect only when it is assigned back.
    c.fieldBy(
        "_cache", [](BitmapFrontEnd& b) { return b.cacheByName(); },
        [](BitmapFrontEnd& b, const rt::Dynamic& v) { b.storeCacheByName(v); });
    RT_FIELD(c, _whitePixel);
    RT_FIELD(c, _lastUniqueKeyIndex);
    RT_COMPUTED_GET(c, whitePixel);
    RT_COMPUTED_GET(c, maxTextureSize);
    RT_METHOD(c, add);
    RT_METHOD(c, create);
    RT_METHOD(c, addGraphic);
    RT_METHOD(c, get);
    RT_METHOD(c, checkCache);
    RT_METHOD(c, findKeyForBitmap);
    RT_METHOD(c, generateKey);
    RT_METHOD(c, getUniqueKey);
    RT_METHOD(c, getKeyForClass);
    RT_METHOD(c, getKeyWithSpacesAndBorders);
    RT_METHOD(c, remove);
    RT_METHOD(c, removeByKey);
    RT_METHOD(c, removeKey);
    RT_METHOD(c, removeIfNoUse);
    RT_METHOD(c, clearCache);
    RT_METHOD(c, clearUnused);
    RT_METHOD(c, dumpCache);
    RT_METHOD(c, undumpCache);
    RT_METHOD(c, onContext);
    RT_METHOD(c, onAssetsReload);
    RT_METHOD(c, reset);
    RT_METHOD(c, get_whitePixel);
    RT_METHOD(c, get_maxTextureSize);
}
