/*
 * Carries out existence tests, listings and whole-file reads with the standard filesystem library,
 * PlainFile and walkFolder. Calls keep no state between them. The tests and the single-level
 * listing use error codes and answer false or null on failure, whereas the content reads leave
 * failures to PlainFile. Both recursive listings gather what walkFolder visits and differ only in
 * the form of path they ask for.
 */
#include "modloader/fs/SysFileSystem.h"

#include <filesystem>

#include "modloader/fs/FolderWalk.h"
#include "modloader/util/Util.h"
#include "platform/storage/PlainFile.h"

namespace modlayer::fs {

namespace stdfs = std::filesystem;

namespace {

// Trailing separators name the same thing; the root itself keeps its one.
std::string withoutTrailingSeparators(const std::string& path) {
    // For "mods/a//" the last other character is at index 5, so "mods/a" remains. Without one, the
    // path is either empty and stays so, or all separators and becomes "/".
    size_t end = path.find_last_not_of("/\\");
    if (end == std::string::npos) return path.empty() ? path : "/";
    return path.substr(0, end + 1);
}

}  // namespace

bool SysFileSystem::exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    // A trailing separator makes the platform expect a folder, so "a.txt/" could be missed
    // although the file is there. The error-code form answers false where the other form would
    // throw.
    return stdfs::exists(withoutTrailingSeparators(path), error);
}

bool SysFileSystem::isDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    return stdfs::is_directory(path, error);
}

std::optional<std::vector<std::string>> SysFileSystem::readDirectory(const std::string& path) {
    if (!isDirectory(path)) return std::nullopt;
    std::error_code error;
    std::vector<std::string> names;
    // A failed open or step leaves the iterator equal to end and the loop stops, so the check
    // after the loop is what turns a broken listing into null instead of a partial list. An empty
    // folder gives an empty list.
    for (stdfs::directory_iterator it(path, error), end; it != end; it.increment(error)) {
        if (error) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    if (error) return std::nullopt;
    return names;
}

std::string SysFileSystem::getFileContent(const std::string& path) { return platform::storage::PlainFile::read(path, "mod file"); }

rt::Bytes SysFileSystem::getFileBytes(const std::string& path) { return platform::storage::PlainFile::readBytes(path, "mod file"); }

std::vector<std::string> SysFileSystem::readDirectoryRecursive(const std::string& path) {
    std::vector<std::string> files;
    walkFolder(path, WalkPaths::Relative, [&](std::string relative) { files.push_back(std::move(relative)); });
    return files;
}

std::vector<std::string> SysFileSystem::_readDirectoryRecursive(const std::string& path) {
    std::vector<std::string> files;
    walkFolder(path, WalkPaths::Joined, [&](std::string joined) { files.push_back(std::move(joined)); });
    return files;
}

}  // namespace modlayer::fs

RT_REGISTER(modlayer::fs::SysFileSystem, "modlayer.fs.SysFileSystem", rt::Object) {
    RT_STATIC_METHOD(c, exists);
    RT_STATIC_METHOD(c, isDirectory);
    RT_STATIC_METHOD(c, readDirectory);
    RT_STATIC_METHOD(c, getFileContent);
    // Registered by hand because the method returns its bytes by value, while the reflected call
    // hands back a shared object; a missing argument is converted from null.
    c.staticFunction("getFileBytes", [](const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(std::make_shared<rt::Bytes>(
            modlayer::fs::SysFileSystem::getFileBytes(rt::fromDynamic<std::string>(a.empty() ? rt::Dynamic() : a[0]))));
    });
    RT_STATIC_METHOD(c, readDirectoryRecursive);
    RT_STATIC_METHOD(c, _readDirectoryRecursive);
}
