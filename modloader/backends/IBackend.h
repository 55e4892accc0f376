#pragma once
// What connects the mod index to one framework's asset system: switching the mod-first
// lookups on and off, emptying the framework's caches, and the framework-side answers for one id.
#include <optional>
#include <string>
#include <vector>

#include "modloader/backends/ModlayerAssetType.h"
#include "runtime/Reflect.h"

namespace modlayer::backends {

class ModlayerAssetLibrary;

class IBackend : public rt::Object {
    RT_CLASS(IBackend)
public:
    // The index this backend serves; the index sets it when it is built (it owns the backend).
    rt::WeakRef<ModlayerAssetLibrary> modlayerLibrary;

    virtual void init() = 0;
    virtual void destroy() = 0;
    virtual void clearCache() = 0;
    virtual bool exists(const std::string& id) = 0;
    virtual rt::Ref<rt::Bytes> getBytes(const std::string& id) = 0;
    virtual std::optional<std::string> getText(const std::string& id) = 0;
    virtual std::optional<std::string> getPath(const std::string& id) = 0;
    virtual std::vector<std::string> list(std::optional<ModlayerAssetType> type) = 0;
    virtual std::string stripAssetsPrefix(const std::string& id) = 0;
};

}  // namespace modlayer::backends
