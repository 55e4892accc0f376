#include "engine/graphics/frames/FlxAtlasFrames.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FrameBlock.h"
#include "engine/graphics/frames/SparrowScan.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "runtime/Failure.h"
#include "runtime/Json.h"
#include "runtime/Num.h"
#include "runtime/Xml.h"
#include "runtime/XmlScan.h"

namespace zazovu::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using platform::assets::Assets;

void FlxAtlasFrames::construct(const rt::Ref<FlxGraphic>& parent, rt::Ref<FlxPoint> border) {
    FlxFramesCollection::construct(parent, FlxFrameCollectionType::ATLAS, std::move(border));
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::findFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<FlxPoint>& border) {
    if (!graphic) return nullptr;
    double bx = border ? border->x : 0, by = border ? border->y : 0;
    if (border && border->_weak) border->putWeak();
    for (auto& collection : graphic->getFramesCollections(FlxFrameCollectionType::ATLAS)) {
        auto atlas = rt::cast<FlxAtlasFrames>(collection);
        if (atlas && atlas->border && std::abs(atlas->border->x - bx) <= 1e-7 && std::abs(atlas->border->y - by) <= 1e-7) return atlas;
    }
    return nullptr;
}

namespace {
// Asset ids are one-line paths; a text with a line break or a tag in it is a description,
// and asking the asset system about it would copy and hash the whole text several times.
bool mayBeAssetId(const std::string& text) { return text.find_first_of("<\n") == std::string::npos; }
}  // namespace

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::read(const rt::Dynamic& source, const std::string* text, const rt::Dynamic* value, Parser parse) {
    auto graphic = FlxG::bitmap->add(source, false);
    if (!graphic) return nullptr;
    if (auto found = findFrame(graphic)) return found;
    if (!text && value && value->isString()) text = &value->str();
    if (!text && (!value || value->isNull())) return nullptr;

    auto frames = rt::make<FlxAtlasFrames>(graphic);
    // The description is read where it lies: the caller's text, or the asset's text taken
    // over from the asset system.
    std::optional<std::string> assetId, assetText;
    if (text && mayBeAssetId(*text) && Assets::exists(*text)) {
        assetId = *text;
        assetText = Assets::getText(*assetId).value_or("");
        text = &*assetText;
    }
    try {
        // Bound by reference: a conditional between the text and an empty temporary would copy the text.
        static const std::string noText;
        parse(*frames, text ? *text : noText, text ? nullptr : value);
    } catch (const rt::Failure& failure) {
        // A half-read atlas must not stay filed on the graphic: later calls would return it
        // through the look-up above and never read a corrected description.
        auto& list = graphic->getFramesCollections(FlxFrameCollectionType::ATLAS);
        std::erase(list, std::static_pointer_cast<FlxFramesCollection>(frames));
        frames->destroy();
        std::string what = assetId ? "\"" + *assetId + "\"" : "for \"" + graphic->key.value_or("(uncached image)") + "\"";
        rt::fail("cannot read atlas " + what + ": " + failure.message());
    }
    return frames;
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const rt::Dynamic& source, const std::optional<std::string>& description) {
    return read(source, description ? &*description : nullptr, nullptr, &FlxAtlasFrames::parseSparrow);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const rt::Dynamic& source, const std::string& description) {
    return read(source, &description, nullptr, &FlxAtlasFrames::parseSparrow);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const rt::Dynamic& source, const std::optional<std::string>& description) {
    return read(source, description ? &*description : nullptr, nullptr, &FlxAtlasFrames::parseSpriteSheetPacker);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromTexturePackerXml(const rt::Dynamic& source, const std::optional<std::string>& description) {
    return read(source, description ? &*description : nullptr, nullptr, &FlxAtlasFrames::parseTexturePackerXml);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromLibGdx(const rt::Dynamic& source, const std::optional<std::string>& description) {
    return read(source, description ? &*description : nullptr, nullptr, &FlxAtlasFrames::parseLibGdx);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromTexturePackerJson(const rt::Dynamic& source, const rt::Dynamic& description) {
    return read(source, nullptr, &description, &FlxAtlasFrames::parseTexturePackerJson);
}

namespace {
rt::Int parseIntOrZero(std::string_view text) { return rt::num::parseInt(text).value_or(0); }

bool isWhite(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string trim(std::string_view text) {
    size_t start = 0, end = text.size();
    while (start < end && isWhite(text[start])) ++start;
    while (end > start && isWhite(text[end - 1])) --end;
    return std::string(text.substr(start, end - start));
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

namespace {
// An attribute value of at most nine digits with an optional minus sign and nothing else, the
// common case of atlas numbers, read without the general parsers; false for anything else.
[[gnu::always_inline]] inline bool plainInteger(std::string_view text, bool& negative, uint32_t& digits) {
    size_t size = text.size();
    if (size == 0) return false;
    negative = text[0] == '-';
    size_t i = negative;
    if (i == size || size - i > 9) return false;
    digits = 0;
    for (; i < size; ++i) {
        auto digit = static_cast<uint32_t>(static_cast<unsigned char>(text[i]) - '0');
        if (digit > 9) return false;
        digits = digits * 10 + digit;
    }
    return true;
}
// The general parsers, kept out of the plain path.
[[gnu::noinline]] double parsedFloat(std::string_view text) { return rt::num::parseFloat(text); }
[[gnu::noinline]] double parsedIntOrZero(std::string_view text) { return static_cast<double>(parseIntOrZero(text)); }
// As parseFloat reads the value ("-0" is -0.0 here).
[[gnu::always_inline]] inline double floatValue(std::string_view text) {
    bool negative;
    uint32_t digits;
    if (!plainInteger(text, negative, digits)) return parsedFloat(text);
    return negative ? -static_cast<double>(digits) : static_cast<double>(digits);
}
// As parseInt reads the value, 0 when it reads none ("-0" is 0 here, as an integer).
[[gnu::always_inline]] inline double intValue(std::string_view text) {
    bool negative;
    uint32_t digits;
    if (!plainInteger(text, negative, digits)) return parsedIntOrZero(text);
    return negative ? static_cast<double>(-static_cast<int64_t>(digits)) : static_cast<double>(digits);
}

using Slot = SparrowScan::Slot;

constexpr uint32_t slotBit(Slot slot) { return 1u << slot; }
constexpr uint32_t sizeAttributes = slotBit(SparrowScan::NAME) | slotBit(SparrowScan::X) | slotBit(SparrowScan::Y) |
                                    slotBit(SparrowScan::WIDTH) | slotBit(SparrowScan::HEIGHT);
constexpr uint32_t trimAttributes =
    slotBit(SparrowScan::FRAME_X) | slotBit(SparrowScan::FRAME_Y) | slotBit(SparrowScan::FRAME_WIDTH) | slotBit(SparrowScan::FRAME_HEIGHT);

// Slots are numbered in the order the attributes are asked for, so the lowest missing one is
// the one to name.
[[noreturn]] [[gnu::cold]] void failMissingAttribute(uint32_t missing) {
    auto slot = static_cast<Slot>(__builtin_ctz(missing));
    rt::fail("Element \"SubTexture\" is missing attribute \"" + std::string(SparrowScan::slotName(slot)) + "\"");
}

// One SubTexture's frame from its attributes, however they were read: `present` has the bits
// of the slots met, value(slot) the text of one of them.
template <class Value>
void addSparrowFrame(FlxAtlasFrames& frames, FrameBlock& block, uint32_t present, Value&& value) {
    bool trimmed = (present & slotBit(SparrowScan::FRAME_X)) != 0;
    if (uint32_t missing = (sizeAttributes | (trimmed ? trimAttributes : 0)) & ~present) [[unlikely]]
        failMissingAttribute(missing);
    std::string_view name = value(SparrowScan::NAME);
    double x = floatValue(value(SparrowScan::X));
    double y = floatValue(value(SparrowScan::Y));
    double width = floatValue(value(SparrowScan::WIDTH));
    double height = floatValue(value(SparrowScan::HEIGHT));
    auto isTrue = [&](Slot slot) { return (present & slotBit(slot)) && value(slot) == "true"; };
    bool rotated = isTrue(SparrowScan::ROTATED), flipX = isTrue(SparrowScan::FLIP_X), flipY = isTrue(SparrowScan::FLIP_Y);

    double sizeX = 0, sizeY = 0, sizeW = width, sizeH = height;
    if (trimmed) {
        sizeX = intValue(value(SparrowScan::FRAME_X));
        sizeY = intValue(value(SparrowScan::FRAME_Y));
        sizeW = intValue(value(SparrowScan::FRAME_WIDTH));
        sizeH = intValue(value(SparrowScan::FRAME_HEIGHT));
    }
    bool swap = rotated && !trimmed;
    frames.addAtlasFrameValues(x, y, width, height, swap ? sizeH : sizeW, swap ? sizeW : sizeH, -sizeX, -sizeY, name, rotated ? -90 : 0,
                               flipX, flipY, &block);
}

// Frames built from the regions the plain reader hands over while it reads. The first failure
// stops the building and waits for the end of the reading: a text that turns out not to be of
// the plain shape goes to the general reader, whose verdict counts instead.
struct SparrowBuild {
    FlxAtlasFrames& frames;
    FrameBlock& block;
    const char* base;
    std::exception_ptr failure;

    static void visit(void* context, const SparrowScan::Region& region) {
        auto& build = *static_cast<SparrowBuild*>(context);
        if (build.failure) return;
        try {
            addSparrowFrame(build.frames, build.block, region.present,
                            [&](Slot slot) { return std::string_view(build.base + region.start[slot], region.length[slot]); });
        } catch (...) {
            build.failure = std::current_exception();
        }
    }
};
}  // namespace

void FlxAtlasFrames::parseSparrow(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic*) {
    // The plain shape of a description is read in one pass over its text, building each frame as
    // its region is read; any other text goes through the general reader, which builds the same
    // frames from what it accepts. The collection is a new one (see read), so a text found not
    // to be plain part way simply empties it again.
    {
        size_t most = SparrowScan::mostTags(text);
        // All the frames, with their points and rectangles, in one allocation.
        FrameBlock block(frames.parent.lock(), most);
        frames.frames.reserve(frames.frames.size() + most);
        frames.framesHash.reserve(most);
        SparrowBuild build{frames, block, text.data(), nullptr};
        if (SparrowScan::read(text, &SparrowBuild::visit, &build)) {
            if (build.failure) std::rethrow_exception(build.failure);
            return;
        }
    }
    frames.frames.clear();
    frames.framesHash.clear();
    // Walk the parsed text in place instead of building a node tree that is read once and dropped.
    rt::XmlScan document(text);
    auto root = document.firstElement();
    if (!root) rt::fail("the description has no root element");
    size_t count = 0;
    for (auto node = root.firstChildElement(); node; node = node.nextSiblingElement()) ++count;
    FrameBlock block(frames.parent.lock(), count);
    frames.frames.reserve(frames.frames.size() + count);
    frames.framesHash.reserve(count);
    for (auto node = root.firstChildElement(); node; node = node.nextSiblingElement()) {
        if (std::string_view(node.name()) != "SubTexture") continue;
        // Slots are filled as attributes are met; `present` says which hold a value.
        std::string_view values[SparrowScan::SLOTS];
        uint32_t present = 0;
        node.forEachAttributeText([&](const char* name, const char* value) {
            int slot = SparrowScan::slotOf(name);
            // The first of repeated attributes counts, as in the node tree.
            if (slot >= 0 && !(present & (1u << slot))) {
                values[slot] = value;
                present |= 1u << slot;
            }
        });
        addSparrowFrame(frames, block, present, [&](Slot slot) { return values[slot]; });
    }
}

void FlxAtlasFrames::parseTexturePackerXml(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic*) {
    auto document = rt::Xml::parse(text);
    auto root = document->firstElement();
    if (!root) rt::fail("the description has no root element");
    for (auto& sprite : root->elements()) {
        auto integer = [&](std::string_view name) { return static_cast<double>(parseIntOrZero(sprite->get(name).value_or(""))); };
        bool trimmed = sprite->exists("oX") || sprite->exists("oY");
        double w = integer("w"), h = integer("h");
        auto sourceSize = trimmed ? FlxPoint::get(integer("oW"), integer("oH")) : FlxPoint::get(w, h);
        auto offset = trimmed ? FlxPoint::get(integer("oX"), integer("oY")) : FlxPoint::get(0, 0);
        frames.addAtlasFrame(FlxRect::get(integer("x"), integer("y"), w, h), sourceSize, offset, sprite->get("n"),
                             sprite->get("r") == std::optional<std::string>("y") ? -90 : 0);
    }
}

void FlxAtlasFrames::parseSpriteSheetPacker(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic*) {
    for (auto& line : split(trim(text), '\n')) {
        auto halves = split(line, '=');
        std::string name = trim(halves[0]);
        std::vector<std::string> items = halves.size() > 1 ? split(trim(halves[1]), ' ') : std::vector<std::string>{};
        auto item = [&](size_t i) { return i < items.size() ? parseIntOrZero(items[i]) : 0; };
        rt::Int x = item(0), y = item(1), w = item(2), h = item(3);
        frames.addAtlasFrame(FlxRect::get(x, y, w, h), FlxPoint::get(w, h), FlxPoint::get(0, 0), name, 0);
    }
}

namespace {
rt::Dynamic nullableInt(std::string_view text) {
    auto value = rt::num::parseInt(text);
    return value ? rt::Dynamic(*value) : rt::Dynamic();
}
}  // namespace

rt::Dynamic FlxAtlasFrames::getDimensions(const std::string& line) {
    size_t colon = line.find(':');
    size_t comma = line.find(',');
    std::string_view text(line);
    // Before the comma from after the colon; a line without one of them reads from its start or to its end.
    size_t from = colon == std::string::npos ? 0 : colon + 1;
    std::string_view first = comma == std::string::npos || comma < from ? text.substr(from) : text.substr(from, comma - from);
    std::string_view second = comma == std::string::npos ? std::string_view() : text.substr(comma + 1);
    return rt::Dynamic::record({{"x", nullableInt(first)}, {"y", nullableInt(second)}});
}

void FlxAtlasFrames::parseLibGdx(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic*) {
    auto lines = split(trim(text), '\n');
    size_t header = lines.size() > 3 && lines[3].find("repeat:") != std::string::npos ? 4 : 5;
    if (lines.size() <= header) return;
    size_t records = (lines.size() - header) / 7;
    auto dimension = [](const std::string& line, const char* axis) {
        auto value = getDimensions(line).rec()->get(axis);
        return value.isNull() ? 0.0 : static_cast<double>(value.asInt());
    };
    for (size_t r = 0; r < records; ++r) {
        const std::string* record = &lines[header + r * 7];
        std::string name = record[0];
        bool rotated = record[1].find("true") != std::string::npos;
        double x = dimension(record[2], "x"), y = dimension(record[2], "y");
        double w = dimension(record[3], "x"), h = dimension(record[3], "y");
        double origW = dimension(record[4], "x"), origH = dimension(record[4], "y");
        double offsetX = dimension(record[5], "x"), offsetY = dimension(record[5], "y");
        const std::string& indexLine = record[6];
        size_t colon = indexLine.find(':');
        std::string_view indexText = colon == std::string::npos ? std::string_view() : std::string_view(indexLine).substr(colon + 1);
        if (size_t next = indexText.find(':'); next != std::string_view::npos) indexText = indexText.substr(0, next);
        auto index = rt::num::parseInt(indexText);
        if (!index)
            name += "_null";
        else if (*index != -1)
            name += "_" + std::to_string(*index);
        frames.addAtlasFrame(FlxRect::get(x, y, w, h), FlxPoint::get(origW, origH), FlxPoint::get(offsetX, origH - offsetY - h), name,
                             rotated ? 90 : 0);
    }
}

rt::Ref<FlxFramesCollection> FlxAtlasFrames::addBorder(const rt::Ref<FlxPoint>& extra) {
    double bx = extra ? extra->x : 0, by = extra ? extra->y : 0;
    auto graphic = parent.lock();
    auto summed = FlxPoint::get((border ? border->x : 0) + bx, (border ? border->y : 0) + by);
    if (auto found = findFrame(graphic, summed)) {
        summed->put();
        return found;
    }
    auto bordered = rt::make<FlxAtlasFrames>(graphic, summed);
    auto shrink = FlxPoint::get(bx, by);
    for (auto& frame : frames) bordered->pushFrame(frame->setBorderTo(shrink));
    shrink->put();
    return bordered;
}

namespace {
// A field of a parsed JSON object; null when the value is no object or lacks the field.
rt::Dynamic field(const rt::Dynamic& object, std::string_view name) {
    if (auto record = object.rec()) return record->get(name);
    return {};
}
double number(const rt::Dynamic& object, std::string_view name) { return field(object, name).asFloat(); }
}  // namespace

void FlxAtlasFrames::texturePackerHelper(const std::string& frameName, const rt::Dynamic& frameData,
                                         const rt::Ref<FlxAtlasFrames>& frames) {
    bool rotated = field(frameData, "rotated").asBool();
    auto sourceSize = field(frameData, "sourceSize");
    auto spriteSourceSize = field(frameData, "spriteSourceSize");
    auto frame = field(frameData, "frame");
    double x = number(frame, "x"), y = number(frame, "y"), w = number(frame, "w"), h = number(frame, "h");
    auto rect = rotated ? FlxRect::get(x, y, h, w) : FlxRect::get(x, y, w, h);
    frames->addAtlasFrame(rect, FlxPoint::get(number(sourceSize, "w"), number(sourceSize, "h")),
                          FlxPoint::get(number(spriteSourceSize, "x"), number(spriteSourceSize, "y")), frameName, rotated ? -90 : 0);
}

void FlxAtlasFrames::parseTexturePackerJson(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic* parsed) {
    rt::Dynamic data = parsed ? *parsed : rt::Json::parse(text);
    auto list = field(data, "frames");
    auto self = frames.self<FlxAtlasFrames>();
    if (auto array = list.arr()) {
        for (auto& item : *array) {
            auto name = field(item, "filename");
            texturePackerHelper(name.isString() ? name.str() : name.toString(), item, self);
        }
    } else if (auto record = list.rec()) {
        for (auto& [name, item] : record->fields()) texturePackerHelper(name, item, self);
    }
}

}  // namespace zazovu::graphics::frames

using zazovu::graphics::frames::FlxAtlasFrames;

RT_REGISTER(zazovu::graphics::frames::FlxAtlasFrames, "zazovu.graphics.frames.FlxAtlasFrames",
            zazovu::graphics::frames::FlxFramesCollection) {
    RT_METHOD(c, addBorder);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxAtlasFrames>(rt::fromDynamic<rt::Ref<zazovu::graphics::FlxGraphic>>(at(0)),
                                        rt::fromDynamic<rt::Ref<zazovu::math::FlxPoint>>(at(1)));
    });
    RT_STATIC_METHOD(c, fromLibGdx);
    RT_STATIC_METHOD(c, getDimensions);
    RT_STATIC_METHOD(c, findFrame);
    // The overload that by-name callers reach: a description that may be null.
    c.staticMethod("fromSparrow", static_cast<rt::Ref<FlxAtlasFrames> (*)(const rt::Dynamic&, const std::optional<std::string>&)>(
                                      &FlxAtlasFrames::fromSparrow));
    RT_STATIC_METHOD(c, fromSpriteSheetPacker);
    RT_STATIC_METHOD(c, fromTexturePackerXml);
    RT_STATIC_METHOD(c, fromTexturePackerJson);
    RT_STATIC_METHOD(c, texturePackerHelper);
}
