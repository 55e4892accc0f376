#pragma once
// What a caller hands `Modlayer.init`: the mod root, the folders to load in order (rewritten
// in place to their joined paths) and the optional settings; an unset field is absent.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modloader/Framework.h"
#include "modloader/ModlayerReport.h"
#include "modloader/backends/ModlayerAssetType.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace modlayer::format {
class ParseRules;
}

namespace modlayer {

class ModlayerInitParams : public rt::Object {
    RT_CLASS(ModlayerInitParams)
public:
    using ErrorCallback = ModlayerReport::Callback;

    std::optional<std::string> modRoot;
    rt::List<std::optional<std::string>> dirs;
    std::optional<std::string> apiVersion;
    ErrorCallback errorCallback;
    rt::List<std::optional<std::string>> modVersions;
    std::optional<std::vector<std::string>> ignoredFiles;
    std::optional<Framework> framework;
    std::optional<std::map<std::string, backends::ModlayerAssetType>> extensionMap;
    rt::Ref<format::ParseRules> parseRules;
    // The class of the backend used with the framework CUSTOM, made with no arguments.
    const rt::ClassInfo* customBackend = nullptr;

    void construct() {}
    // The parameters with a mod root and the folder names in load order.
    void construct(const std::string& modRoot, const std::vector<std::string>& dirs);
};

}  // namespace modlayer
