#pragma once
// The generated content of the build folder, loaded as the game loads it: every library of the
// game's table from its manifest.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FlxG.h"
#include "platform/assets/Assets.h"
#include "source/startup/ManifestResources.h"

namespace contenttest {

inline const std::filesystem::path built = TUNEVALE_BINARY_DIR;

// Skips the calling test when the build has no generated content; fails it when a library
// does not load. Call it from SetUp and return when it has skipped or failed.
inline void loadGeneratedLibraries() {
    using platform::assets::Assets;
    if (!std::filesystem::exists(built / "manifest" / "default.json"))
        GTEST_SKIP() << "no generated content in " << (built / "manifest").string();
    zazovu::FlxG::boot();
    Assets::reset();
    for (auto& library : ManifestResources::LIBRARIES) {
        Assets::libraryPaths[library.name] = (built / library.manifest).string();
        ASSERT_TRUE(Assets::loadLibrary(library.name)) << "library " << library.name << " has no manifest";
    }
}

}  // namespace contenttest
