#pragma once
// A backend that connects the mod index to nothing: nothing exists, every read is null.
#include "modloader/backends/IBackend.h"

namespace modlayer::backends {

class StubBackend : public IBackend {
    RT_CLASS(StubBackend)
public:
    void construct() {}

    void init() override {}
    void destroy() override {}
    void clearCache() override {}
    bool exists(const std::string&) override { return false; }
    rt::Ref<rt::Bytes> getBytes(const std::string&) override { return nullptr; }
    std::optional<std::string> getText(const std::string&) override { return std::nullopt; }
    std::optional<std::string> getPath(const std::string&) override { return std::nullopt; }
    std::vector<std::string> list(std::optional<ModlayerAssetType>) override { return {}; }
    std::string stripAssetsPrefix(const std::string& id) override { return id; }
};

}  // namespace modlayer::backends
