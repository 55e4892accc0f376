#include "engine/graphics/frames/FlxAtlasFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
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

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::read(const rt::Dynamic& source, const rt::Dynamic& description, Parser parse) {
    auto graphic = FlxG::bitmap->add(source, false);
    if (!graphic) return nullptr;
    if (auto found = findFrame(graphic)) return found;
    if (description.isNull()) return nullptr;

    auto frames = rt::make<FlxAtlasFrames>(graphic);
    rt::Dynamic text = description;
    std::optional<std::string> assetId;
    if (description.isString() && Assets::exists(description.str())) {
        assetId = description.str();
        text = Assets::getText(*assetId).value_or("");
    }
    try {
        parse(*frames, text);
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
    return read(source, description ? rt::Dynamic(*description) : rt::Dynamic(), &FlxAtlasFrames::parseSparrow);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const rt::Dynamic& source, const std::optional<std::string>& description) {
    return read(source, description ? rt::Dynamic(*description) : rt::Dynamic(), &FlxAtlasFrames::parseSpriteSheetPacker);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromTexturePackerXml(const rt::Dynamic& source, const std::optional<std::string>& description) {
    return read(source, description ? rt::Dynamic(*description) : rt::Dynamic(), &FlxAtlasFrames::parseTexturePackerXml);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromLibGdx(const rt::Dynamic& source, const std::optional<std::string>& description) {
    return read(source, description ? rt::Dynamic(*description) : rt::Dynamic(), &FlxAtlasFrames::parseLibGdx);
}

rt::Ref<FlxAtlasFrames> FlxAtlasFrames::fromTexturePackerJson(const rt::Dynamic& source, const rt::Dynamic& description) {
    return read(source, description, &FlxAtlasFrames::parseTexturePackerJson);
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

void FlxAtlasFrames::parseSparrow(FlxAtlasFrames& frames, const rt::Dynamic& description) {
    // Atlases of characters hold thousands of regions: walk the parsed text in place instead
    // of building a node tree that is read once and dropped.
    std::string text = description.isString() ? description.str() : description.toString();
    rt::XmlScan document(text);
    auto root = document.firstElement();
    if (!root) rt::fail("the description has no root element");
    enum Slot { NAME, X, Y, WIDTH, HEIGHT, FRAME_X, FRAME_Y, FRAME_WIDTH, FRAME_HEIGHT, ROTATED, FLIP_X, FLIP_Y, SLOTS };
    static constexpr std::string_view slotNames[SLOTS] = {"name",   "x",           "y",       "width", "height", "frameX",
                                                          "frameY", "frameWidth", "frameHeight", "rotated", "flipX", "flipY"};
    for (auto node = root.firstChildElement(); node; node = node.nextSiblingElement()) {
        if (std::string_view(node.name()) != "SubTexture") continue;
        std::optional<std::string_view> values[SLOTS];
        // The first of repeated attributes counts, as in the node tree.
        node.forEachAttribute([&](std::string_view name, std::string_view value) {
            for (int slot = 0; slot < SLOTS; ++slot)
                if (name == slotNames[slot]) {
                    if (!values[slot]) values[slot] = value;
                    break;
                }
        });
        auto att = [&](Slot slot) {
            if (!values[slot]) rt::fail("Element \"SubTexture\" is missing attribute \"" + std::string(slotNames[slot]) + "\"");
            return *values[slot];
        };
        std::string_view name = att(NAME);
        double x = rt::num::parseFloat(att(X));
        double y = rt::num::parseFloat(att(Y));
        double width = rt::num::parseFloat(att(WIDTH));
        double height = rt::num::parseFloat(att(HEIGHT));
        bool trimmed = values[FRAME_X].has_value();
        bool rotated = values[ROTATED] == std::optional<std::string_view>("true");
        bool flipX = values[FLIP_X] == std::optional<std::string_view>("true");
        bool flipY = values[FLIP_Y] == std::optional<std::string_view>("true");

        double sizeX = 0, sizeY = 0, sizeW = width, sizeH = height;
        if (trimmed) {
            sizeX = parseIntOrZero(att(FRAME_X));
            sizeY = parseIntOrZero(att(FRAME_Y));
            sizeW = parseIntOrZero(att(FRAME_WIDTH));
            sizeH = parseIntOrZero(att(FRAME_HEIGHT));
        }
        bool swap = rotated && !trimmed;
        frames.addAtlasFrameValues(x, y, width, height, swap ? sizeH : sizeW, swap ? sizeW : sizeH, -sizeX, -sizeY, std::string(name),
                                   rotated ? -90 : 0, flipX, flipY);
    }
}

void FlxAtlasFrames::parseTexturePackerXml(FlxAtlasFrames& frames, const rt::Dynamic& description) {
    auto document = rt::Xml::parse(description.isString() ? description.str() : description.toString());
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

void FlxAtlasFrames::parseSpriteSheetPacker(FlxAtlasFrames& frames, const rt::Dynamic& description) {
    for (auto& line : split(trim(description.isString() ? description.str() : description.toString()), '\n')) {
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

void FlxAtlasFrames::parseLibGdx(FlxAtlasFrames& frames, const rt::Dynamic& description) {
    auto lines = split(trim(description.isString() ? description.str() : description.toString()), '\n');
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
        if (!index) name += "_null";
        else if (*index != -1) name += "_" + std::to_string(*index);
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

void FlxAtlasFrames::texturePackerHelper(const std::string& frameName, const rt::Dynamic& frameData, const rt::Ref<FlxAtlasFrames>& frames) {
    bool rotated = field(frameData, "rotated").asBool();
    auto sourceSize = field(frameData, "sourceSize");
    auto spriteSourceSize = field(frameData, "spriteSourceSize");
    auto frame = field(frameData, "frame");
    double x = number(frame, "x"), y = number(frame, "y"), w = number(frame, "w"), h = number(frame, "h");
    auto rect = rotated ? FlxRect::get(x, y, h, w) : FlxRect::get(x, y, w, h);
    frames->addAtlasFrame(rect, FlxPoint::get(number(sourceSize, "w"), number(sourceSize, "h")),
                          FlxPoint::get(number(spriteSourceSize, "x"), number(spriteSourceSize, "y")), frameName, rotated ? -90 : 0);
}

void FlxAtlasFrames::parseTexturePackerJson(FlxAtlasFrames& frames, const rt::Dynamic& description) {
    rt::Dynamic data = description.isString() ? rt::Json::parse(description.str()) : description;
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

RT_REGISTER(zazovu::graphics::frames::FlxAtlasFrames, "zazovu.graphics.frames.FlxAtlasFrames", zazovu::graphics::frames::FlxFramesCollection) {
    RT_METHOD(c, addBorder);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxAtlasFrames>(rt::fromDynamic<rt::Ref<zazovu::graphics::FlxGraphic>>(at(0)),
                                        rt::fromDynamic<rt::Ref<zazovu::math::FlxPoint>>(at(1)));
    });
    RT_STATIC_METHOD(c, fromLibGdx);
    RT_STATIC_METHOD(c, getDimensions);
    RT_STATIC_METHOD(c, findFrame);
    RT_STATIC_METHOD(c, fromSparrow);
    RT_STATIC_METHOD(c, fromSpriteSheetPacker);
    RT_STATIC_METHOD(c, fromTexturePackerXml);
    RT_STATIC_METHOD(c, fromTexturePackerJson);
    RT_STATIC_METHOD(c, texturePackerHelper);
}
