#pragma once
// The layer seam: only platform/ includes the headers of the libraries the platform layer is
// written on (and of its GL back end), and nothing above it names that back end. Platform
// tests, benchmarks and build tools stand beside the platform layer and may do both. The
// platform headers that the layers above include (directly or through other platform headers)
// are compiled into those layers, so the seam holds for them as well.
#include <filesystem>
#include <functional>
#include <set>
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
// Every breach on a line of its own, for a failure message.
std::string describeAll(const std::vector<Breach>& breaches);

// Whether the rule holds for the file at this path (relative to the repository root, with "/").
bool applies(const std::string& relativePath);

// Every breach in one file's text.
std::vector<Breach> breachesIn(const std::string& relativePath, const std::string& text);

// The platform headers (paths from the repository root) that the files the rule holds for
// include, directly or through other platform headers; `read` gives a file's text.
std::set<std::string> platformHeadersSeenAbove(const std::vector<std::string>& files,
                                               const std::function<std::string(const std::string&)>& read);

// Every breach in the files below `root` that the rule holds for, and in the platform headers
// they see.
std::vector<Breach> breachesUnder(const std::filesystem::path& root);

}  // namespace seam
