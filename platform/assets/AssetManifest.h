#pragma once
// A library's manifest: its name, optional library type with arguments, root folder and the
// list of asset entries, read from the manifest's JSON text.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace platform::assets {

class AssetManifest : public rt::Object {
    RT_CLASS(AssetManifest)
public:
    // The asset entries: records with "id", "path", "pathGroup", "size", "type", "preload", "className".
    rt::Dynamic assets;
    std::vector<std::string> libraryArgs;
    std::optional<std::string> libraryType;
    std::optional<std::string> name;
    std::string rootPath;
    rt::Int version = 0;

    // A manifest file longer than this is refused rather than read.
    static constexpr size_t MAX_FILE_SIZE = size_t(64) << 20;

    void construct();

    // The manifest in `text`, with its root folder joined to `rootPath`; null for an empty
    // text. The text is outside input: anything malformed fails with a message saying what
    // (rt::TextFailure), and a library type that is not registered is refused.
    static rt::Ref<AssetManifest> parse(const std::string& text, const std::string& rootPath = "");
    // The manifest file at `path` ("<folder>.bundle" means "<folder>.bundle/library.json");
    // null when the file is missing or empty. The root path defaults to the file's folder.
    static rt::Ref<AssetManifest> fromFile(const std::string& path, const std::optional<std::string>& rootPath = std::nullopt);
};

}  // namespace platform::assets
