/*
 * Stores the optional parts of a label's look and puts those that are set onto a text.
 */
#include "engine/ui/ButtonLabelStyle.h"

#include "engine/text/FlxText.h"

namespace zazovu::ui {

void ButtonLabelStyle::construct(const rt::Ref<FontDef>& fontArg, const std::optional<std::string>& alignArg,
                                 const std::optional<rt::Int>& colorArg, const rt::Ref<BorderDef>& borderArg) {
    font = fontArg;
    align = alignArg;
    color = colorArg;
    border = borderArg;
}

// Colour and alignment come last, so they win over whatever the font or border sets. The test on
// color asks whether it is present, so a colour of 0 is applied too.
void ButtonLabelStyle::apply(const rt::Ref<text::FlxText>& label) {
    if (!label) return;
    if (font) font->apply(nullptr, label);
    if (border) border->apply(label);
    if (color) label->set_color(*color);
    if (align) label->set_alignment(*align);
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::ButtonLabelStyle, "zazovu.ui.ButtonLabelStyle", rt::Object) {
    RT_FIELD(c, font);
    RT_FIELD(c, border);
    RT_FIELD(c, color);
    RT_FIELD(c, align);
    RT_METHOD(c, apply);
}
