// The game's classes (the root package and its folders, such as "smTools") and the mod
// layer's ("modlayer") answer by name to exactly the members their surface files list, and
// every one of them has a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ByNameSurface.h"

namespace {

// The engine's classes are checked by the engine's suite; the platform layer's follow the
// display-list and platform kits rather than the game.
bool isGameClass(const std::string& name) { return name.rfind("zazovu.", 0) != 0 && name.rfind("platform.", 0) != 0; }

const byname::SurfaceFolder game{std::filesystem::path(TUNEVALE_SOURCE_DIR) / "tests" / "game_byname", "tests/game_byname", isGameClass};

TEST(GameByNameSurface, EveryGameClassHasASurfaceAndEverySurfaceAClass) {
    if (byname::writingSurfaces()) game.writeFiles();
    auto problems = game.checkFiles();
    EXPECT_TRUE(problems.empty()) << byname::joined(problems) << byname::writeHint;
}

TEST(GameByNameSurface, EveryGameSurfaceMatchesItsClassBothWays) {
    if (byname::writingSurfaces()) game.writeFiles();
    auto problems = game.checkMembers();
    EXPECT_TRUE(problems.empty()) << byname::joined(problems) << byname::writeHint;
}

}  // namespace
