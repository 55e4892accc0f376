#pragma once
// File operations of save data that never lose what is on disk: a write goes to a temporary
// file in the same folder, is synced and then renamed over the old file, and a file that
// cannot be used is renamed aside instead of being overwritten.
#include <functional>
#include <optional>
#include <string>

#include "platform/storage/PlainFile.h"

namespace platform::storage {

class SaveFile {
public:
    // The whole file, or nothing when it cannot be read (`error` then says why): plain files
    // of at most `limit` bytes only, as PlainFile reads them.
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr, size_t limit = PlainFile::DEFAULT_LIMIT);
    static bool exists(const std::string& path);
    // Creates the folder and every missing parent; fails with a text naming the folder.
    static void makeDirectories(const std::string& folder);
    // Replaces the file's content as one step; fails with a text naming the file. Until the
    // final rename the old file is untouched. `ownerOnly`: only the user may read or write it
    // (for secrets such as a login session).
    static void writeAtomically(const std::string& path, const std::string& contents, bool ownerOnly = false);
    // Deletes the file; false when there was nothing to delete or it could not be deleted.
    static bool remove(const std::string& path);
    // Renames the file to "<path>.corrupt" (or "<path>.corrupt.N" when that is taken) and
    // answers the new name; empty when it could not be moved.
    static std::string keepAside(const std::string& path);
    // Writes `contents` (what the file held) to the name keepAside would pick, leaving the
    // file itself in place until it is replaced; answers the name, empty when it failed.
    static std::string keepCopyAside(const std::string& path, const std::string& contents);

    // Test hook: called with "beforeRename" once the temporary file is written and synced.
    // A hook that throws stands for a crash at that moment.
    static inline std::function<void(const std::string& stage)> failurePoint;

private:
    // "<path>.corrupt", or the first free "<path>.corrupt.N"; empty when none is free.
    static std::string asideName(const std::string& path);
};

}  // namespace platform::storage
