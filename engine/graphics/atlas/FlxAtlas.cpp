/*
 * Packs many images into one growing bitmap and offers each as a frame of a single graphic. A
 * binary tree of rectangles records the room: addNode looks for a free leaf, grows the root if
 * there is none, and divideNode splits the chosen rectangle, draws the image and files the node
 * under its key. The bitmap follows the root's size only at the next draw, and swapping it goes
 * through set_bitmapData, so that the graphic and its frames keep up. A queue can collect images
 * first and pack them sorted by size. A state switch may destroy the atlas through onClear.
 */
#include "engine/graphics/atlas/FlxAtlas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxNode.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxBitmapDataUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/Num.h"

namespace zazovu::graphics::atlas {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using system::FlxAssets;

namespace {
using StateListener = rt::Listener<void(rt::Ref<FlxState>)>;

// The nodes map stores untyped values, so each lookup passes through this cast.
rt::Ref<FlxNode> asNode(const rt::Dynamic& value) { return rt::cast<FlxNode>(value.object()); }
}  // namespace

// One scratch object shared by all atlases and overwritten by each copy, so its value must not be
// relied on across calls. The same goes for matrix().
rt::Ref<Point>& FlxAtlas::point() {
    static rt::Ref<Point> value = rt::make<Point>();
    return value;
}

rt::Ref<Matrix>& FlxAtlas::matrix() {
    static rt::Ref<Matrix> value = rt::make<Matrix>();
    return value;
}

// Handed out by reference, so a change to this point affects each atlas constructed later without
// a minimum size of its own.
rt::Ref<FlxPoint>& FlxAtlas::defaultMinSize() {
    static rt::Ref<FlxPoint> value = rt::make<FlxPoint>(128, 128);
    return value;
}

rt::Ref<FlxPoint>& FlxAtlas::defaultMaxSize() {
    static rt::Ref<FlxPoint> value = rt::make<FlxPoint>(1024, 1024);
    return value;
}

// ---- construction ----------------------------------------------------------------------

void FlxAtlas::construct(const std::string& atlasName, bool usePowerOfTwo, rt::Int gap, bool rotate, rt::Ref<FlxPoint> minSize,
                         rt::Ref<FlxPoint> maxSize) {
    // The limits get plain values first, because the setters called below compare the new value
    // with the ones already stored.
    persist = false;
    allowRotation = false;
    powerOfTwo = false;
    maxWidth = maxHeight = 1024;
    minWidth = minHeight = 128;
    border = 1;
    nodes = std::make_shared<rt::StringMap>();
    name = atlasName;
    // There is no root yet, so this setter and the size setters below only store values; nothing
    // is grown until initRoot.
    set_powerOfTwo(usePowerOfTwo);
    border = gap;
    if (!minSize) minSize = defaultMinSize();
    if (!maxSize) maxSize = defaultMaxSize();
    set_minWidth(rt::num::toInt(minSize->x));
    set_minHeight(rt::num::toInt(minSize->y));
    // A maximum that is not above the minimum is replaced by the minimum. With a minimum of 256
    // and a maximum of 100 the width limit becomes 256. The minimum has to be set first, since
    // set_maxWidth refuses anything below it.
    set_maxWidth(maxSize->x > minSize->x ? rt::num::toInt(maxSize->x) : minWidth);
    set_maxHeight(maxSize->y > minSize->y ? rt::num::toInt(maxSize->y) : minHeight);
    allowRotation = rotate;
    initRoot();
    if (FlxG::signals && FlxG::signals->preStateCreate) {
        // The binding is weak, so listening to the signal does not keep the atlas alive.
        // listening_ tells destroy whether there is a listener to take off.
        FlxG::signals->preStateCreate->add(StateListener::bindWeak(self<FlxAtlas>(), &FlxAtlas::onClear));
        listening_ = true;
    }
}

void FlxAtlas::initRoot() {
    // A minimum of 100 gives a root of 128 when powers of two are asked for, and of 100 otherwise.
    rt::Int w = powerOfTwo ? getNextPowerOfTwo(minWidth) : minWidth;
    rt::Int h = powerOfTwo ? getNextPowerOfTwo(minHeight) : minHeight;
    root = rt::make<FlxNode>(FlxRect::get(0, 0, w, h), self<FlxAtlas>());
}

// ---- packing ---------------------------------------------------------------------------

FlxAtlas::NodeRef FlxAtlas::addNode(const rt::Dynamic& graphic, const std::optional<std::string>& key) {
    if (!root || !nodes) return nullptr;  // destroyed
    auto resolved = FlxAssets::resolveKey(graphic, key);
    if (!resolved) return nullptr;
    // The key alone decides: a second image under a key in use is not packed, and the node of the
    // first is returned.
    if (auto held = getNode(*resolved)) return held;
    auto image = FlxAssets::resolveBitmapData(graphic);
    // An image must take at least one pixel of room (a disposed or empty bitmap does not).
    if (!image || image->get_width() + border < 1 || image->get_height() + border < 1) return nullptr;
    // A root without a first child has not been divided, so its size can still be chosen to suit
    // this image.
    if (!root->left) return insertFirstNodeInRoot(image, *resolved);
    // Free leaves anywhere in the tree come first, whatever the root's shape.
    if (auto placed = tryInsert(image, *resolved)) return placed;
    // Growth needs a root without a second child. The wrapper is only kept when the atlas
    // does grow, so failed attempts do not pile up empty roots.
    auto previous = root;
    bool wrapped = false;
    // expand needs the root's second child to be vacant. A root that has one is put under a
    // wrapper of the same size whose second child is free.
    if (root->right) {
        wrapRoot();
        wrapped = true;
    }
    auto grown = expand(image, *resolved);
    // If the old root is still directly below the current one, the wrapper was not grown and can
    // be taken off. It is unlinked first, so the discarded node no longer refers to the live tree.
    if (!grown && wrapped && root && root->left == previous) {
        root->left = nullptr;
        root = previous;
    }
    return grown;
}

FlxAtlas::NodeRef FlxAtlas::insertFirstNodeInRoot(const BitmapRef& image, const std::string& key) {
    if (!root || root->left || !image) return nullptr;
    // The border is added once to each dimension, so it lies to the right of and below the image.
    // A 50 by 20 image with a border of 1 takes 51 by 21.
    rt::Int insertWidth = image->get_width() + border, insertHeight = image->get_height() + border;
    rt::Int w = powerOfTwo ? getNextPowerOfTwo(insertWidth) : insertWidth;
    rt::Int h = powerOfTwo ? getNextPowerOfTwo(insertHeight) : insertHeight;
    rt::Int rootWidth = std::max(w, minWidth), rootHeight = std::max(h, minHeight);
    // The minimum size need not be a power of two, so the larger of the two is rounded again: an
    // image needing 11 is rounded to 16, a minimum of 100 lifts that to 100, and this makes it
    // 128.
    if (powerOfTwo) {
        rootWidth = getNextPowerOfTwo(rootWidth);
        rootHeight = getNextPowerOfTwo(rootHeight);
    }
    // A maximum of zero or less means no limit. The check comes before the rectangle is touched,
    // so a refused image leaves the root unchanged.
    if ((maxWidth > 0 && rootWidth > maxWidth) || (maxHeight > 0 && rootHeight > maxHeight)) return nullptr;
    root->rect->width = rootWidth;
    root->rect->height = rootHeight;
    return divideNode(root, insertWidth, insertHeight, needToDivideHorizontally(root, insertWidth, insertHeight), image, key, false);
}

// True when more width than height would be left over. The larger remainder then becomes one
// full-length strip: for 51 by 21 in a 128 by 128 node, 77 is not above 107, so the node is cut
// into an upper and a lower part. Equal remainders also give false.
bool FlxAtlas::needToDivideHorizontally(const NodeRef& node, rt::Int insertWidth, rt::Int insertHeight) const {
    if (!node) return false;
    return (node->get_width() - insertWidth) > (node->get_height() - insertHeight);
}

FlxAtlas::NodeRef FlxAtlas::tryInsert(const BitmapRef& image, const std::string& key) {
    if (!image) return nullptr;
    rt::Int insertWidth = image->get_width() + border, insertHeight = image->get_height() + border;
    auto node = findNodeToInsert(insertWidth, insertHeight);
    bool rotated = false;
    if (allowRotation) {
        // The turned image is tried with width and height exchanged, and is taken only if its leaf
        // is strictly smaller; on a tie the image stays upright.
        auto turned = findNodeToInsert(insertHeight, insertWidth);
        auto area = [](const NodeRef& n) { return static_cast<long long>(n->get_width()) * n->get_height(); };
        if (turned && (!node || area(turned) < area(node))) {
            node = turned;
            rotated = true;
            // From here on the sizes are those of the image as stored, which is what divideNode
            // expects.
            std::swap(insertWidth, insertHeight);
        }
    }
    if (!node) return nullptr;
    bool side = (node->get_width() - insertWidth) > (node->get_height() - insertHeight);
    return divideNode(node, insertWidth, insertHeight, side, image, key, rotated);
}

// Walks the tree for the smallest free node that holds the given size. Children lie within their
// parent, so a branch whose top is too small is skipped whole.
FlxAtlas::NodeRef FlxAtlas::findNodeToInsert(rt::Int insertWidth, rt::Int insertHeight) const {
    // Any leaf is smaller than this, also for an atlas without a maximum size.
    long long bestArea = LLONG_MAX;
    NodeRef best;
    auto fits = [&](const NodeRef& n) { return n && n->rect && n->rect->width >= insertWidth && n->rect->height >= insertHeight; };
    std::vector<NodeRef> stack;
    NodeRef node = fits(root) || (root && root->rect) ? root : nullptr;
    while (node) {
        if (node->get_isEmpty() && fits(node)) {
            long long area = static_cast<long long>(node->get_width()) * node->get_height();
            // The strict comparison keeps the first of several equal leaves, and first children
            // are visited before second ones.
            if (area < bestArea) {
                best = node;
                bestArea = area;
            }
        }
        bool rightFits = fits(node->right), leftFits = fits(node->left);
        if (leftFits && rightFits) {
            // Both branches may hold a fitting leaf; the second waits on the stack while the first
            // is walked. An explicit stack keeps deep trees from using up the call stack.
            stack.push_back(node->right);
            node = node->left;
        } else if (leftFits) {
            node = node->left;
        } else if (rightFits) {
            node = node->right;
        } else if (!stack.empty()) {
            node = stack.back();
            stack.pop_back();
        } else {
            node = nullptr;
        }
    }
    return best;
}

// Cuts a node in two steps: a strip as long as the node and the rest, then the strip into the
// wanted rectangle and its remainder. Placing 51 by 21 in a 128 by 128 node at the origin without
// dividing horizontally gives a 128 by 21 strip with 128 by 107 below it, and in the strip the 51
// by 21 place with 77 by 21 beside it. Remainders under one pixel get no node, so the second
// children may be null.
FlxAtlas::NodeRef FlxAtlas::divideNode(const NodeRef& node, rt::Int insertWidth, rt::Int insertHeight, bool divideHorizontally,
                                       const BitmapRef& image, const std::optional<std::string>& key, bool rotated) {
    if (!node || !node->rect) return nullptr;
    auto me = self<FlxAtlas>();
    double x = node->rect->x, y = node->rect->y;
    rt::Int nodeWidth = node->get_width(), nodeHeight = node->get_height();
    NodeRef firstChild, secondChild, firstGrandChild, secondGrandChild;
    // Without a key nothing is drawn or filed; the rectangle is only reserved. expandRoot and
    // set_powerOfTwo use this to hold the place of an existing tree.
    bool filledNode = key.has_value();
    std::optional<std::string> childKey = filledNode ? key : std::optional<std::string>(std::string());
    if (divideHorizontally) {
        firstChild = rt::make<FlxNode>(FlxRect::get(x, y, insertWidth, nodeHeight), me);
        if (nodeWidth - insertWidth >= 1)
            secondChild = rt::make<FlxNode>(FlxRect::get(x + insertWidth, y, nodeWidth - insertWidth, nodeHeight), me);
        firstGrandChild = rt::make<FlxNode>(FlxRect::get(x, y, insertWidth, insertHeight), me, filledNode, childKey, rotated);
        if (nodeHeight - insertHeight >= 1)
            secondGrandChild = rt::make<FlxNode>(FlxRect::get(x, y + insertHeight, insertWidth, nodeHeight - insertHeight), me);
    } else {
        firstChild = rt::make<FlxNode>(FlxRect::get(x, y, nodeWidth, insertHeight), me);
        if (nodeHeight - insertHeight >= 1)
            secondChild = rt::make<FlxNode>(FlxRect::get(x, y + insertHeight, nodeWidth, nodeHeight - insertHeight), me);
        firstGrandChild = rt::make<FlxNode>(FlxRect::get(x, y, insertWidth, insertHeight), me, filledNode, childKey, rotated);
        if (nodeWidth - insertWidth >= 1)
            secondGrandChild = rt::make<FlxNode>(FlxRect::get(x + insertWidth, y, nodeWidth - insertWidth, insertHeight), me);
    }
    firstChild->left = firstGrandChild;
    firstChild->right = secondGrandChild;
    node->left = firstChild;
    node->right = secondChild;

    if (key && image) {
        // Must come before drawing: the root may have grown since the last image, and the new
        // place may lie outside the old bitmap.
        expandBitmapData();
        double gx = firstGrandChild->get_x(), gy = firstGrandChild->get_y();
        if (!rotated) {
            point()->setTo(gx, gy);
            bitmapData->copyPixels(image, image->get_rect(), point(), nullptr, nullptr, false);
        } else {
            // A quarter turn counter-clockwise: source (u, v) lands at (x + v, y + width - 1 - u),
            // which a frame of angle 90 turns back.
            auto& m = matrix();
            // For an image 30 wide placed at (100, 50), pixel (0, 0) ends at (100, 79) and pixel
            // (29, 0) at (100, 50).
            m->identity();
            m->rotate(-std::numbers::pi / 2);
            m->translate(gx, gy + image->get_width());
            bitmapData->draw(image, m);
        }
        // Does nothing while no graphic has been asked for; getAtlasFrames adds the frames missed
        // until then.
        addNodeToAtlasFrames(firstGrandChild);
        nodes->set(*key, rt::Dynamic(std::static_pointer_cast<rt::Object>(firstGrandChild)));
    }
    return firstGrandChild;
}

// Puts the root under a new one of equal size. No position changes, but the new root's second
// child is vacant, which is the condition expand checks.
void FlxAtlas::wrapRoot() {
    if (!root || !root->rect) return;
    auto wrapper = rt::make<FlxNode>(FlxRect::get(0, 0, root->rect->width, root->rect->height), self<FlxAtlas>());
    wrapper->left = root;
    root = wrapper;
}

void FlxAtlas::expandRoot(rt::Int newWidth, rt::Int newHeight, bool divideHorizontally, bool decideHowToDivide) {
    if (!root) return;
    rt::Int oldWidth = root->get_width(), oldHeight = root->get_height();
    // The root never shrinks here: a request that is larger in neither direction does nothing.
    if (newWidth <= oldWidth && newHeight <= oldHeight) return;
    auto grown = rt::make<FlxNode>(FlxRect::get(0, 0, newWidth, newHeight), self<FlxAtlas>());
    // When the caller leaves the choice open, the given direction is overruled by comparing the
    // room left around the old root.
    if (decideHowToDivide) divideHorizontally = needToDivideHorizontally(grown, oldWidth, oldHeight);
    // The old area is reserved at (0, 0), so images packed before keep their coordinates and their
    // pixels need no shifting.
    divideNode(grown, oldWidth, oldHeight, divideHorizontally);
    // The old tree takes the place of the reserved node, which is dropped. divideNode always makes
    // both first children, so this chain is never null for a new node.
    grown->left->left = root;
    root = grown;
}

FlxAtlas::Size FlxAtlas::roundSize(rt::Int w, rt::Int h, bool rotated, bool possible) const {
    Size size{w, h, rotated, possible};
    if (powerOfTwo) {
        size.width = getNextPowerOfTwo(w);
        size.height = getNextPowerOfTwo(h);
    }
    return size;
}

bool FlxAtlas::fitsMaximum(const Size& size) const {
    // A size marked impossible stays so. This is how the turned candidates drop out when rotation
    // is not allowed.
    return size.possible && (maxWidth <= 0 || size.width <= maxWidth) && (maxHeight <= 0 || size.height <= maxHeight);
}

FlxAtlas::NodeRef FlxAtlas::expand(const BitmapRef& image, const std::string& key) {
    if (!root || root->right || !image) return nullptr;
    rt::Int insertWidth = image->get_width() + border, insertHeight = image->get_height() + border;
    rt::Int rootWidth = root->get_width(), rootHeight = root->get_height();

    // Four ways to grow are compared, to the right or downwards, each with the image upright or
    // turned, with the sizes already rounded as the root would end up.
    Size right = roundSize(rootWidth + insertWidth, std::max(rootHeight, insertHeight), false, true);
    Size bottom = roundSize(std::max(rootWidth, insertWidth), rootHeight + insertHeight, false, true);
    Size rotatedRight = roundSize(rootWidth + insertHeight, std::max(rootHeight, insertWidth), true, allowRotation);
    Size rotatedBottom = roundSize(std::max(rootWidth, insertHeight), rootHeight + insertWidth, true, allowRotation);
    right.possible = fitsMaximum(right);
    bottom.possible = fitsMaximum(bottom);
    rotatedRight.possible = fitsMaximum(rotatedRight);
    rotatedBottom.possible = fitsMaximum(rotatedBottom);
    if (!right.possible && !bottom.possible && !rotatedRight.possible && !rotatedBottom.possible) return nullptr;

    auto choose = [](const Size& upright, const Size& turned) {
        // Turning has to bring a strictly smaller root; on equal areas the image stays upright.
        if (upright.possible) return turned.possible && turned.area() < upright.area() ? turned : upright;
        return turned;  // possible or not
    };
    Size rightChoice = choose(right, rotatedRight), bottomChoice = choose(bottom, rotatedBottom);
    long long rightArea = rightChoice.possible ? rightChoice.area() : 0, bottomArea = bottomChoice.possible ? bottomChoice.area() : 0;
    // A direction that is not possible gets an area one above the other's, so it loses the
    // comparison below. Both cannot be impossible here, since that case has returned already.
    if (!rightChoice.possible) rightArea = bottomArea + 1;
    if (!bottomChoice.possible) bottomArea = rightArea + 1;

    // A 128 by 128 root that must take 51 by 21 would become 179 by 128 (22912) or 128 by 149
    // (19072), so it grows downwards. Equal areas grow to the right.
    bool growDown = bottomArea < rightArea;
    const Size& chosen = growDown ? bottomChoice : rightChoice;
    rt::Int w = chosen.rotated ? insertHeight : insertWidth, h = chosen.rotated ? insertWidth : insertHeight;
    NodeRef node;
    if (growDown) {
        // The root first grows by just what the image needs, without rounding, so that its second
        // child is the new strip: below the old area here, beside it in the other case.
        expandRoot(std::max(rootWidth, w), rootHeight + h, false);
    } else {
        expandRoot(rootWidth + w, std::max(rootHeight, h), true);
    }
    // The image goes to the corner of the new strip. This must precede the next expandRoot, after
    // which root->right may be another node or null.
    node = divideNode(root->right, w, h, true, image, key, chosen.rotated);
    // Power-of-two rounding may want a larger root still; the bitmap follows at the next draw.
    expandRoot(chosen.width, chosen.height, false, true);
    return node;
}

void FlxAtlas::expandBitmapData() {
    if (!root) return;
    rt::Int w = root->get_width(), h = root->get_height();
    // The usual case while images still fit: the sizes agree and the bitmap is kept.
    if (bitmapData && !bitmapData->disposed() && bitmapData->get_width() == w && bitmapData->get_height() == h) return;
    auto grown = rt::make<BitmapData>(w, h, true, 0u);
    if (bitmapData && !bitmapData->disposed()) {
        point()->setTo(0, 0);
        // The root grows only to the right and downwards, so a plain copy to the top left corner
        // leaves each packed image where its node says.
        grown->copyPixels(bitmapData, bitmapData->get_rect(), point(), nullptr, nullptr, false);
    }
    // The graphic (when there is one) takes the new bitmap before the old one goes.
    auto old = bitmapData;
    set_bitmapData(grown);
    util::FlxDestroyUtil::dispose(old);
}

void FlxAtlas::deleteSubtree(const NodeRef& node) {
    if (!node) return;
    // Children before their parent, first child before second; iterative, so a deep chain of
    // wrapped roots cannot exhaust the stack.
    std::vector<std::pair<NodeRef, bool>> stack{{node, false}};
    while (!stack.empty()) {
        // Taken as a copy, because pop_back destroys the stack's own element. The flag marks the
        // second visit: a node is first put back beneath its children and is destroyed when it
        // comes up again.
        auto [current, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            current->destroy();
            continue;
        }
        stack.push_back({current, true});
        if (current->right) stack.push_back({current->right, false});
        if (current->left) stack.push_back({current->left, false});
    }
}

// ---- lookup ----------------------------------------------------------------------------

FlxAtlas::NodeRef FlxAtlas::getNode(const std::string& key) const {
    if (!nodes || !nodes->has(key)) return nullptr;
    return asNode(nodes->get(key));
}

bool FlxAtlas::hasNodeWithName(const std::string& nodeName) const { return nodes && nodes->has(nodeName); }

// Gives 8 for 5, 128 for 128 and also 128 for 128.9, as the fraction is cut off first. NaN and
// anything below 2 give 1.
rt::Int FlxAtlas::getNextPowerOfTwo(rt::Float number) {
    if (std::isnan(number) || number < 2) return 1;
    long long n = number >= 2147483647.0 ? 2147483647LL : static_cast<long long>(std::trunc(number));
    long long power = 1;
    while (power < n) power <<= 1;
    // 2^31 does not fit: such a size is refused by every maximum anyway.
    return power > INT_MAX ? INT_MAX : static_cast<rt::Int>(power);
}

// ---- graphic and frames ----------------------------------------------------------------

rt::Ref<FlxGraphic> FlxAtlas::get_graphic() {
    // The cache may have destroyed the graphic on its own; such an entry is let go so that a new
    // one is registered below.
    if (_graphic && _graphic->isDestroyed()) _graphic = nullptr;
    if (_graphic) return _graphic;
    if (!root) return nullptr;  // destroyed
    // An atlas that has packed nothing yet still answers a graphic: an empty bitmap of its size.
    if (!bitmapData || bitmapData->disposed()) expandBitmapData();
    // The atlas name is the cache key, and clear and destroy remove the graphic by that same name.
    // Atlases in use together therefore need different names.
    _graphic = FlxG::bitmap->add(rt::Dynamic(std::static_pointer_cast<rt::Object>(bitmapData)), false, name);
    if (_graphic) {
        _graphic->persist = persist;
        // The graphic's bitmap is the atlas's own: the last sprite letting go of it must not
        // dispose the packed images while the atlas goes on packing. The cache clearing of a
        // state switch still drops it, and the atlas then goes as well (onClear).
        _graphic->set_destroyOnNoUse(false);
    }
    return _graphic;
}

rt::Ref<frames::FlxAtlasFrames> FlxAtlas::getAtlasFrames() {
    auto graphic = get_graphic();
    if (!graphic) return nullptr;
    auto collection = graphic->get_atlasFrames();
    // addNodeToAtlasFrames asks the graphic for its collection again, so making the collection has
    // to attach it to the graphic.
    if (!collection) collection = rt::make<frames::FlxAtlasFrames>(graphic);
    // Brings in the images packed before the graphic existed. Keys already in the collection are
    // skipped, so repeated calls add no duplicates.
    if (nodes)
        for (auto& [key, value] : nodes->entries()) addNodeToAtlasFrames(asNode(value));
    return collection;
}

void FlxAtlas::addNodeToAtlasFrames(const NodeRef& node) {
    if (!_graphic || _graphic->isDestroyed() || !node || !node->filled || !node->key) return;
    auto collection = _graphic->get_atlasFrames();
    if (!collection || collection->framesHash.contains(*node->key)) return;
    // The border belongs to the node but not to the picture. A 50 by 20 image with a border of 1
    // has a 51 by 21 node and a 50 by 20 frame; turned, the node is 21 by 51 and the frame 20 by
    // 50, with a source size of 50 by 20 and an angle of 90.
    rt::Int w = node->get_width() - border, h = node->get_height() - border;
    auto sourceSize = node->rotated ? FlxPoint::get(h, w) : FlxPoint::get(w, h);
    collection->addAtlasFrame(FlxRect::get(node->get_x(), node->get_y(), w, h), sourceSize, FlxPoint::get(0, 0), *node->key,
                              node->rotated ? 90 : 0);
}

void FlxAtlas::refreshFrameCoordinates() {
    // Frames keep their region as fractions of the graphic's size, which has just changed.
    if (!_graphic || _graphic->isDestroyed()) return;
    // Giving a frame its own rectangle again makes it work out the fractions anew: a left edge at
    // 64 goes from 0.5 to 0.25 when the graphic widens from 128 to 256.
    for (auto& [type, collections] : _graphic->frameCollections)
        for (auto& collection : collections)
            if (collection)
                for (auto& frame : collection->frames)
                    if (frame && frame->frame) frame->set_frame(frame->frame);
}

FlxAtlas::BitmapRef FlxAtlas::set_bitmapData(const BitmapRef& value) {
    if (value && _graphic && !_graphic->isDestroyed()) {
        // The graphic must take the new size before the frames are refreshed, since their
        // fractions are computed from it.
        _graphic->set_bitmap(value);
        bitmapData = value;
        refreshFrameCoordinates();
        return value;
    }
    // Without a live graphic, or when the value is null, only the atlas's own reference changes.
    bitmapData = value;
    return value;
}

// ---- sizes -----------------------------------------------------------------------------

rt::Int FlxAtlas::get_width() const { return root ? root->get_width() : 0; }
rt::Int FlxAtlas::get_height() const { return root ? root->get_height() : 0; }

// Only ever widens. The value returned is the one asked for, rounded where powers of two apply,
// even if the maximum kept the root from growing.
rt::Int FlxAtlas::set_width(rt::Int value) {
    if (!root || root->get_width() >= value) return value;
    if (powerOfTwo) value = getNextPowerOfTwo(value);
    // The root is measured against its own size, so both remainders are 0 and the division is not
    // horizontal. The added room then shares the first child with the old tree, and the new root's
    // second child stays vacant.
    if (maxWidth >= value && root->get_width() < value)
        expandRoot(value, root->get_height(), needToDivideHorizontally(root, root->get_width(), root->get_height()));
    return value;
}

rt::Int FlxAtlas::set_height(rt::Int value) {
    if (!root || root->get_height() >= value) return value;
    if (powerOfTwo) value = getNextPowerOfTwo(value);
    // Here the same division puts the added strip below into the new root's second child, so a
    // later growth in addNode goes through wrapRoot first.
    if (maxHeight >= value && root->get_height() < value)
        expandRoot(root->get_width(), value, needToDivideHorizontally(root, root->get_width(), root->get_height()));
    return value;
}

rt::Int FlxAtlas::set_minWidth(rt::Int value) {
    // A minimum above the maximum is refused and the old one stays. An accepted one widens an
    // existing root at once.
    if (value > maxWidth) return minWidth;
    minWidth = value;
    if (root && root->get_width() < value) set_width(value);
    return minWidth;
}

rt::Int FlxAtlas::set_minHeight(rt::Int value) {
    if (value > maxHeight) return minHeight;
    minHeight = value;
    if (root && root->get_height() < value) set_height(value);
    return minHeight;
}

rt::Int FlxAtlas::set_maxWidth(rt::Int value) {
    // The maximum may not fall below the minimum or below what the root already takes up; such a
    // value is ignored and the current limit returned.
    if (value < minWidth || (root && value < root->get_width())) return maxWidth;
    return maxWidth = value;
}

rt::Int FlxAtlas::set_maxHeight(rt::Int value) {
    if (value < minHeight || (root && value < root->get_height())) return maxHeight;
    return maxHeight = value;
}

bool FlxAtlas::set_powerOfTwo(bool value) {
    // Only switching it on for an existing root needs work: a 200 by 100 root becomes 256 by 128.
    // Switching it off changes the flag alone and keeps the present size.
    if (value && value != powerOfTwo && root) {
        rt::Int oldWidth = root->get_width(), oldHeight = root->get_height();
        rt::Int w = getNextPowerOfTwo(oldWidth), h = getNextPowerOfTwo(oldHeight);
        if (w != oldWidth || h != oldHeight) {
            // If the rounded size exceeds a maximum, neither the tree nor the flag changes.
            if ((maxWidth > 0 && w > maxWidth) || (maxHeight > 0 && h > maxHeight)) return false;
            auto grown = rt::make<FlxNode>(FlxRect::get(0, 0, w, h), self<FlxAtlas>());
            // A divided root is hung into the larger one at its old position. An undivided one
            // holds nothing and is simply replaced.
            if (root->left) {
                divideNode(grown, oldWidth, oldHeight, needToDivideHorizontally(grown, oldWidth, oldHeight));
                grown->left->left = root;
            }
            root = grown;
        }
    }
    return powerOfTwo = value;
}

bool FlxAtlas::set_persist(bool value) {
    persist = value;
    // The graphic has its own flag, which the cache goes by, so both are kept equal. A graphic
    // made later copies the flag in get_graphic.
    if (_graphic) _graphic->persist = value;
    return value;
}

// ---- batches ---------------------------------------------------------------------------

rt::Ref<FlxAtlas> FlxAtlas::createQueue() {
    // Starts over with an empty queue; entries still waiting in an earlier one are dropped.
    _tempStorage = std::make_shared<rt::Array>();
    return self<FlxAtlas>();
}

rt::Ref<FlxAtlas> FlxAtlas::addToQueue(const rt::Dynamic& image, const std::string& key) {
    if (!_tempStorage) _tempStorage = std::make_shared<rt::Array>();
    auto entry = std::make_shared<rt::Record>();
    // The field names "bmd" and "keyStr" are read back by measure and addFromAtlasObjects, so they
    // have to change together.
    entry->set("bmd", image);
    entry->set("keyStr", key);
    _tempStorage->push_back(rt::Dynamic(entry));
    return self<FlxAtlas>();
}

rt::Ref<FlxAtlas> FlxAtlas::generateFromQueue() {
    if (_tempStorage) addFromAtlasObjects(_tempStorage);
    return self<FlxAtlas>();
}

rt::Ref<FlxAtlas> FlxAtlas::addNodes(const std::vector<rt::Dynamic>& images, const std::vector<std::string>& keys) {
    // Lists of different length are refused before anything is packed, and a queue in progress is
    // then kept. Otherwise these images take its place.
    if (images.size() != keys.size()) return nullptr;
    _tempStorage = std::make_shared<rt::Array>();
    for (size_t i = 0; i < images.size(); ++i) {
        auto entry = std::make_shared<rt::Record>();
        entry->set("bmd", images[i]);
        entry->set("keyStr", keys[i]);
        _tempStorage->push_back(rt::Dynamic(entry));
    }
    addFromAtlasObjects(_tempStorage);
    return self<FlxAtlas>();
}

namespace {
// An entry with its image size, taken once for sorting. One that yields no image stays 0 by 0 and
// therefore sorts behind the real ones.
struct Measured {
    rt::Dynamic entry;
    rt::Int width = 0;
    rt::Int height = 0;
};

Measured measure(const rt::Dynamic& entry) {
    Measured m{entry};
    if (auto record = entry.rec())
        if (auto image = FlxAssets::resolveBitmapData(record->get("bmd"))) {
            m.width = image->get_width();
            m.height = image->get_height();
        }
    return m;
}
}  // namespace

// Larger images come first, as they are the hardest to place. Without rotation the width decides,
// then the height: 100 by 20 precedes 50 by 50. With rotation the area decides, and 2500 puts the
// second one ahead of 2000. The areas are multiplied in 64 bits before the difference is wrapped
// to an integer.
rt::Int FlxAtlas::bitmapSorter(const rt::Dynamic& a, const rt::Dynamic& b) const {
    Measured first = measure(a), second = measure(b);
    if (allowRotation)
        return rt::num::wrap(static_cast<long long>(second.height) * second.width - static_cast<long long>(first.height) * first.width);
    if (first.width == second.width) return second.height - first.height;
    return second.width - first.width;
}

void FlxAtlas::addFromAtlasObjects(const rt::Ref<rt::Array>& entries) {
    if (entries) {
        // Each image is measured once; the sort is stable, so equal sizes keep their order.
        std::vector<Measured> measured;
        measured.reserve(entries->size());
        for (auto& entry : *entries) measured.push_back(measure(entry));
        // The same order as bitmapSorter, written as a strict "comes before", which
        // std::stable_sort requires: equal entries must give false both ways.
        std::stable_sort(measured.begin(), measured.end(), [&](const Measured& a, const Measured& b) {
            if (allowRotation) return static_cast<long long>(b.height) * b.width < static_cast<long long>(a.height) * a.width;
            if (a.width == b.width) return b.height < a.height;
            return b.width < a.width;
        });
        // The sorted order is written back into the array passed in, so the caller sees its
        // entries rearranged.
        for (size_t i = 0; i < measured.size(); ++i) (*entries)[i] = measured[i].entry;
        size_t count = entries->size();
        // The count is fixed beforehand and the size checked again on each step, so entries added
        // meanwhile are left out and a shortened array ends the loop.
        for (size_t i = 0; i < count && i < entries->size(); ++i) {
            auto record = (*entries)[i].rec();
            if (!record) continue;
            auto key = record->get("keyStr");
            // A missing key is passed on as none, which leaves the naming to resolveKey. An image
            // that finds no room is skipped and the rest still go in.
            addNode(record->get("bmd"), key.isNull() ? std::nullopt : std::optional<std::string>(key.toString()));
        }
    }
    // This must stay last: generateFromQueue and addNodes pass _tempStorage itself by reference,
    // so clearing it empties entries too.
    _tempStorage = nullptr;
}

// ---- tiles -----------------------------------------------------------------------------

rt::Ref<frames::FlxTileFrames> FlxAtlas::addNodeWithSpacesAndBorders(const rt::Dynamic& graphic, const std::optional<std::string>& key,
                                                                     const rt::Ref<FlxPoint>& tileSize,
                                                                     const rt::Ref<FlxPoint>& tileSpacing,
                                                                     const rt::Ref<FlxPoint>& tileBorder, const rt::Ref<FlxRect>& region) {
    if (!tileSize) return nullptr;
    auto resolved = FlxAssets::resolveKey(graphic, key);
    if (!resolved) return nullptr;
    // Tile size, spacing, border and region all go into the key, so one image cut in two ways is
    // packed as two nodes.
    std::string packedKey = FlxG::bitmap->getKeyWithSpacesAndBorders(*resolved, tileSize, tileSpacing, tileBorder, region);
    // The packed tiles are as large as the tile plus its border on both sides, on the first
    // call and on every later one alike; the caller's tile size stays as it was.
    double bx = tileBorder ? tileBorder->x : 0, by = tileBorder ? tileBorder->y : 0;
    // A 16 by 16 tile with a border of 1 is cut as 18 by 18. The point comes from a pool, so each
    // way out below has to put it back.
    auto cutSize = FlxPoint::get(tileSize->x + 2 * bx, tileSize->y + 2 * by);
    if (auto held = getNode(packedKey)) {
        auto tiles = held->getTileFrames(cutSize, tileSpacing, tileBorder);
        cutSize->put();
        return tiles;
    }
    auto image = FlxAssets::resolveBitmapData(graphic);
    if (!image) {
        cutSize->put();
        return nullptr;
    }
    // The helper works on a copy, so the caller's region cannot be altered by it.
    auto regionCopy = region ? FlxRect::get(region->x, region->y, region->width, region->height) : nullptr;
    auto prepared = util::FlxBitmapDataUtil::addSpacesAndBorders(image, tileSize, tileSpacing, tileBorder, regionCopy);
    if (regionCopy) regionCopy->put();
    auto node = prepared ? addNode(prepared, packedKey) : nullptr;
    if (!node) {
        cutSize->put();
        // No node was made from the prepared bitmap, so it has no further use.
        if (prepared) prepared->dispose();
        return nullptr;
    }
    auto tiles = node->getTileFrames(cutSize, tileSpacing, tileBorder);
    cutSize->put();
    return tiles;
}

// ---- description -----------------------------------------------------------------------

std::string FlxAtlas::getLibGdxData() const {
    std::string data = "\n" + name + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    if (!nodes) return data;
    for (auto& [key, value] : nodes->entries()) {
        auto node = asNode(value);
        if (!node) continue;
        // "size" is the stored region (turned for a rotated image) and "orig" the image as
        // drawn; the reader takes the region as stored and measures the offset from the bottom
        // of the image, so the offset written is what makes it read back as (0, 0).
        rt::Int storedWidth = node->get_width() - border, storedHeight = node->get_height() - border;
        rt::Int origWidth = node->rotated ? storedHeight : storedWidth, origHeight = node->rotated ? storedWidth : storedHeight;
        data += key + "\n";
        data += std::string("  rotate: ") + (node->rotated ? "true" : "false") + "\n";
        data += "  xy: " + std::to_string(node->get_x()) + ", " + std::to_string(node->get_y()) + "\n";
        data += "size: " + std::to_string(storedWidth) + ", " + std::to_string(storedHeight) + "\n";
        data += "orig: " + std::to_string(origWidth) + ", " + std::to_string(origHeight) + "\n";
        // A 50 by 20 image stored turned is 20 by 50, which gives an offset of 20 - 50 = -30; for
        // an upright image the two heights agree and it is 0.
        data += "  offset: 0, " + std::to_string(origHeight - storedHeight) + "\n";
        data += "  index: -1\n";
    }
    return data;
}

// ---- lifecycle -------------------------------------------------------------------------

void FlxAtlas::clear() {
    if (!root) return;  // destroyed
    deleteSubtree(root);
    // A new root of the minimum size replaces the old tree, so the atlas can be filled again. Its
    // name, limits and signal listener stay.
    initRoot();
    if (FlxG::bitmap) FlxG::bitmap->removeByKey(name);
    bitmapData = nullptr;
    nodes = std::make_shared<rt::StringMap>();
    _graphic = nullptr;
}

void FlxAtlas::destroy() {
    _tempStorage = nullptr;
    deleteSubtree(root);
    // The null root, and the null nodes below, mark the atlas as destroyed; addNode, get_graphic
    // and clear test for this and give up.
    root = nullptr;
    if (FlxG::bitmap) FlxG::bitmap->removeByKey(name);
    bitmapData = nullptr;
    nodes = nullptr;
    _graphic = nullptr;
    // The listener is found by building the same binding again, so two bindings of one object and
    // method must compare equal. When onClear led here, the signal is still being sent, and
    // removal has to work in that moment too.
    if (listening_) {
        listening_ = false;
        if (FlxG::signals && FlxG::signals->preStateCreate)
            FlxG::signals->preStateCreate->remove(StateListener::bindWeak(self<FlxAtlas>(), &FlxAtlas::onClear));
    }
}

void FlxAtlas::onClear(rt::Ref<FlxState>) {
    // A persistent atlas outlives the state switch while its graphic has users, and also when no
    // graphic was ever asked for.
    if (!persist || (_graphic && _graphic->get_useCount() <= 0)) destroy();
}

}  // namespace zazovu::graphics::atlas

