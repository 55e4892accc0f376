#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}
namespace platform::geom {
class Matrix;
class Point;
}  // namespace platform::geom
namespace zazovu {
class FlxState;
}
namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math
namespace zazovu::graphics {
class FlxGraphic;
}
namespace zazovu::graphics::frames {
class FlxAtlasFrames;
class FlxTileFrames;
}  // namespace zazovu::graphics::frames

namespace zazovu::graphics::atlas {

class FlxNode;

// Packs separate bitmaps into one growing bitmap at run time, so that many small images draw
// from one cached graphic. A binary tree of nodes splits the area into packed images and free
// leaves; an image goes into the smallest free leaf that holds it, else the atlas grows right
// or down (never past its maximum size). Packed images never move. Each packed image is a
// named frame of the atlas graphic, and getLibGdxData describes them in text that the atlas
// reader loads back. Rotated images are stored turned a quarter turn counter-clockwise, the
// way that reader expects them ("rotate: true", frame angle 90).
class FlxAtlas : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxAtlas)
public:
    using BitmapRef = rt::Ref<platform::display::BitmapData>;
    using NodeRef = rt::Ref<FlxNode>;

    NodeRef root;
    std::string name;
    // Filled node of every packed image by key, in packing order (values are FlxNode objects).
    rt::Ref<rt::StringMap> nodes;
    BitmapRef bitmapData;
    bool persist = false;
    rt::Int border = 1;
    // Stored but unused: the sizes are the root's (get_width / get_height).
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int minWidth = 128;
    rt::Int minHeight = 128;
    // At 0 or less, packing treats the side as unlimited.
    rt::Int maxWidth = 1024;
    rt::Int maxHeight = 1024;
    bool allowRotation = false;
    bool powerOfTwo = false;
    rt::Ref<FlxGraphic> _graphic;
    // Queued {bmd, keyStr} records waiting for a batch insertion; null when no queue.
    rt::Ref<rt::Array> _tempStorage;

    static rt::Ref<platform::geom::Point>& point();
    static rt::Ref<platform::geom::Matrix>& matrix();
    static rt::Ref<math::FlxPoint>& defaultMinSize();
    static rt::Ref<math::FlxPoint>& defaultMaxSize();

    void construct(const std::string& name, bool powerOfTwo = false, rt::Int border = 1, bool allowRotation = false,
                   rt::Ref<math::FlxPoint> minSize = nullptr, rt::Ref<math::FlxPoint> maxSize = nullptr);

    // Packs one image (a bitmap, a bitmap class or an image asset id) under the key; a bitmap
    // needs a key. A key already packed gives its node back unchanged. Null when the image
    // does not resolve or does not fit within the maximum size.
    NodeRef addNode(const rt::Dynamic& graphic, const std::optional<std::string>& key = std::nullopt);
    // Packs a tile sheet with spacing and copied edge pixels between its tiles and answers its
    // tiles; the caller's points are only read.
    rt::Ref<frames::FlxTileFrames> addNodeWithSpacesAndBorders(const rt::Dynamic& graphic, const std::optional<std::string>& key,
                                                               const rt::Ref<math::FlxPoint>& tileSize,
                                                               const rt::Ref<math::FlxPoint>& tileSpacing = nullptr,
                                                               const rt::Ref<math::FlxPoint>& tileBorder = nullptr,
                                                               const rt::Ref<math::FlxRect>& region = nullptr);
    NodeRef getNode(const std::string& key) const;
    bool hasNodeWithName(const std::string& name) const;
    static rt::Int getNextPowerOfTwo(rt::Float number);

    rt::Ref<FlxGraphic> get_graphic();
    rt::Ref<frames::FlxAtlasFrames> getAtlasFrames();
    void addNodeToAtlasFrames(const NodeRef& node);

    // Batches: sorted (widest, then tallest; largest area first when rotation is allowed) and
    // packed together; entries that do not fit are skipped.
    rt::Ref<FlxAtlas> createQueue();
    rt::Ref<FlxAtlas> addToQueue(const rt::Dynamic& image, const std::string& key);
    rt::Ref<FlxAtlas> generateFromQueue();
    // Null (and nothing packed) when the two lists differ in length.
    rt::Ref<FlxAtlas> addNodes(const std::vector<rt::Dynamic>& images, const std::vector<std::string>& keys);
    void addFromAtlasObjects(const rt::Ref<rt::Array>& entries);
    rt::Int bitmapSorter(const rt::Dynamic& a, const rt::Dynamic& b) const;

    // The atlas description in the text form the atlas reader loads.
    std::string getLibGdxData() const;

    NodeRef insertFirstNodeInRoot(const BitmapRef& image, const std::string& key);
    NodeRef tryInsert(const BitmapRef& image, const std::string& key);
    NodeRef expand(const BitmapRef& image, const std::string& key);
    NodeRef findNodeToInsert(rt::Int insertWidth, rt::Int insertHeight) const;
    bool needToDivideHorizontally(const NodeRef& node, rt::Int insertWidth, rt::Int insertHeight) const;
    NodeRef divideNode(const NodeRef& node, rt::Int insertWidth, rt::Int insertHeight, bool divideHorizontally,
                       const BitmapRef& image = nullptr, const std::optional<std::string>& key = std::nullopt, bool rotated = false);
    void expandRoot(rt::Int newWidth, rt::Int newHeight, bool divideHorizontally, bool decideHowToDivide = false);
    void wrapRoot();
    void initRoot();
    void expandBitmapData();
    void deleteSubtree(const NodeRef& node);

    rt::Int get_width() const;
    rt::Int get_height() const;
    rt::Int set_width(rt::Int value);
    rt::Int set_height(rt::Int value);
    rt::Int set_minWidth(rt::Int value);
    rt::Int set_minHeight(rt::Int value);
    rt::Int set_maxWidth(rt::Int value);
    rt::Int set_maxHeight(rt::Int value);
    bool set_powerOfTwo(bool value);
    bool set_persist(bool value);
    BitmapRef set_bitmapData(const BitmapRef& value);

    void clear();
    void destroy() override;
    // Run before every new state is created: the atlas goes unless it persists and is in use.
    void onClear(rt::Ref<FlxState> state = nullptr);

private:
    struct Size {
        rt::Int width = 0;
        rt::Int height = 0;
        bool rotated = false;
        bool possible = false;
        long long area() const { return static_cast<long long>(width) * height; }
    };
    Size roundSize(rt::Int w, rt::Int h, bool rotated, bool possible) const;
    bool fitsMaximum(const Size& size) const;
    void refreshFrameCoordinates();
    bool listening_ = false;
};

}  // namespace zazovu::graphics::atlas
