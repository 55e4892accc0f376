#pragma once
// The kinds of asset a library entry can be, as manifests name them.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Reflect.h"

namespace platform::assets {

enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

// "BINARY", "FONT", ... ; nothing for any other text.
std::optional<AssetType> assetTypeFromName(std::string_view name);
std::string assetTypeName(AssetType type);
// The type a file is taken for by its extension (".png" IMAGE, ".ogg" SOUND, ".ttf" FONT, ...).
AssetType assetTypeOfPath(std::string_view path);

}  // namespace platform::assets

RT_ENUM(platform::assets::AssetType, "platform.assets.AssetType", "BINARY", "FONT", "IMAGE", "MUSIC", "SOUND", "TEXT")
