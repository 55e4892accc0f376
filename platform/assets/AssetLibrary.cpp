/*
 * Turns a manifest into a list of entries and serves their bytes, text and fonts by id.
 * fromManifest makes the library, plain or through a registered factory, sets its root and adds
 * the entries with paths already joined to that root. Reads funnel through getBytes, which tries
 * preloaded bytes, then class bytes, then the file at the path from getPath. That path is first
 * checked against the root, links included. Most failures come back as null or an empty value,
 * with a trace line for a bad path, file or font; a manifest with an unusable library type fails
 * outright.
 */
#include "platform/assets/AssetLibrary.h"

#include <filesystem>
#include <mutex>

#include "platform/assets/AssetManifest.h"
#include "platform/log/Trace.h"
#include "platform/storage/PlainFile.h"
#include "platform/storage/StorageFolder.h"
#include "platform/text/Font.h"

RT_REGISTER(platform::assets::AssetLibrary, "platform.assets.AssetLibrary", rt::Object) {}

namespace platform::assets {

namespace {

struct LibraryTypes {
    std::mutex lock;
    std::map<std::string, AssetLibrary::LibraryFactory> factories;
};

// Built on first use, so a registration made during static initialisation in another source file
// finds it ready.
LibraryTypes& libraryTypes() {
    static LibraryTypes types;
    return types;
}

// No request, or a request for BINARY, matches every asset. SOUND and MUSIC stand in for each
// other. A BINARY asset also answers a TEXT request, but a FONT asset does not.
bool typeMatches(AssetType assetType, std::optional<AssetType> requested) {
    if (!requested || *requested == AssetType::BINARY || *requested == assetType) return true;
    bool sound = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; }(assetType);
    if (sound && (*requested == AssetType::SOUND || *requested == AssetType::MUSIC)) return true;
    return assetType == AssetType::BINARY && *requested == AssetType::TEXT;
}

}  // namespace

void AssetLibrary::addEntry(Entry entry) {
    auto it = index_.find(entry.id);
    if (it != index_.end()) {
        // A repeated id takes over the old entry's position, so the order of list and preloadIds
        // stays put and the stored indices remain right.
        entries_[it->second] = std::move(entry);
        return;
    }
    // The index must be written first: the next line moves the entry, id included, and raises the
    // size used here as its position.
    index_.emplace(entry.id, entries_.size());
    entries_.push_back(std::move(entry));
}

