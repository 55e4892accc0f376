// The layout value language of FlxUI (numbers, percentages, points, references, formulas,
// stretches), placement and size limits, widget parameters, alignment and change nodes, modes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUILoadSupport.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/IFlxUIWidget.h"
#include "engine/ui/U.h"
#include "engine/util/FlxColor.h"
#include "platform/display/PictureBudget.h"
#include "runtime/Failure.h"

namespace zazovu::ui {

using layout::firstChildNamed;
using layout::infinity;
using layout::limitOf;
using layout::toInt32;

namespace {

// Only these two words mean the width axis. "x" isn't one of them, which is why _getAnchorPos
// translates its axis before it evaluates a reference.
bool isWidthAxis(const std::string& axis) { return axis == "w" || axis == "width"; }
bool isHeightAxis(const std::string& axis) { return axis == "h" || axis == "height"; }

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for bytes outside ASCII.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A word, a dot and a word, anywhere in the text: the shape of a widget reference.
bool looksLikeReference(const std::string& text) {
    // Starts at 1 and stops one short of the end, so both neighbours of the dot exist.
    // "panel.right" matches; ".right" and "panel." don't.
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '.' && isWordChar(text[i - 1]) && isWordChar(text[i + 1])) return true;
    return false;
}

// Keeps empty parts: "a,,b" gives three parts, and text without a separator gives itself. There is
// at least one part for any input, so callers may read parts[0] without a test.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (;;) {
        size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return parts;
        at = next + 1;
    }
}

// `what` must not be empty: an empty string is found at 0 each time, so the loop would never end.
// The callers here pass fixed words.
std::string removeAll(std::string text, const std::string& what) {
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
    return text;
}

// The first "pt" in the text has to be its last two characters, so "12pt" passes while "ptpt"
// doesn't.
bool endsWithPt(const std::string& text) {
    size_t at = text.find("pt");
    return at != std::string::npos && at + 2 == text.size();
}

}  // namespace

// ---- readers -----------------------------------------------------------------------------

rt::Float FlxUI::_loadWidth(const rt::Ref<rt::Xml>& data, rt::Float defaultValue, const std::string& attribute, const std::string& round) {
    // The default goes through the same rounding as a written value. For width="50%" round="floor"
    // on a screen 801 wide, the value is 400.5 and the result 400. Null data gives the default.
    rt::Float value = data && data->exists(attribute) ? _getDataSize("w", U::xml_str(data, attribute, true), defaultValue) : defaultValue;
    return doRound(value, getRound(data, round));
}

rt::Float FlxUI::_loadHeight(const rt::Ref<rt::Xml>& data, rt::Float defaultValue, const std::string& attribute, const std::string& round) {
    // As in _loadWidth, but percentages are taken from the screen height and points are scaled by
    // _pointY.
    rt::Float value = data && data->exists(attribute) ? _getDataSize("h", U::xml_str(data, attribute, true), defaultValue) : defaultValue;
    return doRound(value, getRound(data, round));
}

FlxUI::Rounding FlxUI::getRound(const rt::Ref<rt::Xml>& node, const std::string& defaultValue) {
    // The element's own "round" attribute wins over the caller's wish, even when its word is
    // unknown. Any unlisted word therefore switches off the rounding the caller asked for.
    std::string word = node && node->exists("round") ? U::xml_str(node, "round", true) : U::toLower(defaultValue);
    if (word == "-1" || word == "down" || word == "floor") return Rounding::Floor;
    if (word == "1" || word == "ceil" || word == "ceiling" || word == "up") return Rounding::Ceil;
    if (word == "0" || word == "round" || word == "true") return Rounding::Round;
    return Rounding::None;
}

rt::Float FlxUI::doRound(rt::Float value, Rounding round) {
    switch (round) {
        case Rounding::Floor:
            // The rounded results pass through toInt32, which turns NaN into 0 and infinity into
            // the largest integer. Without rounding the value goes back untouched, so those can
            // still reach the caller.
            return toInt32(std::floor(value));
        case Rounding::Ceil:
            return toInt32(std::ceil(value));
        case Rounding::Round:
            // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
            return toInt32(std::floor(value + 0.5));
        case Rounding::None:
            break;
    }
    return value;
}

// ---- evaluation --------------------------------------------------------------------------

