#pragma once
// The asset types of the mod index, whose by-name form is the type's name as text ("IMAGE").
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace modlayer::backends {

enum class ModlayerAssetType { BYTES, TEXT, IMAGE, VIDEO, FONT, AUDIO_GENERIC, AUDIO_MUSIC, AUDIO_SOUND, MANIFEST, TEMPLATE, UNKNOWN };

std::string assetTypeName(ModlayerAssetType type);
// The upper-cased text when it names a type, else UNKNOWN.
ModlayerAssetType assetTypeFromString(const std::string& text);
bool isAudio(ModlayerAssetType type);

// The type's statics by name ("modlayer.backends.ModlayerAssetType").
class ModlayerAssetTypeStatics : public rt::Object {
    RT_CLASS(ModlayerAssetTypeStatics)
};

}  // namespace modlayer::backends

template <>
struct rt::Convert<modlayer::backends::ModlayerAssetType> {
    static Dynamic to(modlayer::backends::ModlayerAssetType type) { return modlayer::backends::assetTypeName(type); }
    static modlayer::backends::ModlayerAssetType from(const Dynamic& value) {
        return modlayer::backends::assetTypeFromString(value.isString() ? value.str() : value.toString());
    }
};
