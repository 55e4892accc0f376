/*
 * Turns a library manifest's JSON text into a checked AssetManifest. fromFile settles which file
 * and root folder are meant, reads the text and hands it to parse, which checks the header fields,
 * decodes the older entry-list form where it applies and checks the entries one by one. What the
 * manifest keeps is a cleaned copy of those entries, never the decoded input itself. Every rule
 * broken on the way ends in refuse, whose failure fromFile raises again with the file's name in
 * front.
 */
#include "platform/assets/AssetManifest.h"

#include <filesystem>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetType.h"
#include "platform/storage/PlainFile.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"
#include "runtime/Json.h"
#include "runtime/Unserializer.h"

RT_REGISTER(platform::assets::AssetManifest, "platform.assets.AssetManifest", rt::Object) {
    RT_FIELD(c, assets);
    RT_FIELD(c, libraryArgs);
    RT_FIELD(c, libraryType);
    RT_FIELD(c, name);
    RT_FIELD(c, rootPath);
    RT_FIELD(c, version);
}

namespace platform::assets {

namespace {

// Never returns, so callers use it as a guard: the code after a refused check may rely on the
// value having the checked type.
[[noreturn]] void refuse(const std::string& what) { rt::fail("invalid asset manifest: " + what); }

// Null gives nullopt, while an empty string counts as a present value; any other kind of value is
// refused.
std::optional<std::string> optionalText(const rt::Dynamic& record, const char* field) {
    rt::Dynamic value = record.field(field);
    if (value.isNull()) return std::nullopt;
    if (!value.isString()) refuse(std::string("\"") + field + "\" must be a string");
    return value.str();
}

// Checks one entry so that the library built from it needs no checks of its own.
void checkEntry(const rt::Dynamic& entry, size_t index) {
    std::string where = "asset " + std::to_string(index);
    if (!entry.isRecord()) refuse(where + " is not an object");
    // Null passes because these fields are optional one by one; the check further down demands
    // that at least one identifying field is there.
    auto text = [&](const char* field) {
        rt::Dynamic v = entry.field(field);
        if (!v.isNull() && !v.isString()) refuse(where + ": \"" + field + "\" must be a string");
    };
    text("id");
    text("path");
    text("className");
    // A "pathGroup" alone is also enough. Only null counts as absent here, so an empty string
    // passes this test.
    if (entry.field("id").isNull() && entry.field("path").isNull() && entry.field("pathGroup").isNull())
        refuse(where + " has neither \"id\" nor \"path\"");
    // The manifest's own root may lie anywhere; its assets may not leave it.
    auto inside = [&](const std::string& path) {
        if (!AssetLibrary::staysInsideLibrary(path)) refuse(where + ": path \"" + path + "\" leaves the library");
    };
    if (entry.field("path").isString()) inside(entry.field("path").str());
    // Each path of the group must meet the same containment rule as "path", since any of them
    // could name a file outside the root.
    rt::Dynamic group = entry.field("pathGroup");
    if (!group.isNull()) {
        if (!group.isArray()) refuse(where + ": \"pathGroup\" must be a list");
        for (auto& p : *group.arr()) {
            if (!p.isString()) refuse(where + ": \"pathGroup\" must hold strings");
            inside(p.str());
        }
    }
    rt::Dynamic size = entry.field("size");
    if (!size.isNull() && !size.isNumber()) refuse(where + ": \"size\" must be a number");
    rt::Dynamic type = entry.field("type");
    if (!type.isNull()) {
        if (!type.isString()) refuse(where + ": \"type\" must be a string");
        // Names match exactly: "IMAGE" passes, "image" is refused.
        if (!assetTypeFromName(type.str())) refuse(where + ": unknown type \"" + type.str() + "\"");
    }
    rt::Dynamic preload = entry.field("preload");
    if (!preload.isNull() && !preload.isBool()) refuse(where + ": \"preload\" must be true or false");
}

// A copy of the checked entries with only the fields a library reads, so that nothing else
// the text carried (shared or cyclic values) stays reachable.
rt::Dynamic cleanEntries(const rt::Array& entries) {
    auto out = std::make_shared<rt::Array>();
    for (auto& entry : entries) {
        auto clean = std::make_shared<rt::Record>();
        for (const char* field : {"id", "path", "size", "type", "preload", "className"}) {
            // Null fields are left out of the copy, so the clean record holds just what the
            // manifest really set.
            rt::Dynamic v = entry.field(field);
            if (!v.isNull()) clean->set(field, v);
        }
        // The group gets an array of its own, so that the clean record shares no container with
        // the input that parse discards afterwards. The other fields were checked to be plain
        // strings, numbers or booleans and are carried over as they are.
        if (auto group = entry.field("pathGroup").arr()) clean->set("pathGroup", rt::Dynamic(std::make_shared<rt::Array>(*group)));
        out->push_back(rt::Dynamic(clean));
    }
    return rt::Dynamic(out);
}

}  // namespace

void AssetManifest::construct() { assets = rt::Dynamic::array(); }

rt::Ref<AssetManifest> AssetManifest::parse(const std::string& text, const std::string& rootPath) {
    if (text.empty()) return nullptr;
    rt::Dynamic data;
    try {
        data = rt::Json::parse(text);
    } catch (const rt::Failure& failure) {
        refuse("not JSON: " + failure.message());
    }
    if (!data.isRecord()) refuse("not a JSON object");
    auto manifest = rt::make<AssetManifest>();
    manifest->name = optionalText(data, "name");
    manifest->libraryType = optionalText(data, "libraryType");
    // Refused here, before any library is built, because the name comes from the text and selects
    // what gets constructed.
    if (manifest->libraryType && !AssetLibrary::isLibraryType(*manifest->libraryType))
        refuse("unknown library type \"" + *manifest->libraryType + "\"");

    rt::Dynamic args = data.field("libraryArgs");
    if (!args.isNull()) {
        if (!args.isArray()) refuse("\"libraryArgs\" must be a list");
        for (auto& a : *args.arr()) {
            if (!a.isString()) refuse("\"libraryArgs\" must hold strings");
            manifest->libraryArgs.push_back(a.str());
        }
    }

    rt::Dynamic version = data.field("version");
    if (!version.isNull() && !version.isNumber()) refuse("\"version\" must be a number");
    if (version.isNumber()) manifest->version = version.asInt();
    rt::Dynamic assets = data.field("assets");
    // Text is decoded only when a numeric version of at most 2 is given. With version 3, or none,
    // a string stays a string and is refused below as not being a list.
    if (version.isNumber() && version.asFloat() <= 2 && assets.isString()) {
        // Older manifests carry the entry list as serialization text.
        try {
            assets = rt::Unserializer::run(assets.str());
        } catch (const rt::Failure& failure) {
            refuse("\"assets\" is not readable: " + failure.message());
        }
    }
    // A missing list means a manifest without assets, not an error.
    if (assets.isNull()) assets = rt::Dynamic::array();
    try {
        if (!assets.isArray()) refuse("\"assets\" must be a list");
        // All entries are checked before any is copied, as cleanEntries relies on them being
        // records with fields of the right type. The index in messages counts from 0.
        for (size_t i = 0; i < assets.arr()->size(); ++i) checkEntry((*assets.arr())[i], i);
        manifest->assets = cleanEntries(*assets.arr());
    } catch (...) {
        // The failing path must discard too: decoded values that refer to each other in a cycle
        // would keep one another alive after the exception.
        rt::Unserializer::discard(assets);
        throw;
    }
    // Decoded text can hold references between values; only the clean copy is kept.
    rt::Unserializer::discard(assets);

    // The manifest's own root is taken below the caller's: "packs" and "ui" are joined into one
    // path. If either is empty the other is used unchanged.
    std::optional<std::string> ownRoot = optionalText(data, "rootPath");
    std::string own = ownRoot.value_or("");
    if (!rootPath.empty())
        manifest->rootPath = own.empty() ? rootPath : storage::joinPath(rootPath, own);
    else
        manifest->rootPath = own;
    return manifest;
}

rt::Ref<AssetManifest> AssetManifest::fromFile(const std::string& path, const std::optional<std::string>& rootPath) {
    std::string file = path;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // Trailing slashes are gone by now, so "packs/ui.bundle/" counts as a bundle as well. The
    // length test comes first because size() - 7 would wrap around for shorter names.
    bool bundle = trimmed.size() >= 7 && trimmed.compare(trimmed.size() - 7, 7, ".bundle") == 0;
    if (bundle) file = trimmed + "/library.json";
    // Tested before reading so that a missing file gives null, while one that exists but cannot be
    // read, or is too long, fails with a message.
    if (!storage::SaveFile::exists(file)) return nullptr;
    std::string error;
    auto text = storage::PlainFile::tryRead(file, &error, MAX_FILE_SIZE);
    if (!text) rt::fail("cannot read manifest \"" + file + "\": " + error);
    // Entry paths are relative to the manifest's own folder unless the caller says otherwise.
    std::string root = rootPath ? *rootPath : bundle ? trimmed : std::filesystem::path(file).parent_path().string();
    // parse knows only the text, so its failures are caught to add which file they came from.
    try {
        return parse(*text, root);
    } catch (const rt::Failure& failure) {
        rt::fail("cannot read manifest \"" + file + "\": " + failure.message());
    }
}

}  // namespace platform::assets
