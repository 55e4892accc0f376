/*
 * Static helpers for reading assets and XML attributes, building image and font ids, scaling
 * bitmaps, clearing lists and simple geometry. The attribute readers differ mainly in how they
 * treat a missing or malformed value. Image ids run from gfx through get_gfx, font ids from font
 * through fontStr and fontStyleLetter to FontFixer. One scratch matrix is shared by all users of
 * getMatrix, and scaled images go into the FlxG::bitmap cache, where getBmp finds them again by
 * key.
 */
#include "engine/ui/U.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FontFixer.h"
#include "engine/util/FlxColor.h"
#include "engine/util/IFlxDestroyable.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"
#include "runtime/Text.h"
#include "runtime/XmlAccess.h"

namespace zazovu::ui {

// An id starting with raw: or RAW: is a path of its own: "raw:data/menu" reads data/menu.xml,
// while "menu" with no folder or extension given reads assets/xml/menu.xml. A missing asset or a
// document with no element answers null.
rt::Ref<rt::Xml> U::xml(const std::string& id, const std::optional<std::string>& extension, bool getAccess,
                        const std::optional<std::string>& folder) {
    std::string name = id, dir = folder.value_or("assets/xml/");
    if (name.rfind("raw:", 0) == 0 || name.rfind("RAW:", 0) == 0) {
        name = name.substr(4);
        dir.clear();
    }
    std::string path = dir + name + "." + extension.value_or("xml");
    using platform::assets::Assets;
    if (!Assets::exists(path, platform::assets::AssetType::TEXT)) return nullptr;
    auto text = Assets::getText(path);
    if (!text) return nullptr;
    auto root = rt::Xml::parse(*text)->firstElement();
    if (root && getAccess) rt::XmlAccess{root};  // the view refuses nodes other than elements
    return root;
}

rt::Ref<rt::Xml> U::getXML(const std::string& id, const std::optional<std::string>& subFolder) {
    std::string sub = subFolder.value_or("");
    return xml(sub.empty() ? id : sub + "/" + id);
}

// Takes the node out of its parent, and so changes that document; a null node or one with no
// parent passes through.
rt::Ref<rt::Xml> U::unparentXML(const rt::Ref<rt::Xml>& node) {
    if (node)
        if (auto parent = node->parent()) parent->removeChild(node);
    return node;
}

// Reads a member by name from a record or a registry object. Missing and null members both answer
// defaultValue, but a null object answers null whatever the default is.
rt::Dynamic U::field(const rt::Dynamic& object, const std::string& name, const rt::Dynamic& defaultValue) {
    if (object.isNull()) return {};
    rt::Dynamic value;
    if (auto record = object.rec()) {
        if (record->has(name)) value = record->get(name);
    } else if (auto instance = object.object()) {
        std::vector<std::string> names;
        instance->listFieldNames(names);
        for (auto& n : names)
            if (n == name) value = instance->getFieldByName(name);
    }
    return value.isNull() ? defaultValue : value;
}

// ---- attribute readers -------------------------------------------------------------------

std::string U::xml_str(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool lowerCase,
                       const std::optional<std::string>& defaultValue) {
    auto value = element->get(attribute);
    // The default stands in only for a missing attribute: one that is present but empty answers an
    // empty text. The default is not lower-cased.
    if (!value) return defaultValue.value_or("");
    return lowerCase ? toLower(*value) : *value;
}

bool U::boolify(const std::string& text) {
    std::string lower = toLower(text);
    return lower == "true" || lower == "1";
}

bool U::xml_bool(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool defaultValue) {
    auto value = element->get(attribute);
    // An attribute that is present but is neither true nor 1, such as "yes", is false even where
    // defaultValue is true.
    return value ? boolify(*value) : defaultValue;
}

rt::Int U::xml_i(const rt::Ref<rt::Xml>& element, const std::string& attribute, rt::Int defaultValue) {
    auto value = element->get(attribute);
    // Text that is no number counts as 0, not as defaultValue: size="big" gives 0, while no size
    // attribute gives the default.
    return value ? rt::num::parseInt(*value).value_or(0) : defaultValue;
}

rt::Float U::xml_f(const rt::Ref<rt::Xml>& element, const std::string& attribute, rt::Float defaultValue) {
    auto value = element->get(attribute);
    return value ? rt::num::parseFloat(*value) : defaultValue;
}

std::optional<rt::Int> U::xml_color(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool,
                                    const std::optional<rt::Int>& defaultValue) {
    std::string text = toLower(element->get(attribute).value_or(""));
    // Missing and empty are treated alike here, unlike in xml_str. Text that is no colour throws
    // instead of falling back to the default.
    if (text.empty()) return defaultValue;
    auto colour = util::FlxColor::fromString(text);
    if (!colour) throw rt::TextFailure("U.parseHex() unable to parse hex String " + text);
    return static_cast<rt::Int>(*colour);
}

// ---- asset ids ---------------------------------------------------------------------------

std::string U::get_gfx(const std::string& idArg) {
    std::string id = idArg;
    // Text without .jpg counts as .png, so that ending is optional: "a" and "a.png" both give
    // assets/gfx/a.png. Both extensions are four characters long, which the cut below relies on.
    std::string ext = id.find(".jpg") != std::string::npos ? ".jpg" : ".png";
    if (id.size() > 4 && id.find(ext) != std::string::npos) id = id.substr(0, id.size() - 4);
    std::string result;
    if (id.starts_with("raw:") || id.starts_with("RAW:")) {
        id = id.substr(4);
        result = id + ext;
    }
    if (result.empty() && id.starts_with("assets/gfx/")) result = id + ext;
    if (result.empty()) result = "assets/gfx/" + id + ext;
    std::string stitch = ".stitch.txt" + ext;
    // A .stitch.txt id names a text but was given an image ending above: "tiles.stitch.txt" became
    // assets/gfx/tiles.stitch.txt.png, and the added ending is taken off again.
    if (auto at = result.find(stitch); at != std::string::npos) result.replace(at, stitch.size(), ".stitch.txt");
    return result;
}

std::string U::gfx(const std::string& idArg, const std::optional<std::string>& dir1, const std::optional<std::string>& dir2,
                   const std::optional<std::string>& dir3, const std::optional<std::string>& dir4, bool) {
    // Lower-casing the id also turns RAW: into raw:, the one form tested below; the folders keep
    // their case. gfx("My-Icon", "UI") gives assets/gfx/UI/my_icon.png.
    std::string id = toLower(idArg), prefix;
    for (auto* dir : {&dir1, &dir2, &dir3, &dir4}) {
        std::string d = dir->value_or("");
        // The first empty folder ends the list, and later ones are not read.
        if (d.empty()) break;
        prefix += d + "/";
    }
    id = prefix + id;
    if (!id.starts_with("raw:"))
        for (auto& ch : id)
            if (ch == '-') ch = '_';
    return get_gfx(id);
}

std::string U::fontStyleLetter(const std::optional<std::string>& style) {
    std::string s = toLower(style.value_or(""));
    if (s == "b" || s == "bold") return "b";
    if (s == "bi" || s == "bold-italic" || s == "boldi" || s == "bolditalic" || s == "ib" || s == "ibold" || s == "italic-bold" ||
        s == "italicbold" || s == "z")
        return "z";
    if (s == "i" || s == "italic") return "i";
    return "";
}

// A name already under assets/fonts/ is not prefixed twice: "arial" and "assets/fonts/arial" with
// style "bold" both give assets/fonts/arialb.
std::string U::fontStr(const std::string& name, const std::optional<std::string>& style) {
    std::string path = name.starts_with("assets/fonts/") ? name : "assets/fonts/" + name;
    return path + fontStyleLetter(style);
}

std::string U::_font(const std::string& name, const std::optional<std::string>& style) { return fontStr(name, style); }

std::string U::font(const std::string& name, const std::optional<std::string>& style, const std::optional<std::string>& extensionArg) {
    std::string extension = extensionArg.value_or(".ttf");
    std::string id = fontStr(name, style);
    if (id.find(extension) == std::string::npos) id += extension;
    id = FontFixer::add(id);
    using platform::assets::Assets;
    using platform::assets::AssetType;
    // Only a .ttf request falls back to .otf, so the nested call cannot recurse again. If neither
    // asset exists the id is still answered, so a result does not prove that the font is there.
    if (!Assets::exists(id, AssetType::FONT) && extension == ".ttf") {
        std::string other = font(name, style, ".otf");
        if (Assets::exists(other, AssetType::FONT)) return other;
    }
    return id;
}

// ---- images and sizes --------------------------------------------------------------------

rt::Ref<platform::display::BitmapData> U::getBmp(const rt::Dynamic& asset) {
    using platform::display::BitmapData;
    std::optional<std::string> key;
    if (asset.isString())
        key = asset.str();
    else if (auto bitmap = asset.as<BitmapData>())
        return bitmap;
    else if (auto graphic = asset.as<graphics::FlxGraphic>())
        key = graphic->key;
    if (!key) return nullptr;
    // The cache goes first because scaled copies made by loadScaledImage are stored there, under
    // keys of its own making.
    if (FlxG::bitmap)
        if (auto cached = FlxG::bitmap->get(*key); cached && cached->bitmap) return cached->bitmap;
    return platform::assets::Assets::getBitmapData(*key, false);
}

// Each caller gets the same matrix, holding whatever the last one left in it: call identity before
// use and do not rely on its contents across other calls.
rt::Ref<platform::geom::Matrix> U::getMatrix() {
    if (!_matrix) _matrix = rt::make<platform::geom::Matrix>();
    return _matrix;
}

// Truncates toward zero, so 2.7 gives 2 and -2.7 gives -2. NaN, infinities and values outside the
// range of rt::Int answer fallback, because casting those is undefined in C++.
rt::Int U::safeInt(rt::Float value, rt::Int fallback) {
    if (!std::isfinite(value)) return fallback;
    double whole = std::trunc(value);
    if (whole < static_cast<double>(std::numeric_limits<rt::Int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<rt::Int>::max()))
        return fallback;
    return static_cast<rt::Int>(whole);
}

// axis 1 keeps the width, any other value the height. For ratio 2 and a 100 by 100 box, axis 1
// gives 100 by 50 and axis 0 gives 200 by 100. A ratio of 0 or less leaves the proportions alone.
// A point passed in is overwritten and returned.
rt::Ref<math::FlxPoint> U::applyResize(rt::Float ratio, rt::Int axis, rt::Float w, rt::Float h, const rt::Ref<math::FlxPoint>& pointArg) {
    auto point = pointArg ? pointArg : rt::make<math::FlxPoint>(0, 0);
    if (ratio > 0 && std::abs(w / h - ratio) > 0.0001) {
        // The ratio is width ÷ height, as the test above reads it, on either axis: the other
        // axis takes width = height × ratio. Dividing by the ratio there would leave w ÷ h at
        // 1 ÷ ratio, a box the test never accepts, twice as tall as wide for a ratio of 2.
        if (axis == 1)
            h = w / ratio;
        else
            w = h * ratio;
    }
    // NaN compares false with everything, so it is tested on its own.
    if (!(std::trunc(w) >= 1)) w = 1;
    if (!(std::trunc(h) >= 1)) h = 1;
    point->set(w, h);
    return point;
}

std::optional<std::string> U::loadScaledImage(const std::string& src, rt::Float w, rt::Float h, bool smooth) {
    std::string key = gfx(src);
    auto bitmap = platform::assets::Assets::getBitmapData(key, false);
    if (!bitmap) return std::nullopt;
    // A negative side means the bitmap's own size, so -1 for both asks for the image unscaled and
    // ends at the next test with the plain key.
    if (w < 0) w = bitmap->get_width();
    if (h < 0) h = bitmap->get_height();
    if (std::abs(w - bitmap->get_width()) + std::abs(h - bitmap->get_height()) <= 0.01) return key;
    rt::Int iw = safeInt(w), ih = safeInt(h);
    // The whole-pixel size is part of the key, as in assets/gfx/icon.png_64x32, so a size already
    // in the cache is not drawn again.
    std::string scaledKey = key + "_" + std::to_string(iw) + "x" + std::to_string(ih);
    // A size that makes no pixels has no copy to make.
    if (iw < 1 || ih < 1) return std::nullopt;
    if (FlxG::bitmap && !FlxG::bitmap->get(scaledKey)) {
        auto scaled = rt::make<platform::display::BitmapData>(iw, ih, true, 0u);
        auto matrix = getMatrix();
        // Needed because the shared matrix may still hold an earlier scale.
        matrix->identity();
        matrix->scale(w / bitmap->get_width(), h / bitmap->get_height());
        scaled->draw(bitmap, matrix, nullptr, std::nullopt, nullptr, smooth);
        FlxG::bitmap->add(rt::Dynamic(scaled), true, scaledKey);
    }
    return scaledKey;
}

// Lists are emptied through clearArray, which calls back here for each entry, so nested lists are
// taken apart as well. Things that are not IFlxDestroyable are just let go.
void U::destroyThing(const rt::Dynamic& thing) {
    if (auto list = thing.arr()) {
        clearArray(list);
        return;
    }
    if (auto destroyable = std::dynamic_pointer_cast<util::IFlxDestroyable>(thing.object())) destroyable->destroy();
}

void U::clearArray(const rt::Ref<rt::Array>& list) {
    if (!list) return;
    while (!list->empty()) {
        auto last = list->back();
        // Taken off before it is destroyed, so a destroy that reaches this list does not find the
        // entry again.
        list->pop_back();
        destroyThing(last);
    }
}

// Empties the list in place without calling destroy on the entries, unlike clearArray.
void U::clearArraySoft(const rt::Ref<rt::Array>& list) {
    if (!list) return;
    while (!list->empty()) list->pop_back();
}

// Moves only obj2. With obj1 at x 10 and 100 wide and obj2 40 wide, obj2 goes to 10 + 60 × 0.5 =
// 40; a wider obj2 sticks out equally on both sides.
void U::center(const rt::Ref<FlxObject>& obj1, const rt::Ref<FlxObject>& obj2, bool centerX, bool centerY) {
    if (!obj1 || !obj2) return;
    if (centerX) obj2->set_x(obj1->x + (obj1->get_width() - obj2->get_width()) * 0.5);
    if (centerY) obj2->set_y(obj1->y + (obj1->get_height() - obj2->get_height()) * 0.5);
}

rt::Ref<math::FlxPoint> U::conformToBounds(const rt::Ref<math::FlxPoint>& point, const rt::Dynamic& data) {
    if (!point || data.isNull()) return point;
    auto bound = [&](const char* name) -> std::optional<rt::Float> {
        auto value = field(data, name);
        if (value.isNull()) return std::nullopt;
        return value.asFloat();
    };
    // The minimums are applied before the maximums, so a maximum wins a conflict: min_width 50
    // with max_width 40 leaves x at 40. An absent bound changes nothing, and the caller's point is
    // modified directly.
    if (auto v = bound("min_width"); v && *v > point->x) point->x = *v;
    if (auto v = bound("min_height"); v && *v > point->y) point->y = *v;
    if (auto v = bound("max_width"); v && *v < point->x) point->x = *v;
    if (auto v = bound("max_height"); v && *v < point->y) point->y = *v;
    return point;
}

namespace {
// Compares twice the distance between the centres with the sum of the sides. Shared edges count as
// overlap: 0 to 10 and 10 to 20 give 30 - 10 = 20 against 10 + 10.
bool edgesOverlap(rt::Float al, rt::Float ar, rt::Float at, rt::Float ad, rt::Float bl, rt::Float br, rt::Float bt, rt::Float bd) {
    return std::abs((bl + br) - (al + ar)) <= (br - bl) + (ar - al) && std::abs((bt + bd) - (at + ad)) <= (bd - bt) + (ad - at);
}
}  // namespace

bool U::aabb_test(const rt::Ref<FlxObject>& a, const rt::Ref<FlxObject>& b) { return aabb_test_mult(a, b, 1, 1); }

bool U::aabb_test_mult(const rt::Ref<FlxObject>& a, const rt::Ref<FlxObject>& b, rt::Float multA, rt::Float multB) {
    if (!a || !b) return false;
    // Each edge moves by half of the added size, so the box grows about its centre: 10 wide with a
    // multiplier of 2 gets 5 more on either side. A multiplier below 1 shrinks it.
    rt::Float adw = (a->get_width() * multA - a->get_width()) * 0.5, adh = (a->get_height() * multA - a->get_height()) * 0.5;
    rt::Float bdw = (b->get_width() * multB - b->get_width()) * 0.5, bdh = (b->get_height() * multB - b->get_height()) * 0.5;
    return edgesOverlap(a->x - adw, a->get_width() + a->x + adw, a->y - adh, a->get_height() + a->y + adh, b->x - bdw,
                        b->get_width() + b->x + bdw, b->y - bdh, b->get_height() + b->y + bdh);
}

// Circles that just touch count as meeting: radii 3 and 2 with centres 5 apart compare 25 with 25.
// Comparing squares saves the root.
bool U::circle_test(rt::Float x1, rt::Float y1, rt::Float r1, rt::Float x2, rt::Float y2, rt::Float r2) {
    // Two circles meet when their centres are no farther apart than the sum of the radii.
    return (r1 + r2) * (r1 + r2) >= (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

bool U::point_circle_test(rt::Float px, rt::Float py, rt::Float cx, rt::Float cy, rt::Float r) {
    return r * r >= (px - cx) * (px - cx) + (py - cy) * (py - cy);
}

// Points from b towards a, judged by x and y and not by centres: a at (10, 5) and b at (30, 5)
// give (-1, 0).
rt::Ref<math::FlxPoint> U::obj_direction(const rt::Ref<FlxObject>& a, const rt::Ref<FlxObject>& b) {
    if (!a || !b) return math::FlxPoint::get(0, 0);
    // A shared coordinate would divide 0 by 0; it points nowhere on that axis instead.
    auto sign = [](rt::Float d) -> rt::Float { return d > 0 ? 1 : (d < 0 ? -1 : 0); };
    return math::FlxPoint::get(sign(a->x - b->x), sign(a->y - b->y));
}

rt::Int U::interpolate(rt::Int colorA, rt::Int colorB, rt::Float t) {
    if (!(t >= 0)) t = 0;  // NaN too
    if (t > 1) t = 1;
    // Mixes one 8-bit channel and drops the fraction. Halfway from 0x000000 to 0xFF8000, red is
    // 127.5 and becomes 127, green is 64 and blue 0, giving 0x7F4000.
    auto part = [&](int shift) {
        rt::Float a = (static_cast<uint32_t>(colorA) >> shift) & 0xFF, b = (static_cast<uint32_t>(colorB) >> shift) & 0xFF;
        return static_cast<rt::Int>(std::trunc(a * (1 - t) + b * t));
    };
    // The top byte is not carried over, so the result has 0 there whatever the inputs held.
    return part(16) * 65536 + part(8) * 256 + part(0);
}

// The new list holds the same entries: adding or removing affects one list only, but a change
// inside a shared object shows through both.
rt::Ref<rt::Array> U::copy_shallow_arr(const rt::Ref<rt::Array>& list) { return list ? std::make_shared<rt::Array>(*list) : nullptr; }

std::optional<std::vector<std::string>> U::copy_shallow_arr_str(const std::optional<std::vector<std::string>>& list) { return list; }

std::optional<std::vector<std::vector<rt::Int>>> U::copy_arr_arr_i(const std::optional<std::vector<std::vector<rt::Int>>>& list) {
    return list;
}

std::optional<std::vector<rt::Int>> U::copy_shallow_arr_i(const std::optional<std::vector<rt::Int>>& list) { return list; }

std::string U::FU(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    // toupper is undefined for negative values other than EOF, which a plain char can hold; hence
    // the cast to unsigned char.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string U::FU_(const std::string& text) {
    std::string out, piece;
    bool first = true;
    // i runs one past the end so that the last word is flushed too. Each single space ends a
    // piece, possibly an empty one, so runs of spaces survive unchanged.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            if (!first) out += ' ';
            out += FU(piece);
            piece.clear();
            first = false;
        } else {
            piece += text[i];
        }
    }
    return out;
}

std::string U::toLower(const std::string& text) { return rt::text::lowerCase(text); }

std::string U::toUpper(const std::string& text) { return rt::text::upperCase(text); }

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::U, "zazovu.ui.U", rt::Object) {
    RT_STATIC_METHOD(c, xml);
    RT_STATIC_METHOD(c, getXML);
    RT_STATIC_METHOD(c, unparentXML);
    RT_STATIC_METHOD(c, field);
    RT_STATIC_METHOD(c, xml_str);
    RT_STATIC_METHOD(c, xml_bool);
    RT_STATIC_METHOD(c, xml_i);
    RT_STATIC_METHOD(c, xml_f);
    RT_STATIC_METHOD(c, xml_color);
    RT_STATIC_METHOD(c, boolify);
    RT_STATIC_METHOD(c, get_gfx);
    RT_STATIC_METHOD(c, gfx);
    RT_STATIC_METHOD(c, fontStr);
    RT_STATIC_METHOD(c, _font);
    RT_STATIC_METHOD(c, font);
    RT_STATIC_METHOD(c, FU);
    RT_STATIC_METHOD(c, FU_);
    RT_STATIC_METHOD(c, xml_name);
    RT_STATIC_METHOD(c, xml_strArray);
    RT_STATIC_METHOD(c, xml_colorArray);
    RT_STATIC_METHOD(c, xml_iArray);
    RT_STATIC_METHOD(c, xml_fArray);
    RT_STATIC_METHOD(c, xml_pt);
    RT_STATIC_METHOD(c, xml_blend);
    RT_STATIC_METHOD(c, parseHex);
    RT_STATIC_METHOD(c, hex2dec);
    RT_STATIC_METHOD(c, hexChar2dec);
    RT_STATIC_METHOD(c, hex2rgb);
    RT_STATIC_METHOD(c, rgb2hex);
    RT_STATIC_METHOD(c, isStrNum);
    RT_STATIC_METHOD(c, isStrInt);
    RT_STATIC_METHOD(c, isStrFloat);
    RT_STATIC_METHOD(c, perc_to_float);
    RT_STATIC_METHOD(c, pointify);
    RT_STATIC_METHOD(c, intStr_to_arr);
    RT_STATIC_METHOD(c, intStr_to_arrStr);
    RT_STATIC_METHOD(c, blendModeFromString);
    RT_STATIC_METHOD(c, compareStringVars);
    RT_STATIC_METHOD(c, test_int);
    RT_STATIC_METHOD(c, test_float);
    RT_STATIC_METHOD(c, checkMarrowdef);
    RT_STATIC_METHOD(c, strCase);
    RT_STATIC_METHOD(c, FUL);
    RT_STATIC_METHOD(c, padDigits);
    RT_STATIC_METHOD(c, readXml);
    RT_STATIC_METHOD(c, readAccess);
    RT_STATIC_METHOD(c, writeXml);
    RT_STATIC_METHOD(c, copyXml);
    RT_STATIC_METHOD(c, copyAccess);
    RT_STATIC_METHOD(c, formatXml);
    RT_STATIC_METHOD(c, disposeXML);
    RT_STATIC_METHOD(c, endline);
    RT_STATIC_METHOD(c, slash);
    RT_STATIC_METHOD(c, fixSlash);
    RT_STATIC_METHOD(c, dirStr);
    RT_STATIC_METHOD(c, getLocList);
    RT_STATIC_METHOD(c, splitBitString);
    RT_STATIC_METHOD(c, bitStringDimensions);
    RT_STATIC_METHOD(c, bmpToArrayIntLayer);
    RT_STATIC_METHOD(c, bmpToCSVLayer);
    RT_STATIC_METHOD(c, getFlxKeyTextFromShortText);
    RT_STATIC_METHOD(c, getShortTextFromFlxKeyText);
    RT_STATIC_METHOD(c, fs);
    RT_STATIC_METHOD(c, fsx);
    RT_STATIC_METHOD(c, xml_gfx);
    RT_STATIC_METHOD(c, sfx);
    RT_STATIC_METHOD(c, json);
    RT_STATIC_METHOD(c, loadMonoScaledImage);
    RT_STATIC_METHOD(c, loadImageScaleToHeight);
    RT_STATIC_METHOD(c, scaleTileBmp);
    RT_STATIC_METHOD(c, scaleAndStoreTileset);
    RT_STATIC_METHOD(c, setButtonLabel);
    RT_STATIC_METHOD(c, getBmp);
    RT_STATIC_METHOD(c, getMatrix);
    RT_STATIC_METHOD(c, applyResize);
    RT_STATIC_METHOD(c, loadScaledImage);
    RT_STATIC_METHOD(c, center);
    RT_STATIC_METHOD(c, conformToBounds);
    RT_STATIC_METHOD(c, aabb_test);
    RT_STATIC_METHOD(c, aabb_test_mult);
    RT_STATIC_METHOD(c, circle_test);
    RT_STATIC_METHOD(c, point_circle_test);
    RT_STATIC_METHOD(c, obj_direction);
    RT_STATIC_METHOD(c, interpolate);
    RT_STATIC_METHOD(c, destroyThing);
    RT_STATIC_METHOD(c, copy_shallow_arr);
    RT_STATIC_METHOD(c, copy_shallow_arr_str);
    RT_STATIC_METHOD(c, copy_arr_arr_i);
    RT_STATIC_METHOD(c, clearArray);
    RT_STATIC_METHOD(c, clearArraySoft);
    RT_STATIC_METHOD(c, copy_shallow_arr_i);
}