rt::Float FlxUI::_getDataSize(const std::string& target, const std::string& text, rt::Float defaultValue) {
    // The forms are tried from the strictest to the loosest: number, percentage, "stretch:",
    // "asset:", reference, points. The order matters because a plain decimal also has the
    // word-dot-word shape of a reference.
    if (U::isStrNum(text)) return rt::num::parseFloat(text);
    rt::Float percent = U::perc_to_float(text);
    // NaN is the sign for "not a percentage". Otherwise the value is a fraction, so "50%" of a
    // screen 600 high is 300, while a scale target takes the 0.5 itself.
    if (!std::isnan(percent)) {
        if (isHeightAxis(target)) return percent * screenHeight();
        if (target == "scale" || target == "scale_x" || target == "scale_y") return percent;
        if (isWidthAxis(target)) return percent * screenWidth();
        return defaultValue;
    }
    if (text.rfind("stretch:", 0) == 0) {
        // A stretch is the distance between two edges. For "stretch:panel,right" with the panel at
        // x 100, 200 wide, on a screen 800 wide, a is the panel's far edge 300, b is 800, and the
        // result is 500.
        auto parts = split(removeAll(text, "stretch:"), ',');
        rt::Float a = _getStretch(0, target, parts[0]);
        rt::Float b = _getStretch(1, target, parts.size() > 1 ? parts[1] : std::string());
        // -1 is the mark for a name that can't be resolved, so it can't also serve as an edge. One
        // unresolved side is enough to fall back to the default.
        if (a == -1 || b == -1) return defaultValue;
        return b - a;
    }
    // Index 1 makes a bare widget name mean its near edge (x or y), as for the second half of a
    // stretch.
    if (text.rfind("asset:", 0) == 0) return _getStretch(1, target, removeAll(text, "asset:"));
    if (looksLikeReference(text)) return _getStretch(1, target, text);
    // Points depend on the axis: "12pt" with a _pointX of 1.5 is 18 for a width. Targets that are
    // neither width nor height have no point scale and get the default.
    std::string number = endsWithPt(text) ? text.substr(0, text.size() - 2) : std::string();
    if (number.empty() || !U::isStrNum(number)) return defaultValue;
    rt::Float value = rt::num::parseFloat(number);
    if (isWidthAxis(target)) return value * _pointX;
    if (isHeightAxis(target)) return value * _pointY;
    return defaultValue;
}

// Resolves a reference with at most one operation on it: "panel.right+10" with the panel's right
// edge at 300 gives 310. `index` says which end of a stretch is meant and matters for names
// without a property.
rt::Float FlxUI::_getStretch(rt::Int index, const std::string& target, const std::string& textArg) {
    std::string text = textArg;
    std::string op;
    rt::Float b = 0;
    // When no operation is recognised, the whole text is used as the name, with any operator
    // character still in it.
    if (auto operation = _getOperation(text)) {
        text = operation->left;
        op = operation->op;
        b = operation->right;
        // A width operand in points is scaled by _pointX; for every other target _pointY is used.
        if (operation->points) b *= isWidthAxis(target) ? _pointX : _pointY;
    }
    rt::Float r = getAssetProperty(index, target, text);
    // Must come before the arithmetic: "+10" on an unresolved name would turn the mark -1 into 9,
    // which callers would take for a real position.
    if (r == -1) return -1;
    return op.empty() ? r : _doOperation(r, op, b);
}

std::optional<FlxUI::Operation> FlxUI::_getOperation(const std::string& text) {
    size_t at = std::string::npos;
    // npos is the largest size_t, so min ignores operators that aren't found and leaves the
    // earliest one. There is no precedence; the text is split at that single place.
    for (char c : {'+', '-', '*', '/', '^'}) at = std::min(at, text.find(c));
    // An operator at the very end has no right side, so the text isn't an operation.
    if (at == std::string::npos || at + 1 == text.size()) return std::nullopt;
    Operation operation;
    operation.left = text.substr(0, at);
    operation.op = text.substr(at, 1);
    std::string right = text.substr(at + 1);
    if (endsWithPt(right)) {
        operation.right = rt::num::parseFloat(removeAll(right, "pt"));
        operation.points = true;
    } else {
        operation.right = rt::num::parseFloat(right);
    }
    // A right side that isn't a number is looked up as a reference with no axis. It therefore
    // needs a property, as in "a.right-b.width"; a bare widget name gives 0 here.
    if (std::isnan(operation.right)) operation.right = getAssetProperty(1, "", right);
    // Zero counts as "not resolved" unless it was written as exactly "0". The caller then treats
    // the whole text as a name.
    if (operation.right == 0 && right != "0") return std::nullopt;
    return operation;
}

