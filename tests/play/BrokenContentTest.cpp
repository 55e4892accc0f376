// Content broken after the build, met through the game: the screens report it and go on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/play/GameDriver.h"
#include "tests/support/TraceCapture.h"

namespace {

namespace fs = std::filesystem;
using BrokenContent = wholegame::Game;

// The work folder's pictures as a folder of their own, every file linked but `name`, which
// gets `text`.
void replacePicturesFile(const fs::path& work, const std::string& name, const std::string& text) {
    fs::path images = work / "assets" / "images";
    fs::remove(images);
    fs::create_directory(images);
    for (auto& entry : fs::directory_iterator(wholegame::Game::generatedAssets() / "images")) {
        if (entry.path().filename() == name) continue;
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), images / entry.path().filename());
        else
            fs::create_symlink(entry.path(), images / entry.path().filename());
    }
    std::ofstream(images / name) << text;
}

}  // namespace

// The title prompt's atlas is not XML any more: the title shows without its prompt, says why once,
// and leads on to the main menu.
TEST_F(BrokenContent, AMalformedAtlasOfABuiltInPictureIsReportedAndTheTitleGoesOn) {
    replacePicturesFile(work, "titleEnter.xml",
                        "<TextureAtlas imagePath=\"titleEnter.png\"><SubTexture name=\"Press Enter to Begin0000\" x=");
    testsupport::TraceCapture traces;
    toMainMenu();
    EXPECT_TRUE(current<MainMenuState>()) << "the main menu follows the title";
    EXPECT_TRUE(traces.contains("titleEnter.xml")) << "the broken atlas is named";
    int reports = 0;
    for (auto& line : traces.lines) reports += line.find("the picture is left out") != std::string::npos;
    EXPECT_EQ(reports, 1) << "reported once, however often the picture is asked for";
}
