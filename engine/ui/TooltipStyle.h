/*
 * Declares plain records with no logic of their own. A TooltipData points at its TooltipStyle, so
 * one style object can serve several tooltips, and a change to it is seen through each of them.
 */
#pragma once
// The two records a tooltip travels as: what to show (TooltipData) and how (TooltipStyle).
// Every member may be absent; FlxUITooltip::styleFix completes a style.
#include <optional>
#include <string>

#include "engine/math/FlxPoint.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/BorderDef.h"
#include "engine/ui/FontDef.h"

namespace zazovu::ui {

class TooltipStyle : public rt::Object {
    RT_CLASS(TooltipStyle)
public:
    rt::Ref<FontDef> titleFormat;
    rt::Ref<FontDef> bodyFormat;
    // Unset is not the same as 0 here: the optional tells a chosen width of 0 from one that is
    // still to be completed.
    std::optional<rt::Int> titleWidth;
    std::optional<rt::Int> bodyWidth;
    rt::Ref<BorderDef> titleBorder;
    rt::Ref<BorderDef> bodyBorder;
    rt::Ref<math::FlxPoint> titleOffset;
    rt::Ref<math::FlxPoint> bodyOffset;
    std::optional<rt::Int> background;
    std::optional<rt::Int> borderSize;
    std::optional<rt::Int> borderColor;
    std::optional<std::string> arrow;
    // Three states: unset, off and on. Test has_value before reading it as a plain bool.
    std::optional<bool> autoSizeVertical;
    std::optional<bool> autoSizeHorizontal;
    std::optional<rt::Int> leftPadding;
    std::optional<rt::Int> rightPadding;
    std::optional<rt::Int> topPadding;
    std::optional<rt::Int> bottomPadding;

    void construct() {}
};

class TooltipData : public rt::Object {
    RT_CLASS(TooltipData)
public:
    std::optional<std::string> title;
    std::optional<std::string> body;
    rt::Ref<Anchor> anchor;
    rt::Ref<TooltipStyle> style;
    std::optional<bool> init;
    std::optional<rt::Float> delay;
    std::optional<bool> moving;

    void construct() {}
};

}  // namespace zazovu::ui