rt::Float FlxUI::_doOperation(rt::Float a, const std::string& op, rt::Float b) {
    if (op == "*") return a * b;
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    // This is floating-point division, so a zero divisor gives infinity or NaN and doesn't trap. A
    // caller that rounds gets a finite number from it through toInt32.
    if (op == "/") return a / b;
    if (op == "^") return std::pow(a, b);
    return a;
}

// Finds one number for a name, or -1 when neither a widget, a screen edge nor a number fits. The
// axis decides whether horizontal or vertical values are meant.
rt::Float FlxUI::getAssetProperty(rt::Int index, const std::string& axis, const std::string& text) {
    std::string name = text, property;
    if (text.find('.') != std::string::npos) {
        // Parts beyond the second are ignored: "a.b.c" is read as property b of a.
        auto parts = split(text, '.');
        name = parts[0];
        property = parts[1];
    }
    rt::Ref<FlxSprite> w;
    // Widgets are looked up before the screen words below, first here and then in the parent, so a
    // widget that is named "right" hides the screen's right edge.
    if (_asset_index && _asset_index->has(name))
        w = spriteOf(_asset_index->get(name));
    else if (auto parent = _superIndexUI.lock())
        w = parent->getAsset(name, true);
    if (!w) {
        if (name == "bottom" || name == "down") return screenHeight();
        if (name == "left" || name == "top" || name == "up") return 0;
        if (name == "right") return screenWidth();
        // Lets a plain number stand as an edge: "stretch:10,right" on a screen 800 wide gives 790.
        if (U::isStrNum(name)) return rt::num::parseFloat(name);
        return -1;
    }
    rt::Float x = w->x, y = w->y, width = w->get_width(), height = w->get_height();
    bool horizontal = isWidthAxis(axis), vertical = isHeightAxis(axis);
    if (property.empty()) {
        // With no property, index 0 gives the far edge and index 1 the near one. A stretch between
        // two widgets therefore covers the gap: from a (x 0, width 100) to b (x 250) it is 150.
        if (index == 0) return vertical ? y + height : horizontal ? x + width : 0;
        if (index == 1) return vertical ? y : horizontal ? x : 0;
        return 0;
    }
    if (property == "left" || property == "x") return x;
    if (property == "right") return x + width;
    if (property == "top" || property == "up" || property == "y") return y;
    if (property == "bottom" || property == "down") return y + height;
    // "center" needs an axis to choose its direction. "centerx" and "centery" are the opposite:
    // they answer when there is no axis, as on the right side of an operation, and give 0
    // otherwise.
    if (property == "center") return vertical ? y + height * 0.5 : horizontal ? x + width * 0.5 : 0;
    if (property == "centerx") return vertical || horizontal ? 0 : x + width * 0.5;
    if (property == "centery") return vertical || horizontal ? 0 : y + height * 0.5;
    if (property == "width") return width;
    if (property == "height") return height;
    if (property == "halfwidth") return width * 0.5;
    if (property == "halfheight") return height * 0.5;
    // An unknown property gives 0, not the -1 of an unknown name, so callers go on calculating
    // with it.
    return 0;
}

// Gives the screen position an anchor word stands for, with "x" or "y" as the axis. Text of no
// known form gives 0.
rt::Float FlxUI::_getAnchorPos(const rt::Ref<FlxSprite>&, const std::string& axis, const std::string& text) {
    if (text.empty()) return 0;
    if (text == "bottom" || text == "down") return screenHeight();
    if (text == "center") return axis == "x" ? screenWidth() * 0.5 : axis == "y" ? screenHeight() * 0.5 : 0;
    if (text == "left" || text == "top" || text == "up") return 0;
    if (text == "right") return screenWidth();
    rt::Float percent = U::perc_to_float(text);
    if (!std::isnan(percent)) return axis == "x" ? percent * screenWidth() : axis == "y" ? percent * screenHeight() : 0;
    // The axis is translated because getAssetProperty knows widths and heights, not "x" and "y".
    // Left as it was, a property such as "center" would give 0.
    if (looksLikeReference(text)) return _getStretch(1, axis == "x" ? "w" : axis == "y" ? "h" : "", text);
    return 0;
}

