#pragma once
// The depth-first walk behind the recursive listings: every file below a folder, in listing
// order, each a sub-folder's files where the sub-folder was listed. A symbolic link is
// followed only when it leads to somewhere inside the walked folder and not back into a
// folder the walk is already inside, so a mod folder can neither reach outside itself nor loop.
#include <functional>
#include <string>

namespace modlayer::fs {

// `visit` gets each file as the folder joined with its way down (the loader's path joining)
// and as the way down alone ("images/a.png"). A missing path or a file gives nothing.
void walkFolder(const std::string& folder, const std::function<void(std::string joined, const std::string& relative)>& visit);

}  // namespace modlayer::fs
