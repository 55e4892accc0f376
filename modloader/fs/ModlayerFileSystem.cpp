/*
 * Gives the mod loader its file access by passing calls on to SysFileSystem, adding two things of
 * its own. Content reads test for existence first, so a missing path gives null and does not reach
 * the read. Paths that must stay within a folder go through pathInside, which checks containment
 * before it joins, and existsInside builds on that.
 */
#include "modloader/fs/ModlayerFileSystem.h"

#include "modloader/fs/SysFileSystem.h"
#include "modloader/util/Util.h"
#include "platform/assets/AssetLibrary.h"

namespace modlayer::fs {

bool ModlayerFileSystem::exists(const std::string& path) { return SysFileSystem::exists(path); }
bool ModlayerFileSystem::isDirectory(const std::string& path) { return SysFileSystem::isDirectory(path); }
std::optional<std::vector<std::string>> ModlayerFileSystem::readDirectory(const std::string& path) {
    return SysFileSystem::readDirectory(path);
}

std::optional<std::string> ModlayerFileSystem::getFileContent(const std::string& path) {
    // The test also passes for a folder, so a folder's path still goes on to the read.
    if (!exists(path)) return std::nullopt;
    return SysFileSystem::getFileContent(path);
}

rt::Ref<rt::Bytes> ModlayerFileSystem::getFileBytes(const std::string& path) {
    if (!exists(path)) return nullptr;
    // The bytes arrive by value and move into a shared object, which lets null stand for a missing
    // file and keeps it distinct from an empty one.
    return std::make_shared<rt::Bytes>(SysFileSystem::getFileBytes(path));
}

std::vector<std::string> ModlayerFileSystem::readDirectoryRecursive(const std::string& path) {
    return SysFileSystem::readDirectoryRecursive(path);
}

std::optional<std::string> ModlayerFileSystem::pathInside(const std::string& folder, const std::string& path) {
    if (!platform::assets::AssetLibrary::staysInsideFolder(folder, util::Util::cleanSlashes(path))) return std::nullopt;
    return util::Util::pathJoin(folder, path);
}

bool ModlayerFileSystem::existsInside(const std::string& folder, const std::string& path) {
    auto inside = pathInside(folder, path);
    // A path refused by pathInside answers false without a lookup on disk.
    return inside && exists(*inside);
}

}  // namespace modlayer::fs

RT_REGISTER(modlayer::fs::ModlayerFileSystem, "modlayer.fs.ModlayerFileSystem", rt::Object) {
    RT_STATIC_METHOD(c, exists);
    RT_STATIC_METHOD(c, isDirectory);
    RT_STATIC_METHOD(c, readDirectory);
    RT_STATIC_METHOD(c, getFileContent);
    RT_STATIC_METHOD(c, getFileBytes);
    RT_STATIC_METHOD(c, readDirectoryRecursive);
}
