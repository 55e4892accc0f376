#pragma once
// The mod loader's view of the enabled mod folders: every file indexed once by its path
// relative to its folder, with a type from its extension; the questions the mod-first library
// asks of an asset id (does a mod have it, of a fitting type, where is it); and the mods'
// merges and appends applied to a text. Existence and reads always ask the disk again.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modloader/backends/IBackend.h"
#include "modloader/backends/ModlayerAssetType.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace modlayer::format {
class ParseRules;
}

namespace modlayer::backends {

class ModlayerAssetLibrary : public rt::Object {
    RT_CLASS(ModlayerAssetLibrary)
public:
    using Folders = rt::List<std::optional<std::string>>;
    using ExtensionMap = std::map<std::string, ModlayerAssetType>;

    rt::Ref<IBackend> backend;
    // Relative path → type, in the order the files were first found (a deque: the index below
    // points into its entries, which never move).
    std::deque<std::pair<std::string, ModlayerAssetType>> type;
    // Mod folder paths in priority order: a later folder wins where one answer is chosen.
    Folders dirs;
    std::vector<std::string> ignoredFiles;
    rt::Ref<format::ParseRules> parseRules;
    std::optional<ExtensionMap> extensions;

    // Indexes every folder of `dirs` at once; a folder that cannot be listed fails with
    // "ModAssetLibrary._initMod(<folder>) failed : <reason>".
    void construct(const rt::Ref<IBackend>& backend, Folders dirs, const rt::Ref<format::ParseRules>& parseRules = nullptr,
                   const std::optional<std::vector<std::string>>& ignoredFiles = std::nullopt,
                   const std::optional<ExtensionMap>& extensionMap = std::nullopt);

    // The backend's answers.
    bool exists(const std::string& id);
    rt::Ref<rt::Bytes> getBytes(const std::string& id);
    std::optional<std::string> getText(const std::string& id);
    std::optional<std::string> getPath(const std::string& id);
    std::vector<std::string> list(std::optional<ModlayerAssetType> type);
    void destroy();

    // A mod has the id's file, of the type or of one that fits it (a file of an unmapped
    // extension fits every type; generic audio fits sounds and music). No type: any file.
    bool check(const std::string& id, std::optional<ModlayerAssetType> type = std::nullopt);
    std::optional<ModlayerAssetType> getType(const std::string& id);
    // The file in `folder`, or without one the file in the last folder that has it ("" for none).
    std::string file(const std::string& id, const std::string& folder = "");
    bool checkDirectly(const std::string& id, const std::string& folder);
    std::optional<std::string> getTextDirectly(const std::string& id, const std::string& folder = "");
    ModlayerAssetType getExtensionType(const std::string& extension);
    // Index keys, without the merge and append folders' files, of a type or all.
    std::vector<std::string> listModFiles(std::optional<ModlayerAssetType> type = std::nullopt);
    // Every folder's merge and then append file for the id, folder by folder.
    std::string mergeAndAppendText(const std::string& id, const std::string& text);
    void initMod(const std::optional<std::string>& folder);

    void init();
    void initExtensions();
    void _extensionSet(const std::string& extension, ModlayerAssetType type);
    bool _checkExists(const std::string& id);

    // The indexed type of a relative path.
    std::optional<ModlayerAssetType> indexedType(const std::string& key) const;

private:
    std::string stripped(const std::string& id);
    std::unordered_map<std::string_view, size_t> typeAt_;
};

}  // namespace modlayer::backends
