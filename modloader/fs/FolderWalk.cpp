/*
 * Lists a folder tree depth first and hands each file's path to a callback, following symbolic
 * links only where they stay inside the tree and cannot loop. walkFolder builds a short-lived
 * Walk, whose run resolves the starting folder's real path and then recurses through visitFolder.
 * Each level carries three paths: the one to open, the one relative to the start and the real one.
 * Link targets are compared by real path against the starting folder and against the chain of
 * folders currently open.
 */
#include "modloader/fs/FolderWalk.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "modloader/ModlayerReport.h"
#include "modloader/util/Util.h"
#include "platform/storage/FolderListing.h"

namespace modlayer::fs {

namespace stdfs = std::filesystem;
using platform::storage::EntryKind;

namespace {

// Tells whether inner is outer itself or lies below it, for a non-empty outer. The separator test
// stops a mere shared prefix from counting: with outer "/mods/a", "/mods/ab" has 'b' at index 7
// and fails, while "/mods/a/b" has '/' there and passes.
bool within(const std::string& inner, const std::string& outer) {
    return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
                              (outer.back() == '/' || inner[outer.size()] == '/'));
}

class Walk {
public:
    Walk(const std::string& folder, WalkPaths paths, const std::function<void(std::string)>& visit)
        : folder_(folder), paths_(paths), visit_(visit) {}

    // Resolves the start first, since every link check compares with realFolder_; a start that is
    // missing, is no folder or cannot be resolved ends the walk with no visits.
    void run() {
        std::error_code error;
        if (folder_.empty() || !stdfs::is_directory(folder_, error)) return;
        auto real = stdfs::canonical(folder_, error);
        if (error) return;
        realFolder_ = real.generic_string();
        visitFolder(folder_, "", realFolder_);
    }

private:
    // `real` is the real path of the folder being listed, so the folders above it are known
    // when a link inside it points back up.
    void visitFolder(const std::string& path, const std::string& relative, const std::string& real) {
        // The whole listing first: the folder is closed before its sub-folders are opened.
        std::vector<std::pair<std::string, EntryKind>> entries;
        platform::storage::listFolder(path, [&](std::string_view name, EntryKind kind) { entries.emplace_back(name, kind); });
        // Pushed before the entries are handled, so a link straight back to this very folder is
        // already caught.
        chain_.push_back(real);
        for (auto& [name, kind] : entries) {
            std::string child = relative.empty() ? name : relative + "/" + name;
            if (kind == EntryKind::Folder) {
                // A plain sub-folder needs no fresh resolving: its real path is the parent's real
                // path plus its name.
                visitFolder(util::Util::pathJoin(path, name), child, real + "/" + name);
            } else if (kind != EntryKind::Link) {
                visit_(paths_ == WalkPaths::Joined ? util::Util::pathJoin(path, name) : std::move(child));
            } else {
                std::string linkPath = util::Util::pathJoin(path, name);
                std::error_code error;
                // Resolves the whole chain of links, so the containment check judges the final
                // destination and not the first hop.
                auto target = stdfs::canonical(linkPath, error);
                if (error) continue;  // dangling
                std::string realTarget = target.generic_string();
                if (!within(realTarget, realFolder_)) {
                    ModlayerReport::Reading reading(folder_, linkPath);
                    ModlayerReport::error("unsafe_mod_path",
                                          "Mod file \"" + linkPath + "\" is a link that leads outside its mod folder; it is left out");
                    continue;
                }
                if (stdfs::is_directory(target, error)) {
                    // Only folders still open count as loops: inside "a", a link to "a" is
                    // skipped, but a link to a finished sibling folder is walked, so its files can
                    // be visited again under the link's path.
                    if (std::find(chain_.begin(), chain_.end(), realTarget) == chain_.end()) visitFolder(linkPath, child, realTarget);
                } else {
                    visit_(paths_ == WalkPaths::Joined ? linkPath : std::move(child));
                }
            }
        }
        chain_.pop_back();
    }

    // The folder and the callback are held by reference, so a Walk must not outlive the walkFolder
    // call that made it.
    const std::string& folder_;
    WalkPaths paths_;
    const std::function<void(std::string)>& visit_;
    std::string realFolder_;
    std::vector<std::string> chain_;
};

}  // namespace

void walkFolder(const std::string& folder, WalkPaths paths, const std::function<void(std::string path)>& visit) {
    Walk(folder, paths, visit).run();
}

}  // namespace modlayer::fs