rt::Int FlxUI::screenWidth() {
    // An asset with the id "screen" stands in for the game's size, so a layout can be measured
    // against its own area. Its width is truncated to whole pixels.
    if (hasAsset("screen"))
        if (auto screen = getAsset("screen")) return toInt32(screen->get_width());
    return FlxG::width;
}

rt::Float FlxUI::screenHeight() {
    // Same rule as for the width: the "screen" asset first, then the game's height.
    if (hasAsset("screen"))
        if (auto screen = getAsset("screen")) return toInt32(screen->get_height());
    return FlxG::height;
}

// ---- placement and size ------------------------------------------------------------------

void FlxUI::_loadPosition(const rt::Ref<rt::Xml>& data, const rt::Ref<FlxSprite>& thing) {
    // The steps run from anchor through centring to the offset, and each may overwrite the
    // coordinate set before it. The order therefore decides which attribute wins.
    if (!thing) return;
    // X and Y are offsets, added at the very end to whatever position came out. With no anchor or
    // centring they are added to the current position, so a second call moves the widget again.
    rt::Float X = _loadX(data), Y = _loadY(data);
    bool centerX = U::xml_bool(data, "center_x"), centerY = U::xml_bool(data, "center_y");
    std::string centerOn = U::xml_str(data, "center_on"), centerOnX = U::xml_str(data, "center_on_x"),
                centerOnY = U::xml_str(data, "center_on_y");
    std::string axText, ayText, xFlush, yFlush;
    rt::Float ax = 0, ay = 0;
    if (auto anchor = firstChildNamed(data, "anchor")) {
        axText = U::xml_str(anchor, "x");
        ayText = U::xml_str(anchor, "y");
        auto rounding = getRound(anchor);
        // The anchor's rounding applies to the anchor point before the flush is subtracted. With a
        // centre of 400.5 floored to 400 and a widget 51 wide, a centred flush still gives 374.5.
        ax = doRound(_getAnchorPos(thing, "x", axText), rounding);
        ay = doRound(_getAnchorPos(thing, "y", ayText), rounding);
        xFlush = U::xml_str(anchor, "x-flush", true);
        yFlush = U::xml_str(anchor, "y-flush", true);
    }
    // A flush has an effect only on an axis whose anchor text was given; the other coordinate
    // stays as it was.
    if (!axText.empty() || !ayText.empty()) {
        if (xFlush == "center")
            ax -= thing->get_width() * 0.5;
        else if (xFlush == "right")
            ax -= thing->get_width();
        if (yFlush == "center")
            ay -= thing->get_height() * 0.5;
        else if (yFlush == "bottom" || yFlush == "down")
            ay -= thing->get_height();
        if (!axText.empty()) thing->set_x(ax);
        if (!ayText.empty()) thing->set_y(ay);
    }
    // Centres on the game's own size, not on a "screen" asset, and replaces an anchored x.
    if (centerX) thing->set_x((FlxG::width - thing->get_width()) * 0.5);
    if (centerY) thing->set_y((FlxG::height - thing->get_height()) * 0.5);
    // center_on sets both axes and shuts out center_on_x and center_on_y, even if the widget it
    // names isn't found. With the other widget at x 100, 200 wide, a widget 50 wide goes to 175.
    if (!centerOn.empty()) {
        if (auto other = getAsset(centerOn)) {
            thing->set_x(other->x + (other->get_width() - thing->get_width()) * 0.5);
            thing->set_y(other->y + (other->get_height() - thing->get_height()) * 0.5);
        }
    } else {
        if (!centerOnX.empty())
            if (auto other = getAsset(centerOnX)) thing->set_x(other->x + (other->get_width() - thing->get_width()) * 0.5);
        if (!centerOnY.empty())
            if (auto other = getAsset(centerOnY)) thing->set_y(other->y + (other->get_height() - thing->get_height()) * 0.5);
    }
    thing->set_x(thing->x + X);
    thing->set_y(thing->y + Y);
}

