#pragma once
// The mod loader's file calls carried out on the platform's file system: existence and kind
// tests, listings and whole-file reads. Holds nothing; the loader reaches it through
// ModlayerFileSystem.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace modlayer::fs {

class SysFileSystem : public rt::Object {
    RT_CLASS(SysFileSystem)
public:
    void construct() {}

    // A file or a folder is there (trailing separators ignored).
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // The bare names of a folder's entries in the platform's order; null when the path is
    // missing, not a folder, or cannot be listed.
    static std::optional<std::vector<std::string>> readDirectory(const std::string& path);
    // The whole file as text (UTF-8) or bytes; fails with the reason when it cannot be read
    // as a plain file.
    static std::string getFileContent(const std::string& path);
    static rt::Bytes getFileBytes(const std::string& path);
    // Every file below the folder, relative to it ("images/a.png"), depth first in listing
    // order; empty for a missing path or a file.
    static std::vector<std::string> readDirectoryRecursive(const std::string& path);
    // The same files, each as the folder joined with its way down.
    static std::vector<std::string> _readDirectoryRecursive(const std::string& path);
};

}  // namespace modlayer::fs
