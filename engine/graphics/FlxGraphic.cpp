/*
 * Makes graphics from assets, bitmaps, classes, frames and rectangles, and keeps them shared
 * through the bitmap cache. The cached routes hold the cache lock, work out a final key, return an
 * entry already under it where sharing is wanted, and otherwise pass new pixels to createGraphic,
 * which stores the result. The asset key or class name noted on a graphic lets undump fetch its
 * pixels again later. The setters for the use count and for destroyOnNoUse ask the cache to remove
 * an entry without users, and destroy releases the bitmap and the frame collections.
 */
#include "engine/graphics/FlxGraphic.h"

#include "engine/FlxG.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassValueConvert.h"

namespace zazovu::graphics {

using platform::assets::Assets;
using platform::display::BitmapData;
using util::FlxDestroyUtil;

// A null bitmap is accepted: width and height then stay 0 until set_bitmap gets a real one.
void FlxGraphic::construct(const std::optional<std::string>& key, const rt::Ref<BitmapData>& bitmap, std::optional<bool> persist) {
    _destroyOnNoUse = true;
    this->key = key;
    this->persist = persist.value_or(defaultPersist);
    frameCollections.clear();
    frameCollectionTypes.clear();
    if (bitmap) set_bitmap(bitmap);
}

// Null passes through when the bitmap is shared, but a unique copy needs something to clone, so
// that case fails loudly.
rt::Ref<BitmapData> FlxGraphic::getBitmap(const rt::Ref<BitmapData>& bitmap, bool unique) {
    if (unique && !bitmap) rt::fail("FlxGraphic: cannot make a unique copy of a null bitmap");
    return unique ? bitmap->clone() : bitmap;
}

// With cache false the key is dropped as well, so the graphic returned has none even if the caller
// passed one.
rt::Ref<FlxGraphic> FlxGraphic::createGraphic(const rt::Ref<BitmapData>& bitmap, const std::optional<std::string>& key, bool unique,
                                              bool cache) {
    auto pixels = getBitmap(bitmap, unique);
    if (!cache) return rt::make<FlxGraphic>(std::nullopt, pixels);
    // Callers such as fromAssetKey already hold this lock when they get here, so it has to allow
    // being taken again on the same thread.
    auto lock = FlxG::bitmap->lock();
    auto graphic = rt::make<FlxGraphic>(key, pixels);
    graphic->unique = unique;
    // A null key has no place in the key map; such an entry stays outside it, as with cache false.
    if (key) FlxG::bitmap->cacheGraphic(*key, graphic);
    return graphic;
}

rt::Ref<FlxGraphic> FlxGraphic::fromAssetKey(const std::string& source, bool unique, const std::optional<std::string>& key, bool cache) {
    if (!cache) {
        if (!Assets::exists(source)) return nullptr;
        auto bitmap = Assets::getBitmapData(source, false);
        return bitmap ? createGraphic(bitmap, key, unique, false) : nullptr;
    }
    auto lock = FlxG::bitmap->lock();
    std::string finalKey = FlxG::bitmap->generateKey(source, key, unique);
    // The cache is asked before the asset is checked, so a graphic already loaded is returned even
    // if its asset can no longer be found.
    if (auto cached = FlxG::bitmap->get(finalKey)) return cached;
    if (!Assets::exists(source)) return nullptr;
    auto bitmap = Assets::getBitmapData(source, false);
    if (!bitmap) return nullptr;
    auto graphic = createGraphic(bitmap, finalKey, unique, true);
    // Noting the source is what makes get_canBeDumped true and lets getBitmapFromSystem load the
    // pixels again.
    graphic->assetsKey = source;
    return graphic;
}

rt::Ref<FlxGraphic> FlxGraphic::fromBitmapData(const rt::Ref<BitmapData>& source, bool unique, const std::optional<std::string>& key,
                                               bool cache) {
    if (!cache) return createGraphic(source, key, unique, false);
    auto lock = FlxG::bitmap->lock();
    // A bitmap that already belongs to a cached graphic is keyed after that graphic. The origin is
    // read from the same entry, so that a copy made below can be reloaded from the same asset or
    // class.
    std::optional<std::string> systemKey = FlxG::bitmap->findKeyForBitmap(source);
    std::optional<std::string> assetsKey, assetsClass;
    if (systemKey) {
        if (auto held = FlxG::bitmap->get(*systemKey)) {
            assetsKey = held->assetsKey;
            assetsClass = held->assetsClass;
        }
    }
    std::string finalKey = FlxG::bitmap->generateKey(systemKey, key, unique);
    // For a bitmap that is cached and not wanted unique, this normally ends the call with the
    // graphic that holds it.
    if (auto cached = FlxG::bitmap->get(finalKey)) return cached;
    auto graphic = createGraphic(source, finalKey, unique, true);
    graphic->assetsKey = assetsKey;
    graphic->assetsClass = assetsClass;
    return graphic;
}

namespace {
rt::Ref<BitmapData> bitmapOfClass(const rt::ClassInfo& source) {
    // The class is checked before an instance is made, so nothing is constructed for a class that
    // is no bitmap.
    if (!source.isSubclassOf(BitmapData::staticClass())) return nullptr;
    return rt::cast<BitmapData>(source.create());
}

// An unnamed frame is known by its rectangle, in the engine's debug text of labelled values.
std::string frameKeyName(const frames::FlxFrame& frame) {
    if (frame.name) return *frame.name;
    // A frame without a rectangle counts as all zeros here.
    double x = frame.frame ? frame.frame->x : 0, y = frame.frame ? frame.frame->y : 0;
    double w = frame.frame ? frame.frame->width : 0, h = frame.frame ? frame.frame->height : 0;
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", w), LabelValuePair::weak("h", h)});
}
}  // namespace

rt::Ref<FlxGraphic> FlxGraphic::fromClass(const rt::ClassInfo* source, bool unique, const std::optional<std::string>& key, bool cache) {
    if (!source) return nullptr;
    if (!cache) {
        auto bitmap = bitmapOfClass(*source);
        return bitmap ? createGraphic(bitmap, key, unique, false) : nullptr;
    }
    auto lock = FlxG::bitmap->lock();
    // The key comes from the class name alone, so a cached graphic is found without constructing
    // another bitmap.
    std::string finalKey = FlxG::bitmap->generateKey(source->fullName(), key, unique);
    if (auto cached = FlxG::bitmap->get(finalKey)) return cached;
    auto bitmap = bitmapOfClass(*source);
    if (!bitmap) return nullptr;
    auto graphic = createGraphic(bitmap, finalKey, unique, true);
    graphic->assetsClass = source->fullName();
    return graphic;
}

rt::Ref<FlxGraphic> FlxGraphic::fromFrame(const rt::Ref<frames::FlxFrame>& source, bool unique, const std::optional<std::string>& key,
                                          bool cache) {
    if (!source) return nullptr;
    auto parent = source->get_parent();
    // Frame "idle" of a graphic keyed "hero" gives "hero:idle"; with no parent, or a parent
    // without a key, it gives "null:idle".
    std::string systemKey = (parent && parent->key ? *parent->key : std::string("null")) + ":" + frameKeyName(*source);
    auto lock = FlxG::bitmap->lock();
    std::string finalKey = FlxG::bitmap->generateKey(systemKey, key, unique);
    // Looked up whatever `cache` says, as a frame's picture is worth sharing.
    if (auto cached = FlxG::bitmap->get(finalKey)) return cached;
    // When cache is false createGraphic ignores finalKey, and the painted graphic is neither keyed
    // nor stored.
    auto graphic = createGraphic(source->paint(), finalKey, unique, cache);
    auto image = frames::FlxImageFrame::fromGraphic(graphic);
    // The new graphic has one frame covering it, which takes over the source frame's name, so the
    // picture can still be told by that name.
    if (image && image->get_frame()) image->get_frame()->name = source->name;
    return graphic;
}

rt::Ref<FlxGraphic> FlxGraphic::fromFrames(const rt::Ref<frames::FlxFramesCollection>& source, bool unique,
                                           const std::optional<std::string>& key) {
    // Only the parent graphic counts here; null frames end up as a null source, which fromGraphic
    // returns as it is.
    return fromGraphic(source ? source->get_parent() : nullptr, unique, key);
}

rt::Ref<FlxGraphic> FlxGraphic::fromGraphic(const rt::Ref<FlxGraphic>& source, bool unique, const std::optional<std::string>& key) {
    // A shared request gives back the very same graphic and ignores the key argument.
    if (!unique || !source) return source;
    auto lock = FlxG::bitmap->lock();
    // There is no cache lookup here, as each unique request gets its own clone. The source must
    // still have its bitmap, because getBitmap fails on a null one.
    std::string finalKey = FlxG::bitmap->generateKey(source->key, key, true);
    auto graphic = createGraphic(source->bitmap, finalKey, true, true);
    graphic->unique = true;
    graphic->assetsClass = source->assetsClass;
    graphic->assetsKey = source->assetsKey;
    FlxG::bitmap->cacheGraphic(finalKey, graphic);
    return graphic;
}

rt::Ref<FlxGraphic> FlxGraphic::fromRectangle(rt::Int width, rt::Int height, rt::Int color, bool unique,
                                              const std::optional<std::string>& key) {
    auto lock = FlxG::bitmap->lock();
    // A key of the caller's names the rectangle alone; the size and colour name it otherwise.
    std::string systemKey = key ? std::string() : std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(color);
    // A shared rectangle already made is found under its key as it stands, with no copy of it
    // (sprites remake theirs every frame in places).
    if (!unique)
        if (auto cached = FlxG::bitmap->get(key ? *key : systemKey)) return cached;
    // The key is generated before the second lookup because generateKey may turn the base into
    // another key, for instance for a unique request. A shared 10 by 20 rectangle of colour
    // 0xFFFFFFFF starts from "10x20:-1", as the colour is a signed integer.
    std::string finalKey = FlxG::bitmap->generateKey(systemKey, key, unique);
    if (auto cached = FlxG::bitmap->get(finalKey)) return cached;
    auto bitmap = rt::make<BitmapData>(width, height, true, static_cast<uint32_t>(color));
    // The bitmap was made just above and nobody else holds it, so unique is passed as false to
    // avoid a needless clone.
    return createGraphic(bitmap, finalKey, false, true);
}

void FlxGraphic::addFrameCollection(const rt::Ref<frames::FlxFramesCollection>& collection) {
    // Collections are refused once destroy has begun, as nothing would release them afterwards.
    // One without a type has no list to go in.
    if (destroyed_ || !collection || !collection->type) return;
    getFramesCollections(*collection->type).push_back(collection);
}

// Makes an empty list on the first request for a type and notes the type once, so
// frameCollectionTypes holds the types in order of first use. The reference stays valid while
// other types are added, since std::map does not move its elements; destroy ends it.
FlxGraphic::CollectionList& FlxGraphic::getFramesCollections(CollectionType type) {
    auto found = frameCollections.find(type);
    if (found != frameCollections.end()) return found->second;
    frameCollectionTypes.push_back(type);
    return frameCollections[type];
}

// The frame covers no pixels of the graphic but reports the wanted size as its source size.
rt::Ref<frames::FlxFrame> FlxGraphic::getEmptyFrame(const rt::Ref<math::FlxPoint>& size) {
    auto frame = rt::make<frames::FlxFrame>(self<FlxGraphic>());
    frame->type = frames::FlxFrame::EMPTY;
    frame->set_frame(math::FlxRect::get(0, 0, 0, 0));
    frame->sourceSize->set(size->x, size->y);
    // The size may be a weak pooled point, so it is handed back only after x and y have been read.
    size->putWeak();
    return frame;
}

// The class name has priority: the asset key is tried only when no class name is set, not when
// making the class fails. A unique graphic gets a clone, so its pixels are not shared with
// whatever the source hands out.
rt::Ref<BitmapData> FlxGraphic::getBitmapFromSystem() {
    rt::Ref<BitmapData> result;
    if (assetsClass) {
        if (auto info = rt::ClassInfo::byName(*assetsClass)) result = rt::cast<BitmapData>(info->create());
    } else if (assetsKey && Assets::exists(*assetsKey)) {
        result = Assets::getBitmapData(*assetsKey, false);
    }
    if (result && unique) result = result->clone();
    return result;
}

void FlxGraphic::undump() {
    // When the source gives no bitmap, the present one is left in place.
    if (auto fresh = getBitmapFromSystem()) set_bitmap(fresh);
    isDumped = false;
}

void FlxGraphic::onContext() {
    if (isDumped) undump();
}

void FlxGraphic::onAssetsReload() {
    // Graphics without a noted source, such as rectangles, have nothing to reload and keep their
    // pixels.
    if (get_canBeDumped()) undump();
}

void FlxGraphic::destroy() {
    // The bitmap is disposed exactly once and dropped, so a late second destroy (or a render
    // of this entry) finds nothing to release; width and height are kept.
    if (destroyed_) return;
    // Set before anything is released, so that addFrameCollection turns away collections offered
    // while the teardown runs.
    destroyed_ = true;
    bitmap = FlxDestroyUtil::dispose(bitmap);
    shader = nullptr;
    key.reset();
    assetsKey.reset();
    assetsClass.reset();
    _imageFrame = nullptr;
    // Both containers are moved out before the collections are destroyed. A collection that
    // reaches back to this graphic while it goes finds empty lists instead of the ones being
    // walked.
    auto types = std::move(frameCollectionTypes);
    auto collections = std::move(frameCollections);
    frameCollectionTypes.clear();
    frameCollections.clear();
    for (auto type : types) FlxDestroyUtil::destroyArray(collections[type]);
}

// Null is ignored rather than stored: the bitmap and its size stay as they were, and the null is
// returned.
rt::Ref<BitmapData> FlxGraphic::set_bitmap(const rt::Ref<BitmapData>& value) {
    if (value) {
        bitmap = value;
        width = value->get_width();
        height = value->get_height();
    }
    return value;
}

rt::Int FlxGraphic::set_useCount(rt::Int value) {
    // The removal is asked for before the new count is stored, so code reached from it still reads
    // the old count. Going from 1 to 0 removes the graphic unless persist is set or destroyOnNoUse
    // is off.
    if (value <= 0 && _destroyOnNoUse && !persist) FlxG::bitmap->remove(self<FlxGraphic>());
    return _useCount = value;
}

bool FlxGraphic::set_destroyOnNoUse(bool value) {
    // Catches up for a graphic whose count fell to 0 while the flag was off. Unlike in
    // set_useCount a key is required, so a graphic outside the key map is left alone.
    if (value && _useCount <= 0 && key && !persist) FlxG::bitmap->remove(self<FlxGraphic>());
    return _destroyOnNoUse = value;
}

rt::Ref<frames::FlxImageFrame> FlxGraphic::get_imageFrame() {
    // Built on first use with the size the graphic has at that moment, then kept until destroy.
    if (!_imageFrame) _imageFrame = frames::FlxImageFrame::fromGraphic(self<FlxGraphic>(), math::FlxRect::get(0, 0, width, height));
    return _imageFrame;
}

// This only searches and may give null; a caller that needs a collection makes one, as
// FlxAtlas::getAtlasFrames does.
rt::Ref<frames::FlxAtlasFrames> FlxGraphic::get_atlasFrames() { return frames::FlxAtlasFrames::findFrame(self<FlxGraphic>()); }

}  // namespace zazovu::graphics

