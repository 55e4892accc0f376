/*
 * Keeps the frames cut from one graphic and finds them by position, name or identity. Construction
 * registers the collection with its graphic; the add methods then build a frame, fit a given
 * region to the graphic's bounds and list it. Named frames also enter framesHash, and adding a
 * name already held there answers the held frame instead of a second one. For longer lists
 * getFrameIndex builds a lookup table, which it checks against the list as it reads. destroy ends
 * the frames and empties the lookups.
 */
#include "engine/graphics/frames/FlxFramesCollection.h"

#include <algorithm>
#include <cstdint>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FrameBlock.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using util::FlxDestroyUtil;

// A given border is kept, not copied, and destroy puts it in the pool, so the caller hands it
// over.
void FlxFramesCollection::construct(const rt::Ref<FlxGraphic>& parent, std::optional<FlxFrameCollectionType> type,
                                    rt::Ref<FlxPoint> border) {
    this->parent = parent;
    this->type = type;
    this->border = border ? border : FlxPoint::get();
    frames.clear();
    framesHash.clear();
    // Registering comes last, when the kind by which the graphic files its collections is already
    // set. Without a graphic the collection stays unregistered.
    if (parent) parent->addFrameCollection(self<FlxFramesCollection>());
}

namespace {
// getByIndex returns a reference, so an index out of range needs a null one that outlives the
// call.
const rt::Ref<FlxFrame> noFrame;
}

const rt::Ref<FlxFrame>& FlxFramesCollection::getByName(const std::string& name) const { return framesHash.get(name); }

const rt::Ref<FlxFrame>& FlxFramesCollection::getByIndex(rt::Int index) const {
    if (index < 0 || index >= get_numFrames()) return noFrame;
    return frames[static_cast<size_t>(index)];
}

// Searches the list itself, not framesHash; the first match wins, and a null name finds the first
// unnamed frame.
rt::Int FlxFramesCollection::getIndexByName(const std::optional<std::string>& name) const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->name == name) return static_cast<rt::Int>(i);
    return -1;
}

namespace {
// Collections this small are searched: a table would cost more than it saves.
constexpr size_t kIndexedFrom = 64;

// The low address bits differ little between aligned objects and are shifted out; the
// multiplication mixes the rest, and higher bits of the product are used. The mask must be a power
// of two minus one.
size_t slotOf(const void* frame, size_t mask) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(frame) >> 4) * 0x9E3779B97F4A7C15ull >> 17) & mask;
}
}  // namespace

// Open addressing: an entry holds the position plus one, and 0 marks a free slot. There are at
// least twice as many slots as frames, so probing meets a free one and ends; 100 frames give 256
// slots.
void FlxFramesCollection::indexFrames() const {
    size_t slots = 16;
    while (slots < frames.size() * 2) slots *= 2;
    indexSlots_.assign(slots, 0);
    const size_t mask = slots - 1;
    for (size_t i = 0; i < frames.size(); ++i) {
        const FlxFrame* frame = frames[i].get();
        size_t at = slotOf(frame, mask);
        // A frame listed twice keeps its first place, as the search finds it.
        while (indexSlots_[at] != 0 && frames[indexSlots_[at] - 1].get() != frame) at = (at + 1) & mask;
        if (indexSlots_[at] == 0) indexSlots_[at] = static_cast<uint32_t>(i + 1);
    }
    // Records which list the table describes; getFrameIndex rebuilds it when storage or length
    // differs.
    indexedData_ = frames.data();
    indexedSize_ = frames.size();
}

int64_t FlxFramesCollection::searchFrame(const FlxFrame* frame) const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].get() == frame) return static_cast<int64_t>(i);
    return -1;
}

rt::Int FlxFramesCollection::getFrameIndex(const rt::Ref<FlxFrame>& frame) const {
    if (frames.size() < kIndexedFrom || frames.size() >= UINT32_MAX || !frame) return static_cast<rt::Int>(searchFrame(frame.get()));
    if (indexedData_ != frames.data() || indexedSize_ != frames.size()) indexFrames();
    const size_t mask = indexSlots_.size() - 1;
    // A hit is compared with the current list, because replacing a frame in place changes neither
    // storage nor length and leaves the table as it was.
    for (size_t at = slotOf(frame.get(), mask); indexSlots_[at] != 0; at = (at + 1) & mask)
        if (frames[indexSlots_[at] - 1] == frame) return static_cast<rt::Int>(indexSlots_[at] - 1);
    // Not where the table put it: not listed, or the list was changed in place since.
    return static_cast<rt::Int>(searchFrame(frame.get()));
}

// Measured again when the frame count differs from the last measurement; renaming a frame without
// changing the count keeps the earlier result.
size_t FlxFramesCollection::longestName() const {
    if (longestNameOf_ != frames.size()) {
        longestName_ = 0;
        for (const auto& frame : frames)
            if (frame && frame->name) longestName_ = std::max(longestName_, frame->name->size());
        longestNameOf_ = frames.size();
    }
    return longestName_;
}

