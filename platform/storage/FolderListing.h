#pragma once
// The entries of one folder as the system lists them, with the kind the listing already knows,
// so a walk over many files asks nothing more of the system than the listing itself.
#include <functional>
#include <string>
#include <string_view>

namespace platform::storage {

// A link is reported as a link, not as what it leads to.
enum class EntryKind { File, Folder, Link, Other };

// Calls `entry` for each entry of the folder but "." and "..", in the system's order. False
// when the path cannot be opened as a folder.
bool listFolder(const std::string& path, const std::function<void(std::string_view name, EntryKind kind)>& entry);

}  // namespace platform::storage
