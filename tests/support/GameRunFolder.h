#pragma once
// A folder the built game runs in: the build folder's asset libraries linked in, with a
// replays folder and a save folder of its own, removed with the object.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

struct GameRunFolder {
    std::filesystem::path dir;
    GameRunFolder(const std::filesystem::path& built, const std::string& name) {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("tunevale_scripted_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "replays");
        fs::create_directory_symlink(built / "manifest", dir / "manifest");
        for (auto& entry : fs::directory_iterator(built / "assets"))
            if (entry.path().filename() != "replays") fs::create_directory_symlink(entry.path(), dir / "assets" / entry.path().filename());
    }
    ~GameRunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    GameRunFolder(const GameRunFolder&) = delete;
    GameRunFolder& operator=(const GameRunFolder&) = delete;
    std::filesystem::path save() const { return dir / "save"; }
};

}  // namespace testsupport
