/*
 * Reads, holds and applies the look of a text. A definition comes from a layout element through
 * fromXML or from a live text through the two copyFrom methods, and goes out through apply,
 * applyTxt or applyFlx. Bold and italic are kept twice, as flags in the format and as the last
 * letter of the file name: setFontStyle sets the flags and then has fixFontName rewrite the file.
 * The size has its home in the format too, and _size follows it.
 */
#include "engine/ui/FontDef.h"

#include "engine/text/FlxText.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FontFixer.h"
#include "engine/ui/U.h"
#include "engine/util/FlxColor.h"
#include "platform/assets/Assets.h"
#include "platform/text/TextField.h"
#include "runtime/Num.h"

namespace zazovu::ui {

using platform::text::TextFormat;
using platform::text::TextFormatAlign;

// ---- BorderDef ---------------------------------------------------------------------------

void BorderDef::construct(text::FlxTextBorderStyle newStyle, rt::Int newColor, rt::Float newSize, rt::Float newQuality) {
    style = newStyle;
    color = newColor;
    size = newSize;
    quality = newQuality;
}

rt::Ref<text::FlxText> BorderDef::apply(const rt::Ref<text::FlxText>& t) {
    t->set_borderStyle(style);
    t->set_borderColor(color);
    t->set_borderSize(size);
    t->set_borderQuality(quality);
    return t;
}

// Two notations are read. A non-empty "border" names the style, and the shorthand attributes are
// then ignored even if the word is unknown and the style stays NONE. Otherwise the first usable
// one of shadow, outline and outline_fast gives style and colour together.
rt::Ref<BorderDef> BorderDef::fromXML(const rt::Ref<rt::Xml>& element) {
    using text::FlxTextBorderStyle;
    std::string word = U::xml_str(element, "border");
    rt::Int colour = U::xml_color(element, "border_color", true, 0).value_or(0);
    rt::Float size = U::xml_f(element, "border_size", 1);
    rt::Float quality = U::xml_f(element, "border_quality", 0);
    auto border = rt::make<BorderDef>(FlxTextBorderStyle::NONE, colour, size, quality);
    if (!word.empty()) {
        if (word == "outline")
            border->style = FlxTextBorderStyle::OUTLINE;
        else if (word == "outline_fast")
            border->style = FlxTextBorderStyle::OUTLINE_FAST;
        else if (word == "shadow")
            border->style = FlxTextBorderStyle::SHADOW;
        return border;
    }
    struct Shorthand {
        const char* attribute;
        bool lowerCase;
        FlxTextBorderStyle style;
    };
    for (auto [attribute, lowerCase, style] :
         {Shorthand{"shadow", true, FlxTextBorderStyle::SHADOW}, Shorthand{"outline", true, FlxTextBorderStyle::OUTLINE},
          Shorthand{"outline_fast", false, FlxTextBorderStyle::OUTLINE_FAST}}) {
        std::string value = U::xml_str(element, attribute, lowerCase);
        // These values do not ask for a border, so the next attribute is tried: with shadow="none"
        // and outline="red" the outline is used.
        if (value.empty() || value == "false" || value == "none") continue;
        border->style = style;
        auto parsed = util::FlxColor::fromString(value);
        // Replaces border_color. A value that is no colour still turns the style on, with colour
        // 0, whereas a malformed border_color throws in xml_color.
        border->color = parsed ? static_cast<rt::Int>(*parsed) : 0;
        break;
    }
    return border;
}

rt::Ref<BorderDef> BorderDef::clone() { return rt::make<BorderDef>(style, color, size, quality); }

std::string BorderDef::toString() {
    return "{style:" + rt::enumName(style) + ",color:" + std::to_string(color) + ",size:" + rt::num::format(size) +
           ",quality:" + rt::num::format(quality) + "}";
}

// ---- FontDef -----------------------------------------------------------------------------

void FontDef::construct(const std::optional<std::string>& newName, const std::optional<std::string>& newExtension,
                        const std::optional<std::string>& newFile, const rt::Ref<TextFormat>& newFormat,
                        const rt::Ref<BorderDef>& newBorder) {
    _size = 0;
    name = newName;
    extension = newExtension.value_or(".ttf");
    file = newFile.value_or("");
    // A format or border passed in is shared, not copied, so later changes reach the caller's
    // object too. Null ones are replaced, which lets applyFlx and setFontStyle use them without a
    // test.
    format = newFormat ? newFormat : rt::make<TextFormat>();
    border = newBorder ? newBorder : rt::make<BorderDef>(text::FlxTextBorderStyle::NONE, 0);
}

// While there is a format its size is the one that counts, so a size written straight to the
// format is picked up here. A format with no size reads as 0.
rt::Int FontDef::get_size() {
    if (format) _size = format->size ? rt::num::toInt(*format->size) : 0;
    return _size;
}

rt::Int FontDef::set_size(rt::Int value) {
    if (format) format->size = value;
    _size = value;
    return value;
}

void FontDef::apply(const rt::Ref<platform::text::TextField>& textField, const rt::Ref<text::FlxText>& flxText) {
    if (textField) textField->setTextFormat(format);
    if (flxText) applyFlx(flxText);
}

rt::Ref<platform::text::TextField> FontDef::applyTxt(const rt::Ref<platform::text::TextField>& textField) {
    textField->setTextFormat(format);
    return textField;
}

// An absent alignment stays absent and an empty file leaves the font unset, but an absent size
// becomes 0 and an absent colour 0xFFFFFFFF. flx, format and border must not be null.
rt::Ref<text::FlxText> FontDef::applyFlx(const rt::Ref<text::FlxText>& flx) {
    std::optional<std::string> alignment;
    if (format->align) {
        switch (*format->align) {
            case TextFormatAlign::CENTER:
                alignment = "center";
                break;
            case TextFormatAlign::JUSTIFY:
                alignment = "justify";
                break;
            case TextFormatAlign::RIGHT:
                alignment = "right";
                break;
            default:
                alignment = "left";
                break;  // LEFT, END and START
        }
    }
    std::optional<std::string> font;
    if (!file.empty()) font = file;
    rt::Int size = format->size ? rt::num::toInt(*format->size) : 0;
    flx->setFormat(font, size, format->color ? *format->color : static_cast<rt::Int>(0xFFFFFFFFu), alignment, border->style, border->color);
    // Line and letter spacing are not among the setFormat arguments above, so they go to the inner
    // text field in a format that holds nothing else.
    auto spacing = rt::make<TextFormat>();
    spacing->leading = format->leading;
    spacing->letterSpacing = format->letterSpacing;
    if (flx->textField) flx->textField->set_defaultTextFormat(spacing);
    return flx;
}

rt::Ref<FontDef> FontDef::clone() {
    rt::Ref<TextFormat> copy;
    if (format) {
        copy =
            rt::make<TextFormat>(format->font, format->size, format->color, format->bold, format->italic, format->underline, format->url,
                                 format->target, format->align, format->leftMargin, format->rightMargin, format->indent, format->leading);
        copy->letterSpacing = format->letterSpacing;
    }
    auto result = rt::make<FontDef>(name, extension, file, copy, border ? border->clone() : nullptr);
    // Writes the size into the copy's format as well, so a source with no size gives a clone whose
    // size is 0, not absent.
    result->set_size(get_size());
    return result;
}

// Rebuilds file as stem, style letter and extension from the current flags. With only italic set,
// "arialb.ttf" is split into letter b and extension .ttf, the stem "arialb" loses its b, and the
// result is "ariali.ttf".
void FontDef::fixFontName() {
    if (file.empty()) return;
    std::string letter = getFontStyle(file), ext = getFontExtension(file);
    std::string stem = stripFontExtensions(file).value_or("");
    if (!letter.empty() && !stem.empty()) stem.pop_back();
    bool bold = format && format->bold.value_or(false), italic = format && format->italic.value_or(false);
    std::string newLetter = bold && italic ? "z" : bold ? "b" : italic ? "i" : "";
    file = stem + newLetter + ext;
}

// Both flags are written each time: an unlisted word, an empty one or null clears them. "bold"
// turns "arial.ttf" into "arialb.ttf", and a following empty word turns it back. The flags have to
// be set before fixFontName, which reads them.
void FontDef::setFontStyle(const std::optional<std::string>& word) {
    std::string w = U::toLower(word.value_or(""));
    bool bold = false, italic = false;
    if (w == "b" || w == "bold") {
        bold = true;
    } else if (w == "all" || w == "bi" || w == "bold-italic" || w == "bolditalic" || w == "both" || w == "ib" || w == "italicbold" ||
               w == "z") {
        bold = italic = true;
    } else if (w == "i" || w == "italic") {
        italic = true;
    }
    format->bold = bold;
    format->italic = italic;
    fixFontName();
}

// Takes the flags from the style letter of the resolved text, then looks for an asset. If
// "assets/fonts/arial.ttf" exists, file gets the whole id, name gets it without the extension, and
// a nested call runs on the bare id. Only depths 0 to 3 do any work, which bounds the nesting.
void FontDef::fromStr(const std::optional<std::string>& textArg, rt::Int depth) {
    if (depth > 3) return;
    using platform::assets::Assets;
    using platform::assets::AssetType;
    std::string text = FontFixer::fix(textArg.value_or(""));
    std::string style = getFontStyle(text);
    setFontStyle(style);
    std::optional<std::string> found;
    for (auto& ext : EXTENSIONS) {
        if (text.find(ext) == std::string::npos || !Assets::exists(text, AssetType::FONT)) continue;
        std::string bare = text;
        for (size_t at; (at = bare.find(ext)) != std::string::npos;) bare.erase(at, ext.size());
        name = bare;
        file = text;
        found = ext;
        break;
    }
    if (!found) {
        for (auto& ext : EXTENSIONS) {
            if (!Assets::exists(text + ext, AssetType::FONT)) continue;
            name = text;
            file = text + ext;
            break;
        }
        // file may just have been replaced, so its letter and the flags are brought into line once
        // more.
        setFontStyle(style);
        return;
    }
    std::string stem = stripFontExtensions(text).value_or("");
    if (getFontStyle(stem).empty())
        fromStr(stem, depth + 1);
    else
        fromStr(stem.substr(stem.size() - 1), depth + 1);
}

// A missing font attribute gives an empty file. The style is applied once file is in place, so
// that its letter and the flags agree.
rt::Ref<FontDef> FontDef::fromXML(const rt::Ref<rt::Xml>& element) {
    std::string face = U::xml_str(element, "font");
    std::string style = U::xml_str(element, "style");
    std::string fontFile = face.empty() ? std::string() : FlxUI::font(face, style);
    rt::Int size = FlxUI::fontSize(fontFile, U::xml_i(element, "size", 8));
    rt::Int colour = U::xml_color(element, "color", true, -1).value_or(0);
    std::string word = U::toLower(U::xml_str(element, "align"));
    TextFormatAlign align = word == "center"    ? TextFormatAlign::CENTER
                            : word == "justify" ? TextFormatAlign::JUSTIFY
                            : word == "right"   ? TextFormatAlign::RIGHT
                                                : TextFormatAlign::LEFT;
    auto def = rt::make<FontDef>(face, ".ttf", fontFile);
    def->format->color = colour;
    def->format->size = size;
    def->format->align = align;
    def->set_size(size);
    def->setFontStyle(style);
    def->border = BorderDef::fromXML(element);
    return def;
}

// fromStr finds name and file from the field's font id; the field's own values then overwrite the
// format, including the bold and italic flags that fromStr derived.
rt::Ref<FontDef> FontDef::copyFromTextField(const rt::Ref<platform::text::TextField>& field) {
    auto d = field->get_defaultTextFormat();
    auto def = rt::make<FontDef>(std::string());
    def->fromStr(d->font);
    auto& f = *def->format;
    f.font = d->font;
    f.size = d->size;
    f.color = d->color;
    f.bold = d->bold;
    f.italic = d->italic;
    f.underline = d->underline;
    f.url = d->url;
    f.letterSpacing = d->letterSpacing;
    f.leading = d->leading;
    f.target = d->target;
    f.align = d->align;
    return def;
}

rt::Ref<FontDef> FontDef::copyFromFlxText(const rt::Ref<text::FlxText>& t) {
    auto def = copyFromTextField(t->textField);
    // Runs after the field's values were copied, so bold and italic finally follow the style
    // letter of this font id.
    def->fromStr(t->get_font());
    def->border->style = t->borderStyle;
    def->border->color = t->borderColor;
    def->border->quality = t->borderQuality;
    def->border->size = t->borderSize;
    return def;
}

// Answers the last character before the extension, in lower case, if it is b, i or z: "arialB.ttf"
// gives "b", while "arial.ttf" and null give an empty text.
std::string FontDef::getFontStyle(const std::optional<std::string>& text) {
    if (!text) return "";
    std::string stem = stripFontExtensions(text).value_or("");
    if (stem.empty()) return "";
    std::string last = U::toLower(stem.substr(stem.size() - 1));
    return last == "b" || last == "i" || last == "z" ? last : "";
}

std::string FontDef::getFontExtension(const std::optional<std::string>& text) {
    if (!text) return "";
    for (auto& ext : EXTENSIONS)
        if (text->find(ext) != std::string::npos) return ext;
    return "";
}

// Removes every occurrence, not just a trailing one: "a.ttf.otf" becomes "a". Entries of
// EXTENSIONS must not be empty, since an empty one would be found at 0 after each erase and the
// loop would not end.
std::optional<std::string> FontDef::stripFontExtensions(const std::optional<std::string>& text) {
    if (!text) return text;
    std::string out = *text;
    for (auto& ext : EXTENSIONS)
        for (size_t at; (at = out.find(ext)) != std::string::npos;) out.erase(at, ext.size());
    return out;
}

std::string FontDef::toString() {
    rt::Int size = get_size();
    return "{name:" + name.value_or("null") + ",size:" + std::to_string(size) + ",file:" + file + ",extension:" + extension +
           ",format:" + (format ? format->toString() : "null") + ",border:" + (border ? border->toString() : "null") + "}";
}

}  // namespace zazovu::ui

