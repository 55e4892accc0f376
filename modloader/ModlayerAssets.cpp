/*
 * Turns the init parameters into one active mod index and forwards lookups to it. The backend is
 * made first because the index is built around it, and the static `library` changes only once both
 * exist. A failure before that point is reported and returned as null, with the previous index
 * still answering. While no index is installed, the lookups give false, null or an empty list.
 */
#include "modloader/ModlayerAssets.h"

#include "modloader/ModlayerReport.h"
#include "modloader/backends/HEAPSBackend.h"
#include "modloader/backends/LimeBackend.h"
#include "modloader/backends/ModlayerAssetLibrary.h"
#include "modloader/backends/NMEBackend.h"
#include "modloader/backends/OpenFLBackend.h"

namespace modlayer {

using namespace backends;

namespace {

// Null means no backend: an unhandled framework, CUSTOM without a class, or a custom class whose
// object is no IBackend, since the cast then yields null. CUSTOM without a class is reported
// twice, here with the precise reason and again by `init`.
rt::Ref<IBackend> makeBackend(Framework framework, const rt::ClassInfo* customBackend) {
    switch (framework) {
        case Framework::NME:
            return rt::make<NMEBackend>();
        case Framework::LIME:
            return rt::make<LimeBackend>();
        case Framework::OPENFL:
            return rt::make<OpenFLBackend>();
        case Framework::HEAPS:
            return rt::make<HEAPSBackend>();
        case Framework::CUSTOM:
            if (!customBackend) {
                ModlayerReport::error("undefined_custom_backend", "params.customBackend was not defined!");
                return nullptr;
            }
            return rt::cast<IBackend>(customBackend->create());
        default:
            return nullptr;
    }
}

}  // namespace

rt::Ref<ModlayerAssetLibrary> ModlayerAssets::init(const rt::Ref<ModlayerInitParams>& params) {
    // Null `params` count as no settings at all, so the framework is then auto-detected as OPENFL.
    auto given = params ? params->framework : std::nullopt;
    Framework framework = given.value_or(autoDetectFramework());
    if (given)
        ModlayerReport::notice("framework_init", " user specified " + rt::enumName(framework));
    else
        ModlayerReport::notice("framework_autodetect", " going with " + rt::enumName(framework));

    auto backend = makeBackend(framework, params ? params->customBackend : nullptr);
    if (!backend) {
        ModlayerReport::error("failed_create_backend", "could not create a backend for framework(" + rt::enumName(framework) + ")!");
        return nullptr;
    }
    // The new index is built before the old one is switched off, so that a folder which
    // cannot be indexed leaves the mods already active in place.
    rt::Ref<ModlayerAssetLibrary> fresh;
    try {
        fresh = rt::make<ModlayerAssetLibrary>(backend, params ? params->dirs : nullptr, params ? params->parseRules : nullptr,
                                               params ? params->ignoredFiles : std::nullopt, params ? params->extensionMap : std::nullopt);
    } catch (const std::exception& failure) {
        ModlayerReport::error("failed_create_library", failure.what());
        return nullptr;
    }
    // The old index goes before the new backend is switched on. LimeBackend::destroy takes down
    // whichever mod library is registered as "default", so run after `init` it would remove the
    // new one.
    if (library) library->destroy();
    library = fresh;
    backend->init();
    return library;
}

bool ModlayerAssets::exists(const std::string& id) { return library && library->exists(id); }
rt::Ref<rt::Bytes> ModlayerAssets::getBytes(const std::string& id) { return library ? library->getBytes(id) : nullptr; }
std::optional<std::string> ModlayerAssets::getText(const std::string& id) { return library ? library->getText(id) : std::nullopt; }
std::optional<std::string> ModlayerAssets::getPath(const std::string& id) { return library ? library->getPath(id) : std::nullopt; }
std::vector<std::string> ModlayerAssets::list(std::optional<ModlayerAssetType> type) {
    return library ? library->list(type) : std::vector<std::string>{};
}

}  // namespace modlayer

RT_REGISTER(modlayer::ModlayerAssets, "modlayer.ModlayerAssets", rt::Object) {
    RT_STATIC(c, library);
    RT_STATIC_METHOD(c, init);
    RT_STATIC_METHOD(c, exists);
    RT_STATIC_METHOD(c, getBytes);
    RT_STATIC_METHOD(c, getText);
    RT_STATIC_METHOD(c, getPath);
    RT_STATIC_METHOD(c, list);
    RT_STATIC_METHOD(c, autoDetectFramework);
}