// Caches the matrices on the way in, so region, offset and angle must be final by now. If the name
// is taken, the new frame is not listed and the held one is returned, so callers must go on with
// the return value.
rt::Ref<FlxFrame> FlxFramesCollection::pushFrame(const rt::Ref<FlxFrame>& frame) {
    if (frame->name) {
        if (auto held = getByName(*frame->name)) return held;
    }
    frames.push_back(frame);
    frame->cacheFrameMatrix();
    if (frame->name) framesHash.insert(*frame->name, frame);
    return frame;
}

// The frame has no name to look up, so it is listed directly, a new one at each call. The size is
// read, not kept.
rt::Ref<FlxFrame> FlxFramesCollection::addEmptyFrame(const rt::Ref<FlxRect>& size) {
    auto frame = rt::make<FlxFrame>(parent.lock());
    frame->type = FlxFrame::EMPTY;
    frame->set_frame(FlxRect::get(0, 0, 0, 0));
    frame->sourceSize->set(size->width, size->height);
    frames.push_back(frame);
    return frame;
}

rt::Ref<FlxFrame> FlxFramesCollection::addSpriteSheetFrame(const rt::Ref<FlxRect>& region) {
    auto frame = rt::make<FlxFrame>(parent.lock());
    // checkFrame changes the region in place, so the source size read next is the bounded one: 16
    // wide at x 120 of a 128 wide graphic becomes 8.
    frame->set_frame(checkFrame(region));
    frame->sourceSize->set(region->width, region->height);
    frame->offset.assign(0, 0);
    return pushFrame(frame);
}

rt::Ref<FlxFrame> FlxFramesCollection::addAtlasFrame(const rt::Ref<FlxRect>& rect, const rt::Ref<FlxPoint>& sourceSize,
                                                     const rt::Ref<FlxPoint>& offset, const std::optional<std::string>& name, rt::Int angle,
                                                     bool flipX, bool flipY) {
    // A held name ends the call before the arguments are touched. Otherwise both points are copied
    // and go to the pool, so the caller must not use them again, and rect becomes the frame's
    // region.
    if (name) {
        if (auto held = getByName(*name)) return held;
    }
    auto frame = rt::make<FlxFrame>(parent.lock(), angle, flipX, flipY);
    frame->name = name;
    frame->sourceSize->set(sourceSize->x, sourceSize->y);
    frame->offset.assign(offset->x, offset->y);
    frame->set_frame(checkFrame(rect, name));
    FlxDestroyUtil::put(sourceSize);
    FlxDestroyUtil::put(offset);
    return pushFrame(frame);
}

namespace {
// Lower bound first, then upper; NaN passes through as both comparisons are false.
double bound(double value, double min, double max) {
    double lowerBound = value < min ? min : value;
    return lowerBound > max ? max : lowerBound;
}
}  // namespace

const rt::Ref<FlxFrame>& FlxFramesCollection::addAtlasFrameValues(double x, double y, double width, double height, double sourceWidth,
                                                                  double sourceHeight, double offsetX, double offsetY,
                                                                  std::string_view name, rt::Int angle, bool flipX, bool flipY,
                                                                  FrameBlock* block) {
    // Looks the name up and reserves its entry in one step; the entry is filled at the end, once
    // the frame exists.
    auto [held, added] = framesHash.tryInsert(name);
    if (!added) return *held;
    rt::Ref<FlxFrame> frame;
    if (block) {
        // checkFrame's bounds, on the plain values.
        const auto& graphic = block->parent();
        double w = graphic ? graphic->width : 0, h = graphic ? graphic->height : 0;
        double left = bound(x, 0, w), top = bound(y, 0, h);
        double right = bound(x + width, 0, w), bottom = bound(y + height, 0, h);
        frame =
            block->makeFrame(left, top, right - left, bottom - top, sourceWidth, sourceHeight, offsetX, offsetY, name, angle, flipX, flipY);
    } else {
        frame = rt::make<FlxFrame>(parent.lock(), angle, flipX, flipY);
        frame->sourceSize->set(sourceWidth, sourceHeight);
        frame->offset.assign(offsetX, offsetY);
        frame->set_frame(checkFrame(FlxRect::get(x, y, width, height)));
        frame->name.emplace(name);
        // pushFrame is bypassed because the name is already entered, so the matrices are cached
        // here.
        frame->cacheFrameMatrix();
    }
    frames.push_back(frame);
    *held = std::move(frame);
    return *held;
}

// Bounds the edges rather than the size: x -4 with width 16 becomes 0 with width 12, and a region
// wholly outside ends with a zero side. The given rectangle itself is changed and returned; the
// name plays no part.
rt::Ref<FlxRect> FlxFramesCollection::checkFrame(const rt::Ref<FlxRect>& frame, const std::optional<std::string>&) {
    auto graphic = parent.lock();
    double w = graphic ? graphic->width : 0, h = graphic ? graphic->height : 0;
    double left = bound(frame->x, 0, w), top = bound(frame->y, 0, h);
    double right = bound(frame->x + frame->width, 0, w), bottom = bound(frame->y + frame->height, 0, h);
    frame->set(left, top, right - left, bottom - top);
    return frame;
}

