#pragma once
// The mod loader's front: `init` reads the listed mod folders' metadata, checks their
// versions and installs the mod index in front of the game's default asset library, so that
// every later lookup there sees the mods' files first; `scan` lists the mod folders under a
// root; `error`, `warning` and `notice` are the loader's reports by name (ModlayerReport, which
// the rest of the loader reports through, delivers them to the callback `onError`).
#include <optional>
#include <string>
#include <vector>

#include "modloader/ModMetadata.h"
#include "modloader/ModPack.h"
#include "modloader/ModlayerError.h"
#include "modloader/ModlayerInitParams.h"
#include "modloader/ModlayerReport.h"
#include "modloader/backends/ModlayerAssetType.h"
#include "runtime/Reflect.h"

namespace modlayer::backends {
class ModlayerAssetLibrary;
}
namespace modlayer::fs {
class SysFileSystem;
}

namespace modlayer {

class Modlayer : public rt::Object {
    RT_CLASS(Modlayer)
public:
    // The report callback; the last `init` or `scan` installs the one it was given.
    static inline ModlayerReport::Callback& onError = ModlayerReport::callback;
    // The index the last `init` installed; null when none was or the installation failed.
    static inline rt::Ref<backends::ModlayerAssetLibrary> library;

    // The metadata of every folder that has readable metadata, in `dirs` order; the folders
    // are loaded whether they have metadata or not.
    static std::vector<rt::Ref<ModMetadata>> init(const rt::Ref<ModlayerInitParams>& params);
    static std::vector<rt::Ref<ModMetadata>> scan(const std::string& root, const std::optional<std::string>& apiVersion = std::nullopt,
                                                  const ModlayerInitParams::ErrorCallback& errorCallback = {});
    static rt::Ref<ModMetadata> getMetadata(const std::string& folder);
    static rt::Ref<ModPack> getModPack(const std::optional<std::string>& text);
    // Loads the folders the installed pack file lists in place of the current ones; a list
    // already expanded in this activation is not expanded again.
    static void initModPack(const rt::Ref<ModlayerInitParams>& params);
    static std::vector<std::string> listModFiles(std::optional<backends::ModlayerAssetType> type = std::nullopt);
    static rt::Ref<fs::SysFileSystem> getFileSystem();
    static std::vector<std::string> getDefaultIgnoreList();

    using Reading = ModlayerReport::Reading;

    static void error(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);
    static void warning(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);
    static void notice(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);

private:
    // The API checks of `init` and `scan` for one folder's metadata.
    static void checkApi(const ModMetadata& meta, const rt::Ref<util::SemanticVersion>& api, const std::string& apiText,
                         const std::string& origin);

    static inline int initDepth_ = 0;
    static inline std::vector<std::vector<std::string>> expandedPacks_;
};

}  // namespace modlayer
