/*
 * Serves the compiled-in resources as an asset library: an id is looked up in the resource table,
 * and the entry found is typed, copied out as bytes or registered as a font. At start-up install
 * makes one instance the built-in library, hooks up the lookup of class names and registers the
 * listed fonts. A font needs both a row in the name table here and a resource entry; without
 * either, getFont hands over to the base class.
 */
#include "engine/embedded/EmbeddedLibrary.h"

#include <string_view>

#include "engine/embedded/EmbeddedResources.h"
#include "platform/assets/Assets.h"
#include "platform/text/Font.h"

RT_REGISTER(zazovu::embedded::EmbeddedLibrary, "zazovu.embedded.EmbeddedLibrary", platform::assets::AssetLibrary) {}

namespace zazovu::embedded {

using platform::assets::AssetType;

namespace {

struct FontName {
    const char* path;
    const char* family;
};
constexpr FontName fontNames[] = {
    {"assets/fonts/comic.ttf", "Comic Sans MS"},   {"assets/fonts/pixel.otf", "Pixel Arial 11 Bold"},
    {"assets/fonts/vcr.ttf", "VCR OSD Mono"},      {"zazovu/fonts/nokiafc22.ttf", "Nokia Cellphone FC Small"},
    {"zazovu/fonts/monsterrat.ttf", "Monsterrat"},
};

// The resource name decides first. The extension-based guess on the asset path is only for names
// without these prefixes, such as "__ASSET__:file_" entries.
std::optional<AssetType> typeOf(const EmbeddedResource& r) {
    std::string_view name = r.name;
    if (name.starts_with("__ASSET__:image_") || name.starts_with("__ASSET__:bitmap_")) return AssetType::IMAGE;
    if (name.starts_with("__ASSET__:sound_")) return AssetType::SOUND;
    if (name.starts_with("LIME_font_")) return AssetType::FONT;
    return platform::assets::assetTypeOfPath(r.assetPath);
}

// "__ASSET__zazovu_images_ui_button_png" (or a bitmap class name) → its resource.
const EmbeddedResource* findClass(const std::string& className) {
    // The first prefix with a table entry wins, so a class name held both as an image and as a
    // sound gives the image.
    for (const char* prefix : {"__ASSET__:image_", "__ASSET__:bitmap_", "__ASSET__:file_", "__ASSET__:sound_", "LIME_font_"})
        if (auto* r = EmbeddedResources::find(prefix + className)) return r;
    return nullptr;
}

}  // namespace

void EmbeddedLibrary::construct() {
    AssetLibrary::construct();
    loaded_ = true;
}

std::optional<AssetType> EmbeddedLibrary::getType(const std::string& id) {
    auto* r = EmbeddedResources::findByAssetPath(id);
    if (!r) return std::nullopt;
    return typeOf(*r);
}

rt::Ref<rt::Bytes> EmbeddedLibrary::getBytes(const std::string& id) {
    auto* r = EmbeddedResources::findByAssetPath(id);
    if (!r) return nullptr;
    return std::make_shared<rt::Bytes>(r->bytes, r->bytes + r->size);
}

std::string EmbeddedLibrary::familyOf(const std::string& id) {
    for (auto& f : fontNames)
        if (id == f.path) return f.family;
    return "";
}

rt::Ref<platform::text::Font> EmbeddedLibrary::getFont(const std::string& id) {
    std::string family = familyOf(id);
    auto bytes = family.empty() ? nullptr : getBytes(id);
    if (!bytes) return AssetLibrary::getFont(id);
    // A family that is already registered is reused, so asking twice for one id does not register
    // the font again.
    if (auto known = platform::text::Font::find(family)) return known;
    return platform::text::Font::registerFont(family, *bytes);
}

std::vector<std::string> EmbeddedLibrary::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    for (auto* r = EmbeddedResources::table(); r->name; ++r)
        if (r->assetPath[0] && exists(r->assetPath, type)) ids.push_back(r->assetPath);
    return ids;
}

rt::Ref<platform::text::Font> EmbeddedLibrary::registerFontClass(const std::string& className) {
    const std::string prefix = "__ASSET__OPENFL__";
    if (className.compare(0, prefix.size(), prefix) != 0) return nullptr;
    // "__ASSET__OPENFL__assets_fonts_vcr_ttf" becomes "LIME_font___ASSET__assets_fonts_vcr_ttf",
    // the name under which the table holds it.
    auto* r = EmbeddedResources::find("LIME_font___ASSET__" + className.substr(prefix.size()));
    if (!r) return nullptr;
    return rt::make<EmbeddedLibrary>()->getFont(r->assetPath);
}

void EmbeddedLibrary::install() {
    auto library = rt::make<EmbeddedLibrary>();
    platform::assets::Assets::setBuiltInLibrary(library);
    // Manifest entries name a class rather than an id, so this goes through findClass instead of
    // the asset path.
    platform::assets::AssetLibrary::classBytes = [](const std::string& className) -> rt::Ref<rt::Bytes> {
        auto* r = findClass(className);
        if (!r) return nullptr;
        return std::make_shared<rt::Bytes>(r->bytes, r->bytes + r->size);
    };
    for (auto& f : fontNames) library->getFont(f.path);
}

}  // namespace zazovu::embedded
