#pragma once
// The platform layer's backend: switched on, it registers a LimeModLibrary as the platform's
// "default" library, with the game's own default library behind it; switched off, it puts
// the game's library back.
#include "modloader/backends/IBackend.h"
#include "platform/assets/AssetLibrary.h"

namespace modlayer::backends {

class LimeModLibrary;

class LimeBackend : public IBackend {
    RT_CLASS(LimeBackend)
public:
    rt::Ref<LimeModLibrary> modLibrary;
    rt::Ref<platform::assets::AssetLibrary> fallback;
    // The game's own default library: the registered "default" at each activation when that is
    // no mod library (the same library for the whole run in the game).
    static inline rt::Ref<platform::assets::AssetLibrary> defaultAssetLibrary;

    void construct() {}

    void init() override;
    void destroy() override;
    // Empties the platform's picture, font and sound caches, except before the first
    // activation has remembered the game's library.
    void clearCache() override;
    bool exists(const std::string& id) override;
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override;
    std::optional<std::string> getText(const std::string& id) override;
    std::optional<std::string> getPath(const std::string& id) override;
    std::vector<std::string> list(std::optional<ModlayerAssetType> type) override;
    // The id without a leading "assets/".
    std::string stripAssetsPrefix(const std::string& id) override;

    static rt::Ref<platform::assets::AssetLibrary> getDefaultAssetLibrary();
    static void restoreDefaultAssetLibrary();
};

}  // namespace modlayer::backends
