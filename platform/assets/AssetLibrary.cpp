#include "platform/assets/AssetLibrary.h"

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

LibraryTypes& libraryTypes() {
    static LibraryTypes types;
    return types;
}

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
        entries_[it->second] = std::move(entry);
        return;
    }
    index_.emplace(entry.id, entries_.size());
    entries_.push_back(std::move(entry));
}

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
    if (!entry->path.empty()) return entry->path;
    return entry->pathGroup.empty() ? "" : entry->pathGroup.front();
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
    if (!bytes) return nullptr;
    try {
        auto named = text::Font::fromBytes(*bytes);
        if (!named) return nullptr;
        return text::Font::registerFont(named->fontName, *bytes, named->fontStyle);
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
    auto resolve = [&](const std::string& path) { return storage::joinPath(manifest->rootPath, path); };
    if (auto assets = manifest->assets.arr()) {
        for (auto& item : *assets) {
            Entry entry;
            rt::Dynamic path = item.field("path");
            rt::Dynamic id = item.field("id");
            entry.id = id.isString() ? id.str() : path.str();
            if (path.isString()) entry.path = resolve(path.str());
            if (auto group = item.field("pathGroup").arr())
                for (auto& p : *group) entry.pathGroup.push_back(resolve(p.str()));
            rt::Dynamic size = item.field("size");
            entry.size = size.isNumber() ? size.asInt() : 100;
            rt::Dynamic type = item.field("type");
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

bool AssetLibrary::isLibraryType(const std::string& name) {
    std::lock_guard<std::mutex> hold(libraryTypes().lock);
    return libraryTypes().factories.count(name) != 0;
}

}  // namespace platform::assets
