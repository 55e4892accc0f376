/*
 * Answers the platform's asset questions from the mod index first and from the game's library
 * otherwise. Most lookups start with `modHas`, which decides the side; text additionally passes
 * through the index's merges and appends, whichever side it came from. The links to the backend
 * and the index are weak, so once the index is gone or `destroy` has run, the mod side simply has
 * nothing. Types are translated between the loader's kinds and the platform's on the way.
 */
#include "modloader/backends/LimeModLibrary.h"

#include <algorithm>

#include "modloader/ModlayerReport.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "modloader/fs/ModlayerFileSystem.h"
#include "modloader/util/Util.h"
#include "platform/log/Trace.h"
#include "platform/text/Font.h"
#include "runtime/ClassValueConvert.h"

namespace modlayer::backends {

using platform::assets::AssetType;

void LimeModLibrary::construct(const rt::Ref<IBackend>& backend, const rt::Ref<platform::assets::AssetLibrary>& fallback_) {
    AssetLibrary::construct();
    b = backend;
    if (backend) {
        // The link is copied once, so an index set on the backend later is not seen here. Without
        // a backend the given fallback is ignored too.
        p = backend->modlayerLibrary;
        fallback = fallback_;
    }
    hasFallback = fallback != nullptr;
}

void LimeModLibrary::destroy() {
    b.reset();
    p.reset();
    fallback = nullptr;
}

// Not an exact inverse of PolyToLime: AUDIO_GENERIC becomes SOUND there, and SOUND comes back as
// AUDIO_SOUND.
ModlayerAssetType LimeModLibrary::LimeToPoly(std::optional<AssetType> type) {
    if (!type) return ModlayerAssetType::UNKNOWN;
    switch (*type) {
        case AssetType::BINARY:
            return ModlayerAssetType::BYTES;
        case AssetType::FONT:
            return ModlayerAssetType::FONT;
        case AssetType::IMAGE:
            return ModlayerAssetType::IMAGE;
        case AssetType::MUSIC:
            return ModlayerAssetType::AUDIO_MUSIC;
        case AssetType::SOUND:
            return ModlayerAssetType::AUDIO_SOUND;
        case AssetType::TEXT:
            return ModlayerAssetType::TEXT;
    }
    return ModlayerAssetType::UNKNOWN;
}

AssetType LimeModLibrary::PolyToLime(std::optional<ModlayerAssetType> type) {
    if (!type) return AssetType::BINARY;
    switch (*type) {
        case ModlayerAssetType::AUDIO_GENERIC:
        case ModlayerAssetType::AUDIO_SOUND:
            return AssetType::SOUND;
        case ModlayerAssetType::AUDIO_MUSIC:
            return AssetType::MUSIC;
        case ModlayerAssetType::FONT:
            return AssetType::FONT;
        case ModlayerAssetType::IMAGE:
            return AssetType::IMAGE;
        case ModlayerAssetType::TEXT:
            return AssetType::TEXT;
        // Kinds with no platform counterpart here, such as BYTES, UNKNOWN, MANIFEST and TEMPLATE,
        // count as binary.
        default:
            return AssetType::BINARY;
    }
}

// An absent `type` asks whether the index has the id at all. Callers lock `p` again without a
// check after a true answer, relying on the index staying alive between the two calls.
bool LimeModLibrary::modHas(const std::string& id, std::optional<ModlayerAssetType> type) {
    auto index = p.lock();
    return index && index->check(id, type);
}

bool LimeModLibrary::exists(const std::string& id, std::optional<AssetType> type) {
    // No type is a question of existence alone, as it is for every other library.
    if (modHas(id, type ? std::optional(LimeToPoly(type)) : std::nullopt)) return true;
    // A mod file of another type does not hide the game's asset: the game's library is still asked
    // for the id with the requested type.
    return fallback && fallback->exists(id, type);
}

std::optional<AssetType> LimeModLibrary::getType(const std::string& id) {
    if (modHas(id)) return PolyToLime(p.lock()->getType(id));
    return fallback ? fallback->getType(id) : std::nullopt;
}

std::string LimeModLibrary::getPath(const std::string& id) {
    if (modHas(id)) return p.lock()->file(id);
    return fallback ? fallback->getPath(id) : "";
}

rt::Ref<rt::Bytes> LimeModLibrary::getBytes(const std::string& id) {
    // Once a mod has the id, the game's copy is out of play: a mod file with no path or one that
    // fails to read gives null, not the game's bytes.
    if (!modHas(id)) return fallback ? fallback->getBytes(id) : nullptr;
    std::string path = p.lock()->file(id);
    try {
        return path.empty() ? nullptr : fs::ModlayerFileSystem::getFileBytes(path);
    } catch (const rt::Failure& failure) {
        platform::log::trace(failure.message());
        return nullptr;
    }
}

std::optional<std::string> LimeModLibrary::getText(const std::string& id) {
    std::optional<std::string> text;
    if (modHas(id)) {
        // The bytes become the text unchanged, with no decoding.
        if (auto bytes = getBytes(id)) text = std::string(bytes->begin(), bytes->end());
    } else if (fallback) {
        text = fallback->getText(id);
    }
    auto index = p.lock();
    // Changes apply on top of the chosen base, so a mod can alter a game text without replacing
    // it. With no base text nothing is merged, and `getBytes` returns the file without these
    // changes.
    if (text && index) text = index->mergeAndAppendText(id, *text);
    return text;
}

rt::Ref<platform::text::Font> LimeModLibrary::getFont(const std::string& id) {
    if (!modHas(id)) return fallback ? fallback->getFont(id) : nullptr;
    auto bytes = getBytes(id);
    return bytes ? fontFromBytes(*bytes, id) : nullptr;
}

// Warns about merge and append files whose target exists nowhere. It asks the fallback as well as
// the index, so both must be in place when it runs.
void LimeModLibrary::reportChangesWithoutBase() {
    auto index = p.lock();
    if (!index || !index->dirs) return;
    for (auto& [key, kind] : index->type) {
        bool merge = key.rfind("_merge/", 0) == 0;
        if (!merge && key.rfind("_append/", 0) != 0) continue;
        // Cuts the 7 characters of "_merge/" or the 8 of "_append/": "_append/data/list.txt" gives
        // "data/list.txt", which is looked up in the index, then in the game as
        // "assets/data/list.txt" and as "data/list.txt".
        std::string target = key.substr(merge ? 7 : 8);
        // The game's ids carry "assets/", which mod paths leave out.
        if (index->check(target) || (fallback && (fallback->exists("assets/" + target) || fallback->exists(target)))) continue;
        // The index has one entry per key, though several mods may carry the same file, so the
        // folders are searched and each one holding it gets its own warning.
        for (size_t i = 0; i < index->dirs->size(); ++i) {
            const auto& folder = (*index->dirs)[i];
            if (!folder || !fs::ModlayerFileSystem::existsInside(*folder, key)) continue;
            std::string file = util::Util::pathJoin(*folder, key);
            // While this lives, the warning's record names this folder and file.
            ModlayerReport::Reading reading(*folder, file);
            ModlayerReport::warning(merge ? "merge_error" : "append_error",
                                    "Mod file \"" + file + "\" " + (merge ? "merges into" : "appends to") + " \"" + target +
                                        "\", which neither the game nor a mod has: it is never applied");
        }
    }
}

std::vector<std::string> LimeModLibrary::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    if (auto index = p.lock())
        for (auto& [key, kind] : index->type) {
            // Merge and append files are changes to other assets, not assets of their own, so they
            // are not listed.
            if (key.rfind("_append", 0) == 0 || key.rfind("_merge", 0) == 0) continue;
            if (!type || exists(key, type)) ids.push_back(key);
        }
    if (fallback) {
        // Marks where the mod ids end. Game ids are compared with that part only: mods a, b and
        // game b, c give a, b, c. The search bounds are taken anew each time because `push_back`
        // may move the storage.
        size_t mods = ids.size();
        for (auto& id : fallback->list(type))
            if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(mods), id) ==
                ids.begin() + static_cast<std::ptrdiff_t>(mods))
                ids.push_back(id);
    }
    return ids;
}

}  // namespace modlayer::backends