// Turns a compass word into fractions of a size, 0 for left or top and 1 for right or bottom. "s"
// gives (0.5, 1); "nw" and any unknown word give (0, 0).
rt::Ref<math::FlxPoint> FlxUI::_loadCompass(const rt::Ref<rt::Xml>& data, const std::string& attribute) {
    std::string word = U::xml_str(data, attribute, true, std::string("nw"));
    auto point = math::FlxPoint::get(0, 0);
    rt::Float x = 0, y = 0;
    if (word == "c" || word == "center" || word == "m" || word == "mid")
        x = 0.5, y = 0.5;
    else if (word == "n" || word == "u")
        x = 0.5;
    else if (word == "ne" || word == "ur")
        x = 1;
    else if (word == "w")
        y = 0.5;
    else if (word == "e" || word == "r")
        x = 1, y = 0.5;
    else if (word == "sw" || word == "ll")
        y = 1;
    else if (word == "s")
        x = 0.5, y = 1;
    else if (word == "se" || word == "lr")
        x = 1, y = 1;
    point->set(x, y);
    return point;
}

rt::Dynamic FlxUI::calcMaxMinSize(const rt::Ref<rt::Xml>& data, std::optional<rt::Float> width, std::optional<rt::Float> height) {
    rt::Float minW = 0, minH = 0, maxW = infinity, maxH = infinity;
    std::string kind;
    // One kind of limit is used per element, in this order of preference: with an exact_size
    // present, min_size and max_size children aren't read.
    for (const char* name : {"exact_size", "min_size", "max_size"})
        if (firstChildNamed(data, name)) {
            kind = name;
            break;
        }
    if (kind.empty()) return {};
    // The value for a side the child leaves out, chosen so that it limits nothing: 0 for a minimum
    // and infinity for a maximum. For exact_size the 0 becomes an open maximum further down.
    rt::Float d = kind == "max_size" ? infinity : 0;
    for (auto& child : data->elementsNamed(kind)) {
        auto r = getRound(child);
        rt::Float w = doRound(child->exists("width") ? _getDataSize("w", U::xml_str(child, "width"), d) : d, r);
        rt::Float h = doRound(child->exists("height") ? _getDataSize("h", U::xml_str(child, "height"), d) : d, r);
        // Repeated children of one kind combine differently: the last exact size wins, the largest
        // minimum, and the smallest maximum.
        if (kind == "exact_size") {
            minW = maxW = w;
            minH = maxH = h;
        } else if (kind == "min_size") {
            minW = std::max(minW, w);
            minH = std::max(minH, h);
        } else {
            maxW = std::min(maxW, w);
            maxH = std::min(maxH, h);
        }
    }
    // A given width closes the range around it: with a minimum of 50 and no maximum, a width of
    // 120 makes both limits 120.
    if (width) {
        if (minW < *width) minW = *width;
        if (maxW > *width) maxW = *width;
    }
    if (height) {
        if (minH < *height) minH = *height;
        if (maxH > *height) maxH = *height;
    }
    // A maximum of zero or less would leave nothing to show, so it means "no limit". This is also
    // what frees the side that an exact_size leaves out.
    if (maxW <= 0) maxW = infinity;
    if (maxH <= 0) maxH = infinity;
    return rt::Dynamic::record({{"max_width", rt::Dynamic(maxW)},
                                {"min_width", rt::Dynamic(minW)},
                                {"max_height", rt::Dynamic(maxH)},
                                {"min_height", rt::Dynamic(minH)}});
}

void FlxUI::_resizeThing(const rt::Ref<FlxSprite>& thing, const rt::Dynamic& limits) {
    auto resizable = dynamic_cast<IResizable*>(thing.get());
    // Widgets that can't be resized are left alone, and so is a null one, because the cast of a
    // null pointer gives null.
    if (!resizable) return;
    rt::Float w = thing->get_width(), h = thing->get_height();
    rt::Float newW = w, newH = h;
    // The minimum is tested first and the maximum only if it didn't apply, so the minimum wins
    // when the two contradict each other.
    if (auto v = limitOf(limits, "min_width"); v && newW < *v)
        newW = *v;
    else if (auto m = limitOf(limits, "max_width"); m && newW > *m)
        newW = *m;
    if (auto v = limitOf(limits, "min_height"); v && newH < *v)
        newH = *v;
    else if (auto m = limitOf(limits, "max_height"); m && newH > *m)
        newH = *m;
    // Both sides go into one resize, and none is made when the size already fits.
    if (newW != w || newH != h) resizable->resize(newW, newH);
}

