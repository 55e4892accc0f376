#pragma once
// The asset library registered as the platform's "default" while mods are active: every
// lookup asks the mod index first and falls back to the game's own default library, and
// every text it serves, from either side, passes the mods' merges and appends.
#include <optional>
#include <string>
#include <vector>

#include "modloader/backends/IBackend.h"
#include "modloader/backends/ModlayerAssetType.h"
#include "platform/assets/AssetLibrary.h"

namespace modlayer::backends {

class ModlayerAssetLibrary;

class LimeModLibrary : public platform::assets::AssetLibrary {
    RT_CLASS(LimeModLibrary)
public:
    // The backend and the index are owned elsewhere (the index owns the backend, which owns
    // this library), so both links are weak. The backend is the platform layer's (LimeBackend),
    // held as the contract so that this library is below it.
    rt::WeakRef<IBackend> b;
    rt::WeakRef<ModlayerAssetLibrary> p;
    rt::Ref<platform::assets::AssetLibrary> fallback;
    bool hasFallback = false;

    // For the backend that makes it: its index, and the game's library it keeps as `fallback`.
    void construct(const rt::Ref<IBackend>& backend, const rt::Ref<platform::assets::AssetLibrary>& fallback);
    void destroy();

    // No type asks for any file a mod has; a type asks the index for the matching mod type.
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type = std::nullopt) override;
    std::optional<platform::assets::AssetType> getType(const std::string& id) override;
    std::string getPath(const std::string& id) override;
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override;
    std::optional<std::string> getText(const std::string& id) override;
    rt::Ref<platform::text::Font> getFont(const std::string& id) override;
    // The mods' files first, then the fallback's ids the mods did not list.
    std::vector<std::string> list(std::optional<platform::assets::AssetType> type = std::nullopt) override;

    // Reports every merge or append file of the mods whose asset neither the game's library nor
    // a mod has: no lookup asks for it, so it would never be applied. Naming the mod and the file.
    void reportChangesWithoutBase();

    static ModlayerAssetType LimeToPoly(std::optional<platform::assets::AssetType> type);
    static platform::assets::AssetType PolyToLime(std::optional<ModlayerAssetType> type);

private:
    bool modHas(const std::string& id, std::optional<ModlayerAssetType> type = std::nullopt);
};

}  // namespace modlayer::backends
