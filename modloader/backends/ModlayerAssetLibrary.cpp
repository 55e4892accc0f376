/*
 * Answers whether a mod has an asset, of which type and where, by asking the disk for existence
 * and an index built from the mod folders for the type. construct links the backend to this
 * library and clears its cache, then init fills the extension map before initMod walks the
 * folders, because each file's type comes from that map. Lookups in the mod folders first strip
 * the id to a folder-relative path. exists, getBytes, getText, getPath and list hand the question
 * to the backend instead, while mergeAndAppendText lets Util read through getTextDirectly.
 */
#include "modloader/backends/ModlayerAssetLibrary.h"

#include <algorithm>

#include "modloader/format/ParseRules.h"
#include "modloader/fs/ModlayerFileSystem.h"
#include "modloader/util/Util.h"
#include "platform/log/Trace.h"
#include "runtime/Failure.h"

namespace modlayer::backends {

using fs::ModlayerFileSystem;
using util::Util;

namespace {

// Keys are lower case because getExtensionType lower-cases the extension it looks up, so a
// caller's own map needs lower-case keys too. An extension absent from both, such as mp4, is
// indexed as BYTES.
const std::pair<const char*, ModlayerAssetType> DEFAULT_EXTENSIONS[] = {
    {"mp3", ModlayerAssetType::AUDIO_GENERIC}, {"ogg", ModlayerAssetType::AUDIO_GENERIC}, {"wav", ModlayerAssetType::AUDIO_GENERIC},
    {"jpg", ModlayerAssetType::IMAGE},         {"png", ModlayerAssetType::IMAGE},         {"gif", ModlayerAssetType::IMAGE},
    {"tga", ModlayerAssetType::IMAGE},         {"bmp", ModlayerAssetType::IMAGE},         {"tif", ModlayerAssetType::IMAGE},
    {"tiff", ModlayerAssetType::IMAGE},        {"txt", ModlayerAssetType::TEXT},          {"xml", ModlayerAssetType::TEXT},
    {"json", ModlayerAssetType::TEXT},         {"csv", ModlayerAssetType::TEXT},          {"tsv", ModlayerAssetType::TEXT},
    {"mpf", ModlayerAssetType::TEXT},          {"tsx", ModlayerAssetType::TEXT},          {"tmx", ModlayerAssetType::TEXT},
    {"vdf", ModlayerAssetType::TEXT},          {"ttf", ModlayerAssetType::FONT},          {"otf", ModlayerAssetType::FONT},
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void ModlayerAssetLibrary::construct(const rt::Ref<IBackend>& backend_, Folders dirs_, const rt::Ref<format::ParseRules>& parseRules_,
                                     const std::optional<std::vector<std::string>>& ignoredFiles_,
                                     const std::optional<ExtensionMap>& extensionMap) {
    backend = backend_;
    if (backend) backend->modlayerLibrary = self<ModlayerAssetLibrary>();
    dirs = std::move(dirs_);
    parseRules = parseRules_;
    ignoredFiles = ignoredFiles_.value_or(std::vector<std::string>{});
    extensions = extensionMap;
    if (backend) backend->clearCache();
    init();
}

void ModlayerAssetLibrary::init() {
    // typeAt_ holds views into the strings stored in `type`, so the two must be cleared together;
    // a view left behind would point at freed text.
    type.clear();
    typeAt_.clear();
    initExtensions();
    if (!parseRules) parseRules = format::ParseRules::getDefault();
    if (!dirs) return;
    for (size_t i = 0; i < dirs->size(); ++i) initMod((*dirs)[i]);
}

// Defaults are added to the caller's map and only fill its gaps: a caller who maps txt to BYTES
// keeps that and still gets png as IMAGE.
void ModlayerAssetLibrary::initExtensions() {
    if (!extensions) extensions.emplace();
    for (auto& [extension, kind] : DEFAULT_EXTENSIONS) _extensionSet(extension, kind);
}

void ModlayerAssetLibrary::_extensionSet(const std::string& extension, ModlayerAssetType kind) {
    if (!extensions) extensions.emplace();
    extensions->emplace(extension, kind);  // what the caller mapped already stays
}

ModlayerAssetType ModlayerAssetLibrary::getExtensionType(const std::string& extension) {
    if (!extensions) return ModlayerAssetType::BYTES;
    auto it = extensions->find(Util::lowerCase(extension));
    return it == extensions->end() ? ModlayerAssetType::BYTES : it->second;
}

void ModlayerAssetLibrary::initMod(const std::optional<std::string>& folder) {
    if (!folder) return;
    std::vector<std::string> files;
    try {
        // A folder that does not exist adds no files and is no error; one that exists but cannot
        // be listed ends in the failure below.
        if (ModlayerFileSystem::exists(*folder)) files = ModlayerFileSystem::readDirectoryRecursive(*folder);
    } catch (const std::exception& failure) {
        rt::fail("ModAssetLibrary._initMod(" + *folder + ") failed : " + failure.what());
    }
    for (auto& path : files) {
        // The last dot of the whole path counts, not of the file name: "data/v1.2/readme" gives
        // the extension "2/readme", which no default maps, so the file is indexed as BYTES.
        size_t dot = path.rfind('.');
        ModlayerAssetType kind = getExtensionType(dot == std::string::npos ? std::string() : path.substr(dot + 1));
        // A path already found in an earlier folder keeps its single entry and its place in the
        // order; only its type is set again.
        if (auto known = typeAt_.find(path); known != typeAt_.end()) {
            type[known->second].second = kind;
            continue;
        }
        // The path is moved into `type` first and the key's view is taken from the stored string,
        // since a view of `path` would dangle once `files` is gone.
        type.emplace_back(std::move(path), kind);
        typeAt_.emplace(type.back().first, type.size() - 1);
    }
}

std::optional<ModlayerAssetType> ModlayerAssetLibrary::indexedType(const std::string& key) const {
    auto it = typeAt_.find(key);
    if (it == typeAt_.end()) return std::nullopt;
    return type[it->second].second;
}

// Index keys are relative to a mod folder, so ids go through here before any index or folder
// lookup. Without a backend the id is used as given.
std::string ModlayerAssetLibrary::stripped(const std::string& id) { return backend ? backend->stripAssetsPrefix(id) : id; }

bool ModlayerAssetLibrary::_checkExists(const std::string& id) {
    if (std::find(ignoredFiles.begin(), ignoredFiles.end(), id) != ignoredFiles.end()) return false;
    if (!dirs) return false;
    std::string inner = stripped(id);
    bool found = false;
    for (size_t i = 0; i < dirs->size(); ++i)
        if (auto& folder = (*dirs)[i]) found = ModlayerFileSystem::existsInside(*folder, inner) || found;
    return found;
}

// The disk decides first, then the index. A file added after indexing is found without a type or
// as BYTES, but not for a specific type, as it has no entry. With "hit.ogg" indexed as
// AUDIO_GENERIC, a request for AUDIO_SOUND succeeds and one for IMAGE fails.
bool ModlayerAssetLibrary::check(const std::string& id, std::optional<ModlayerAssetType> wanted) {
    bool found = _checkExists(id);
    if (!found || !wanted || *wanted == ModlayerAssetType::BYTES) return found;
    auto indexed = indexedType(stripped(id));
    if (!indexed) return false;
    if (*indexed == *wanted || *indexed == ModlayerAssetType::BYTES) return true;
    // Sounds and music are indexed as generic audio: either kind of request finds them.
    return isAudio(*wanted) && isAudio(*indexed) &&
           (*indexed == ModlayerAssetType::AUDIO_GENERIC || *wanted == ModlayerAssetType::AUDIO_GENERIC);
}

std::optional<ModlayerAssetType> ModlayerAssetLibrary::getType(const std::string& id) {
    if (!_checkExists(id)) return std::nullopt;
    return indexedType(stripped(id));
}

std::string ModlayerAssetLibrary::file(const std::string& id, const std::string& folder) {
    std::string inner = stripped(id);
    // With a named folder only the path is worked out: the file may not exist, which is why
    // getTextDirectly tests the result again.
    if (!folder.empty()) return ModlayerFileSystem::pathInside(folder, inner).value_or("");
    std::string path;
    if (!dirs) return path;
    for (size_t i = 0; i < dirs->size(); ++i) {
        auto& dir = (*dirs)[i];
        if (!dir) continue;
        auto inside = ModlayerFileSystem::pathInside(*dir, inner);
        // There is no break, so each later folder that has the file overwrites the path: with
        // three folders and the file in the first and third, the third one's path is returned.
        if (inside && ModlayerFileSystem::exists(*inside)) path = *inside;
    }
    return path;
}

bool ModlayerAssetLibrary::checkDirectly(const std::string& id, const std::string& folder) {
    // Without a folder the path is taken from the working folder, and must stay inside it too.
    return ModlayerFileSystem::existsInside(folder, stripped(id));
}

std::optional<std::string> ModlayerAssetLibrary::getTextDirectly(const std::string& id, const std::string& folder) {
    rt::Ref<rt::Bytes> bytes;
    if (checkDirectly(id, folder)) {
        // file() with an empty folder would search the mod folders, so the working-folder case
        // builds its path here.
        std::string path = folder.empty() ? ModlayerFileSystem::pathInside("", stripped(id)).value_or("") : file(id, folder);
        if (path.empty() || !ModlayerFileSystem::exists(path)) return std::nullopt;
        try {
            bytes = ModlayerFileSystem::getFileBytes(path);
        } catch (const rt::Failure& failure) {
            // A folder or an unreadable file where a text was expected: as if it were not there.
            platform::log::trace(failure.message());
            return std::nullopt;
        }
    } else if (backend) {
        // The backend is asked only when the file is not there; one that is there but cannot be
        // read has already returned null above.
        bytes = backend->getBytes(id);
    }
    if (!bytes) return std::nullopt;
    // Copying the whole byte range keeps zero bytes, and an empty file gives an empty text, not
    // null.
    return std::string(bytes->begin(), bytes->end());
}

// Without a type, or with BYTES, the keys come straight from the index. With a specific type each
// key also passes check, which goes to the disk, so ignored files and files deleted since indexing
// drop out.
std::vector<std::string> ModlayerAssetLibrary::listModFiles(std::optional<ModlayerAssetType> wanted) {
    std::vector<std::string> ids;
    for (auto& [key, kind] : type) {
        if (startsWith(key, "_append") || startsWith(key, "_merge")) continue;
        if (!wanted || *wanted == ModlayerAssetType::BYTES || check(key, wanted)) ids.push_back(key);
    }
    return ids;
}

std::string ModlayerAssetLibrary::mergeAndAppendText(const std::string& id, const std::string& text) {
    if (!dirs) return text;
    // Util gets its file access through this reader, so an unreadable merge or append file counts
    // as absent and does not stop the text from being served.
    auto reader = [this](const std::string& path, const std::string& folder) { return getTextDirectly(path, folder); };
    return Util::mergeAndAppendText(text, id, *dirs, reader, parseRules);
}

bool ModlayerAssetLibrary::exists(const std::string& id) { return backend && backend->exists(id); }
rt::Ref<rt::Bytes> ModlayerAssetLibrary::getBytes(const std::string& id) { return backend ? backend->getBytes(id) : nullptr; }
std::optional<std::string> ModlayerAssetLibrary::getText(const std::string& id) { return backend ? backend->getText(id) : std::nullopt; }
std::optional<std::string> ModlayerAssetLibrary::getPath(const std::string& id) { return backend ? backend->getPath(id) : std::nullopt; }
std::vector<std::string> ModlayerAssetLibrary::list(std::optional<ModlayerAssetType> wanted) {
    return backend ? backend->list(wanted) : std::vector<std::string>{};
}

void ModlayerAssetLibrary::destroy() {
    if (backend) backend->destroy();
}

}  // namespace modlayer::backends

RT_REGISTER(modlayer::backends::ModlayerAssetLibrary, "modlayer.backends.ModlayerAssetLibrary", rt::Object) {
    using modlayer::backends::ModlayerAssetLibrary;
    RT_FIELD(c, backend);
    // By name the index is handed out as a newly built map from path to type name, so changes made
    // to that map do not reach `type`.
    c.fieldBy("type", [](ModlayerAssetLibrary& l) {
        auto map = std::make_shared<rt::StringMap>();
        for (auto& [key, kind] : l.type) map->set(key, rt::toDynamic(kind));
        return rt::Dynamic(map);
    });
    RT_FIELD(c, dirs);
    RT_FIELD(c, ignoredFiles);
    RT_FIELD(c, parseRules);
    c.fieldBy("extensions", [](ModlayerAssetLibrary& l) {
        if (!l.extensions) return rt::Dynamic();
        auto map = std::make_shared<rt::StringMap>();
        for (auto& [extension, kind] : *l.extensions) map->set(extension, rt::toDynamic(kind));
        return rt::Dynamic(map);
    });
    RT_METHOD(c, exists);
    RT_METHOD(c, getBytes);
    RT_METHOD(c, getText);
    RT_METHOD(c, getPath);
    RT_METHOD(c, list);
    RT_METHOD(c, destroy);
    RT_METHOD(c, check);
    RT_METHOD(c, getType);
    RT_METHOD(c, file);
    RT_METHOD(c, checkDirectly);
    RT_METHOD(c, getTextDirectly);
    RT_METHOD(c, getExtensionType);
    RT_METHOD(c, listModFiles);
    RT_METHOD(c, mergeAndAppendText);
    RT_METHOD(c, initMod);
}