// Packs two values into a point: x is the ratio and y the axis, 0 for resize_ratio_x and 1 for
// resize_ratio_y. The first attribute found wins; plain resize_ratio takes the caller's axis and
// is -1 when missing.
rt::Ref<math::FlxPoint> FlxUI::getResizeRatio(const rt::Ref<rt::Xml>& data, rt::Int defaultAxis) {
    std::string ratioX = U::xml_str(data, "resize_ratio_x", true), ratioY = U::xml_str(data, "resize_ratio_y", true);
    if (!ratioX.empty()) return rt::make<math::FlxPoint>(rt::num::parseFloat(ratioX), 0);
    if (!ratioY.empty()) return rt::make<math::FlxPoint>(rt::num::parseFloat(ratioY), 1);
    return rt::make<math::FlxPoint>(U::xml_f(data, "resize_ratio", -1), defaultAxis);
}

// ---- parameters --------------------------------------------------------------------------

rt::Ref<rt::Array> FlxUI::getParams(const rt::Ref<rt::Xml>& data) {
    // Null means there are no param children. If there are some but all lack a type or a value,
    // the result is an empty list instead.
    if (!firstChildNamed(data, "param")) return nullptr;
    std::vector<std::pair<rt::Int, rt::Dynamic>> entries;
    for (auto& param : data->elementsNamed("param")) {
        if (!param->exists("type") || !param->exists("value")) continue;
        std::string type = U::xml_str(param, "type", true);
        std::string value = U::xml_str(param, "value");
        rt::Dynamic converted;
        if (type == "bool" || type == "boolean") {
            std::string lower = U::toLower(value);
            converted = rt::Dynamic(lower == "true" || lower == "1");
        } else if (type == "int") {
            // A number that can't be parsed leaves a null value, which still takes its place in
            // the list, so the parameters after it keep their index.
            if (auto parsed = rt::num::parseInt(value)) converted = rt::Dynamic(*parsed);
        } else if (type == "float") {
            converted = rt::Dynamic(rt::num::parseFloat(value));
        } else if (type == "color" || type == "hex") {
            auto color = util::FlxColor::fromString(value);
            // Unlike a bad number, a bad colour raises a failure and no list is returned.
            if (!color) rt::fail("U.parseHex() unable to parse hex String " + value);
            converted = rt::Dynamic(static_cast<rt::Int>(*color));
        } else {
            converted = rt::Dynamic(value);
        }
        entries.emplace_back(U::xml_i(param, "sort", -1), converted);
    }
    // Parameters without a "sort" have -1 and so come before those sorted from 0 up. The sort must
    // be stable to keep document order among equals: a (2), b (none), c (1) gives b, c, a.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto list = std::make_shared<rt::Array>();
    for (auto& [sort, value] : entries) list->push_back(value);
    return list;
}

// ---- alignment and change nodes ----------------------------------------------------------

void FlxUI::_alignThing(const rt::Ref<rt::Xml>& data, bool) {
    if (!firstChildNamed(data, "objects")) rt::fail("FlxUI._alignThing(): <objects> node not found!");
    // Each objects node is a row or column of its own, laid out with the same axis, spacing and
    // bounds.
    for (auto& objects : data->elementsNamed("objects")) {
        auto ids = split(U::xml_str(objects, "value", true), ',');
        std::string axis = U::xml_str(data, "axis", true);
        if (axis != "horizontal" && axis != "vertical") rt::fail("FlxUI._alignThing(): axis must be \"horizontal\" or \"vertical\"!");
        std::string sizeAxis = axis == "horizontal" ? "w" : "h";
        // This spacing counts when the widgets are resized; otherwise _doAlign works out the gap
        // from the space left over.
        rt::Float spacing = _getDataSize(sizeAxis, U::xml_str(data, "spacing", true), -1);
        bool resize = U::xml_bool(data, "resize", false), grow = U::xml_bool(data, "grow", true),
             shrink = U::xml_bool(data, "shrink", true);
        // The point holds a range, not a position: x is its start and y its end, for vertical
        // alignment as well. -1 marks an end that isn't given.
        auto bounds = math::FlxPoint::get(-1, -1);
        if (auto b = firstChildNamed(data, "bounds")) {
            if (axis == "horizontal")
                bounds->set(_getDataSize("w", U::xml_str(b, "left"), -1), _getDataSize("w", U::xml_str(b, "right"), -1));
            else
                bounds->set(_getDataSize("h", U::xml_str(b, "top"), -1), _getDataSize("h", U::xml_str(b, "bottom"), -1));
        }
        // Aligns only when both ends are known and the range isn't empty or reversed.
        if (!(bounds->x == -1 || bounds->y == -1 || bounds->y <= bounds->x)) _doAlign(ids, axis, spacing, resize, bounds, grow, shrink);
        // Runs after the alignment, so the element's x and y shift each widget from its aligned
        // place. Done before, the alignment would overwrite them on its axis.
        if (firstChildNamed(data, "anchor") || data->exists("x") || data->exists("y"))
            for (auto& id : ids)
                if (auto widget = getAsset(id)) _loadPosition(data, widget);
    }
}

