#pragma once
// A named set of assets: the standard library reads the files its manifest lists under its
// root folder. Every operation is virtual, so that another library (a mod folder, the
// engine's compiled-in assets) can stand in for it or in front of it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetType.h"
#include "runtime/Reflect.h"

namespace platform::text {
class Font;
}

namespace platform::assets {

class AssetManifest;

class AssetLibrary : public rt::Object {
    RT_CLASS(AssetLibrary)
public:
    struct Entry {
        std::string id;
        std::string path;  // resolved against the library's root folder
        std::vector<std::string> pathGroup;
        AssetType type = AssetType::BINARY;
        rt::Int size = 100;
        bool preload = false;
        std::string className;  // a compiled-in asset standing for the file
    };

    void construct() {}

    // Whether the library has the asset, with the type rules of the asset registry: any type
    // for BINARY or no type, SOUND and MUSIC for each other, TEXT for a BINARY asset.
    virtual bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    virtual std::optional<AssetType> getType(const std::string& id);
    // The file behind the asset; empty when it has none.
    virtual std::string getPath(const std::string& id);
    // The asset's bytes (null when the library lacks it or the file cannot be read; the
    // failure is traced) and the same bytes as text.
    virtual rt::Ref<rt::Bytes> getBytes(const std::string& id);
    virtual std::optional<std::string> getText(const std::string& id);
    // A FONT asset registered with the font registry under the family name inside the file.
    virtual rt::Ref<text::Font> getFont(const std::string& id);
    // Asset ids in entry order, of one type (with the rules of `exists`) or all.
    virtual std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);
    // Reads the assets marked for preloading; failures are traced and leave those assets
    // to be read on first use.
    virtual void load();
    virtual bool isLoaded() { return loaded_; }
    virtual void unload();

    void addEntry(Entry entry);
    const Entry* findEntry(const std::string& id) const;
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> preloadIds() const;

    // A library built from a manifest: the standard library, or the registered type it names
    // (constructed with the manifest's arguments). Null for a null manifest.
    static rt::Ref<AssetLibrary> fromManifest(const rt::Ref<AssetManifest>& manifest);

    // Library types a manifest may name; nothing else can be created from manifest text.
    using LibraryFactory = std::function<rt::Ref<AssetLibrary>(const std::vector<std::string>& args)>;
    static void registerLibraryType(const std::string& name, LibraryFactory factory);
    static bool isLibraryType(const std::string& name);

    // Whether a path taken relative to a library's root stays below it: not absolute and
    // without a ".." part. Asset paths of manifests and ids of folder libraries must.
    static bool staysInsideLibrary(const std::string& path);
    // The one containment check of asset paths read from disk (a manifest library's files, the
    // mod loader's folders and files): `path` stays inside `folder` by the rule above, and no
    // symbolic link met on its way below `folder` leads outside it (a dangling one refuses).
    // What does not exist yet cannot lead anywhere and passes. An empty folder is the working folder.
    static bool staysInsideFolder(const std::string& folder, const std::string& path);

    // Bytes of compiled-in asset classes named by entries' "className" (set by the engine).
    static inline std::function<rt::Ref<rt::Bytes>(const std::string& className)> classBytes;

protected:
    rt::Ref<rt::Bytes> readFile(const std::string& path, const std::string& id);
    // A font file's bytes registered with the font registry; null (traced) when they are no font.
    static rt::Ref<text::Font> fontFromBytes(const rt::Bytes& bytes, const std::string& id);
    // The entry's file, or empty when it leads out of the manifest's root (traced).
    std::string checkedPath(const std::string& path, const std::string& id) const;

    // The root folder a manifest's entry paths were joined to; none for libraries filled by code.
    std::optional<std::string> root_;

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
    std::map<std::string, rt::Ref<rt::Bytes>> preloaded_;
    bool loaded_ = false;
};

}  // namespace platform::assets
