#pragma once
// The mod loader's front: `init` reads the listed mod folders' metadata, checks their
// versions and installs the mod index in front of the game's default asset library, so that
// every later lookup there sees the mods' files first; `scan` lists the mod folders under a
// root; every part of the loader reports problems through `error`, `warning` and `notice`,
// which reach the one callback the last `init` or `scan` installed.
#include <optional>
#include <string>
#include <vector>

#include "modloader/ModMetadata.h"
#include "modloader/ModPack.h"
#include "modloader/ModlayerError.h"
#include "modloader/ModlayerInitParams.h"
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
    static inline ModlayerInitParams::ErrorCallback onError;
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

    // The mod folder and file the loader reads on this thread while one lives: the reports made
    // meanwhile name them (ModlayerError::mod, file). Scopes nest; the innermost counts.
    class Reading {
    public:
        Reading(std::string mod, std::string file);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        friend class Modlayer;
        std::string mod_, file_;
        const Reading* outer_;
    };

    static void error(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);
    static void warning(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);
    static void notice(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);

private:
    static void report(ModlayerErrorType severity, const std::string& code, const std::string& message,
                       const std::optional<std::string>& origin);
    // The API checks of `init` and `scan` for one folder's metadata.
    static void checkApi(const ModMetadata& meta, const rt::Ref<util::SemanticVersion>& api, const std::string& apiText,
                         const std::string& origin);

    static inline int initDepth_ = 0;
    static inline std::vector<std::vector<std::string>> expandedPacks_;
};

}  // namespace modlayer