void FlxUI::_doAlign(const std::vector<std::string>& objects, const std::string& axis, rt::Float spacingArg, bool resize,
                     const rt::Ref<math::FlxPoint>& bounds, bool allowGrow, bool allowShrink) {
    rt::Float range = bounds->y - bounds->x;
    rt::Float n = static_cast<rt::Float>(objects.size());
    bool vertical = axis == "vertical";
    auto sizeOf = [&](const rt::Ref<FlxSprite>& w) { return vertical ? w->get_height() : w->get_width(); };
    rt::Float total = 0;
    for (auto& id : objects)
        if (auto w = getAsset(id)) total += sizeOf(w);
    rt::Float spacing = spacingArg, size = 0;
    // With resizing the gap is fixed and the size is worked out: a range of 300, three widgets and
    // a gap of 10 give 280 / 3, cut to 93. Without it the sizes are fixed: three widgets 60 wide
    // leave 120, so two gaps of 60 and positions 0, 120 and 240.
    if (resize)
        size = (range - (n - 1) * spacing) / n;
    else
        spacing = (range - total) / (n - 1);  // one widget: no gap is ever used, and toInt32 keeps it defined
    // Cutting to whole pixels keeps the positions whole when the start is. What is lost stays free
    // at the end: three slots of 93 with gaps of 10 cover 299 of 300.
    size = toInt32(size);
    spacing = toInt32(spacing);
    rt::Float pos = bounds->x;
    for (auto& id : objects) {
        auto w = getAsset(id);
        if (!w) continue;
        rt::Float next;
        if (resize) {
            // The position moves on by the slot's size, even if the widget can't or mustn't be
            // resized, so the widgets after it keep their even places.
            next = pos + size;
            if (auto resizable = dynamic_cast<IResizable*>(w.get())) {
                rt::Float current = sizeOf(w);
                // Growing and shrinking are allowed separately; a widget that already fits passes,
                // whatever the two flags say.
                bool allowed = size > current ? allowGrow : size < current ? allowShrink : true;
                if (allowed) {
                    // The side across the axis is handed back unchanged.
                    if (vertical)
                        resizable->resize(w->get_width(), size);
                    else if (axis == "horizontal")
                        resizable->resize(size, w->get_height());
                }
            }
        } else {
            next = pos + sizeOf(w);
        }
        next += spacing;
        if (vertical)
            w->set_y(pos);
        else
            w->set_x(pos);
        pos = next;
    }
}

void FlxUI::_changeThing(const rt::Ref<rt::Xml>& data) {
    auto thing = getAsset(U::xml_name(data));
    // A change for a widget that doesn't exist is ignored without a failure.
    if (!thing) return;
    rt::Float W = -1, H = -1;
    std::string context = U::xml_str(data, "context", true, std::string("ui")), code = U::xml_str(data, "code", true);
    // The sizes are only collected in this loop, whatever the order of the attributes, so that one
    // resize below covers both.
    for (auto& [key, value] : data->attributes()) {
        if (key == "width")
            W = _loadWidth(data);
        else if (key == "height")
            H = _loadHeight(data);
        else if (key == "label") {
            // The text changes only if the widget has a label and that label is a FlxText;
            // otherwise the attribute has no effect.
            if (auto labeled = dynamic_cast<ILabeled*>(thing.get()))
                if (auto label = std::dynamic_pointer_cast<text::FlxText>(labeled->getLabel()))
                    label->set_text(getText(value, context, true, code));
        } else if (key == "text") {
            if (auto text = std::dynamic_pointer_cast<FlxUIText>(thing)) text->set_text(getText(value, context, true, code));
        }
    }
    if (auto resizable = dynamic_cast<IResizable*>(thing.get()); resizable && (W != -1 || H != -1)) {
        // -1 means the side wasn't named, so the current size fills it in and a change of width
        // alone keeps the height.
        if (W == -1) W = thing->get_width();
        if (H == -1) H = thing->get_height();
        resizable->resize(W, H);
    }
    // Parameters are replaced when the node brings some; a change of size or text keeps the old
    // ones.
    if (firstChildNamed(data, "param"))
        if (auto hasParams = dynamic_cast<IHasParams*>(thing.get())) hasParams->set_params(getParams(data));
}

