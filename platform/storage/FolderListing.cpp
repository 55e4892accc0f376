/*
 * Walks a folder with readdir and hands each name and kind to the callback as it goes, building no
 * list. The kind comes from the directory entry itself, and a separate lstat is made just for
 * entries whose kind is unknown.
 */
#include "platform/storage/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace platform::storage {

namespace {

EntryKind kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

}  // namespace

bool listFolder(const std::string& path, const std::function<void(std::string_view name, EntryKind kind)>& entry) {
    // Closes the folder on every way out, also when the callback throws.
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), &::closedir);
    if (!folder) return false;
    while (const dirent* item = ::readdir(folder.get())) {
        // The view points into readdir's own storage, so a callback that keeps the name must copy
        // it.
        std::string_view name(item->d_name);
        if (name == "." || name == "..") continue;
        EntryKind kind;
        switch (item->d_type) {
            case DT_REG:
                kind = EntryKind::File;
                break;
            case DT_DIR:
                kind = EntryKind::Folder;
                break;
            case DT_LNK:
                kind = EntryKind::Link;
                break;
            case DT_UNKNOWN: {
                // Some file systems leave the kind out of the listing.
                struct stat status {};
                // lstat, so that a link is not followed; an entry that can no longer be examined
                // counts as Other.
                kind = ::lstat((path + "/" + std::string(name)).c_str(), &status) == 0 ? kindOfMode(status.st_mode) : EntryKind::Other;
                break;
            }
            default:
                kind = EntryKind::Other;
                break;
        }
        entry(name, kind);
    }
    return true;
}

}  // namespace platform::storage
