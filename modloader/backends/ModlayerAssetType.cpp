/*
 * Converts asset types to and from their names through one table, which the by-name fromString
 * also uses to turn any text into a valid type name.
 */
#include "modloader/backends/ModlayerAssetType.h"

#include <algorithm>

namespace modlayer::backends {

namespace {
// The order must match the enum's, since both conversions use the position as the enum value:
// "image" becomes "IMAGE", found at index 2, which is IMAGE.
const char* const NAMES[] = {"BYTES",       "TEXT",        "IMAGE",    "VIDEO",    "FONT",   "AUDIO_GENERIC",
                             "AUDIO_MUSIC", "AUDIO_SOUND", "MANIFEST", "TEMPLATE", "UNKNOWN"};
}

std::string assetTypeName(ModlayerAssetType type) { return NAMES[static_cast<size_t>(type)]; }

ModlayerAssetType assetTypeFromString(const std::string& text) {
    std::string upper = text;
    // The unsigned char parameter matters: toupper is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (size_t i = 0; i < std::size(NAMES); ++i)
        if (upper == NAMES[i]) return static_cast<ModlayerAssetType>(i);
    return ModlayerAssetType::UNKNOWN;
}

bool isAudio(ModlayerAssetType type) {
    return type == ModlayerAssetType::AUDIO_GENERIC || type == ModlayerAssetType::AUDIO_MUSIC || type == ModlayerAssetType::AUDIO_SOUND;
}

}  // namespace modlayer::backends

RT_REGISTER(modlayer::backends::ModlayerAssetTypeStatics, "modlayer.backends.ModlayerAssetType", rt::Object) {
    c.staticFunction("fromString", [](const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(modlayer::backends::assetTypeName(modlayer::backends::assetTypeFromString(a.empty() ? "" : a[0].toString())));
    });
}