using zazovu::graphics::atlas::FlxAtlas;
using zazovu::math::FlxPoint;

RT_REGISTER(zazovu::graphics::atlas::FlxAtlas, "zazovu.graphics.atlas.FlxAtlas", rt::Object) {
    RT_FIELD(c, root);
    RT_FIELD(c, name);
    RT_FIELD(c, nodes);
    RT_PROPERTY_SET(c, bitmapData);
    RT_COMPUTED_GET(c, graphic);
    RT_PROPERTY_SET(c, persist);
    RT_FIELD(c, border);
    RT_PROPERTY(c, width);
    RT_PROPERTY(c, height);
    RT_PROPERTY_SET(c, minWidth);
    RT_PROPERTY_SET(c, minHeight);
    RT_PROPERTY_SET(c, maxWidth);
    RT_PROPERTY_SET(c, maxHeight);
    RT_FIELD(c, allowRotation);
    RT_PROPERTY_SET(c, powerOfTwo);
    RT_FIELD(c, _graphic);
    RT_FIELD(c, _tempStorage);
    // The four shared points and the matrix are registered by the address of their static
    // reference, so dynamic code reaches the same objects as the C++ side.
    c.staticProperty("point", &FlxAtlas::point(), nullptr, nullptr);
    c.staticProperty("matrix", &FlxAtlas::matrix(), nullptr, nullptr);
    c.staticProperty("defaultMinSize", &FlxAtlas::defaultMinSize(), nullptr, nullptr);
    c.staticProperty("defaultMaxSize", &FlxAtlas::defaultMaxSize(), nullptr, nullptr);
    RT_METHOD(c, addFromAtlasObjects);
    RT_METHOD(c, addNode);
    RT_METHOD(c, addNodeToAtlasFrames);
    RT_METHOD(c, addNodeWithSpacesAndBorders);
    RT_METHOD(c, addNodes);
    RT_METHOD(c, addToQueue);
    RT_METHOD(c, bitmapSorter);
    RT_METHOD(c, clear);
    RT_METHOD(c, createQueue);
    RT_METHOD(c, deleteSubtree);
    RT_METHOD(c, destroy);
    RT_METHOD(c, divideNode);
    RT_METHOD(c, expand);
    RT_METHOD(c, expandBitmapData);
    RT_METHOD(c, expandRoot);
    RT_METHOD(c, findNodeToInsert);
    RT_METHOD(c, generateFromQueue);
    RT_METHOD(c, getAtlasFrames);
    RT_METHOD(c, getLibGdxData);
    RT_STATIC_METHOD(c, getNextPowerOfTwo);
    RT_METHOD(c, getNode);
    RT_METHOD(c, get_graphic);
    RT_METHOD(c, get_height);
    RT_METHOD(c, get_width);
    RT_METHOD(c, hasNodeWithName);
    RT_METHOD(c, initRoot);
    RT_METHOD(c, insertFirstNodeInRoot);
    RT_METHOD(c, needToDivideHorizontally);
    RT_METHOD(c, onClear);
    RT_METHOD(c, set_bitmapData);
    RT_METHOD(c, set_height);
    RT_METHOD(c, set_maxHeight);
    RT_METHOD(c, set_maxWidth);
    RT_METHOD(c, set_minHeight);
    RT_METHOD(c, set_minWidth);
    RT_METHOD(c, set_persist);
    RT_METHOD(c, set_powerOfTwo);
    RT_METHOD(c, set_width);
    RT_METHOD(c, tryInsert);
    RT_METHOD(c, wrapRoot);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // Arguments left out read as null: the gap then becomes 1, and null sizes are replaced by
        // the defaults in construct.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxAtlas>(at(0).toString(), at(1).asBool(), at(2).isNull() ? 1 : at(2).asInt(), at(3).asBool(),
                                  rt::fromDynamic<rt::Ref<FlxPoint>>(at(4)), rt::fromDynamic<rt::Ref<FlxPoint>>(at(5)));
    });
}
