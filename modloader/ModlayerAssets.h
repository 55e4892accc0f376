#pragma once
// The mod loader's asset facade: `init` picks the backend for the framework, builds a fresh
// mod index over the enabled folders and switches the backend on in place of the previous
// one; the lookups ask the index that is switched on.
#include <optional>
#include <string>
#include <vector>

#include "modloader/Framework.h"
#include "modloader/ModlayerInitParams.h"
#include "modloader/backends/ModlayerAssetType.h"
#include "runtime/Reflect.h"

namespace modlayer::backends {
class ModlayerAssetLibrary;
}

namespace modlayer {

class ModlayerAssets : public rt::Object {
    RT_CLASS(ModlayerAssets)
public:
    static inline rt::Ref<backends::ModlayerAssetLibrary> library;

    // The new index, or null (reported) when no backend can be made or the index cannot be
    // built; then the mods already active stay active.
    static rt::Ref<backends::ModlayerAssetLibrary> init(const rt::Ref<ModlayerInitParams>& params);
    static bool exists(const std::string& id);
    static rt::Ref<rt::Bytes> getBytes(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    static std::optional<std::string> getPath(const std::string& id);
    static std::vector<std::string> list(std::optional<backends::ModlayerAssetType> type = std::nullopt);
    static Framework autoDetectFramework() { return Framework::OPENFL; }
};

}  // namespace modlayer
