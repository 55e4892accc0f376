#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/frames/FlxFrameCollectionType.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace zazovu::math {
class FlxPoint;
}
namespace zazovu::graphics::frames {
class FlxFrame;
class FlxFramesCollection;
class FlxImageFrame;
class FlxAtlasFrames;
}  // namespace zazovu::graphics::frames

namespace zazovu::graphics {

// One entry of the graphics cache: a bitmap with its key, where its pixels came from, its
// users and the frame collections cut from it.
class FlxGraphic : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxGraphic)
public:
    using BitmapData = platform::display::BitmapData;
    using CollectionType = frames::FlxFrameCollectionType;
    using CollectionList = std::vector<rt::Ref<frames::FlxFramesCollection>>;

    std::optional<std::string> key;
    rt::Ref<BitmapData> bitmap;
    rt::Int width = 0;
    rt::Int height = 0;
    std::optional<std::string> assetsKey;
    // Full dotted name of the class the bitmap was made from.
    std::optional<std::string> assetsClass;
    bool persist = false;
    bool isDumped = false;
    // Left null: made by the render side on first use, so that making a graphic (also on the
    // loader thread) never touches the GPU.
    rt::Ref<rt::Object> shader;
    std::map<CollectionType, CollectionList> frameCollections;
    std::vector<CollectionType> frameCollectionTypes;
    bool unique = false;
    rt::Ref<frames::FlxImageFrame> _imageFrame;
    rt::Int _useCount = 0;
    bool _destroyOnNoUse = true;

    static inline bool defaultPersist = false;

    void construct(const std::optional<std::string>& key, const rt::Ref<BitmapData>& bitmap, std::optional<bool> persist = std::nullopt);

    static rt::Ref<FlxGraphic> createGraphic(const rt::Ref<BitmapData>& bitmap, const std::optional<std::string>& key, bool unique = false,
                                             bool cache = true);
    static rt::Ref<FlxGraphic> fromAssetKey(const std::string& source, bool unique = false,
                                            const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static rt::Ref<FlxGraphic> fromBitmapData(const rt::Ref<BitmapData>& source, bool unique = false,
                                              const std::optional<std::string>& key = std::nullopt, bool cache = true);
    // The bitmap is a new instance of `source` made with no arguments; a class that is no
    // bitmap class, or makes no bitmap, gives null and caches nothing.
    static rt::Ref<FlxGraphic> fromClass(const rt::ClassInfo* source, bool unique = false,
                                         const std::optional<std::string>& key = std::nullopt, bool cache = true);
    // The frame painted at its source size into a bitmap of its own, keyed "<parent key>:<frame name>".
    static rt::Ref<FlxGraphic> fromFrame(const rt::Ref<frames::FlxFrame>& source, bool unique = false,
                                         const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static rt::Ref<FlxGraphic> fromFrames(const rt::Ref<frames::FlxFramesCollection>& source, bool unique = false,
                                          const std::optional<std::string>& key = std::nullopt);
    static rt::Ref<FlxGraphic> fromGraphic(const rt::Ref<FlxGraphic>& source, bool unique = false,
                                           const std::optional<std::string>& key = std::nullopt);
    static rt::Ref<FlxGraphic> fromRectangle(rt::Int width, rt::Int height, rt::Int color, bool unique = false,
                                             const std::optional<std::string>& key = std::nullopt);
    static rt::Ref<BitmapData> getBitmap(const rt::Ref<BitmapData>& bitmap, bool unique = false);

    void addFrameCollection(const rt::Ref<frames::FlxFramesCollection>& collection);
    CollectionList& getFramesCollections(CollectionType type);
    rt::Ref<frames::FlxFrame> getEmptyFrame(const rt::Ref<math::FlxPoint>& size);
    rt::Ref<BitmapData> getBitmapFromSystem();
    void dump() {}
    void undump();
    void onContext();
    void onAssetsReload();
    void destroy() override;
    rt::Ref<BitmapData> set_bitmap(const rt::Ref<BitmapData>& value);
    rt::Int get_useCount() const { return _useCount; }
    rt::Int set_useCount(rt::Int value);
    bool get_destroyOnNoUse() const { return _destroyOnNoUse; }
    bool set_destroyOnNoUse(bool value);
    bool get_canBeDumped() const { return assetsClass.has_value() || assetsKey.has_value(); }
    rt::Ref<frames::FlxImageFrame> get_imageFrame();
    rt::Ref<frames::FlxAtlasFrames> get_atlasFrames();
    bool isDestroyed() const { return destroyed_; }

private:
    bool destroyed_ = false;
};

}  // namespace zazovu::graphics
