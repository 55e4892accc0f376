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
    "700 press ENTER\n"  // past the intro
    "760 press ENTER\n"  // confirm: the main menu follows
    "1250 press DOWN\n"  // free play
    "1270 press ENTER\n"
    "1640 press LEFT\n"  // easy, once free play's in transition has played
    "1650 press ENTER\n";

struct GameRunFolder {
    std::filesystem::path dir;
    GameRunFolder(const std::filesystem::path& builtFolder, const std::string& name) : built(builtFolder) {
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

    // Puts `text` at `relative` (an asset path below "assets/", such as "data/x/x.json") in the
    // mod the title screen loads, which the folder otherwise lacks, made with the built mod's
    // metadata and nothing else: the mod layer answers for that asset before the game's own.
    void writeModAsset(const std::filesystem::path& relative, const std::string& text) const {
        namespace fs = std::filesystem;
        const fs::path mod = dir / "mods" / "introMod";
        fs::create_directories((mod / relative).parent_path());
        fs::copy_file(built / "mods" / "introMod" / "_modlayer_meta.json", mod / "_modlayer_meta.json",
                      fs::copy_options::overwrite_existing);
        std::ofstream(mod / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path built;
};

}  // namespace testsupport
