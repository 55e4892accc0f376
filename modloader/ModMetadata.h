#pragma once
// What one mod folder says about itself: the metadata file "_modlayer_meta.json" read into a
// record, with the folder's icon bytes and pack list added by the loader.
#include <optional>
#include <string>

#include "modloader/ModPack.h"
#include "modloader/util/SemanticVersion.h"
#include "runtime/Reflect.h"

namespace modlayer {

class ModMetadata : public rt::Object {
    RT_CLASS(ModMetadata)
public:
    std::optional<std::string> id;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> author;
    rt::Ref<util::SemanticVersion> apiVersion;
    rt::Ref<util::SemanticVersion> modVersion;
    std::optional<std::string> license;
    std::optional<std::string> licenseRef;
    rt::Ref<rt::Bytes> icon;
    bool isModPack = false;
    rt::Ref<ModPack> modPack;
    rt::Ref<rt::StringMap> metaData;

    void construct() {}

    // Null, after a report, when the text is not a JSON object or a version cannot be parsed.
    static rt::Ref<ModMetadata> fromJsonStr(const std::string& text);
    // The record as metadata JSON, indented by four spaces.
    std::string toJsonStr();
};

}  // namespace modlayer
