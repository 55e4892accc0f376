/*
 * Draws the engine's logo, builds the frames of the on-screen pad, and turns whatever a caller
 * offers as a graphic into a bitmap and a cache key. resolveBitmapData and resolveKey look at the
 * same dynamic value: the first sends a class to getBitmapFromClass and a string to getBitmapData,
 * the second gives the name to file the result under. Nothing is cached here, so a caller that
 * wants sharing has to keep the bitmap under the resolved key itself.
 */
#include "engine/system/FlxAssets.h"

#include "engine/embedded/EmbeddedResources.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "runtime/ClassValueConvert.h"

namespace zazovu::system {

using platform::assets::Assets;
using platform::display::BitmapData;

namespace {
// The list does not own its points; their storage lives as long as the table because the table
// initialises it directly.
struct LogoPolygon {
    uint32_t color;
    // The last point repeats the first, so drawLogo closes the outline with an ordinary lineTo.
    std::initializer_list<std::pair<double, double>> points;
};

// Each corner shares its inner edge with one edge of the diamond, whose tips are one unit wide.
const LogoPolygon logoPolygons[] = {
    {0x00B922, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
    {0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
    {0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
    {0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
    {0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
};

const char* const virtualInputImage = "zazovu/images/ui/virtual-input.png";
const char* const virtualInputDescription = "zazovu/images/ui/virtual-input.txt";
}  // namespace

void FlxAssets::drawLogo(const rt::Ref<platform::display::Graphics>& graphics) {
    if (!graphics) return;
    for (const auto& polygon : logoPolygons) {
        graphics->beginFill(polygon.color);
        bool first = true;
        for (auto [x, y] : polygon.points) {
            if (first)
                graphics->moveTo(x, y);
            else
                graphics->lineTo(x, y);
            first = false;
        }
        graphics->endFill();
    }
}

rt::Ref<BitmapData> FlxAssets::getBitmapData(const std::string& id) {
    // Asking first makes a missing id a plain null instead of a failed load.
    if (!Assets::exists(id)) return nullptr;
    return Assets::getBitmapData(id, false);
}

// The id comes without its extension: "beep" looks up "beep.ogg", while "beep.ogg" would look up
// "beep.ogg.ogg".
rt::Ref<rt::Object> FlxAssets::getSound(const std::string& id) { return Assets::getSound(id + ".ogg"); }

rt::Ref<BitmapData> FlxAssets::getBitmapFromClass(const rt::ClassInfo* source) {
    if (!source) return nullptr;
    // The instance is made before its type is checked, so a class of another kind is constructed
    // too and then dropped.
    return rt::cast<BitmapData>(source->create());
}

std::optional<std::string> FlxAssets::resolveKey(const rt::Dynamic& source, const std::optional<std::string>& key) {
    // A given key wins even when it is an empty string, since only its presence is tested.
    if (key) return key;
    if (source.kind() == rt::Dynamic::Kind::Class) {
        auto info = source.classValue();
        return info ? std::optional<std::string>(info->fullName()) : std::nullopt;
    }
    if (source.isString()) return source.str();
    return std::nullopt;
}

rt::Ref<BitmapData> FlxAssets::resolveBitmapData(const rt::Dynamic& source) {
    // Any object ends the search here, even one that is not a bitmap; the class and string routes
    // are for values that hold no object.
    if (auto object = source.object()) return rt::cast<BitmapData>(object);
    if (source.kind() == rt::Dynamic::Kind::Class) return getBitmapFromClass(source.classValue());
    if (source.isString()) return getBitmapData(source.str());
    return nullptr;
}

rt::Ref<graphics::frames::FlxAtlasFrames> FlxAssets::getVirtualInputFrames() {
    // Both halves are compiled into the program, so they are read from the table itself rather
    // than through whichever library the game has put behind "default".
    auto imageBytes = embedded::EmbeddedResources::findByAssetPath(virtualInputImage);
    auto description = embedded::EmbeddedResources::findByAssetPath(virtualInputDescription);
    if (!imageBytes || !description) return nullptr;
    auto bitmap = BitmapData::fromBytes(rt::Bytes(imageBytes->bytes, imageBytes->bytes + imageBytes->size));
    if (!bitmap) return nullptr;
    auto graphic = graphics::FlxGraphic::fromBitmapData(bitmap);
    // The description is passed with its size, so its bytes need no terminating zero.
    return graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(
        rt::Dynamic(rt::Ref<rt::Object>(graphic)), std::string(reinterpret_cast<const char*>(description->bytes), description->size));
}

}  // namespace zazovu::system

using zazovu::system::FlxAssets;

RT_REGISTER(zazovu::system::FlxAssets, "zazovu.system.FlxAssets", rt::Object) {
    RT_STATIC(c, FONT_DEFAULT);
    RT_STATIC(c, FONT_DEBUGGER);
    RT_STATIC_METHOD(c, drawLogo);
    RT_STATIC_METHOD(c, getBitmapData);
    RT_STATIC_METHOD(c, getSound);
    RT_STATIC_METHOD(c, getBitmapFromClass);
    RT_STATIC_METHOD(c, resolveKey);
    RT_STATIC_METHOD(c, resolveBitmapData);
    RT_STATIC_METHOD(c, getVirtualInputFrames);
}