using zazovu::graphics::FlxGraphic;

// Members are reachable by these names at run time, so renaming one in C++ also changes the name
// that dynamic code sees. frameCollections has its own reader because its map is keyed by an enum,
// while the map handed out is keyed by strings.
RT_REGISTER(zazovu::graphics::FlxGraphic, "zazovu.graphics.FlxGraphic", rt::Object) {
    RT_FIELD(c, key);
    RT_PROPERTY_SET(c, bitmap);
    RT_FIELD(c, width);
    RT_FIELD(c, height);
    RT_FIELD(c, assetsKey);
    RT_FIELD(c, assetsClass);
    RT_FIELD(c, persist);
    RT_COMPUTED(c, destroyOnNoUse);
    RT_FIELD(c, isDumped);
    RT_COMPUTED_GET(c, canBeDumped);
    RT_FIELD(c, shader);
    RT_COMPUTED(c, useCount);
    RT_COMPUTED_GET(c, imageFrame);
    RT_COMPUTED_GET(c, atlasFrames);
    // By name the collections read as a fresh map from the kind's name ("ATLAS") to a list.
    c.fieldBy("frameCollections", [](zazovu::graphics::FlxGraphic& g) {
        auto map = std::make_shared<rt::StringMap>();
        for (auto type : g.frameCollectionTypes)
            if (auto found = g.frameCollections.find(type); found != g.frameCollections.end())
                map->set(rt::enumName(type), rt::toDynamic(found->second));
        return rt::Dynamic(map);
    });
    RT_FIELD(c, frameCollectionTypes);
    RT_FIELD(c, unique);
    RT_FIELD(c, _imageFrame);
    RT_FIELD(c, _useCount);
    RT_FIELD(c, _destroyOnNoUse);
    RT_METHOD(c, dump);
    RT_METHOD(c, undump);
    RT_METHOD(c, destroy);
    RT_METHOD(c, onContext);
    RT_METHOD(c, set_bitmap);
    RT_METHOD(c, get_useCount);
    RT_METHOD(c, set_useCount);
    RT_METHOD(c, getEmptyFrame);
    RT_METHOD(c, onAssetsReload);
    RT_METHOD(c, get_imageFrame);
    RT_METHOD(c, get_canBeDumped);
    RT_METHOD(c, get_atlasFrames);
    RT_METHOD(c, addFrameCollection);
    RT_METHOD(c, get_destroyOnNoUse);
    RT_METHOD(c, set_destroyOnNoUse);
    RT_METHOD(c, getBitmapFromSystem);
    RT_METHOD(c, getFramesCollections);
    RT_STATIC_METHOD(c, getBitmap);
    RT_STATIC_METHOD(c, fromClass);
    RT_STATIC_METHOD(c, fromFrame);
    RT_STATIC_METHOD(c, fromFrames);
    RT_STATIC_METHOD(c, fromGraphic);
    RT_STATIC_METHOD(c, fromAssetKey);
    RT_STATIC_METHOD(c, fromRectangle);
    RT_STATIC_METHOD(c, createGraphic);
    RT_STATIC_METHOD(c, fromBitmapData);
    RT_STATIC(c, defaultPersist);
}