// The pointer leads into entries_, so do not keep it across addEntry.
const AssetLibrary::Entry* AssetLibrary::findEntry(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

std::vector<std::string> AssetLibrary::preloadIds() const {
    std::vector<std::string> ids;
    for (auto& e : entries_)
        if (e.preload) ids.push_back(e.id);
    return ids;
}

bool AssetLibrary::exists(const std::string& id, std::optional<AssetType> type) {
    auto type0 = getType(id);
    return type0 && typeMatches(*type0, type);
}

std::optional<AssetType> AssetLibrary::getType(const std::string& id) {
    auto entry = findEntry(id);
    if (!entry) return std::nullopt;
    return entry->type;
}

std::string AssetLibrary::getPath(const std::string& id) {
    auto entry = findEntry(id);
    if (!entry) return "";
    // The entry's own path wins; otherwise the first of its path group is used and the rest are
    // ignored.
    if (!entry->path.empty()) return checkedPath(entry->path, id);
    return entry->pathGroup.empty() ? "" : checkedPath(entry->pathGroup.front(), id);
}

std::string AssetLibrary::checkedPath(const std::string& path, const std::string& id) const {
    // Without a root there is no folder to check against, and the path goes back as it is.
    if (!root_) return path;
    // Entry paths were joined to the root with storage::joinPath, so the root is their prefix.
    std::string prefix = root_->empty() || root_->back() == '/' ? *root_ : *root_ + "/";
    // With root "assets", "assets/img/a.png" is checked as "img/a.png"; the caller still gets the
    // full path.
    std::string relative = path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
    if (staysInsideFolder(*root_, relative)) return path;
    log::trace("asset \"" + id + "\" leads outside its library: \"" + path + "\"");
    return "";
}

rt::Ref<rt::Bytes> AssetLibrary::readFile(const std::string& path, const std::string& id) {
    std::string error;
    auto bytes = storage::PlainFile::tryReadBytes(path, &error);
    if (!bytes) {
        log::trace("cannot read asset \"" + id + "\" from \"" + path + "\": " + error);
        return nullptr;
    }
    return std::make_shared<rt::Bytes>(std::move(*bytes));
}

rt::Ref<rt::Bytes> AssetLibrary::getBytes(const std::string& id) {
    auto entry = findEntry(id);
    if (!entry) return nullptr;
    // Preloaded bytes are handed out as the shared object itself, not a copy, so a change made by
    // one caller shows for the others until unload.
    if (auto it = preloaded_.find(id); it != preloaded_.end()) return it->second;
    if (!entry->className.empty() && classBytes)
        if (auto bytes = classBytes(entry->className)) return bytes;
    std::string path = getPath(id);
    if (path.empty()) return nullptr;
    return readFile(path, id);
}

std::optional<std::string> AssetLibrary::getText(const std::string& id) {
    auto bytes = getBytes(id);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

rt::Ref<text::Font> AssetLibrary::getFont(const std::string& id) {
    if (!exists(id, AssetType::FONT)) return nullptr;
    auto bytes = getBytes(id);
    return bytes ? fontFromBytes(*bytes, id) : nullptr;
}

rt::Ref<text::Font> AssetLibrary::fontFromBytes(const rt::Bytes& bytes, const std::string& id) {
    try {
        // The first parse only learns the font's name and style, which registerFont needs along
        // with the bytes.
        auto named = text::Font::fromBytes(bytes);
        if (!named) return nullptr;
        return text::Font::registerFont(named->fontName, bytes, named->fontStyle);
    } catch (const rt::Failure& failure) {
        log::trace("cannot use font \"" + id + "\": " + failure.message());
        return nullptr;
    }
}

std::vector<std::string> AssetLibrary::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    for (auto& e : entries_)
        if (typeMatches(e.type, type)) ids.push_back(e.id);
    return ids;
}

void AssetLibrary::load() {
    for (auto& e : entries_) {
        // Skipping what is already held lets load run again cheaply. An entry that could not be
        // read is not stored, so a later load or getBytes tries it again.
        if (!e.preload || preloaded_.count(e.id)) continue;
        if (auto bytes = getBytes(e.id)) preloaded_[e.id] = bytes;
    }
    loaded_ = true;
}

void AssetLibrary::unload() {
    preloaded_.clear();
    loaded_ = false;
}

rt::Ref<AssetLibrary> AssetLibrary::fromManifest(const rt::Ref<AssetManifest>& manifest) {
    if (!manifest) return nullptr;
    rt::Ref<AssetLibrary> library;
    if (manifest->libraryType) {
        // The factory is copied out and called after the lock is released: the mutex is not
        // recursive, so a factory that itself registers or queries library types would otherwise
        // deadlock.
        LibraryFactory factory;
        {
            std::lock_guard<std::mutex> hold(libraryTypes().lock);
            auto it = libraryTypes().factories.find(*manifest->libraryType);
            if (it != libraryTypes().factories.end()) factory = it->second;
        }
        if (!factory) rt::fail("invalid asset manifest: unknown library type \"" + *manifest->libraryType + "\"");
        library = factory(manifest->libraryArgs);
        if (!library) rt::fail("library type \"" + *manifest->libraryType + "\" made no library");
    } else {
        library = rt::make<AssetLibrary>();
    }
    // Set for factory-made libraries too, since checkedPath needs it to check the paths resolved
    // below.
    library->root_ = manifest->rootPath;
    auto resolve = [&](const std::string& path) { return storage::joinPath(manifest->rootPath, path); };
    if (auto assets = manifest->assets.arr()) {
        for (auto& item : *assets) {
            Entry entry;
            rt::Dynamic path = item.field("path");
            rt::Dynamic id = item.field("id");
            // The fallback id is the path as the manifest writes it, before it is joined to the
            // root.
            entry.id = id.isString() ? id.str() : path.str();
            if (path.isString()) entry.path = resolve(path.str());
            if (auto group = item.field("pathGroup").arr())
                for (auto& p : *group) entry.pathGroup.push_back(resolve(p.str()));
            rt::Dynamic size = item.field("size");
            entry.size = size.isNumber() ? size.asInt() : 100;
            rt::Dynamic type = item.field("type");
            // A type name that is not recognised becomes BINARY; only a missing type is worked out
            // from the id.
            entry.type = type.isString() ? assetTypeFromName(type.str()).value_or(AssetType::BINARY) : assetTypeOfPath(entry.id);
            entry.preload = item.field("preload").asBool();
            if (item.field("className").isString()) entry.className = item.field("className").str();
            library->addEntry(std::move(entry));
        }
    }
    return library;
}

void AssetLibrary::registerLibraryType(const std::string& name, LibraryFactory factory) {
    std::lock_guard<std::mutex> hold(libraryTypes().lock);
    libraryTypes().factories[name] = std::move(factory);
}

// Judges the text alone, by whole steps between slashes: "a/..b" passes, while "a/../b" is refused
// even though it would end up inside. An absolute path is refused as well.
bool AssetLibrary::staysInsideLibrary(const std::string& path) {
    if (!path.empty() && path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (path.compare(start, slash - start, "..") == 0) return false;
        start = slash + 1;
    }
    return true;
}

namespace {

bool within(const std::filesystem::path& target, const std::filesystem::path& folder) {
    // The slash added to the outer path keeps "/data/assets2" from counting as inside
    // "/data/assets". Dropping a trailing slash first avoids a double one.
    std::string inner = target.generic_string(), outer = folder.generic_string();
    if (!outer.empty() && outer.back() == '/') outer.pop_back();
    return inner == outer || inner.compare(0, outer.size() + 1, outer + "/") == 0;
}

}  // namespace

bool AssetLibrary::staysInsideFolder(const std::string& folder, const std::string& path) {
    namespace fs = std::filesystem;
    if (!staysInsideLibrary(path)) return false;
    // An empty folder means the current directory, spelled "." because canonical cannot resolve an
    // empty path.
    fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
    fs::path current = base;
    std::optional<fs::path> realFolder;
    size_t start = 0;
    // Only links need resolving: every other step down a real folder stays inside it.
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        current /= part;
        std::error_code error;
        // symlink_status looks at the step itself, where status would follow a link and hide it.
        auto status = fs::symlink_status(current, error);
        if (error || !fs::exists(status)) return true;
        if (!fs::is_symlink(status)) continue;
        // Resolved once, and only when a link turns up. The folder may itself be reached through
        // links, so both sides are compared in canonical form.
        if (!realFolder) {
            realFolder = fs::canonical(base, error);
            if (error) return false;
        }
        // A dangling link refuses: it could be pointed anywhere before the read.
        fs::path target = fs::canonical(current, error);
        if (error || !within(target, *realFolder)) return false;
    }
    return true;
}

// Lets a caller test a name beforehand, since fromManifest fails on an unknown one.
bool AssetLibrary::isLibraryType(const std::string& name) {
    std::lock_guard<std::mutex> hold(libraryTypes().lock);
    return libraryTypes().factories.count(name) != 0;
}

}  // namespace platform::assets