RT_REGISTER(modlayer::backends::LimeModLibrary, "modlayer.backends.LimeModLibrary", platform::assets::AssetLibrary) {
    using modlayer::backends::LimeModLibrary;
    using modlayer::backends::ModlayerAssetLibrary;
    // Both weak links are locked for reading by name, giving null once their object is gone; no
    // setter is supplied for them.
    c.fieldBy("b", [](LimeModLibrary& l) { return rt::Dynamic(l.b.lock()); });
    c.fieldBy("p", [](LimeModLibrary& l) { return rt::Dynamic(l.p.lock()); });
    RT_FIELD(c, fallback);
    RT_FIELD(c, hasFallback);
    RT_METHOD(c, destroy);
    // By name the types are texts, the platform's two kinds that have no value in this layer
    // ("MANIFEST", "TEMPLATE") included.
    c.staticFunction("LimeToPoly", [](const std::vector<rt::Dynamic>& a) {
        std::string name = a.empty() || a[0].isNull() ? "" : a[0].toString();
        if (name == "MANIFEST" || name == "TEMPLATE") return rt::Dynamic(name);
        auto type = platform::assets::assetTypeFromName(name);
        // A name the platform does not recognise becomes UNKNOWN instead of failing.
        return rt::toDynamic(type ? LimeModLibrary::LimeToPoly(type) : modlayer::backends::ModlayerAssetType::UNKNOWN);
    });
    c.staticFunction("PolyToLime", [](const std::vector<rt::Dynamic>& a) {
        if (a.empty() || a[0].isNull()) return rt::Dynamic("BINARY");
        auto type = rt::fromDynamic<modlayer::backends::ModlayerAssetType>(a[0]);
        // Handled before the typed conversion, which would turn both kinds into BINARY and lose
        // the name.
        if (type == modlayer::backends::ModlayerAssetType::MANIFEST || type == modlayer::backends::ModlayerAssetType::TEMPLATE)
            return rt::toDynamic(type);
        return rt::Dynamic(platform::assets::assetTypeName(LimeModLibrary::PolyToLime(type)));
    });
}
