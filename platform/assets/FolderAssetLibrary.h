#pragma once
// A library of every file below a folder, addressed by its path relative to that folder;
// the type of each file comes from its extension. Used where no manifest lists the files.
#include <string>

#include "platform/assets/AssetLibrary.h"

namespace platform::assets {

class FolderAssetLibrary : public AssetLibrary {
    RT_CLASS(FolderAssetLibrary)
public:
    std::string rootPath;

    void construct(const std::string& rootPath);

    std::optional<AssetType> getType(const std::string& id) override;
    std::string getPath(const std::string& id) override;
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override;
    std::vector<std::string> list(std::optional<AssetType> type = std::nullopt) override;

private:
    // Ids that would leave the folder ("..", absolute paths) name nothing.
    static bool insideFolder(const std::string& id);
};

}  // namespace platform::assets