using zazovu::ui::FontDef;

RT_REGISTER(zazovu::ui::BorderDef, "zazovu.ui.BorderDef", rt::Object) {
    RT_FIELD(c, style);
    RT_FIELD(c, color);
    RT_FIELD(c, size);
    RT_FIELD(c, quality);
    RT_METHOD(c, apply);
    RT_METHOD(c, clone);
    RT_METHOD(c, toString);
    RT_STATIC_METHOD(c, fromXML);
}

RT_REGISTER(zazovu::ui::FontDef, "zazovu.ui.FontDef", rt::Object) {
    RT_STATIC(c, EXTENSIONS);
    RT_FIELD(c, name);
    RT_FIELD(c, extension);
    RT_FIELD(c, file);
    RT_FIELD(c, format);
    RT_FIELD(c, border);
    RT_FIELD(c, _size);
    RT_COMPUTED(c, size);
    RT_METHOD(c, get_size);
    RT_METHOD(c, set_size);
    RT_METHOD(c, apply);
    RT_METHOD(c, applyTxt);
    RT_METHOD(c, applyFlx);
    RT_METHOD(c, clone);
    RT_METHOD(c, fixFontName);
    RT_METHOD(c, setFontStyle);
    RT_STATIC_METHOD(c, getFontStyle);
    RT_STATIC_METHOD(c, getFontExtension);
    RT_STATIC_METHOD(c, stripFontExtensions);
    RT_METHOD(c, fromStr);
    RT_METHOD(c, toString);
    RT_STATIC_METHOD(c, fromXML);
    RT_STATIC_METHOD(c, copyFromTextField);
    RT_STATIC_METHOD(c, copyFromFlxText);
}
