/*
 * Decides which quoted includes go against the order of the layers and words the reason for each.
 * Each include is normalised, checked to exist, and placed in a layer; it then passes through a
 * chain of rules that runs from the general order to the finer rules inside engine/ and source/.
 * The first rule that fits settles it, so an include yields at most one breach. The helpers return
 * a null reason when an include is allowed. Checking one text takes the existence test as a
 * function, so it can run without files on disk.
 */
#include "tests/seam/LayerRules.h"

#include "tests/seam/SourceTree.h"

namespace seam {

namespace {

// Lowest first. The position in this list is the rank that decides which layer is above which, so
// the order of the names matters.
const std::vector<std::string>& layers() {
    static const std::vector<std::string> order = {"runtime", "platform", "engine", "modloader", "source"};
    return order;
}

// Gives the position in the list, such as 2 for "engine", or -1 for a folder that is no layer.
int rankOf(const std::string& layer) {
    for (size_t i = 0; i < layers().size(); ++i)
        if (layers()[i] == layer) return static_cast<int>(i);
    return -1;
}

// The dot that ends each prefix matches the header and the source file of that exact name. Without
// it, "FlxTimer" would also take in other files whose names begin that way.
bool isTimer(const std::string& relativePath) {
    for (const char* timer : {"engine/util/FlxTimer.", "engine/util/FlxTimerManager."})
        if (startsWith(relativePath, timer)) return true;
    return false;
}

// What a value file of engine/math/ or engine/util/ may not include, or null when it may.
const char* valueBreach(const std::string& file, const std::string& header) {
    // The caller passes value files here, so a file outside engine/math/ belongs to engine/util/.
    bool math = startsWith(file, "engine/math/");
    // The timers are not values, so a timer header gets past this line and is refused at the end.
    if (isEngineValue(header) || startsWith(header, "runtime/")) return nullptr;
    if (startsWith(header, "platform/")) {
        if (!math || startsWith(header, "platform/geom/")) return nullptr;
        return "engine/math/ includes only the engine's values, runtime/ and platform/geom/";
    }
    return math ? "engine/math/ includes only the engine's values, runtime/ and platform/geom/"
                : "the values of engine/util/ include only the engine's values, runtime/ and platform/";
}

// Whether the file is part of the game's model, below the game's screens.
bool isGameModel(const std::string& relativePath) {
    // The closing slashes matter: "source/songs/Extra.cpp" is not part of the model.
    return startsWith(relativePath, "source/song/") || startsWith(relativePath, "source/session/");
}

// The screen folder of the game a header belongs to, or null when it is none.
const char* screenFolderOf(const std::string& header) {
    for (const char* folder : {"source/play/", "source/menus/", "source/results/", "source/editor/"})
        if (startsWith(header, folder)) return folder;
    return nullptr;
}

// Why a file of the game may not include a header for the floors above the model, or null
// when it may.
const char* gameFloorBreach(const std::string& file, const std::string& header) {
    // The returned texts start with " of" because the caller appends them straight to the quoted
    // include.
    if (startsWith(header, "source/startup/") && !startsWith(file, "source/startup/") && file != "source/main.cpp")
        return " of source/startup/, the start-up, which sits above every screen";
    bool goesRoundPlay = startsWith(file, "source/results/") || startsWith(file, "source/editor/");
    // Compares the two permitted headers by full path, so other headers of the play screen,
    // PlayState.h for one, are refused.
    if (goesRoundPlay && startsWith(header, "source/play/") && header != "source/play/PlayScreen.h" && header != "source/play/Note.h")
        return " of source/play/: the results screen and the chart editor reach the play screen only through PlayScreen.h and Note.h";
    return nullptr;
}

}  // namespace

std::string layerOf(const std::string& relativePath) {
    auto slash = relativePath.find('/');
    // A file directly in the root, like CMakeLists.txt, has no top folder and so no layer.
    if (slash == std::string::npos) return {};
    std::string top = relativePath.substr(0, slash);
    return rankOf(top) < 0 ? std::string() : top;
}

bool isEngineValue(const std::string& relativePath) {
    if (startsWith(relativePath, "engine/math/")) return true;
    return startsWith(relativePath, "engine/util/") && !isTimer(relativePath);
}

std::vector<Breach> layerBreachesIn(const std::string& relativePath, const std::string& text,
                                    const std::function<bool(const std::string&)>& exists) {
    std::vector<Breach> breaches;
    std::string layer = layerOf(relativePath);
    // Files outside the order may include anything, even headers that do not resolve from the
    // root.
    if (layer.empty()) return breaches;
    for (const auto& include : includesIn(text)) {
        if (!include.quoted) continue;
        std::string quoted = "includes \"" + include.header + "\"";
        // "a/../b" is read as "b"; a path that leaves the tree resolves to nothing of it.
        std::string header = std::filesystem::path(include.header).lexically_normal().generic_string();
        // The normalised path is compared, so "platform/../engine/FlxG.h" is judged as an engine
        // header, while the message keeps the spelling in the file. Paths that leave the tree are
        // caught before exists is asked.
        if (startsWith(header, "../") || header == ".." || !exists(header)) {
            breaches.push_back({relativePath, include.line, quoted + ", which does not resolve from the repository root"});
            continue;
        }
        std::string target = layerOf(header);
        if (target.empty()) {
            breaches.push_back({relativePath, include.line, quoted + ", outside the layers, which " + layer + "/ may not include"});
        } else if (rankOf(target) > rankOf(layer)) {
            breaches.push_back({relativePath, include.line, quoted + " of " + target + "/, a layer above " + layer + "/"});
        } else if (isEngineValue(relativePath)) {
            // Headers of higher layers were dealt with above, so valueBreach sees just runtime,
            // platform and engine headers.
            if (const char* reason = valueBreach(relativePath, header))
                breaches.push_back({relativePath, include.line, quoted + ": " + reason});
        } else if (const char* screen = isGameModel(relativePath) ? screenFolderOf(header) : nullptr) {
            breaches.push_back(
                {relativePath, include.line, quoted + " of " + screen + ", one of the game's screens, which sit above its model"});
        } else if (const char* reason = layer == "source" ? gameFloorBreach(relativePath, header) : nullptr) {
            // A model file that includes the start-up also ends up here, since source/startup/ is
            // not one of the screen folders.
            breaches.push_back({relativePath, include.line, quoted + reason});
        }
    }
    return breaches;
}

std::vector<Breach> layerBreachesUnder(const std::filesystem::path& root) {
    // A directory does not count as resolving; the path has to name a regular file.
    auto exists = [&](const std::string& header) { return std::filesystem::is_regular_file(root / header); };
    std::vector<Breach> breaches;
    for (const auto& file : sourceFilesUnder(root)) {
        // The same test is made again in layerBreachesIn; doing it here saves reading files that
        // cannot have a breach.
        if (layerOf(file).empty()) continue;
        auto found = layerBreachesIn(file, readText(root / file), exists);
        breaches.insert(breaches.end(), found.begin(), found.end());
    }
    return breaches;
}

}  // namespace seam
