/*
 * Fills the parameters from a root and folder names, and exposes their fields by name.
 */
#include "modloader/ModlayerInitParams.h"

#include "modloader/format/ParseRules.h"
#include "runtime/ClassValueConvert.h"

namespace modlayer {

void ModlayerInitParams::construct(const std::string& root, const std::vector<std::string>& names) {
    modRoot = root;
    // The list is a new one, so rewriting its entries to joined paths leaves the caller's `names`
    // untouched. No names give an empty list, not a null one.
    dirs = rt::newList<std::optional<std::string>>();
    for (auto& name : names) dirs->push_back(name);
}

}  // namespace modlayer

RT_REGISTER(modlayer::ModlayerInitParams, "modlayer.ModlayerInitParams", rt::Object) {
    using modlayer::ModlayerInitParams;
    RT_FIELD(c, modRoot);
    RT_FIELD(c, dirs);
    RT_FIELD(c, apiVersion);
    RT_FIELD(c, errorCallback);
    RT_FIELD(c, modVersions);
    RT_FIELD(c, ignoredFiles);
    RT_FIELD(c, framework);
    c.fieldBy(
        "extensionMap",
        [](ModlayerInitParams& p) {
            // Absent reads as null. Otherwise each read builds a new map, so changing the map that
            // was read does not change the field; it has to be assigned back.
            if (!p.extensionMap) return rt::Dynamic();
            auto map = std::make_shared<rt::StringMap>();
            for (auto& [extension, type] : *p.extensionMap) map->set(extension, rt::toDynamic(type));
            return rt::Dynamic(map);
        },
        [](ModlayerInitParams& p, const rt::Dynamic& v) {
            // Clearing first means that null, or a value that is no string map, leaves the field
            // absent, while an empty map leaves it present and empty.
            p.extensionMap.reset();
            if (auto map = v.stringMap()) {
                p.extensionMap.emplace();
                for (auto& [extension, type] : map->entries())
                    (*p.extensionMap)[extension] = rt::fromDynamic<modlayer::backends::ModlayerAssetType>(type);
            }
        });
    RT_FIELD(c, parseRules);
    RT_FIELD(c, customBackend);
}
