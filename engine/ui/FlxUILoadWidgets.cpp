// The element loaders of FlxUI: text styles, images and 9-slices, buttons, check boxes, texts,
// bars, boxes, lines, regions and tile tests. Each returns a new widget at (0, 0), added nowhere.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/BorderDef.h"
#include "engine/ui/ButtonLabelStyle.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIBar.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUILine.h"
#include "engine/ui/FlxUILoadSupport.h"
#include "engine/ui/FlxUIRegion.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITileTest.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/U.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"

namespace zazovu::ui {

using layout::firstChildNamed;
using layout::infinity;
using layout::limitOf;
using layout::toInt32;

namespace {

// Text that cannot be parsed ends in rt::fail, so a misspelt colour stops the load instead of
// drawing in a default one. The callers test for empty text first and choose their own default.
rt::Int colorOrFail(const std::string& text) {
    auto color = util::FlxColor::fromString(text);
    if (!color) rt::fail("U.parseHex() unable to parse hex String " + text);
    return static_cast<rt::Int>(*color);
}

// Brings whole-pixel sizes inside the limits: a lower limit first, else an upper one.
void clampSize(const rt::Dynamic& limits, rt::Int& w, rt::Int& h) {
    // Null limits mean that no limit was given, and both sizes keep their values, including the -1
    // that some callers use for a missing size.
    if (limits.isNull()) return;
    // A missing size of -1 lies below a positive minimum and becomes that minimum, but it never
    // exceeds a positive maximum. Once the lower limit applies, the upper one is not looked at:
    // with min 100 and max 80, a width of 50 becomes 100, while 120 becomes 80.
    if (auto v = limitOf(limits, "min_width"); v && w < *v)
        w = toInt32(*v);
    else if (auto m = limitOf(limits, "max_width"); m && w > *m)
        w = toInt32(*m);
    if (auto v = limitOf(limits, "min_height"); v && h < *v)
        h = toInt32(*v);
    else if (auto m = limitOf(limits, "max_height"); m && h > *m)
        h = toInt32(*m);
}

// An empty id gives null without asking the asset store, so callers can pass on an id that was
// never set and test just the result.
rt::Ref<platform::display::BitmapData> assetBitmap(const std::string& id, bool useCache = true) {
    if (id.empty()) return nullptr;
    return platform::assets::Assets::getBitmapData(id, useCache);
}

}  // namespace

// ---- text style readers ------------------------------------------------------------------

rt::Int FlxUI::_loadColor(const rt::Ref<rt::Xml>& data, const std::string& colorName, rt::Int defaultColor) {
    // The attribute named colorName comes first. If it is empty and the node itself carries that
    // name, as in a <color value="..."/> child, the colour is read from its value attribute. The
    // default applies when both are empty, and text that is present but unreadable fails in
    // colorOrFail.
    std::string text = U::xml_str(data, colorName);
    if (text.empty() && data->nodeName() == colorName) text = U::xml_str(data, "value");
    if (text.empty()) return defaultColor;
    return colorOrFail(text);
}

// Without a font attribute the result is nullopt, which the text loaders hand to setFormat as "no
// face given". Otherwise font() builds the face from the name, the style and the .ttf extension.
std::optional<std::string> FlxUI::_loadFontFace(const rt::Ref<rt::Xml>& data) {
    std::string face = U::xml_str(data, "font");
    if (face.empty()) return std::nullopt;
    return font(face, U::xml_str(data, "style"), std::string(".ttf"));
}

// ---- images ------------------------------------------------------------------------------

bool FlxUI::loadSmooth(const rt::Ref<rt::Xml>& data, bool defaultValue) {
    std::string fallback = defaultValue ? "true" : "false";
    std::string text = U::xml_str(data, "smooth", true, fallback);
    if (text.empty()) text = U::xml_str(data, "antialias", true, fallback);
    return U::boolify(text);
}

// Several spellings map to one rule. A word outside these lists, or a missing attribute, means no
// tiling, so a typing error here is not reported.
rt::Int FlxUI::_loadTileRule(const rt::Ref<rt::Xml>& data) {
    std::string tile = U::xml_str(data, "tile", true);
    if (tile == "h" || tile == "horizontal") return FlxUI9SliceSprite::TILE_H;
    if (tile == "v" || tile == "vertical") return FlxUI9SliceSprite::TILE_V;
    if (tile == "all" || tile == "both" || tile == "hv" || tile == "vh" || tile == "true") return FlxUI9SliceSprite::TILE_BOTH;
    return FlxUI9SliceSprite::TILE_NONE;
}

rt::Ref<platform::display::BitmapData> FlxUI::_loadBitmapRect(const std::string& imageId, const std::string& rectText) {
    // Anything but four pieces names no rectangle, and there is nothing to cut.
    auto values = FlxUI9SliceSprite::getRectIntsFromString(rectText);
    if (!values) return nullptr;
    rt::Int x = (*values)[0], y = (*values)[1], w = (*values)[2], h = (*values)[3];
    // A rectangle without area is turned away before the asset is fetched, since a bitmap needs at
    // least one pixel a side.
    if (w < 1 || h < 1) return nullptr;
    auto source = platform::assets::Assets::getBitmapData(U::gfx(imageId));
    if (!source) return nullptr;
    // The new bitmap starts with alpha 0, so pixels that the copy does not cover stay transparent.
    // The caller gets its own bitmap and can draw on it without touching the shared source.
    auto result = rt::make<platform::display::BitmapData>(w, h, true, 0x00FFFFFFu);
    result->copyPixels(source, rt::make<platform::geom::Rectangle>(x, y, w, h), rt::make<platform::geom::Point>(0, 0));
    return result;
}

// Picks the first scaleName child that suits the screen, works out a target size from it, and
// returns the key of a bitmap scaled to that size. With no suitable child or a zero size it
// returns the plain asset id, or an empty string if the attribute is missing. tilesW and tilesH
// tell how many frames the image holds, so that a sheet can be scaled frame by frame.
std::string FlxUI::loadScaledSrc(const rt::Ref<rt::Xml>& data, const std::string& attributeName, const std::string& scaleName,
                                 rt::Int tilesW, rt::Int tilesH) {
    std::string src = U::xml_str(data, attributeName);
    auto plainId = [&]() -> std::string {
        if (!data->exists(attributeName) || src.empty()) return std::string();
        return U::gfx(src);
    };
    rt::Ref<rt::Xml> chosen;
    // Both sides are cast first because an integer division would cut the ratio: 1280 by 720 would
    // give 1 instead of about 1.78.
    rt::Float screenRatio = static_cast<rt::Float>(FlxG::width) / static_cast<rt::Float>(FlxG::height);
    for (auto& node : data->elementsNamed(scaleName)) {
        rt::Float ratio = U::xml_f(node, "screen_ratio", -1);
        // A node without screen_ratio reads as -1 and suits every screen. The search stops at the
        // first match, so such a catch-all belongs after the specific nodes. On a 1.778 screen
        // with the default tolerance 0.1, a ratio of 1.77 matches and 1.6 does not; a ratio of
        // exactly 0 matches nothing.
        if (ratio < 0 || (ratio > 0 && std::fabs(ratio - screenRatio) <= U::xml_f(node, "tolerance", 0.1))) {
            chosen = node;
            break;
        }
    }
    if (!chosen) return plainId();
    // The suffix keeps the scaled name apart from the name of the source image.
    std::string scaledName = src + U::xml_str(chosen, "suffix");
    bool smooth = loadSmooth(chosen, true);
    rt::Float toHeight = _loadHeight(chosen, -1, "to_height");
    rt::Float sx = -1, sy = -1;
    // to_height outranks the other scale attributes and keeps the proportions: 36 for a source 72
    // pixels high gives 0.5 on both axes. If the source cannot be found there is no height to
    // divide by, and the separate x and y scales are used.
    if (toHeight != -1) {
        if (auto source = U::getBmp(rt::Dynamic(U::gfx(src))))
            sx = sy = toHeight / source->get_height();
        else
            sx = _loadScaleX(chosen, -1), sy = _loadScaleY(chosen, -1);
    } else {
        // A uniform scale is looked for under the default attribute of _loadScale and then under
        // "value". Only if both are missing do the separate x and y scales count.
        rt::Float s = _loadScale(chosen, -1);
        if (s == -1) s = _loadScale(chosen, -1, "value");
        if (s != -1)
            sx = sy = s;
        else
            sx = _loadScaleX(chosen, -1), sy = _loadScaleY(chosen, -1);
    }
    rt::Float w = _loadWidth(chosen, -1), h = _loadHeight(chosen, -1);
    // Scale and size combine. If width and height are both given, the scale multiplies them; if
    // either is missing, both are replaced by the source's own size first. A source of 40 by 60 at
    // scale 1.5 becomes 60 by 90.
    if (sx > 0 && sy > 0) {
        if (w == -1 || h == -1) {
            auto source = assetBitmap(U::gfx(src));
            w = source ? source->get_width() : -1;
            h = source ? source->get_height() : -1;
        }
        w *= sx;
        h *= sy;
    }
    // A zero side leaves nothing to draw, so the unscaled asset is used instead.
    if (w == 0 || h == 0) return plainId();
    std::string result;
    // A sheet is scaled tile by tile so that frame borders land on whole pixels. For a 40 by 60
    // sheet with 1 by 3 tiles at scale 1.5, w is 60 and h is 90, so each 40 by 20 tile becomes 60
    // by 30.
    if (tilesW > 1 || tilesH > 1) {
        auto source = assetBitmap(U::gfx(src));
        if (!source) return plainId();
        rt::Int tileW = toInt32(source->get_width() / static_cast<rt::Float>(std::max<rt::Int>(tilesW, 1)));
        rt::Int tileH = toInt32(source->get_height() / static_cast<rt::Float>(std::max<rt::Int>(tilesH, 1)));
        result = U::scaleAndStoreTileset(U::gfx(scaledName), sy, tileW, tileH, toInt32(w / tilesW), toInt32(h / tilesH), smooth);
    } else {
        result = U::loadScaledImage(scaledName, w, h, smooth).value_or("");
    }
    // Keys made by scaling are recorded here. The exits through plainId skip this step, because
    // they return an ordinary asset id and created no scaled bitmap.
    addToScaledAssets(result);
    return result;
}

// Converts slice9 coordinates, which are written for the source image, to the size of the scaled
// bitmap stored under scaledId. The list comes back unchanged when both ids are the same, a bitmap
// is missing, or the sizes agree.
std::optional<std::vector<rt::Int>> FlxUI::load9SliceSprite_scaleSub(std::optional<std::vector<rt::Int>> slice9,
                                                                     const rt::Ref<rt::Xml>& data, const std::string& scaledId,
                                                                     const std::string& attribute) {
    std::string value = U::xml_str(data, attribute);
    std::string sourceId = value.empty() ? std::string() : U::gfx(value);
    if (sourceId == scaledId) return slice9;
    rt::Ref<platform::display::BitmapData> scaled;
    // The scaled bitmap is looked up in the bitmap cache by its key. If it is not there, the
    // source stands in for it, the ratios come out as 1 and the slices stay as written.
    if (FlxG::bitmap)
        if (auto graphic = FlxG::bitmap->get(scaledId)) scaled = graphic->bitmap;
    if (!scaled) scaled = assetBitmap(sourceId);
    auto source = assetBitmap(sourceId, false);
    // The zero test protects the two divisions below.
    if (!scaled || !source || source->get_width() == 0 || source->get_height() == 0) return slice9;
    rt::Float rx = static_cast<rt::Float>(scaled->get_width()) / source->get_width();
    rt::Float ry = static_cast<rt::Float>(scaled->get_height()) / source->get_height();
    // Ratios within 0.001 of 1 count as unscaled, so floating-point noise does not shift the slice
    // lines by a pixel.
    if (std::fabs(1 - rx) <= 0.001 && std::fabs(1 - ry) <= 0.001) return slice9;
    if (!slice9) return std::nullopt;
    auto& s = *slice9;
    // A list with fewer than four numbers is padded with zeros so that the four indexed steps
    // below stay in range.
    s.resize(std::max<size_t>(s.size(), 4), 0);
    s[0] = toInt32(s[0] * rx);
    s[1] = toInt32(s[1] * ry);
    // The far lines are measured from the right and bottom edges, so equal margins in the source
    // stay equal after rounding. Going from 20 to 30 pixels with slices at 6 and 14, the left line
    // becomes 9; the right margin of 6 also becomes 9, which puts the right line at 30 - 9 = 21.
    rt::Float right = source->get_width() - s[2], bottom = source->get_height() - s[3];
    s[2] = toInt32(scaled->get_width() - toInt32(right * rx));
    s[3] = toInt32(scaled->get_height() - toInt32(bottom * ry));
    return slice9;
}

// Takes one of three ways: without a source it paints a plain coloured box, with a source but no
// size it shows the image as it is, and with a size it shows a copy scaled to that size.
rt::Ref<FlxSprite> FlxUI::_loadSprite(const rt::Ref<rt::Xml>& data) {
    std::string src = loadScaledSrc(data);
    auto limits = calcMaxMinSize(data);
    // The axis default is UNKNOWN rather than a fixed one, so that the code below can tell whether
    // the data named an axis and otherwise derive it from the missing side.
    auto ratioPoint = getResizeRatio(data, FlxUISprite::RESIZE_RATIO_UNKNOWN);
    rt::Float ratio = ratioPoint->x;
    rt::Int axis = toInt32(ratioPoint->y);
    auto point = _loadCompass(data, "resize_point");
    // -1 marks a side that was not given. The clamp comes before the tests on -1, so a min_width
    // alone is enough to make the width count as given.
    rt::Int w = toInt32(_loadWidth(data, -1)), h = toInt32(_loadHeight(data, -1));
    clampSize(limits, w, h);
    rt::Ref<FlxUISprite> sprite;
    if (src.empty()) {
        std::string colorText = U::xml_str(data, "color");
        // Without a colour the box is filled with 0, which is fully transparent.
        rt::Int color = colorText.empty() ? 0 : colorOrFail(colorText);
        sprite = rt::make<FlxUISprite>(0, 0);
        // A box needs a size: a side that was not given (or is below 1) makes no bitmap.
        if (w >= 1 && h >= 1) sprite->makeGraphic(w, h, color, false);
    } else if (w == -1 && h == -1) {
        sprite = rt::make<FlxUISprite>(0, 0, rt::Dynamic(src));
    } else {
        if (ratio != -1 && (w == -1 || h == -1)) {
            // With no axis named, the missing side decides: a missing width is derived from the
            // height, a missing height from the width.
            if (axis == FlxUISprite::RESIZE_RATIO_UNKNOWN) axis = w == -1 ? FlxUISprite::RESIZE_RATIO_X : FlxUISprite::RESIZE_RATIO_Y;
            // The ratio is the given side divided by the derived one, on either axis. With axis Y,
            // width 200 and ratio 2, the height becomes 100; with axis X, height 100 and ratio
            // 0.5, the width becomes 200.
            if (axis == FlxUISprite::RESIZE_RATIO_Y)
                h = toInt32(w * (1 / ratio));
            else if (axis == FlxUISprite::RESIZE_RATIO_X)
                w = toInt32(h * (1 / ratio));
        }
        bool smooth = loadSmooth(data, true);
        auto key = U::loadScaledImage(U::xml_str(data, "src"), w, h, smooth);
        sprite = rt::make<FlxUISprite>(0, 0, key ? rt::Dynamic(*key) : rt::Dynamic());
    }
    // Point, ratio and axis are stored on the sprite whichever way it was built, so that later
    // resizes can follow them. A ratio of -1 means none was given.
    sprite->set_resize_point(point);
    sprite->set_resize_ratio(ratio);
    sprite->resize_ratio_axis = axis;
    return sprite;
}

// Builds a sprite whose image is stretched by slices to the wanted size. It returns null when a
// side is zero after the limits are applied, so callers must test the result.
rt::Ref<FlxSprite> FlxUI::_load9SliceSprite(const rt::Ref<rt::Xml>& data, const std::string& load_code) {
    auto ratioPoint = getResizeRatio(data, FlxUISprite::RESIZE_RATIO_Y);
    rt::Int color = _loadColor(data);
    auto point = _loadCompass(data, "resize_point");
    rt::Int axis = toInt32(ratioPoint->y);
    auto limits = calcMaxMinSize(data);
    std::string value = U::xml_str(data, "src");
    std::string src = value.empty() ? std::string() : U::gfx(value);
    bool scaledSource = firstChildNamed(data, "scale_src") != nullptr;
    if (scaledSource) {
        std::string scaled = loadScaledSrc(data, "src", "scale_src");
        // If scaling gave another key, the sprite will use that one, and the plain id is passed to
        // the cleanup list. When loadScaledSrc fell back to the plain id, both are equal and the
        // id must stay in use.
        if (scaled != src) addToCleanup(src);
        src = scaled;
    }
    // The id stays unset when there is no source, and the sprite then receives a null graphic. A
    // tab menu is the exception and gets the built-in chrome image.
    std::optional<std::string> graphicId;
    if (!src.empty())
        graphicId = src;
    else if (load_code == "tab_menu")
        graphicId = std::string("zazovu/zazovu-ui/img/chrome_flat.png");
    rt::Int w = toInt32(_loadWidth(data)), h = toInt32(_loadHeight(data));
    clampSize(limits, w, h);
    // This test follows the clamp, so a minimum size can still rescue a side that was read as 0.
    if (w == 0 || h == 0) return nullptr;
    auto rect = rt::make<platform::geom::Rectangle>(0, 0, w, h);
    auto slice = util::FlxStringUtil::toIntArray(U::xml_str(data, "slice9"));
    rt::Dynamic graphic = graphicId ? rt::Dynamic(*graphicId) : rt::Dynamic();
    std::string assetId;
    // The slices in the data refer to the unscaled image and must be converted first. The graphic
    // is then passed as the object found in the bitmap cache, or as null if the cache has none,
    // while the key goes along separately as assetId.
    if (scaledSource) {
        slice = load9SliceSprite_scaleSub(slice, data, src, "src");
        graphic = {};
        if (FlxG::bitmap)
            if (auto cached = FlxG::bitmap->get(src)) graphic = rt::Dynamic(std::static_pointer_cast<rt::Object>(cached));
        assetId = src;
    }
    // Smoothing is off by default here, whereas _loadSprite turns it on by default.
    bool smooth = U::xml_bool(data, "smooth", false);
    rt::Int tile = _loadTileRule(data);
    return rt::make<FlxUI9SliceSprite>(0, 0, graphic, rect, slice, tile, smooth, assetId, ratioPoint->x, point, axis, false, color);
}

// ---- buttons -----------------------------------------------------------------------------

namespace {

// Maps a state name to its place in the button's graphic list: 0 for up, 1 for over, 2 for down.
// An unnamed graphic counts as up. -1 marks an unknown name, which the caller ignores; "all" also
// gives -1 and has to be handled before this call.
rt::Int graphicSlot(const std::string& name) {
    if (name.empty() || name == "inactive" || name == "normal" || name == "up") return 0;
    if (name == "active" || name == "highlight" || name == "hilight" || name == "hover" || name == "over") return 1;
    if (name == "down" || name == "pressed" || name == "pushed") return 2;
    return -1;
}

// Finds the text to format whatever shape the label has: a text button's label, a sprite button's
// label that is a text itself, or the first text in a group of icon and text. A button with just
// an icon gives null.
rt::Ref<text::FlxText> labelTextOf(const rt::Ref<FlxSprite>& button) {
    if (auto uiButton = std::dynamic_pointer_cast<FlxUIButton>(button)) return std::dynamic_pointer_cast<text::FlxText>(uiButton->label);
    if (auto spriteButton = std::dynamic_pointer_cast<FlxUISpriteButton>(button)) {
        if (auto text = std::dynamic_pointer_cast<text::FlxText>(spriteButton->label)) return text;
        if (auto group = std::dynamic_pointer_cast<group::FlxSpriteGroup>(spriteButton->label))
            if (auto members = group->get_members())
                for (auto& member : *members)
                    if (auto text = std::dynamic_pointer_cast<text::FlxText>(member)) return text;
    }
    return nullptr;
}

}  // namespace

// The order of work matters: first the label parts, since they decide which button class is made,
// then the graphics, then the centring and formatting of the label, and last the text offset,
// which is applied on top of the centred position.
rt::Ref<FlxSprite> FlxUI::_loadButton(const rt::Ref<rt::Xml>& data, bool setCallback, bool isToggle, const std::string& load_code) {
    rt::Int color = _loadColor(data);
    rt::Float resizeRatio = U::xml_f(data, "resize_ratio", -1);
    auto resizePoint = _loadCompass(data, "resize_point");
    bool resizeLabel = U::xml_bool(data, "resize_label", false);
    std::string label = U::xml_str(data, "label");
    rt::Ref<FlxSprite> spriteLabel, toggleSpriteLabel;
    // The last usable sprite child wins, separately for the normal and the toggled label. The
    // toggle attribute counts just for toggle buttons; otherwise such a child becomes the normal
    // label.
    for (auto& child : data->elementsNamed("sprite")) {
        auto sprite = std::dynamic_pointer_cast<FlxUISprite>(_loadThing("sprite", child));
        if (!sprite) continue;
        if (isToggle && U::xml_bool(child, "toggle"))
            toggleSpriteLabel = sprite;
        else
            spriteLabel = sprite;
    }
    label = getText(label, U::xml_str(data, "context", true, std::string("ui")), true, U::xml_str(data, "code", true));
    // 0 stands for a missing size. It is passed on as 0 when the data supplies graphics, and
    // replaced by 80 by 20 when the button falls back to its default look.
    rt::Int W = toInt32(_loadWidth(data, 0, "width")), H = toInt32(_loadHeight(data, 0, "height"));
    auto params = getParams(data);
    auto graphics = data->elementsNamed("graphic");

    rt::Ref<FlxUITypedButton> button;
    if (!spriteLabel) {
        auto textButton = rt::make<FlxUIButton>(0, 0, label, std::function<void()>{}, graphics.empty(), false, color);
        textButton->_autoCleanup = false;
        button = textButton;
    } else if (label.empty()) {
        button = rt::make<FlxUISpriteButton>(0, 0, spriteLabel);
    } else {
        // With both an icon and a label, the two are put in one group. The icon is added first so
        // that the text is drawn over it.
        auto text = rt::make<FlxUIText>(0, 0, 80, label, 8);
        text->setFormat(std::nullopt, 8, 0x333333, std::string("center"));
        auto group = rt::make<group::FlxSpriteGroup>();
        group->add(spriteLabel);
        group->add(text);
        button = rt::make<FlxUISpriteButton>(0, 0, group);
    }
    button->resize_ratio = resizeRatio;
    button->resize_point = resizePoint;
    button->autoResizeLabel = resizeLabel;
    if (setCallback)
        if (auto hasParams = dynamic_cast<IHasParams*>(button.get())) hasParams->set_params(params);

    using SliceList = FlxUITypedButton::SliceList;
    using IntList = FlxUITypedButton::IntList;
    // A blank first graphic gives a button with no visible image in its three states. Further
    // graphic children are then ignored.
    if (!graphics.empty() && U::xml_bool(graphics.front(), "blank")) {
        button->loadGraphicSlice9(std::vector<std::string>{"", "", ""}, W, H, std::nullopt, FlxUI9SliceSprite::TILE_NONE, resizeRatio);
    } else if (!graphics.empty()) {
        // Slots 0 to 2 are up, over and down, and a toggle button has the same three again at 3 to
        // 5 for its toggled state.
        size_t slots = isToggle ? 6 : 3;
        std::vector<std::string> ids(slots);
        std::vector<IntList> slices(slots);
        auto first = graphics.front();
        // Source size and frame list are taken from the first graphic alone. The tile rule is read
        // again for each graphic in the loop, so the last one decides.
        rt::Int srcW = U::xml_i(first, "src_w"), srcH = U::xml_i(first, "src_h");
        rt::Int tile = _loadTileRule(first);
        IntList frames;
        std::string framesText = U::xml_str(first, "frames", true);
        if (!framesText.empty()) {
            // Splits the list at its commas. A piece that cannot be read as a number counts as 0
            // rather than being dropped, so the later frames keep their places: "0,1,x" gives 0,
            // 1, 0.
            frames = std::vector<rt::Int>{};
            size_t at = 0;
            for (;;) {
                size_t comma = framesText.find(',', at);
                frames->push_back(
                    rt::num::parseInt(framesText.substr(at, comma == std::string::npos ? std::string::npos : comma - at)).value_or(0));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
        }
        for (auto& graphic : graphics) {
            std::string name = U::xml_name(graphic);
            std::string image = U::xml_str(graphic, "image");
            IntList slice9 = util::FlxStringUtil::toIntArray(U::xml_str(graphic, "slice9"));
            tile = _loadTileRule(graphic);
            bool toggled = isToggle && U::xml_bool(graphic, "toggle");
            // One image holds all states, stacked from top to bottom. The number of frames is 3,
            // or 6 for a toggle button, unless src_h is given: an image 60 high with src_h 20 has
            // 3 frames. The count is needed before scaling so that every frame is scaled to whole
            // pixels.
            if (name == "all") {
                rt::Int tiles = isToggle ? 6 : 3;
                if (srcH != 0)
                    if (auto bmp = U::getBmp(rt::Dynamic(U::gfx(image)))) tiles = toInt32(static_cast<rt::Float>(bmp->get_height()) / srcH);
                if (!image.empty()) ids = {loadScaledSrc(graphic, "image", "scale_src", 1, tiles)};
                slices = {load9SliceSprite_scaleSub(slice9, graphic, ids.empty() ? std::string() : ids[0], "image")};
                if (!ids.empty())
                    if (auto bmp = U::getBmp(rt::Dynamic(ids[0])); bmp && tiles > 0) {
                        srcW = bmp->get_width();
                        srcH = toInt32(static_cast<rt::Float>(bmp->get_height()) / tiles);
                    }
            } else if (rt::Int slot = graphicSlot(name); slot >= 0) {
                // A toggled state lies three places after its normal one, so a toggled "down" goes
                // to slot 5.
                size_t index = static_cast<size_t>(slot + (toggled ? 3 : 0));
                // After an "all" image the list holds a single id, so a later "over" or "down"
                // graphic fails this test and is ignored.
                if (index < ids.size()) {
                    if (!image.empty()) ids[index] = loadScaledSrc(graphic, "image", "scale_src");
                    slices[index] = load9SliceSprite_scaleSub(slice9, graphic, ids[index], "image");
                }
            }
            // States without an image borrow one: over from up, down from over, each toggled state
            // from its normal one. This runs after each graphic once up is known, so the order in
            // the data matters. With up A followed by over B, down has already taken A and keeps
            // it; with over B followed by up A, down becomes B.
            if (ids.size() >= 3 && !ids[0].empty()) {
                if (ids[1].empty()) ids[1] = ids[0];
                if (ids[2].empty()) ids[2] = ids[1];
                if (ids.size() == 6) {
                    if (ids[3].empty()) ids[3] = ids[0];
                    if (ids[4].empty()) ids[4] = ids[1];
                    if (ids[5].empty()) ids[5] = ids[2];
                }
            }
        }
        button->loadGraphicSlice9(ids, W, H, SliceList(slices), tile, resizeRatio, isToggle, srcW, srcH, frames);
    } else if (load_code == "tab_menu") {
        // A tab shows the back image while it is not selected and the front image when toggled,
        // the same in up, over and down. All six share one set of slices.
        std::vector<std::string> ids = {"zazovu/zazovu-ui/img/tab_back.png", "zazovu/zazovu-ui/img/tab_back.png",
                                        "zazovu/zazovu-ui/img/tab_back.png", "zazovu/zazovu-ui/img/tab.png",
                                        "zazovu/zazovu-ui/img/tab.png",      "zazovu/zazovu-ui/img/tab.png"};
        std::vector<IntList> slices(6, util::FlxStringUtil::toIntArray(std::string("6,6,11,11")));
        button->loadGraphicSlice9(ids, W, H, SliceList(slices), FlxUI9SliceSprite::TILE_NONE, resizeRatio, isToggle);
    } else {
        // These defaults cover each side separately, so a button with just a width keeps it and
        // gets a height of 20.
        if (W <= 0) W = 80;
        if (H <= 0) H = 20;
        button->loadGraphicSlice9(std::nullopt, W, H, std::nullopt, FlxUI9SliceSprite::TILE_NONE, resizeRatio, isToggle);
    }

    bool hasText = firstChildNamed(data, "text") != nullptr;
    // A sprite label is centred whether or not a <text> child follows, and that child matters only
    // if there is also label text. A plain text button with a <text> child leaves the centring to
    // formatButtonText.
    if (spriteLabel) {
        button->autoCenterLabel();
        if (!label.empty() && hasText) formatButtonText(data, button);
    } else if (hasText) {
        formatButtonText(data, button);
    } else if (load_code == "tab_menu") {
        // Without a <text> child, tab labels are white in all six states.
        button->up_color = button->down_color = button->over_color = 0xFFFFFF;
        button->up_toggle_color = button->down_toggle_color = button->over_toggle_color = 0xFFFFFF;
    } else {
        button->autoCenterLabel();
    }
    // text_x has priority over label_x, and the vertical pair below follows the same rule. Both
    // default to no shift.
    rt::Float textX = data->exists("text_x")    ? toInt32(_loadWidth(data, 0, "text_x"))
                      : data->exists("label_x") ? toInt32(_loadWidth(data, 0, "label_x"))
                                                : 0;
    rt::Float textY = data->exists("text_y")    ? toInt32(_loadHeight(data, 0, "text_y"))
                      : data->exists("label_y") ? toInt32(_loadHeight(data, 0, "label_y"))
                                                : 0;
    auto shift = [&](const rt::Ref<FlxSprite>& sprite) {
        // The offset is subtracted from the position when drawing, so lowering it moves the label
        // right and down: a text_x of 5 draws it 5 pixels further right.
        if (sprite && sprite->offset) sprite->offset.assign(sprite->offset.x() - textX, sprite->offset.y() - textY);
    };
    // In a group of icon and text just the text is moved and the icon keeps its place. A label
    // that is a single sprite is moved itself, together with the toggled one so that both states
    // line up.
    if (auto spriteButton = std::dynamic_pointer_cast<FlxUISpriteButton>(button)) {
        if (auto group = std::dynamic_pointer_cast<group::FlxSpriteGroup>(spriteButton->label)) {
            if (auto members = group->get_members())
                for (auto& member : *members)
                    if (std::dynamic_pointer_cast<FlxUIText>(member)) {
                        shift(member);
                        break;
                    }
        } else {
            shift(spriteButton->label);
            shift(toggleSpriteLabel);
        }
    } else {
        shift(button->label);
    }
    // A toggled label needs a normal sprite label beside it; on its own it is not used.
    if (spriteLabel && toggleSpriteLabel) button->set_toggle_label(toggleSpriteLabel);
    // This comes last so that it also sees keys added while the graphics were loaded above. They
    // are handed to this FlxUI's cleanup list.
    if (button->_assetsToCleanup)
        for (auto& key : *button->_assetsToCleanup) addToCleanup(key);
    return button;
}

// Applies the <text> child of a button or check box to its label: font, border, alignment and the
// colours of each state. It returns null without changing anything when there is no such child or
// no button to format. The colours are stored even when the button has no text label.
rt::Ref<text::FlxText> FlxUI::formatButtonText(const rt::Ref<rt::Xml>& data, const rt::Ref<FlxSprite>& buttonArg) {
    auto textNode = firstChildNamed(data, "text");
    if (!textNode) return nullptr;
    std::string use = U::xml_str(textNode, "use_def", true);
    // The definition is merged in before any attribute is read, so everything below sees the
    // combined node.
    if (!use.empty()) textNode = consolidateData(textNode, getDefinition(use));
    auto face = _loadFontFace(textNode);
    rt::Int size = toInt32(_loadHeight(textNode, 8, "size", "floor"));
    rt::Int color = _loadColor(textNode);
    rt::Float width = U::xml_f(textNode, "width", 0);
    auto border = _loadBorder(textNode);
    std::optional<std::string> align = U::xml_str(textNode, "align", true);
    if (align->empty()) align = std::nullopt;
    rt::Ref<FlxSprite> target = buttonArg;
    // A check box is formatted through its inner button, and its label is aligned left whatever
    // the data says. Elsewhere a missing alignment becomes centred.
    if (auto checkBox = std::dynamic_pointer_cast<FlxUICheckBox>(buttonArg)) {
        target = checkBox->button;
        align = std::string("left");
    } else if (!align) {
        align = std::string("center");
    }
    auto button = std::dynamic_pointer_cast<FlxUITypedButton>(target);
    if (!button) return nullptr;
    auto label = labelTextOf(button);
    button->up_color = color;
    // 0 marks a colour as not yet given. The <color> children may replace it, and what is still 0
    // afterwards is filled in from another state further down.
    button->down_color = 0;
    button->over_color = 0;
    if (label) {
        // A width of 0 means not given and leaves the label's field width alone.
        if (width != 0) label->set_fieldWidth(width);
        if (auto uiButton = std::dynamic_pointer_cast<FlxUIButton>(button))
            uiButton->setLabelFormat(face, size, color, align);
        else
            label->setFormat(face, size, color, align);
        label->set_borderStyle(border->style);
        label->set_borderColor(border->color);
        label->set_borderSize(border->size);
        label->set_borderQuality(border->quality);
        if (auto uiText = std::dynamic_pointer_cast<FlxUIText>(label)) uiText->drawFrame(false);
        // Font, size and width can change the room the text takes, so the label is centred again
        // once they are set.
        button->autoCenterLabel();
    }
    // Each <color> child sets colour and visibility for one state, in the toggled fields if it has
    // toggle set. An unnamed child counts as up, and an unknown name is ignored.
    for (auto& colorNode : textNode->elementsNamed("color")) {
        std::string name = U::xml_name(colorNode);
        rt::Int value = _loadColor(colorNode);
        bool visible = U::xml_bool(colorNode, "visible", true);
        bool toggled = U::xml_bool(colorNode, "toggle", false);
        if (name == "active" || name == "hilight" || name == "hover" || name == "over") {
            (toggled ? button->over_toggle_color : button->over_color) = value;
            (toggled ? button->over_toggle_visible : button->over_visible) = visible;
        } else if (name == "down" || name == "pressed" || name == "pushed") {
            (toggled ? button->down_toggle_color : button->down_color) = value;
            (toggled ? button->down_toggle_visible : button->down_visible) = visible;
        } else if (name.empty() || name == "inactive" || name == "normal" || name == "up") {
            (toggled ? button->up_toggle_color : button->up_color) = value;
            (toggled ? button->up_toggle_visible : button->up_visible) = visible;
        }
    }
    // Fills a field just when it holds the marker 0. A field without a value stays without one.
    auto fill = [](std::optional<rt::Int>& field, const std::optional<rt::Int>& from) {
        if (field && *field == 0) field = from;
    };
    // The order matters because each step reads what the previous ones filled in. With only up set
    // to white, over becomes white and then down does too; with over set to red, down takes red.
    // The toggled colours come last and copy the finished normal ones.
    fill(button->over_color, button->up_color);
    fill(button->down_color, button->over_color);
    fill(button->up_toggle_color, button->up_color);
    fill(button->over_toggle_color, button->over_color);
    fill(button->down_toggle_color, button->down_color);
    // The label is put into the look of the up state at once, rather than waiting for the first
    // change of state.
    if (label) {
        label->set_visible(button->up_visible);
        if (button->up_color) label->set_color(*button->up_color);
    }
    return label;
}

rt::Ref<ButtonLabelStyle> FlxUI::getLabelStyleFromData(const rt::Ref<rt::Xml>& data) {
    // An empty alignment is turned into nullopt, so that the style can tell "not given" from a
    // real value.
    std::optional<std::string> align = U::xml_str(data, "align");
    if (align->empty()) align = std::nullopt;
    return rt::make<ButtonLabelStyle>(_loadFontDef(data), align, _loadColor(data), _loadBorder(data));
}

// An unknown definition gives null instead of a default style, so callers must test the result.
rt::Ref<ButtonLabelStyle> FlxUI::getLabelStyleFromDefinition(const std::string& key, bool recursive) {
    auto definition = getDefinition(key, recursive);
    return definition ? getLabelStyleFromData(definition) : nullptr;
}

// ---- check boxes and texts ---------------------------------------------------------------

rt::Ref<FlxSprite> FlxUI::_loadCheckBox(const rt::Ref<rt::Xml>& data) {
    std::string label =
        getText(U::xml_str(data, "label"), U::xml_str(data, "context", true, std::string("ui")), true, U::xml_str(data, "code", true));
    bool checked = U::xml_bool(data, "checked", false);
    rt::Int labelWidth = toInt32(_loadWidth(data, 100, "label_width"));
    std::string checkSrc = U::xml_str(data, "check_src", true), boxSrc = U::xml_str(data, "box_src", true);
    auto params = getParams(data);
    // A part can be named by an attribute, which wins, or described by a child element, which is
    // loaded as a sprite. With neither, or when the 9-slice loader returns null for a zero size,
    // the check box receives null for that part.
    auto partAsset = [&](const std::string& src, const char* childName) -> rt::Dynamic {
        if (!src.empty()) return rt::Dynamic(U::gfx(src));
        auto child = firstChildNamed(data, childName);
        if (!child) return {};
        // A slice9 attribute on the child decides which loader is used.
        auto sprite = U::xml_str(child, "slice9").empty() ? _loadSprite(child) : _load9SliceSprite(child);
        return sprite ? rt::Dynamic(std::static_pointer_cast<rt::Object>(sprite)) : rt::Dynamic();
    };
    rt::Dynamic box = partAsset(boxSrc, "box");
    rt::Dynamic check = partAsset(checkSrc, "check");
    auto checkBox = rt::make<FlxUICheckBox>(0, 0, box, check, label, labelWidth, params);
    // Does nothing if the data has no <text> child. Offsets, text and checked state are set after
    // it, on a label that already has its format.
    formatButtonText(data, checkBox);
    checkBox->set_textX(toInt32(_loadWidth(data, 0, "text_x")));
    checkBox->set_textY(toInt32(_loadHeight(data, 0, "text_y")));
    checkBox->set_text(label);
    checkBox->set_checked(checked);
    return checkBox;
}

rt::Ref<FlxSprite> FlxUI::_loadText(const rt::Ref<rt::Xml>& data) {
    std::string text =
        getText(U::xml_str(data, "text"), U::xml_str(data, "context", true, std::string("ui")), true, U::xml_str(data, "code", true));
    rt::Int W = toInt32(_loadWidth(data, 100));
    // -1 leaves the height to the text itself; a positive value is enforced further down.
    rt::Int H = toInt32(_loadHeight(data, -1));
    auto face = _loadFontFace(data);
    // The old input form is refused outright, so outdated data shows up at load time instead of
    // giving a text that cannot be edited.
    if (U::xml_bool(data, "input")) rt::fail("FlxUI._loadText(): <text> with input has been deprecated. Use <input_text> instead.");
    std::optional<std::string> align = U::xml_str(data, "align");
    if (align->empty()) align = std::nullopt;
    rt::Int size = toInt32(_loadHeight(data, 8, "size", "floor"));
    rt::Int color = _loadColor(data);
    auto border = _loadBorder(data);
    auto widget = rt::make<FlxUIText>(0, 0, W, text, size);
    widget->setFormat(face, size, color, align);
    border->apply(widget);
    widget->drawFrame(false);
    if (firstChildNamed(data, "param")) widget->set_params(getParams(data));
    // The height is compared after font and border are applied, since both affect the measured
    // height. The width is passed back unchanged.
    if (H > 0 && widget->get_height() != H) widget->resize(widget->get_width(), H);
    // The widget already holds this text, and setting the same string again may count as no
    // change. The blank in between makes the second call a real change, made with the final format
    // and size.
    widget->set_text(" ");
    widget->set_text(text);
    return widget;
}

// ---- bars, boxes, lines, regions, tile tests ---------------------------------------------

rt::Ref<FlxSprite> FlxUI::_loadBar(const rt::Ref<rt::Xml>& data) {
    rt::Int w = toInt32(_loadWidth(data, -1)), h = toInt32(_loadHeight(data, -1));
    std::string directionText = U::xml_str(data, "fill_direction", true);
    FlxBarFillDirection direction = FlxBarFillDirection::LEFT_TO_RIGHT;
    if (directionText == "right_to_left")
        direction = FlxBarFillDirection::RIGHT_TO_LEFT;
    else if (directionText == "top_to_bottom")
        direction = FlxBarFillDirection::TOP_TO_BOTTOM;
    else if (directionText == "bottom_to_top")
        direction = FlxBarFillDirection::BOTTOM_TO_TOP;
    else if (directionText == "horizontal_inside_out")
        direction = FlxBarFillDirection::HORIZONTAL_INSIDE_OUT;
    else if (directionText == "horizontal_outside_in")
        direction = FlxBarFillDirection::HORIZONTAL_OUTSIDE_IN;
    else if (directionText == "vertical_inside_out")
        direction = FlxBarFillDirection::VERTICAL_INSIDE_OUT;
    else if (directionText == "vertical_outside_in")
        direction = FlxBarFillDirection::VERTICAL_OUTSIDE_IN;
    // The parent is looked for among this FlxUI's own assets first and then in the FlxUI above it,
    // if that still exists. If neither has it, the bar gets a null parent.
    rt::Ref<FlxSprite> parentRef;
    std::string parentId = U::xml_str(data, "parent_ref", true);
    if (!parentId.empty()) {
        if (_asset_index && _asset_index->has(parentId))
            parentRef = spriteOf(_asset_index->get(parentId));
        else if (auto parent = _superIndexUI.lock())
            parentRef = parent->getAsset(parentId, true);
    }
    std::string variable = U::xml_str(data, "variable");
    rt::Float value = U::xml_f(data, "value", -1), min = U::xml_f(data, "min", 0), max = U::xml_f(data, "max", 100);
    // -1 stands for a missing value and makes the bar start full. A real value of -1 therefore
    // cannot be given, even when the range includes it.
    if (value == -1) value = max;
    // A missing colour or list becomes null in the style record, which keeps it apart from a
    // colour that is really 0.
    auto colorOf = [](const std::optional<rt::Int>& c) { return c ? rt::Dynamic(*c) : rt::Dynamic(); };
    auto colorsOf = [](const std::optional<std::vector<rt::Int>>& list) {
        if (!list) return rt::Dynamic();
        auto array = std::make_shared<rt::Array>();
        for (auto c : *list) array->push_back(rt::Dynamic(c));
        return rt::Dynamic(array);
    };
    auto borderColor = U::xml_color(data, "border_color");
    auto filledColor = U::xml_color(data, "filled_color");
    // The general names color, colors and src are fallbacks for the filled part; the empty part is
    // described only by its own attributes.
    if (!filledColor) filledColor = U::xml_color(data, "color");
    auto emptyColor = U::xml_color(data, "empty_color");
    auto filledColors = U::xml_colorArray(data, "filled_colors");
    auto emptyColors = U::xml_colorArray(data, "empty_colors");
    if (!filledColors) filledColors = U::xml_colorArray(data, "colors");
    std::string filledImg = loadScaledSrc(data, "src_filled"), emptyImg = loadScaledSrc(data, "src_empty");
    if (filledImg.empty()) filledImg = loadScaledSrc(data, "src");
    // Opaque red is used only if the filled part has no image, no colour and no gradient, so that
    // it can be seen at all.
    if (filledImg.empty() && !filledColor && !filledColors) filledColor = static_cast<rt::Int>(0xFFFF0000u);
    auto style = rt::Dynamic::record({{"filledColors", colorsOf(filledColors)},
                                      {"emptyColors", colorsOf(emptyColors)},
                                      {"chunkSize", rt::Dynamic(U::xml_i(data, "chunk_size", 1))},
                                      {"gradRotation", rt::Dynamic(U::xml_i(data, "rotation", 90))},
                                      {"filledColor", colorOf(filledColor)},
                                      {"emptyColor", colorOf(emptyColor)},
                                      {"borderColor", colorOf(borderColor)},
                                      {"filledImgSrc", rt::Dynamic(filledImg)},
                                      {"emptyImgSrc", rt::Dynamic(emptyImg)}});
    // The 100 by 10 default applies when both sides are missing. If just one is missing, its -1 is
    // passed on to the bar.
    bool bothMissing = w == -1 && h == -1;
    auto bar = rt::make<FlxUIBar>(0, 0, direction, bothMissing ? 100 : w, bothMissing ? 10 : h,
                                  std::static_pointer_cast<rt::Object>(parentRef), variable, min, max, borderColor.has_value());
    // The value is set last, when style and size are in place.
    bar->set_style(style);
    bar->resize(bar->barWidth, bar->barHeight);
    bar->set_value(value);
    return bar;
}

rt::Ref<FlxSprite> FlxUI::_loadBox(const rt::Ref<rt::Xml>& data) {
    // The thickness is that of the frame and defaults to one pixel. The inside of the box is
    // transparent.
    rt::Int t = toInt32(_loadWidth(data, 1, "thickness"));
    auto limits = calcMaxMinSize(data);
    rt::Int w = toInt32(_loadWidth(data)), h = toInt32(_loadHeight(data));
    clampSize(limits, w, h);
    std::string colorText = U::xml_str(data, "color", true, std::string("0xff000000"));
    rt::Int color = colorText.empty() ? 0 : colorOrFail(colorText);
    auto sprite = rt::make<FlxUISprite>(0, 0);
    // A box with no pixels has nothing to draw; it keeps the empty sprite.
    if (w < 1 || h < 1) return sprite;
    // The key contains everything that affects the pixels, so equal boxes share one cached bitmap.
    // An added drawing option must go into the key too, or different boxes would get the same
    // image. A 100 by 50 box of colour 255 and thickness 2 has the key "100x50:255:2".
    std::string key = std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(color) + ":" + std::to_string(t);
    if (FlxG::bitmap && FlxG::bitmap->get(key)) {
        sprite->loadGraphic(rt::Dynamic(key));
    } else {
        // The whole area is painted and the middle is then cleared, which leaves the frame. At 100
        // by 50 with thickness 2, the cleared part starts at (2, 2) and is 96 by 46. The drawing
        // goes into the bitmap stored under the key, so an equal box finds it finished.
        sprite->makeGraphic(w, h, color, false, key);
        if (auto pixels = sprite->get_pixels())
            pixels->fillRect(rt::make<platform::geom::Rectangle>(t, t, w - 2 * t, h - 2 * t), 0x00000000);
    }
    return sprite;
}

rt::Ref<FlxSprite> FlxUI::_loadLine(const rt::Ref<rt::Xml>& data) {
    std::string axisText = U::xml_str(data, "axis", true, std::string("horizontal"));
    rt::Int t = toInt32(_loadWidth(data, -1, "thickness"));
    auto limits = calcMaxMinSize(data);
    // Without limits in the data, a minimum of 1 keeps a line from vanishing when a side is given
    // as 0, and the infinite maximum leaves large sizes alone. The record is also needed below,
    // where the thickness is written into it.
    if (limits.isNull())
        limits = rt::Dynamic::record({{"max_width", rt::Dynamic(infinity)},
                                      {"min_width", rt::Dynamic(1.0)},
                                      {"max_height", rt::Dynamic(infinity)},
                                      {"min_height", rt::Dynamic(1.0)}});
    bool horizontal = axisText == "h" || axisText == "horizontal" || axisText == "horz";
    bool vertical = axisText == "v" || axisText == "vertical" || axisText == "vert";
    // Without a thickness the cross size is not pinned: the thickness then comes from it.
    if (t != -1) {
        // Setting minimum and maximum to the same number forces the side across the line to it: a
        // horizontal line of thickness 3 ends up 3 high, whatever height was given.
        auto record = limits.rec();
        if (horizontal)
            record->set("min_height", rt::Dynamic(static_cast<rt::Float>(t))),
                record->set("max_height", rt::Dynamic(static_cast<rt::Float>(t)));
        else if (vertical)
            record->set("min_width", rt::Dynamic(static_cast<rt::Float>(t))),
                record->set("max_width", rt::Dynamic(static_cast<rt::Float>(t)));
    }
    rt::Int w = toInt32(_loadWidth(data)), h = toInt32(_loadHeight(data));
    clampSize(limits, w, h);
    std::string colorText = U::xml_str(data, "color", true, std::string("0xff000000"));
    rt::Int color = colorText.empty() ? 0 : colorOrFail(colorText);
    // A word that names neither axis gives a vertical line.
    LineAxis axis = horizontal ? LineAxis::HORIZONTAL : LineAxis::VERTICAL;
    rt::Float length = horizontal ? w : h;
    // A given thickness is used directly. Otherwise it is the side across the line: the height of
    // a horizontal line, the width of a vertical one.
    rt::Float thickness = t != -1 ? t : horizontal ? h : w;
    return rt::make<FlxUILine>(0, 0, axis, length, thickness, color);
}

rt::Ref<FlxSprite> FlxUI::_loadRegion(const rt::Ref<rt::Xml>& data) {
    auto limits = calcMaxMinSize(data);
    rt::Int w = toInt32(_loadWidth(data)), h = toInt32(_loadHeight(data));
    // Regions go through U::conformToBounds instead of clampSize, and the result is cut back to
    // whole pixels.
    if (!limits.isNull()) {
        auto p = U::conformToBounds(math::FlxPoint::get(w, h), limits);
        w = toInt32(p->x);
        h = toInt32(p->y);
    }
    auto region = rt::make<FlxUIRegion>(0, 0, w, h);
    region->set_visible(U::xml_bool(data, "visible", true));
    return region;
}

rt::Ref<FlxSprite> FlxUI::_loadTileTest(const rt::Ref<rt::Xml>& data) {
    // Fewer than one tile a side has no tile size; count it as one.
    rt::Int tw = std::max<rt::Int>(1, U::xml_i(data, "tiles_w", 2)), th = std::max<rt::Int>(1, U::xml_i(data, "tiles_h", 2));
    rt::Float W = _loadWidth(data), H = _loadHeight(data);
    auto limits = calcMaxMinSize(data);
    // The lower limits enlarge the area before the tile size is worked out, and the upper ones are
    // checked against the finished grid below. Unlike in clampSize, both can take effect.
    if (auto v = limitOf(limits, "min_width"); v && W < *v) W = *v;
    if (auto v = limitOf(limits, "min_height"); v && H < *v) H = *v;
    // Tiles are square, so the tighter direction decides. An area of 200 by 120 with 4 by 3 tiles
    // allows 50 across and 40 down, and the tile size is 40.
    rt::Int s = std::min(toInt32(W / tw), toInt32(H / th));
    rt::Int sw = s, sh = s;
    // If the whole grid is wider than allowed, the tile shrinks to fit: 4 tiles of 40 take 160,
    // and a max_width of 100 reduces them to 25.
    if (auto m = limitOf(limits, "max_width"); m && *m < static_cast<rt::Float>(s) * tw) sw = toInt32(*m / tw);
    if (auto m = limitOf(limits, "max_height"); m && *m < static_cast<rt::Float>(s) * th) sh = toInt32(*m / th);
    // The smaller of the two keeps the tiles square and inside both upper limits. The floor of 2
    // pixels comes after that and wins over the limits.
    s = std::min(sw, sh);
    if (s < 2) s = 2;
    // Unlike the other loaders, this one does not fail on a colour it cannot read but uses 0.
    auto colorFrom = [&](const char* attribute, const char* fallback) {
        auto color = util::FlxColor::fromString(U::xml_str(data, attribute, true, std::string(fallback)));
        return color ? static_cast<rt::Int>(*color) : 0;
    };
    auto tiles = rt::make<FlxUITileTest>(0, 0, s, s, tw, th, colorFrom("color1", "0x808080"), colorFrom("color2", "0xc4c4c4"),
                                         U::xml_bool(data, "floor_to_even"));
    tiles->baseTileSize = U::xml_i(data, "base_tile_size", -1);
    return tiles;
}

}  // namespace zazovu::ui
