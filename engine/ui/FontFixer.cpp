/*
 * Keeps one map from font family names to font files: add fills it and fix looks names up, both
 * calling init first so that the map exists.
 */
#include "engine/ui/FontFixer.h"

#include "platform/assets/Assets.h"
#include "platform/text/Font.h"

namespace zazovu::ui {

using platform::assets::Assets;
using platform::assets::AssetType;

void FontFixer::init() {
    if (!name2File) name2File = std::make_shared<rt::StringMap>();
}

std::string FontFixer::add(const std::string& file, const std::optional<std::string>& familyArg) {
    init();
    std::string family = familyArg.value_or("");
    // A family passed by the caller keeps its first file, whereas a name read from the font itself
    // replaces an earlier entry.
    if (!family.empty() && name2File->has(family)) return name2File->get(family).str();
    if (!Assets::exists(file, AssetType::FONT)) return file;
    auto font = Assets::getFont(file, true);
    if (!font) return file;
    if (family.empty()) family = font->fontName;
    name2File->set(family, rt::Dynamic(file));
    return fix(file);
}

std::string FontFixer::fix(const std::string& text) {
    init();
    // An id with .ttf in it is already a file and skips the lookup.
    if (text.find(".ttf") == std::string::npos && name2File->has(text)) return name2File->get(text).str();
    return text;
}

}  // namespace zazovu::ui

using zazovu::ui::FontFixer;

RT_REGISTER(zazovu::ui::FontFixer, "zazovu.ui.FontFixer", rt::Object) {
    RT_STATIC(c, name2File);
    RT_STATIC_METHOD(c, init);
    RT_STATIC_METHOD(c, add);
    RT_STATIC_METHOD(c, fix);
}