void FlxFramesCollection::destroy() {
    // A collection registered twice on its graphic is destroyed twice.
    if (destroyed_) return;
    destroyed_ = true;
    FlxDestroyUtil::destroyArray(frames);
    border = FlxDestroyUtil::put(border);
    framesHash.clear();
    // Swapping with an empty vector gives up the storage, which clear would keep.
    std::vector<uint32_t>().swap(indexSlots_);
    indexedData_ = nullptr;
    indexedSize_ = 0;
    parent.reset();
    type.reset();
}

rt::Ref<FlxFramesCollection> FlxFramesCollection::addBorder(const rt::Ref<FlxPoint>&) { rt::fail("To be overriden in subclasses"); }

// Builds a new record on every read, so adding or removing its entries leaves the collection
// unchanged until the record is written back through storeFramesHash.
rt::Dynamic FlxFramesCollection::framesHashValue() const {
    rt::Dynamic hash = rt::Dynamic::record();
    framesHash.forEach([&](std::string_view name, const rt::Ref<FlxFrame>& frame) {
        hash.rec()->set(std::string(name), rt::Dynamic(std::static_pointer_cast<rt::Object>(frame)));
    });
    return hash;
}

void FlxFramesCollection::storeFramesHash(const rt::Dynamic& value) {
    // A record or a string map of frames; entries that are not frames are left out, null empties it.
    framesHash.clear();
    // Fills the names alone; the frames list is not touched.
    auto keep = [&](const std::string& name, const rt::Dynamic& item) {
        if (auto frame = rt::fromDynamic<rt::Ref<FlxFrame>>(item)) framesHash.assign(name, frame);
    };
    if (auto record = value.rec())
        for (auto& [name, item] : record->fields()) keep(name, item);
    else if (auto map = value.stringMap())
        for (auto& [name, item] : map->entries()) keep(name, item);
}

rt::Dynamic FlxFramesCollection::typeValue() const { return type ? rt::toDynamic(*type) : rt::Dynamic(); }

std::string FlxFramesCollection::toString() {
    rt::Dynamic list = rt::Dynamic::array();
    for (auto& frame : frames) list.arr()->push_back(rt::Dynamic(frame));
    return util::FlxStringUtil::getDebugString(
        {util::LabelValuePair::weak("frames", list), util::LabelValuePair::weak("type", typeValue())});
}

}  // namespace zazovu::graphics::frames

using zazovu::graphics::frames::FlxFramesCollection;

RT_REGISTER(zazovu::graphics::frames::FlxFramesCollection, "zazovu.graphics.frames.FlxFramesCollection", rt::Object) {
    RT_FIELD(c, frames);
    RT_COMPUTED_GET(c, numFrames);
    c.fieldBy(
        "framesHash", [](FlxFramesCollection& f) { return f.framesHashValue(); },
        [](FlxFramesCollection& f, const rt::Dynamic& v) { f.storeFramesHash(v); });
    c.fieldBy(
        "parent", [](FlxFramesCollection& f) { return rt::toDynamic(f.get_parent()); },
        [](FlxFramesCollection& f, const rt::Dynamic& v) { f.parent = rt::fromDynamic<rt::Ref<zazovu::graphics::FlxGraphic>>(v); });
    c.fieldBy(
        "type", [](FlxFramesCollection& f) { return f.typeValue(); },
        [](FlxFramesCollection& f, const rt::Dynamic& v) {
            f.type = rt::fromDynamic<std::optional<zazovu::graphics::frames::FlxFrameCollectionType>>(v);
        });
    RT_FIELD(c, border);
    RT_METHOD(c, getByName);
    RT_METHOD(c, getByIndex);
    RT_METHOD(c, getIndexByName);
    RT_METHOD(c, getFrameIndex);
    RT_METHOD(c, pushFrame);
    RT_METHOD(c, addEmptyFrame);
    RT_METHOD(c, addSpriteSheetFrame);
    RT_METHOD(c, addAtlasFrame);
    RT_METHOD(c, checkFrame);
    RT_METHOD(c, destroy);
    RT_METHOD(c, addBorder);
    RT_METHOD(c, toString);
    RT_METHOD(c, get_numFrames);
    // Arguments left out by the caller read as null, so a collection can be created by name with
    // fewer than three.
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxFramesCollection>(rt::fromDynamic<rt::Ref<zazovu::graphics::FlxGraphic>>(at(0)),
                                             rt::fromDynamic<std::optional<zazovu::graphics::frames::FlxFrameCollectionType>>(at(1)),
                                             rt::fromDynamic<rt::Ref<zazovu::math::FlxPoint>>(at(2)));
    });
}
