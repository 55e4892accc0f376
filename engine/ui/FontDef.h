#pragma once
// A widget's text style: font name and file, a text format and a border. The file follows the
// toolkit's font ids ("assets/fonts/" + name + style letter b, i or z + ".ttf"/".otf") and its
// style letter is rewritten whenever the bold and italic flags change.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/BorderDef.h"
#include "platform/text/TextFormat.h"
#include "runtime/Xml.h"

namespace platform::text {
class TextField;
}

namespace zazovu::ui {

class FontDef : public rt::Object {
    RT_CLASS(FontDef)
public:
    static inline std::vector<std::string> EXTENSIONS{".ttf", ".otf"};

    std::optional<std::string> name;
    std::string extension = ".ttf";
    std::string file;
    rt::Ref<platform::text::TextFormat> format;
    rt::Ref<BorderDef> border;
    rt::Int _size = 0;

    void construct(const std::optional<std::string>& name = std::nullopt, const std::optional<std::string>& extension = std::string(".ttf"),
                   const std::optional<std::string>& file = std::string(), const rt::Ref<platform::text::TextFormat>& format = nullptr,
                   const rt::Ref<BorderDef>& border = nullptr);

    rt::Int get_size();
    rt::Int set_size(rt::Int value);

    void apply(const rt::Ref<platform::text::TextField>& textField = nullptr, const rt::Ref<text::FlxText>& flxText = nullptr);
    rt::Ref<platform::text::TextField> applyTxt(const rt::Ref<platform::text::TextField>& textField);
    rt::Ref<text::FlxText> applyFlx(const rt::Ref<text::FlxText>& flx);
    rt::Ref<FontDef> clone();
    void fixFontName();
    void setFontStyle(const std::optional<std::string>& word);
    // Fills name, file and the bold and italic flags from a font id or a registered family
    // name, as far as a font asset exists for it; nothing is changed for a missing font.
    void fromStr(const std::optional<std::string>& text, rt::Int depth = 0);
    static std::string getFontStyle(const std::optional<std::string>& text);
    static std::string getFontExtension(const std::optional<std::string>& text);
    static std::optional<std::string> stripFontExtensions(const std::optional<std::string>& text);
    std::string toString() override;

    // A definition read from a layout element's "font", "style", "size", "color", "align" and
    // border attributes.
    static rt::Ref<FontDef> fromXML(const rt::Ref<rt::Xml>& element);
    static rt::Ref<FontDef> copyFromTextField(const rt::Ref<platform::text::TextField>& field);
    static rt::Ref<FontDef> copyFromFlxText(const rt::Ref<text::FlxText>& text);
};

}  // namespace zazovu::ui
