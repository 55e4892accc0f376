/*
 * Answers asset ids from the files below rootPath when the base library has no entry for them. An
 * entry known to AssetLibrary wins; otherwise the id must pass insideFolder() before it is joined
 * to the root. getType() looks at the disk on each such call, so a file added later is found
 * without a reload, and getBytes() relies on it before reading.
 */
#include "platform/assets/FolderAssetLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/storage/StorageFolder.h"

RT_REGISTER(platform::assets::FolderAssetLibrary, "platform.assets.FolderAssetLibrary", platform::assets::AssetLibrary) {
    RT_FIELD(c, rootPath);
}

namespace platform::assets {

namespace fs = std::filesystem;

void FolderAssetLibrary::construct(const std::string& root) {
    AssetLibrary::construct();
    rootPath = root;
}

bool FolderAssetLibrary::insideFolder(const std::string& id) { return !id.empty() && staysInsideLibrary(id); }

std::optional<AssetType> FolderAssetLibrary::getType(const std::string& id) {
    if (auto type = AssetLibrary::getType(id)) return type;
    if (!insideFolder(id)) return std::nullopt;
    // The error code overload reports a missing or unreadable path as false instead of throwing.
    std::error_code error;
    if (!fs::is_regular_file(getPath(id), error)) return std::nullopt;
    return assetTypeOfPath(id);
}

std::string FolderAssetLibrary::getPath(const std::string& id) {
    if (findEntry(id)) return AssetLibrary::getPath(id);
    if (!insideFolder(id)) return "";
    return storage::joinPath(rootPath, id);
}

rt::Ref<rt::Bytes> FolderAssetLibrary::getBytes(const std::string& id) {
    if (findEntry(id)) return AssetLibrary::getBytes(id);
    if (!getType(id)) return nullptr;
    return readFile(getPath(id), id);
}

std::vector<std::string> FolderAssetLibrary::list(std::optional<AssetType> type) {
    std::vector<std::string> ids = AssetLibrary::list(type);
    std::error_code error;
    std::vector<std::string> found;
    for (fs::recursive_directory_iterator it(rootPath, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // generic_string() writes forward slashes, so with the root "assets" the file
        // assets/ui/a.png gets the id ui/a.png on any platform.
        std::string id = fs::relative(it->path(), rootPath, error).generic_string();
        if (!error && exists(id, type) && !findEntry(id)) found.push_back(id);
    }
    std::sort(found.begin(), found.end());  // directory order is not repeatable
    ids.insert(ids.end(), found.begin(), found.end());
    return ids;
}

}  // namespace platform::assets
