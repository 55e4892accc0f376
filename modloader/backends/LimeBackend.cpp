/*
 * Swaps a mod library in and out of the platform's "default" slot and answers lookups through it.
 * `init` remembers the game's library, wraps it and registers the wrapper; `destroy` undoes this.
 * The remembered library is static, shared by all backends of this type, and outlives each of
 * them. Between `destroy` and the next `init` the lookups find nothing.
 */
#include "modloader/backends/LimeBackend.h"

#include "modloader/backends/LimeModLibrary.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "modloader/util/Util.h"
#include "platform/assets/Assets.h"

namespace modlayer::backends {

using platform::assets::Assets;

rt::Ref<platform::assets::AssetLibrary> LimeBackend::getDefaultAssetLibrary() {
    auto registered = Assets::getLibrary("default");
    // The game's library is whatever stands registered that is no mod library: a program (or
    // a test) that registered another one, or none, since the last activation means that one.
    if (auto mods = rt::cast<LimeModLibrary>(registered)) {
        // With a mod library in the slot, the remembered library is kept; only when none is
        // remembered is it taken from behind that mod library. Wrapping the mod library itself
        // would stack one set of mods on another.
        if (!defaultAssetLibrary) defaultAssetLibrary = mods->fallback;
    } else {
        defaultAssetLibrary = registered;
    }
    return defaultAssetLibrary;
}

void LimeBackend::restoreDefaultAssetLibrary() {
    // Only a mod library is taken down: a library registered over it since is left in place.
    if (!rt::cast<LimeModLibrary>(Assets::getLibrary("default"))) return;
    Assets::registerLibrary("default", defaultAssetLibrary);
}

void LimeBackend::init() {
    fallback = getDefaultAssetLibrary();
    // The mod library copies this backend's link to the index while it is made, so the index must
    // have set `modlayerLibrary` before `init` runs.
    modLibrary = rt::make<LimeModLibrary>(self<LimeBackend>(), fallback);
    Assets::registerLibrary("default", modLibrary);
    modLibrary->reportChangesWithoutBase();
}

void LimeBackend::destroy() {
    // The game's library returns to the slot first, because `modLibrary->destroy` drops its
    // fallback and a library still registered then would no longer find the game's files.
    restoreDefaultAssetLibrary();
    modlayerLibrary.reset();
    if (modLibrary) modLibrary->destroy();
    modLibrary = nullptr;
    fallback = nullptr;
}

void LimeBackend::clearCache() {
    if (!defaultAssetLibrary) return;
    Assets::cache.clear();
}

bool LimeBackend::exists(const std::string& id) { return modLibrary && modLibrary->exists(id); }
rt::Ref<rt::Bytes> LimeBackend::getBytes(const std::string& id) { return modLibrary ? modLibrary->getBytes(id) : nullptr; }
std::optional<std::string> LimeBackend::getText(const std::string& id) { return modLibrary ? modLibrary->getText(id) : std::nullopt; }

std::optional<std::string> LimeBackend::getPath(const std::string& id) {
    std::string path = modLibrary ? modLibrary->getPath(id) : "";
    // The library says "no path" with an empty text, the backend contract with an absent value.
    if (path.empty()) return std::nullopt;
    return path;
}

std::vector<std::string> LimeBackend::list(std::optional<ModlayerAssetType> type) {
    if (!modLibrary) return {};
    // An absent type must stay absent: PolyToLime would turn it into BINARY and the list would be
    // filtered instead of complete.
    return modLibrary->list(type ? std::optional(LimeModLibrary::PolyToLime(type)) : std::nullopt);
}

std::string LimeBackend::stripAssetsPrefix(const std::string& id) { return util::Util::stripAssetsPrefix(id); }

}  // namespace modlayer::backends

RT_REGISTER(modlayer::backends::LimeBackend, "modlayer.backends.LimeBackend", modlayer::backends::IBackend) {
    RT_FIELD(c, modLibrary);
    RT_FIELD(c, fallback);
    RT_STATIC(c, defaultAssetLibrary);
    RT_STATIC_METHOD(c, getDefaultAssetLibrary);
    RT_STATIC_METHOD(c, restoreDefaultAssetLibrary);
}
