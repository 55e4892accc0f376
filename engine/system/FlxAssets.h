#pragma once
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
class Graphics;
}  // namespace platform::display

namespace zazovu::graphics::frames {
class FlxAtlasFrames;
}

namespace zazovu::system {

// The engine's own assets: the names of its two fonts, its logo, and the ways a graphic may be
// passed (a bitmap, a bitmap class, an asset id) turned into a bitmap and a cache key.
class FlxAssets : public rt::Object {
    RT_CLASS(FlxAssets)
public:
    // The family name of the engine's default text font.
    static inline std::string FONT_DEFAULT = "Nokia Cellphone FC Small";
    // The family name of the debugger overlay's font.
    static inline std::string FONT_DEBUGGER = "Monsterrat";

    // The logo of five polygons in a 100×100 box from the top left, one fill per shape.
    static void drawLogo(const rt::Ref<platform::display::Graphics>& graphics);
    // A fresh, uncached copy of an existing image asset; null for a missing id.
    static rt::Ref<platform::display::BitmapData> getBitmapData(const std::string& id);
    // The sound asset of that id with ".ogg" appended; null when there is none.
    static rt::Ref<rt::Object> getSound(const std::string& id);
    // A new instance of the class when it is a bitmap class; null otherwise.
    static rt::Ref<platform::display::BitmapData> getBitmapFromClass(const rt::ClassInfo* source);
    // The key when one is given; else a class's dotted name or the asset id itself; null for
    // a bitmap without a key and for anything else.
    static std::optional<std::string> resolveKey(const rt::Dynamic& source, const std::optional<std::string>& key = std::nullopt);
    // The bitmap itself, a new instance of a bitmap class, or the bitmap of an existing image
    // asset; null otherwise.
    static rt::Ref<platform::display::BitmapData> resolveBitmapData(const rt::Dynamic& source);
    // The frames of the engine's on-screen pad picture, read from the description beside it.
    static rt::Ref<graphics::frames::FlxAtlasFrames> getVirtualInputFrames();
};

}  // namespace zazovu::system
