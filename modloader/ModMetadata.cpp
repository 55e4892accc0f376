/*
 * Turns metadata JSON into a ModMetadata record and back, and registers the record's fields for
 * access by name. Reading is all or nothing: unparsable text or a version that fails to parse is
 * reported through ModlayerReport and yields null. The id, icon and pack members take no part in
 * either direction; Modlayer fills them from the mod's folder.
 */
#include "modloader/ModMetadata.h"

#include "modloader/ModlayerReport.h"
#include "modloader/format/JsonHelp.h"
#include "runtime/Json.h"

RT_REGISTER(modlayer::ModMetadata, "modlayer.ModMetadata", rt::Object) {
    RT_FIELD(c, id);
    RT_FIELD(c, title);
    RT_FIELD(c, description);
    RT_FIELD(c, author);
    RT_FIELD(c, apiVersion);
    RT_FIELD(c, modVersion);
    RT_FIELD(c, license);
    RT_FIELD(c, licenseRef);
    RT_FIELD(c, icon);
    RT_FIELD(c, isModPack);
    RT_FIELD(c, modPack);
    RT_FIELD(c, metaData);
    RT_STATIC_METHOD(c, fromJsonStr);
    RT_METHOD(c, toJsonStr);
}

namespace modlayer {

using format::JsonHelp;
using util::SemanticVersion;

rt::Ref<ModMetadata> ModMetadata::fromJsonStr(const std::string& text) {
    rt::Dynamic json;
    try {
        json = rt::Json::parse(text);
    } catch (const rt::Failure& failure) {
        // A broken file is the folder's problem, not the loader's: the folder counts as having none.
        ModlayerReport::error("parse_mod_meta",
                              "Error parsing mod metadata: (" + failure.message() + ") _modlayer_meta.json was : " + text);
        return nullptr;
    }
    auto meta = rt::make<ModMetadata>();
    meta->title = JsonHelp::str(json, "title");
    meta->description = JsonHelp::str(json, "description");
    meta->author = JsonHelp::str(json, "author");
    std::string apiText = JsonHelp::str(json, "api_version");
    std::string modText = JsonHelp::str(json, "mod_version");
    // The versions are parsed one at a time so that each failure is reported under its own code.
    // Either one discards the whole record, even though the title and the other texts have been
    // read by then.
    try {
        meta->apiVersion = SemanticVersion::fromString(apiText);
    } catch (const rt::Failure& failure) {
        ModlayerReport::error("parse_mod_api_version",
                              "Error parsing api version: (" + failure.message() + ") _modlayer_meta.json was : " + text);
        return nullptr;
    }
    try {
        meta->modVersion = SemanticVersion::fromString(modText);
    } catch (const rt::Failure& failure) {
        ModlayerReport::error("parse_mod_version",
                              "Error parsing mod version: (" + failure.message() + ") _modlayer_meta.json was : " + text);
        return nullptr;
    }
    meta->license = JsonHelp::str(json, "license");
    meta->licenseRef = JsonHelp::str(json, "license_ref");
    meta->metaData = JsonHelp::mapStr(json, "metadata");
    return meta;
}

std::string ModMetadata::toJsonStr() {
    // An absent text becomes a null value, so its key is still written.
    auto text = [](const std::optional<std::string>& value) { return value ? rt::Dynamic(*value) : rt::Dynamic(); };
    // Writes the version's effective text, or null when the record has no version.
    auto version = [](const rt::Ref<SemanticVersion>& value) { return value ? rt::Dynamic(value->effective) : rt::Dynamic(); };
    // Metadata values are written as strings: a number 5 goes out as "5". Without a metaData map
    // the record stays empty, and "metadata" is written as an empty object rather than null.
    auto members = std::make_shared<rt::Record>();
    if (metaData)
        for (auto& [name, value] : metaData->entries()) members->set(name, value.isString() ? value : rt::Dynamic(value.toString()));
    rt::Dynamic json = rt::Dynamic::record({
        {"title", text(title)},
        {"description", text(description)},
        {"author", text(author)},
        {"api_version", version(apiVersion)},
        {"mod_version", version(modVersion)},
        {"license", text(license)},
        {"license_ref", text(licenseRef)},
        {"metadata", rt::Dynamic(members)},
    });
    return rt::Json::stringify(json, "    ");
}

}  // namespace modlayer
