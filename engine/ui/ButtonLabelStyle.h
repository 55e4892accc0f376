#pragma once
// How a button's text label looks in one appearance: font, border, colour and alignment, each
// optional; `apply` changes only what is set. Styles are shared by reference between buttons.
#include <optional>
#include <string>

#include "engine/ui/BorderDef.h"
#include "engine/ui/FontDef.h"

namespace zazovu::ui {

class ButtonLabelStyle : public rt::Object {
    RT_CLASS(ButtonLabelStyle)
public:
    rt::Ref<FontDef> font;
    rt::Ref<BorderDef> border;
    std::optional<rt::Int> color;
    std::optional<std::string> align;

    void construct(const rt::Ref<FontDef>& font = nullptr, const std::optional<std::string>& align = std::nullopt,
                   const std::optional<rt::Int>& color = std::nullopt, const rt::Ref<BorderDef>& border = nullptr);
    // Font, then border, then colour (the alpha byte does not reach the text), then alignment.
    void apply(const rt::Ref<text::FlxText>& label);
};

}  // namespace zazovu::ui
