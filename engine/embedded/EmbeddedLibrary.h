#pragma once
// The asset library of the engine's compiled-in resources, addressed by the asset ids they
// stand for ("zazovu/images/ui/button.png", "zazovu/sounds/beep.ogg", "assets/fonts/vcr.ttf").
// Installed behind the "default" library, so ids that no file provides still resolve.
#include <string>

#include "platform/assets/AssetLibrary.h"

namespace zazovu::embedded {

class EmbeddedLibrary : public platform::assets::AssetLibrary {
    RT_CLASS(EmbeddedLibrary)
public:
    void construct();

    std::optional<platform::assets::AssetType> getType(const std::string& id) override;
    std::string getPath(const std::string&) override { return ""; }
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override;
    // A compiled-in font, registered under the family name the program asks for.
    rt::Ref<platform::text::Font> getFont(const std::string& id) override;
    std::vector<std::string> list(std::optional<platform::assets::AssetType> type = std::nullopt) override;
    void load() override { loaded_ = true; }

    // The family name the program uses for a compiled-in font ("Nokia Cellphone FC Small"
    // for "zazovu/fonts/nokiafc22.ttf"); empty for other ids.
    static std::string familyOf(const std::string& id);
    // Registers the compiled-in font a font class stands for
    // ("__ASSET__OPENFL__assets_fonts_vcr_ttf"); null when there is no such font.
    static rt::Ref<platform::text::Font> registerFontClass(const std::string& className);
    // Puts the library behind "default", lets manifest entries name compiled-in classes
    // ("className"), and registers the five fonts. Called once at start-up.
    static void install();
};

}  // namespace zazovu::embedded
