/*
 * Activates mods and describes the ones on disk. init turns folder names into paths under the mod
 * root, reads and checks each mod's metadata, then hands the paths to ModlayerAssets; if a pack
 * file is visible there, initModPack calls init again with the pack's list. scan reads the same
 * metadata for every folder under a root but activates nothing. Both go through getMetadata and
 * checkApi, and both replace the shared onError callback. Most problems are reported and skipped
 * over rather than thrown, so one bad mod does not stop the others.
 */
#include "modloader/Modlayer.h"

#include <algorithm>

#include "modloader/ModlayerAssets.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "modloader/fs/ModlayerFileSystem.h"
#include "modloader/fs/SysFileSystem.h"
#include "modloader/util/Util.h"
#include "platform/assets/AssetLibrary.h"
#include "runtime/ClassValueConvert.h"

namespace modlayer {

using fs::ModlayerFileSystem;
using util::SemanticVersion;
using util::Util;

namespace {

const char* const META_FILE = "_modlayer_meta.json";
const char* const ICON_FILE = "_modlayer_icon.png";
const char* const PACK_FILE = "_modlayer_pack.txt";

// A file at the top of a mod folder, when it is there and stays inside the folder; one that
// leads out is reported and counts as absent.
std::optional<std::string> folderFile(const std::string& folder, const std::string& name) {
    std::string path = Util::pathJoin(folder, name);
    // Absence is tested first, so a file that is merely missing returns quietly and the caller
    // decides whether that deserves a warning.
    if (!ModlayerFileSystem::exists(path)) return std::nullopt;
    if (!ModlayerFileSystem::pathInside(folder, name)) {
        Modlayer::error("unsafe_mod_path", "Mod file \"" + path + "\" leads outside its mod folder");
        return std::nullopt;
    }
    return path;
}

}  // namespace

void Modlayer::error(const std::string& code, const std::string& message, const std::optional<std::string>& origin) {
    ModlayerReport::error(code, message, origin);
}
void Modlayer::warning(const std::string& code, const std::string& message, const std::optional<std::string>& origin) {
    ModlayerReport::warning(code, message, origin);
}
void Modlayer::notice(const std::string& code, const std::string& message, const std::optional<std::string>& origin) {
    ModlayerReport::notice(code, message, origin);
}

// Only reports; the callers keep the mod whatever the outcome. A compatibility result below 3 is
// an error. Otherwise, while the API's major version is 0, a differing minor version earns a
// warning: API 0.2.0 with a mod built for 0.1.0, if it passed the first test. A mod without an API
// version passes silently.
void Modlayer::checkApi(const ModMetadata& meta, const rt::Ref<SemanticVersion>& api, const std::string& apiText,
                        const std::string& origin) {
    const std::string& id = meta.id.value_or("");
    std::string modApi = meta.apiVersion ? meta.apiVersion->effective : "";
    if (meta.apiVersion && meta.apiVersion->checkCompatibility(api) < 3) {
        error("version_conflict_api",
              "Mod \"" + id + "\" was built for incompatible API version " + modApi + ", current API version is " + apiText, origin);
    } else if (api->major == 0 && meta.apiVersion && meta.apiVersion->minor != api->minor) {
        warning("version_prerelease_api",
                "Modding API is in pre-release, some things might have changed!\nMod \"" + id + "\" was built for API version " + modApi +
                    ", current API version is " + api->effective,
                origin);
    }
}

std::vector<rt::Ref<ModMetadata>> Modlayer::init(const rt::Ref<ModlayerInitParams>& params) {
    if (!params) return {};
    onError = params->errorCallback;
    std::string modRoot = params->modRoot.value_or("");
    // This is the caller's own list, not a copy: the loop below replaces its folder names with
    // full paths, and names that lead outside the root with null.
    auto dirs = params->dirs ? params->dirs : rt::newList<std::optional<std::string>>();

    std::string apiText = params->apiVersion && !params->apiVersion->empty() ? *params->apiVersion : "*.*.*";
    rt::Ref<SemanticVersion> api;
    try {
        api = SemanticVersion::fromString(apiText);
    } catch (const rt::Failure& failure) {
        error("parse_api_version", "Error parsing api version: (" + failure.message() + ")", "init");
        return {};
    }
    // Only the outermost call forgets the expanded packs. A nested call from initModPack must
    // still see them, or packs that list each other would never stop expanding.
    if (initDepth_ == 0) expandedPacks_.clear();
    ++initDepth_;
    // Lowers the depth on every way out, exceptions included. The early returns above come before
    // the increment, so the count stays balanced.
    struct Leave {
        ~Leave() { --initDepth_; }
    } leave;

    std::vector<rt::Ref<ModMetadata>> result;
    std::vector<rt::Ref<SemanticVersion>> wanted;
    if (params->modVersions)
        for (auto& pattern : *params->modVersions) {
            try {
                wanted.push_back(SemanticVersion::fromString(pattern.value_or("")));
            } catch (const rt::Failure& failure) {
                error("param_mod_version", "There was an error with one of the mod version patterns you provided: " + failure.message(),
                      "init");
                // A bad pattern is replaced by one that accepts any version instead of being
                // dropped, because wanted is matched to dirs by position: dropping entry 0 would
                // apply entry 1's pattern to the first mod.
                wanted.push_back(SemanticVersion::fromString("*.*.*"));
            }
        }

    for (size_t i = 0; i < dirs->size(); ++i) {
        if (!(*dirs)[i]) continue;
        std::string id = *(*dirs)[i];
        std::string folder = Util::pathJoin(modRoot, id);
        // A folder name from a caller or a pack file names a folder under the mod root, never
        // one outside it.
        if (!platform::assets::AssetLibrary::staysInsideFolder(modRoot, Util::cleanSlashes(id))) {
            error("unsafe_mod_path", "Mod directory \"" + id + "\" leads outside the mod root \"" + modRoot + "\"", "init");
            (*dirs)[i] = std::nullopt;
            continue;
        }
        (*dirs)[i] = folder;
        Reading readingMod(folder, Util::pathJoin(folder, META_FILE));
        auto meta = getMetadata(folder);
        // A mod without usable metadata is missing from the result, but its path stays in dirs and
        // still goes to ModlayerAssets.
        if (!meta) continue;
        meta->id = id;
        checkApi(*meta, api, params->apiVersion.value_or(""), "init");
        // There may be fewer patterns than folders; the folders beyond them go unchecked. A
        // mismatch is reported, and the mod is kept all the same.
        if (i < wanted.size() && wanted[i] && wanted[i]->checkCompatibility(meta->modVersion) < 3)
            error("version_conflict_mod",
                  "Mod pack wants version " + wanted[i]->effective + " of mod(" + id + "), found incompatible version " +
                      (meta->modVersion ? meta->modVersion->effective : "") + " instead",
                  "init");
        result.push_back(meta);
    }

    // The asset layer gets its own parameter object. It carries no mod root, since dirs already
    // holds joined paths.
    auto assetParams = rt::make<ModlayerInitParams>();
    assetParams->customBackend = params->customBackend;
    assetParams->parseRules = params->parseRules;
    assetParams->extensionMap = params->extensionMap;
    assetParams->framework = params->framework;
    assetParams->ignoredFiles = params->ignoredFiles;
    assetParams->dirs = dirs;
    library = ModlayerAssets::init(assetParams);

    // The nested init sets library again for the pack's mods. Its metadata list is discarded, so
    // the caller receives only the mods named in its own list.
    if (ModlayerAssets::library && ModlayerAssets::exists(PACK_FILE)) initModPack(params);
    return result;
}

void Modlayer::initModPack(const rt::Ref<ModlayerInitParams>& params) {
    if (!params) return;
    auto text = ModlayerAssets::getText(PACK_FILE);
    if (!text) return;
    auto pack = getModPack(text);
    // A pack that lists its own folder (or two packs that list each other) would expand
    // without end: every list is expanded once per activation.
    std::vector<std::string> key = pack->mods;
    // Both lists have the same length, so joining them cannot confuse two packs: mods a and b with
    // versions 1.0.0 and 2.0.0 give the key a, b, 1.0.0, 2.0.0.
    key.insert(key.end(), pack->versions.begin(), pack->versions.end());
    if (std::find(expandedPacks_.begin(), expandedPacks_.end(), key) != expandedPacks_.end()) return;
    expandedPacks_.push_back(std::move(key));
    // New lists are assigned rather than the old ones emptied, because the init call still running
    // and the asset parameters it built share the earlier dirs list.
    params->dirs = rt::newList<std::optional<std::string>>();
    for (auto& name : pack->mods) params->dirs->push_back(name);
    params->modVersions = rt::newList<std::optional<std::string>>();
    for (auto& version : pack->versions) params->modVersions->push_back(version);
    init(params);
}

// Returns null when the folder or a usable metadata file is missing. The id is left unset for the
// caller to fill in, before checkApi quotes it in messages.
rt::Ref<ModMetadata> Modlayer::getMetadata(const std::string& folder) {
    Reading readingMod(folder, {});
    if (!ModlayerFileSystem::exists(folder)) {
        error("missing_mod", "Could not find mod directory: \"" + folder + "\"");
        return nullptr;
    }
    rt::Ref<ModMetadata> meta;
    if (auto path = folderFile(folder, META_FILE)) {
        Reading readingMeta(folder, *path);
        try {
            meta = ModMetadata::fromJsonStr(ModlayerFileSystem::getFileContent(*path).value_or(""));
        } catch (const rt::Failure& failure) {
            error("parse_mod_meta", "Error reading mod metadata: (" + failure.message() + ")");
        }
    } else {
        warning("missing_meta", "Could not find mod metadata file: \"" + Util::pathJoin(folder, META_FILE) + "\"");
    }
    if (auto path = folderFile(folder, ICON_FILE)) {
        if (meta) {
            try {
                meta->icon = ModlayerFileSystem::getFileBytes(*path);
            } catch (const rt::Failure&) {
                // An icon that cannot be read is no icon.
            }
        }
    } else {
        warning("missing_icon", "Could not find mod icon file: \"" + Util::pathJoin(folder, ICON_FILE) + "\"");
    }
    // An absent pack file draws no warning, since most checks here concern files expected of a mod
    // and a pack list is optional. isModPack records only that the file is there: if reading it
    // fails, modPack is null while the flag stays true.
    if (auto path = folderFile(folder, PACK_FILE); path && meta) {
        meta->isModPack = true;
        try {
            meta->modPack = getModPack(ModlayerFileSystem::getFileContent(*path));
        } catch (const rt::Failure&) {
            meta->modPack = nullptr;
        }
    }
    return meta;
}

// "core:1.2.0,extra" gives mods core and extra with versions 1.2.0 and *.*.*. An entry that does
// not split into exactly two pieces, such as "a:b:c", is kept whole as a name. Each branch pushes
// to both lists, which keeps them paired.
rt::Ref<ModPack> Modlayer::getModPack(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    auto pack = rt::make<ModPack>();
    for (auto& entry : Util::uSplit(*text, ",")) {
        auto pieces = Util::uSplit(entry, ":");
        if (pieces.size() == 2) {
            pack->mods.push_back(pieces[0]);
            pack->versions.push_back(pieces[1]);
        } else {
            pack->mods.push_back(entry);
            pack->versions.push_back("*.*.*");
        }
    }
    return pack;
}

std::vector<rt::Ref<ModMetadata>> Modlayer::scan(const std::string& root, const std::optional<std::string>& apiVersion,
                                                 const ModlayerInitParams::ErrorCallback& errorCallback) {
    onError = errorCallback;
    rt::Ref<SemanticVersion> api;
    try {
        api = SemanticVersion::fromString(apiVersion.value_or("*.*.*"));
    } catch (const rt::Failure& failure) {
        error("parse_api_version", "Error parsing api version: (" + failure.message() + ")", "scan");
        return {};
    }
    std::vector<rt::Ref<ModMetadata>> result;
    // A missing root, or one that is a file, simply means no mods; nothing is reported.
    if (!ModlayerFileSystem::exists(root) || !ModlayerFileSystem::isDirectory(root)) return result;
    auto names = ModlayerFileSystem::readDirectory(root).value_or(std::vector<std::string>{});
    // Walks backwards so that an erase shifts only entries already visited. With a, notes.txt, b,
    // removing index 1 moves b, which has been checked, and a is still at index 0.
    for (size_t i = names.size(); i-- > 0;) {
        std::string path = root + "/" + names[i];
        if (!ModlayerFileSystem::isDirectory(path) || !ModlayerFileSystem::exists(path))
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& name : names) {
        std::string path = root + "/" + name;
        // Tested before any file in the folder is read.
        if (!platform::assets::AssetLibrary::staysInsideFolder(root, name)) {
            error("unsafe_mod_path", "Mod directory \"" + name + "\" leads outside the mod root \"" + root + "\"", "scan");
            continue;
        }
        Reading readingMod(path, path + "/" + META_FILE);
        auto meta = getMetadata(path);
        if (!meta) continue;
        meta->id = name;
        checkApi(*meta, api, api->effective, "scan");
        result.push_back(meta);
    }
    return result;
}

// The list is empty until init has set a library.
std::vector<std::string> Modlayer::listModFiles(std::optional<backends::ModlayerAssetType> type) {
    return library ? library->listModFiles(type) : std::vector<std::string>{};
}

rt::Ref<fs::SysFileSystem> Modlayer::getFileSystem() { return rt::make<fs::SysFileSystem>(); }

// The loader's own files and common licence texts. init does not add these names itself; it passes
// on ignoredFiles as the caller gave it.
std::vector<std::string> Modlayer::getDefaultIgnoreList() {
    return {META_FILE, ICON_FILE, PACK_FILE, "ASSET_LICENSE.txt", "CODE_LICENSE.txt", "LICENSE.txt"};
}

}  // namespace modlayer

// Besides the functions, the shared onError callback and the current library are reachable by
// name.
RT_REGISTER(modlayer::Modlayer, "modlayer.Modlayer", rt::Object) {
    RT_STATIC_METHOD(c, init);
    RT_STATIC_METHOD(c, scan);
    RT_STATIC_METHOD(c, error);
    RT_STATIC_METHOD(c, warning);
    RT_STATIC_METHOD(c, notice);
    RT_STATIC_METHOD(c, getMetadata);
    RT_STATIC_METHOD(c, getModPack);
    RT_STATIC_METHOD(c, initModPack);
    RT_STATIC_METHOD(c, listModFiles);
    RT_STATIC_METHOD(c, getFileSystem);
    RT_STATIC_METHOD(c, getDefaultIgnoreList);
    RT_STATIC(c, onError);
    RT_STATIC(c, library);
}
