/*
 * Checks source text line by line for includes of the platform layer's libraries and for mentions
 * of platform::gl. A check of the whole tree lists its files, lets platformHeadersSeenAbove walk
 * the includes outward from the files that applies accepts, then scans those files together with
 * the platform headers reached. The scan of one file matches include lines against the prefix
 * table and reduces other lines with codeOf before searching them. Breaches come back as data,
 * which describe and describeAll turn into text.
 */
#include "tests/seam/SeamRules.h"

#include <regex>
#include <sstream>

#include "tests/seam/SourceTree.h"

namespace seam {

namespace {

struct Library {
    const char* name;
    std::vector<const char*> prefixes;  // a header path starting with one of these belongs to it
};

// The libraries of the platform layer's table in the architecture notes, with every way their
// headers are commonly reached. pugixml and PCRE belong to the runtime and are not here.
const std::vector<Library>& platformLibraries() {
    // Built on the first call and kept until the program ends, so the pointers libraryOf hands out
    // into it stay valid. A prefix ending in "/" covers a folder, one such as "hb-" a family of
    // file names: "hb-ft.h" counts as HarfBuzz.
    static const std::vector<Library> libraries = {
        {"SDL", {"SDL2/", "SDL.h", "SDL_"}},
        {"OpenGL / EGL", {"GL/", "GLES/", "GLES2/", "GLES3/", "EGL/", "KHR/", "epoxy/", "glad/"}},
        {"OpenAL", {"AL/", "al.h", "alc.h", "alext.h"}},
        {"Cairo", {"cairo/", "cairo.h", "cairo-"}},
        {"pixman", {"pixman-1/", "pixman.h", "pixman-version.h"}},
        {"FreeType", {"ft2build.h", "freetype/", "freetype2/"}},
        {"HarfBuzz", {"harfbuzz/", "hb.h", "hb-"}},
        {"libpng", {"png.h", "pngconf.h", "pnglibconf.h", "libpng/", "libpng16/"}},
        {"libjpeg", {"jpeglib.h", "jerror.h", "jconfig.h", "jmorecfg.h", "turbojpeg.h"}},
        {"Vorbis / Ogg", {"vorbis/", "ogg/"}},
        {"libvpx", {"vpx/"}},
        {"libwebm", {"webm/", "mkvparser/", "mkvmuxer/", "mkvparser.hpp", "mkvreader.hpp"}},
        {"mbed TLS", {"mbedtls/", "psa/"}},
        {"zlib", {"zlib.h", "zconf.h"}},
        {"LuaJIT", {"luajit-2.1/", "luajit.h", "lua.h", "lua.hpp", "lualib.h", "lauxlib.h", "luaconf.h"}},
        {"sockets", {"sys/socket.h", "sys/un.h", "netinet/", "arpa/inet.h", "netdb.h"}},
        {"the GL back end", {"platform/gl/"}},
    };
    return libraries;
}

// The first entry with a matching prefix wins, so table order decides should two ever match; null
// means no listed library owns the header.
const Library* libraryOf(const std::string& header) {
    for (const auto& library : platformLibraries())
        for (const char* prefix : library.prefixes)
            if (startsWith(header, prefix)) return &library;
    return nullptr;
}

// The line without its line comment and with the insides of its string and character
// literals blanked, so that a text or a remark mentioning the back end is no breach.
std::string codeOf(const std::string& line) {
    std::string code;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            // The character after a backslash is skipped with it, so an escaped quote does not end
            // the literal.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0, code += c;
            continue;
        }
        // Reached outside literals only, so the slashes in a text such as "a//b" do not cut the
        // line short.
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
        if (c == '"' || c == '\'') quote = c;
        // The quotes themselves are kept: f("platform::gl"); // x comes out as f(""); with a
        // trailing space.
        code += c;
    }
    return code;
}

}  // namespace

std::string describe(const Breach& breach) { return breach.file + ":" + std::to_string(breach.line) + ": " + breach.reason; }

std::string describeAll(const std::vector<Breach>& breaches) {
    std::string list;
    for (const auto& breach : breaches) list += "\n  " + describe(breach);
    return list;
}

// Decides by the first folder of the path, so the path must begin with a folder name: a leading
// "./" would make "." the top and exclude the file.
bool applies(const std::string& relativePath) {
    std::filesystem::path path(relativePath);
    if (!isSource(path)) return false;
    auto part = path.begin();
    if (part == path.end()) return false;
    std::string top = part->string();
    if (top == "platform" || top == "bench" || top == "tools" || startsWith(top, "build") || startsWith(top, ".")) return false;
    // Needs a folder below tests/ whose name starts with "platform": tests/platform_gl/GlScene.h
    // is excluded, while a file lying directly in tests/ still falls under the rule, whatever its
    // name.
    if (top == "tests" && ++part != path.end() && std::next(part) != path.end() && startsWith(part->string(), "platform")) return false;
    return true;
}

std::vector<Breach> breachesIn(const std::string& relativePath, const std::string& text) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    static const std::regex backEndName(R"(\bplatform\s*::\s*gl\b)");
    std::vector<Breach> breaches;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        // Matched on the raw line, because codeOf would blank a header written in quotes. An
        // include line is done after this check, so a line yields at most one breach.
        if (std::regex_search(line, match, include)) {
            std::string header = match[1];
            if (const Library* library = libraryOf(header))
                breaches.push_back({relativePath, number,
                                    "includes <" + header + ">, a header of " + library->name + ", which only platform/ may include"});
            continue;
        }
        if (std::regex_search(codeOf(line), backEndName))
            breaches.push_back({relativePath, number, "names platform::gl, the GL back end, which only platform/ may reach"});
    }
    return breaches;
}

std::set<std::string> platformHeadersSeenAbove(const std::vector<std::string>& files,
                                               const std::function<std::string(const std::string&)>& read) {
    std::set<std::string> seen;
    std::vector<std::string> toRead;
    // A header is queued only when it is new to the set, which ends include loops and keeps a
    // header from being read twice.
    auto follow = [&](const std::string& text) {
        for (const auto& include : includesIn(text))
            if (include.quoted && startsWith(include.header, "platform/") && seen.insert(include.header).second)
                toRead.push_back(include.header);
    };
    for (const auto& file : files)
        if (applies(file)) follow(read(file));
    while (!toRead.empty()) {
        std::string header = toRead.back();
        toRead.pop_back();
        follow(read(header));
    }
    return seen;
}

std::vector<Breach> breachesUnder(const std::filesystem::path& root) {
    auto files = sourceFilesUnder(root);
    auto read = [&](const std::string& file) { return readText(root / file); };
    auto seenAbove = platformHeadersSeenAbove(files, read);
    std::vector<Breach> breaches;
    for (const auto& file : files) {
        // Matches by spelling: a header counts as seen when its include text equals the file's
        // path relative to the root.
        if (!applies(file) && !seenAbove.count(file)) continue;
        auto found = breachesIn(file, read(file));
        breaches.insert(breaches.end(), found.begin(), found.end());
    }
    return breaches;
}

}  // namespace seam
