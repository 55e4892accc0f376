#pragma once
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace platform::display {
class BitmapData;
}

namespace zazovu::system {

// Turns the loose image sources the engine accepts (a bitmap, a bitmap class, an asset id)
// into a cache key and a bitmap.
class FlxAssets : public rt::Object {
    RT_CLASS(FlxAssets)
public:
    // The family name of the engine's default text font.
    static inline std::string FONT_DEFAULT = "Nokia Cellphone FC Small";

    // The key when one is given; else a class's dotted name or the asset id itself; null for
    // a bitmap without a key and for anything else.
    static std::optional<std::string> resolveKey(const rt::Dynamic& source, const std::optional<std::string>& key = std::nullopt);
    // The bitmap itself, a new instance of a bitmap class, or the bitmap of an existing image
    // asset; null otherwise.
    static rt::Ref<platform::display::BitmapData> resolveBitmapData(const rt::Dynamic& source);
};

}  // namespace zazovu::system
