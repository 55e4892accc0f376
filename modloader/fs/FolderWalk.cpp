#include "modloader/fs/FolderWalk.h"

#include <filesystem>
#include <vector>

#include "modloader/util/Util.h"

namespace modlayer::fs {

namespace stdfs = std::filesystem;

namespace {

bool within(const std::string& inner, const std::string& outer) {
    return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 && (outer.back() == '/' || inner[outer.size()] == '/'));
}

class Walk {
public:
    Walk(const std::string& folder, const std::function<void(std::string, const std::string&)>& visit) : folder_(folder), visit_(visit) {}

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
    void visitFolder(const std::string& joined, const std::string& relative, std::string real) {
        chain_.push_back(real);
        std::error_code error;
        for (stdfs::directory_iterator it(joined, error), end; !error && it != end; it.increment(error)) {
            std::string name = it->path().filename().string();
            std::string joinedChild = util::Util::pathJoin(joined, name);
            std::string relativeChild = relative.empty() ? name : relative + "/" + name;
            std::error_code kind;
            if (!it->is_symlink(kind)) {
                if (it->is_directory(kind)) visitFolder(joinedChild, relativeChild, real + "/" + name);
                else visit_(std::move(joinedChild), relativeChild);
                continue;
            }
            std::error_code resolving;
            auto target = stdfs::canonical(it->path(), resolving);
            if (resolving) continue;  // dangling
            std::string realTarget = target.generic_string();
            if (!within(realTarget, realFolder_)) continue;
            if (stdfs::is_directory(target, kind)) {
                bool loops = false;
                for (auto& above : chain_) loops = loops || above == realTarget;
                if (!loops) visitFolder(joinedChild, relativeChild, realTarget);
            } else {
                visit_(std::move(joinedChild), relativeChild);
            }
        }
        chain_.pop_back();
    }

    const std::string& folder_;
    const std::function<void(std::string, const std::string&)>& visit_;
    std::string realFolder_;
    std::vector<std::string> chain_;
};

}  // namespace

void walkFolder(const std::string& folder, const std::function<void(std::string joined, const std::string& relative)>& visit) { Walk(folder, visit).run(); }

}  // namespace modlayer::fs
