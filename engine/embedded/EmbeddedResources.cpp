/*
 * Looks up compiled-in resources by scanning the table up to the entry with a null name, so the
 * first match wins.
 */
#include "engine/embedded/EmbeddedResources.h"

#include <memory>

namespace zazovu::embedded {

std::size_t EmbeddedResources::count() {
    std::size_t n = 0;
    for (auto* r = table(); r->name; ++r) ++n;
    return n;
}

const EmbeddedResource* EmbeddedResources::find(std::string_view name) {
    for (auto* r = table(); r->name; ++r)
        if (name == r->name) return r;
    return nullptr;
}

const EmbeddedResource* EmbeddedResources::findByAssetPath(std::string_view path) {
    // Entries may have an empty asset path; an empty query would match the first of those.
    if (path.empty()) return nullptr;
    for (auto* r = table(); r->name; ++r)
        if (path == r->assetPath) return r;
    return nullptr;
}

rt::Ref<rt::Bytes> EmbeddedResources::getBytes(std::string_view name) {
    auto* r = find(name);
    if (!r) return nullptr;
    return std::make_shared<rt::Bytes>(r->bytes, r->bytes + r->size);
}

}  // namespace zazovu::embedded
