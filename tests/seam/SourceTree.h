#pragma once
// The source files of the tree as the seam and layer checks read them: which files are
// sources, where they are (build and hidden folders hold none of ours), their text and their
// #include lines.
#include <filesystem>
#include <string>
#include <vector>

namespace seam {

bool startsWith(const std::string& text, const std::string& prefix);

// C and C++ sources and headers, by extension.
bool isSource(const std::filesystem::path& path);

// Every source file below the root, relative to it with "/", leaving out the build folders
// ("build*") and hidden folders at the top.
std::vector<std::string> sourceFilesUnder(const std::filesystem::path& root);

std::string readText(const std::filesystem::path& path);

// One #include line: the header as written, and whether it was written in quotes.
struct Include {
    int line = 0;
    std::string header;
    bool quoted = false;
};

std::vector<Include> includesIn(const std::string& text);

}  // namespace seam
