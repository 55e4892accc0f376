/*
 * Finds the source files of a tree, reads their text and picks out their #include lines with plain
 * text matching. Nothing is preprocessed, so an include inside an inactive #if branch is returned
 * like any other.
 */
#include "tests/seam/SourceTree.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace seam {

// A text shorter than the prefix compares unequal, so it needs no length check.
bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The extension is compared with its dot and in exact case, so "x.H" is no source.
bool isSource(const std::filesystem::path& path) {
    static const char* extensions[] = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"};
    std::string extension = path.extension().string();
    for (const char* known : extensions)
        if (extension == known) return true;
    return false;
}

std::vector<std::string> sourceFilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            std::string name = it->path().filename().string();
            // Depth 0 means directly below the root: build-sanitize/ is not entered there, but a
            // build folder further down is.
            if (it.depth() == 0 && (startsWith(name, "build") || startsWith(name, "."))) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path())) files.push_back(std::filesystem::relative(it->path(), root).generic_string());
    }
    return files;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<Include> includesIn(const std::string& text) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, include)) includes.push_back({number, match[2], match[1] == "\""});
    }
    return includes;
}

}  // namespace seam
