// U's image, sound and JSON ids and its scaled copies of images and tile sheets.
#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/U.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"
#include "runtime/Json.h"
#include "runtime/Num.h"

namespace zazovu::ui {

using platform::assets::Assets;
using platform::display::BitmapData;

namespace {
// The bitmap of `key`: the engine's cached one when asked for, else the assets' own.
rt::Ref<BitmapData> findBitmap(const std::string& key, bool fromCache) {
    // The two sources do not stand in for each other: a key missing from the chosen one gives
    // null, and so does asking for the cache while FlxG::bitmap is not set.
    if (!fromCache) return Assets::getBitmapData(key, false);
    auto cached = FlxG::bitmap ? FlxG::bitmap->get(key) : nullptr;
    return cached ? cached->bitmap : nullptr;
}
}  // namespace

// A null element and a missing or empty attribute all give an empty text, so gfx is only asked
// about a real value. The last argument has no effect.
std::string U::xml_gfx(const rt::Ref<rt::Xml>& element, const std::string& attribute, bool) {
    auto value = element ? element->get(attribute) : std::nullopt;
    if (!value || value->empty()) return "";
    return gfx(*value);
}

std::string U::sfx(const std::string& id) {
    // "RAW:" marks an id that already holds its whole path: "RAW:music/a" gives "music/a.ogg",
    // while "click" gives "assets/sfx/click.ogg". The extension is added in both cases, so an id
    // must not carry it.
    std::string name = id.rfind("RAW:", 0) == 0 ? id.substr(4) : "assets/sfx/" + id;
    return name + ".ogg";
}

rt::Dynamic U::json(const std::string& id, const std::optional<std::string>& extension, const std::optional<std::string>& folder) {
    // The parts are joined as they stand, so a folder needs its closing slash and an extension
    // must come without its dot. A missing or empty document gives an empty value instead of
    // reaching the parser.
    auto text = Assets::getText(folder.value_or("assets/json/") + id + "." + extension.value_or("json"));
    if (!text || text->empty()) return {};
    return rt::Json::parse(*text);
}

// The answer is the key of the image in FlxG::bitmap, not the image itself. A source that is not
// found gives no key, and that is settled before the scale is checked, so a bad scale only fails
// for an image that exists.
std::optional<std::string> U::loadMonoScaledImage(const std::string& src, rt::Float scale, bool smooth, bool checkFlxBitmap,
                                                  bool blackMatte) {
    std::string key = gfx(src);
    rt::Ref<BitmapData> bitmap = findBitmap(key, checkFlxBitmap);
    if (!bitmap && !checkFlxBitmap) bitmap = Assets::getBitmapData(key, true);
    if (!bitmap) return std::nullopt;
    // An infinite scale would ask for a bitmap of no countable size.
    if (scale <= 0 || std::isinf(scale)) rt::fail("Error! Scale must be positive & > 0! (Scale was = " + rt::num::format(scale) + ")");
    // A scale within 0.001 of 1 counts as unscaled: 1.0005 uses the original picture under its own
    // key.
    if (std::abs(scale - 1) > 0.001) {
        std::string scaledKey = key + "_ScaleX" + rt::num::format(scale);
        // A key already in the cache is answered as it stands, without drawing the picture again.
        if (FlxG::bitmap && !FlxG::bitmap->get(scaledKey)) {
            rt::Int w = safeInt(scale * bitmap->get_width()), h = safeInt(scale * bitmap->get_height());
            auto scaled = rt::make<BitmapData>(w, h, true, 0u);
            auto matrix = getMatrix();
            // The scale is applied on top of what the matrix holds, so anything left from an
            // earlier use has to go first.
            matrix->identity();
            matrix->scale(scale, scale);
            scaled->draw(bitmap, matrix, nullptr, std::nullopt, nullptr, smooth);
            if (blackMatte) {
                auto matte = rt::make<BitmapData>(w, h, true, 0xFF000000u);
                auto origin = rt::make<platform::geom::Point>(0, 0);
                // Blends the picture over opaque black, which darkens the colour of partly
                // transparent pixels. The next copy then brings back the picture's own alpha, so
                // half-transparent white ends as mid grey that is still half transparent.
                matte->copyPixels(scaled, scaled->get_rect(), origin, nullptr, nullptr, true);
                matte->copyChannel(scaled, scaled->get_rect(), origin, BitmapData::ALPHA, BitmapData::ALPHA);
                // The matte takes the picture's place from here, so the old pixels are released,
                // but only after both copies have read them.
                scaled->dispose();
                scaled = matte;
            }
            FlxG::bitmap->add(rt::Dynamic(scaled), true, scaledKey);
        }
        return scaledKey;
    }
    if (FlxG::bitmap) FlxG::bitmap->add(rt::Dynamic(bitmap), false, key);
    return key;
}

std::optional<std::string> U::loadImageScaleToHeight(const std::string& src, rt::Float height, bool smooth, bool checkFlxBitmap) {
    std::string key = gfx(src);
    rt::Ref<BitmapData> bitmap = findBitmap(key, checkFlxBitmap);
    // A picture 200 pixels high asked to be 50 high gives 0.25. With no bitmap or no height the
    // scale stays 1, which avoids a division by zero and leaves a missing picture to
    // loadMonoScaledImage.
    rt::Float scale = bitmap && bitmap->get_height() > 0 ? height / bitmap->get_height() : 1;
    return loadMonoScaledImage(key, scale, smooth, checkFlxBitmap, false);
}

rt::Ref<BitmapData> U::scaleTileBmp(const std::string& src, rt::Float scale, rt::Int tileW, rt::Int tileH, rt::Int scaledW, rt::Int scaledH,
                                    bool smooth) {
    auto source = Assets::getBitmapData(src, false);
    if (!source && FlxG::bitmap)
        if (auto cached = FlxG::bitmap->get(src)) source = cached->bitmap;
    // Tiles of no size cannot be counted across the sheet.
    if (!source || tileW <= 0 || tileH <= 0) return nullptr;
    // Whole tiles only: a sheet 70 pixels wide with tiles of 16 has 4 columns, and the last 6
    // pixels are left out.
    rt::Int columns = source->get_width() / tileW, rows = source->get_height() / tileH;
    // A scaled size of -1 asks for it to be worked out from the scale.
    if (scaledW == -1) scaledW = safeInt(scale * tileW);
    if (scaledH == -1) {
        scaledH = safeInt(scale * tileH);
        // The height had to become a whole number of pixels, so the scale is taken again from it
        // and the drawn tile fills its cell in height. 24 pixels for a tile of 16 gives exactly
        // 1.5.
        scale = static_cast<rt::Float>(scaledH) / tileH;
    }
    // A copy, so a caller changing the result does not change the source bitmap.
    if (std::abs(scale - 1) <= 0.001) return source->clone();
    auto result = rt::make<BitmapData>(std::max<rt::Int>(0, scaledW * columns), std::max<rt::Int>(0, rows * scaledH), true, 0u);
    auto rect = rt::make<platform::geom::Rectangle>();
    auto point = rt::make<platform::geom::Point>();
    auto matrix = rt::make<platform::geom::Matrix>();
    matrix->scale(scale, scale);
    for (rt::Int r = 0; r < rows; ++r)
        for (rt::Int c = 0; c < columns; ++c) {
            // Each tile is cut out and scaled on a bitmap of its own, so smoothing cannot mix in
            // colours from the neighbouring tiles.
            auto tile = rt::make<BitmapData>(tileW, tileH, true, 0u);
            rect->setTo(c * tileW, r * tileH, tileW, tileH);
            point->setTo(0, 0);
            tile->copyPixels(source, rect, point);
            auto scaledTile = rt::make<BitmapData>(std::max<rt::Int>(0, scaledW), std::max<rt::Int>(0, scaledH), true, 0u);
            scaledTile->draw(tile, matrix, nullptr, std::nullopt, nullptr, smooth);
            // Places count in scaled tiles: column 2 with tiles 24 wide starts at x 48.
            point->setTo(c * scaledW, r * scaledH);
            result->copyPixels(scaledTile, scaledTile->get_rect(), point);
        }
    return result;
}

// The key is answered even when no sheet could be made, so a key in hand does not prove that the
// cache holds a picture for it.
std::string U::scaleAndStoreTileset(const std::string& src, rt::Float scale, rt::Int tileW, rt::Int tileH, rt::Int scaledW, rt::Int scaledH,
                                    bool smooth) {
    std::string key = src + "_x" + rt::num::format(scale);
    if (FlxG::bitmap && !FlxG::bitmap->get(key))
        if (auto sheet = scaleTileBmp(src, scale, tileW, tileH, scaledW, scaledH, smooth))
            FlxG::bitmap->add(rt::Dynamic(sheet), false, key);
    return key;
}

// A text button is tried first, then a sprite button whose label is a group. In a group only the
// first text member changes, and anything else is left alone without an error.
void U::setButtonLabel(const rt::Dynamic& buttonArg, const std::string& text) {
    if (auto button = buttonArg.as<FlxUIButton>()) {
        if (auto label = button->getUIText()) label->set_text(text);
        return;
    }
    auto spriteButton = buttonArg.as<FlxUISpriteButton>();
    if (!spriteButton) return;
    auto group = rt::cast<group::FlxSpriteGroup>(spriteButton->label);
    if (!group || !group->get_members()) return;
    for (auto& member : *group->get_members())
        if (auto label = rt::cast<text::FlxText>(member)) {
            label->set_text(text);
            return;
        }
}

}  // namespace zazovu::ui
