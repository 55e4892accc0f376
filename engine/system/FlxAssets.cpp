#include "engine/system/FlxAssets.h"

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"

namespace zazovu::system {

using platform::assets::Assets;
using platform::display::BitmapData;

std::optional<std::string> FlxAssets::resolveKey(const rt::Dynamic& source, const std::optional<std::string>& key) {
    if (key) return key;
    if (source.kind() == rt::Dynamic::Kind::Class) {
        auto info = source.classValue();
        return info ? std::optional<std::string>(info->fullName()) : std::nullopt;
    }
    if (source.isString()) return source.str();
    return std::nullopt;
}

rt::Ref<BitmapData> FlxAssets::resolveBitmapData(const rt::Dynamic& source) {
    if (auto object = source.object()) return rt::cast<BitmapData>(object);
    if (source.kind() == rt::Dynamic::Kind::Class) {
        auto info = source.classValue();
        return info ? rt::cast<BitmapData>(info->create()) : nullptr;
    }
    if (source.isString() && Assets::exists(source.str())) return Assets::getBitmapData(source.str(), false);
    return nullptr;
}

}  // namespace zazovu::system

using zazovu::system::FlxAssets;

RT_REGISTER(zazovu::system::FlxAssets, "zazovu.system.FlxAssets", rt::Object) {
    RT_STATIC(c, FONT_DEFAULT);
    RT_STATIC_METHOD(c, resolveKey);
    RT_STATIC_METHOD(c, resolveBitmapData);
}
