#pragma once
// The layer seam: only platform/ includes the headers of the libraries the platform layer is
// written on (and of its GL back end), and nothing above it names that back end. Platform
// tests, benchmarks and build tools stand beside the platform layer and may do both.
#include <filesystem>
#include <string>
#include <vector>

namespace seam {

// One line of a file that steps over the seam.
struct Breach {
    std::string file;  // relative to the repository root
    int line = 0;
    std::string reason;
};

// "engine/FlxSprite.cpp:12: includes <SDL2/SDL.h>, a header of SDL"
std::string describe(const Breach& breach);

// Whether the rule holds for the file at this path (relative to the repository root, with "/").
bool applies(const std::string& relativePath);

// Every breach in one file's text.
std::vector<Breach> breachesIn(const std::string& relativePath, const std::string& text);

// Every breach in the files below `root` that the rule holds for.
std::vector<Breach> breachesUnder(const std::filesystem::path& root);

}  // namespace seam
