#pragma once
// The depth-first walk behind the recursive listings: every file below a folder, in listing
// order, each sub-folder's files where the sub-folder was listed. A symbolic link is followed
// only when it leads to somewhere inside the walked folder and not back into a folder the walk
// is already inside, so a mod folder can neither reach outside itself nor loop; one that leads
// outside is reported, naming the folder and the link.
#include <functional>
#include <string>

namespace modlayer::fs {

enum class WalkPaths {
    Relative,  // "images/a.png"
    Joined,    // the folder joined with the way down, as the loader joins paths
};

// A missing path or a file gives nothing.
void walkFolder(const std::string& folder, WalkPaths paths, const std::function<void(std::string path)>& visit);

}  // namespace modlayer::fs
