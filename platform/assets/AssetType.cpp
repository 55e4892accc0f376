/*
 * Maps asset types to and from their names and guesses a type from a file's extension; an unknown
 * name gives nullopt, an unknown extension BINARY.
 */
#include "platform/assets/AssetType.h"

#include "runtime/Text.h"

RT_REGISTER_ENUM(platform::assets::AssetType)

namespace platform::assets {

// The comparison is exact and case-sensitive.
std::optional<AssetType> assetTypeFromName(std::string_view name) {
    static const std::pair<const char*, AssetType> names[] = {
        {"BINARY", AssetType::BINARY}, {"FONT", AssetType::FONT},   {"IMAGE", AssetType::IMAGE},
        {"MUSIC", AssetType::MUSIC},   {"SOUND", AssetType::SOUND}, {"TEXT", AssetType::TEXT},
    };
    for (auto& [text, type] : names)
        if (name == text) return type;
    return std::nullopt;
}

std::string assetTypeName(AssetType type) { return rt::enumName(type); }

AssetType assetTypeOfPath(std::string_view path) {
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension and is
    // BINARY.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return AssetType::BINARY;
    std::string ext = rt::text::lowerCase(std::string(path.substr(dot + 1)));
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gif" || ext == "bmp") return AssetType::IMAGE;
    // An extension cannot tell music from effects, so audio files come out as SOUND, never MUSIC.
    if (ext == "ogg" || ext == "wav" || ext == "mp3") return AssetType::SOUND;
    if (ext == "ttf" || ext == "otf") return AssetType::FONT;
    if (ext == "txt" || ext == "xml" || ext == "json" || ext == "csv" || ext == "frag" || ext == "vert" || ext == "lua" || ext == "sm" ||
        ext == "ini" || ext == "hx" || ext == "md")
        return AssetType::TEXT;
    return AssetType::BINARY;
}

}  // namespace platform::assets