void FlxUI::_changeParamsThing(const rt::Ref<rt::Xml>& data) {
    auto thing = getAsset(U::xml_name(data));
    // Here the list is set in any case, so a node without param children sets null. An unknown
    // widget is passed over, since the cast of a null pointer gives null.
    if (auto hasParams = dynamic_cast<IHasParams*>(thing.get())) hasParams->set_params(getParams(data));
}

// ---- modes -------------------------------------------------------------------------------

rt::Ref<rt::Xml> FlxUI::getMode(const std::string& key, bool recursive) {
    // The layout's own mode hides one of the same name in a parent. The parents are searched, one
    // after the other, when `recursive` is set.
    if (_mode_index && _mode_index->has(key)) return _mode_index->get(key).as<rt::Xml>();
    if (recursive)
        if (auto parent = _superIndexUI.lock()) return parent->getMode(key, recursive);
    return nullptr;
}

void FlxUI::setMode(const std::string& id, const std::string& target) {
    // Asking for the current mode does nothing. This matters because a "position" node adds its
    // offsets to the widget's present place, so applying the mode twice would move it twice.
    if (id == _curr_mode) return;
    // A mode's changes resize widgets from the layout's numbers, as a load does.
    platform::display::PictureBudget pictures(maxPictureBytes);
    auto mode = getMode(id);
    // Recorded before any change is made and even if no such mode is found, so a second call with
    // the same id returns at once in those cases too.
    _curr_mode = id;
    if (target.empty()) {
        if (!mode) return;
        for (auto& childArg : mode->elements()) {
            auto child = applyNodeConditionals(childArg);
            // Has three states: left absent, showThing changes the visibility and keeps the
            // widget's active flag as it is.
            std::optional<bool> active;
            if (!U::xml_str(child, "active").empty()) active = U::xml_bool(child, "active");
            // Tested on the node after its conditionals have been applied, and before any widget
            // is touched.
            if (!_loadTest(child)) continue;
            std::string name = child->nodeName();
            if (name == "align" || name == "change") {
                // Align and change nodes are the ones that resize, so a refused picture is caught
                // around them and passed on with the node's name in its message.
                try {
                    if (name == "align")
                        _alignThing(child);
                    else
                        _changeThing(child);
                } catch (const platform::display::PictureBudgetExceeded& refused) {
                    layout::refusePictureOf(child, refused);
                }
            } else if (name == "hide")
                showThing(U::xml_name(child), false, active);
            else if (name == "show")
                showThing(U::xml_name(child), true, active);
            else if (name == "position") {
                if (auto widget = getAsset(U::xml_name(child))) _loadPosition(child, widget);
            }
        }
        return;
    }
    // With a target the mode goes to that child FlxUI, which looks it up and applies it itself; no
    // node of this layout is applied. A target that isn't a FlxUI is ignored.
    if (auto child = std::dynamic_pointer_cast<FlxUI>(getAsset(target))) child->setMode(id);
}

void FlxUI::showThing(const std::string& key, bool visibility, std::optional<bool> active) {
    auto showOne = [&](const std::string& id) {
        rt::Ref<FlxSprite> thing = getAsset(id);
        // Groups are a fallback: an asset with the same id is found first. An id that is neither
        // is skipped.
        if (!thing) thing = getGroup(id);
        if (!thing) return;
        thing->set_visible(visibility);
        if (active) thing->set_active(*active);
    };
    // Tested before "*", so the star has its meaning only when it stands alone; inside a list such
    // as "a,*" it is looked up as a plain id.
    if (key.find(',') != std::string::npos) {
        for (auto& id : split(key, ',')) showOne(id);
        return;
    }
    if (key == "*") {
        // An asset whose own key is "*" is left out, because passing it on would start this branch
        // again without end.
        for (auto& k : getAssetKeys())
            if (k != "*") showThing(k, visibility, active);
        return;
    }
    showOne(key);
}

}  // namespace zazovu::ui
