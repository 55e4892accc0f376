#pragma once
// A text border for FlxText glyphs: style (outline or shadow), colour, size and quality.
#include "engine/text/FlxTextBorderStyle.h"
#include "runtime/Reflect.h"
#include "runtime/Xml.h"

namespace zazovu::text {
class FlxText;
}

namespace zazovu::ui {

class BorderDef : public rt::Object {
    RT_CLASS(BorderDef)
public:
    text::FlxTextBorderStyle style = text::FlxTextBorderStyle::NONE;
    rt::Int color = 0;
    rt::Float size = 1;
    rt::Float quality = 1;

    void construct(text::FlxTextBorderStyle style = text::FlxTextBorderStyle::NONE, rt::Int color = 0, rt::Float size = 1,
                   rt::Float quality = 1);
    rt::Ref<text::FlxText> apply(const rt::Ref<text::FlxText>& text);
    rt::Ref<BorderDef> clone();
    std::string toString() override;
    // "border" names the style (the colour comes from "border_color"); without it the first of
    // "shadow", "outline" and "outline_fast" that holds a value other than "false" or "none"
    // gives the style and, as a colour, the colour. Size "border_size", quality "border_quality".
    static rt::Ref<BorderDef> fromXML(const rt::Ref<rt::Xml>& element);
};

}  // namespace zazovu::ui
