#pragma once
// A folder the built game runs in: the build folder's asset libraries linked in, with a
// replays folder and a save folder of its own, removed with the object.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace testsupport {

// The build folder: the built game and its generated content.
inline std::filesystem::path builtGame() { return std::filesystem::path(TUNEVALE_BINARY_DIR); }

// Why the built game cannot be run from a test, or nothing when it can.
inline std::optional<std::string> builtGameMissing() {
    if (!std::filesystem::exists(builtGame() / "tunevale")) return "build the tunevale target first";
    if (!std::filesystem::is_directory(builtGame() / "assets" / "data" / "tutorial"))
        return "build the game_content target first (" + (builtGame() / "assets").string() + ")";
    return std::nullopt;
}

// The file's whole content; empty when it cannot be read.
inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An input script from the title, main menu, free play (second item) to the first song on easy.
// The frames leave each screen time to take its input.
inline const char* const toFirstFreePlaySong =
    "700 press ENTER\n"   // past the intro
    "760 press ENTER\n"   // confirm: the main menu follows
    "1250 press DOWN\n"   // free play
    "1270 press ENTER\n"
    "1640 press LEFT\n"   // easy, once free play's in transition has played
    "1650 press ENTER\n";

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
