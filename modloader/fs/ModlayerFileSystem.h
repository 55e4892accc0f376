#pragma once
// The one front through which every mod-loader class reaches the mod folders on disk. Reads
// of a missing file answer null instead of failing.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace modlayer::fs {

class ModlayerFileSystem : public rt::Object {
    RT_CLASS(ModlayerFileSystem)
public:
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    static std::optional<std::vector<std::string>> readDirectory(const std::string& path);
    // Null for a missing file; a file that is there but cannot be read fails with the reason.
    static std::optional<std::string> getFileContent(const std::string& path);
    static rt::Ref<rt::Bytes> getFileBytes(const std::string& path);
    static std::vector<std::string> readDirectoryRecursive(const std::string& path);

    // `path` below `folder` joined as the loader joins paths, when it stays inside the folder
    // (the asset libraries' containment check: no "..", no absolute path, no link leading out).
    static std::optional<std::string> pathInside(const std::string& folder, const std::string& path);
    // Something is at `path` below `folder`, and it stays inside the folder.
    static bool existsInside(const std::string& folder, const std::string& path);
};

}  // namespace modlayer::fs
