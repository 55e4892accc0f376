#pragma once
// The tooltip panel: a widget group placed against a target by its anchor, showing a title and
// a body in the look of its style. The statics complete, merge and copy styles.
#include <optional>
#include <string>

#include "engine/ui/FlxUIGroup.h"
#include "engine/ui/TooltipStyle.h"

namespace zazovu::ui {

class FlxUITooltip : public FlxUIGroup {
    RT_CLASS(FlxUITooltip)
public:
    static inline std::string DEFAULT_ARROW = "zazovu/zazovu-ui/img/tooltip_arrow.png";
    static inline rt::Int DEFAULT_BACKGROUND = 0xFFFFCA;

    rt::Ref<Anchor> anchor;
    rt::Ref<TooltipStyle> style;
    rt::Int _panelWidth = 0;
    rt::Int _panelHeight = 0;
    std::string _title;
    std::string _body;
    bool _showArrow = true;

    void construct(rt::Int width, rt::Int height, const rt::Ref<Anchor>& anchor = nullptr, const rt::Ref<TooltipStyle>& style = nullptr);

    rt::Ref<Anchor> set_anchor(const rt::Ref<Anchor>& value);
    rt::Ref<TooltipStyle> set_style(const rt::Ref<TooltipStyle>& value);
    // Places the panel against obj with its anchor and shows it.
    void show(const rt::Ref<FlxObject>& obj, const std::string& title = "", const std::string& body = "", bool autoSizeVertical = true,
              bool autoSizeHorizontal = true, bool showArrow = true);
    void hide();
    // The panel's own size, whatever its texts measure.
    rt::Float get_width() override { return _panelWidth; }
    rt::Float get_height() override { return _panelHeight; }

    static rt::Ref<TooltipStyle> styleFix(rt::Ref<TooltipStyle> style, const rt::Ref<TooltipStyle>& defaultStyle);
    static rt::Ref<TooltipStyle> cloneStyle(const rt::Ref<TooltipStyle>& style);
    static void fillFormatNulls(const rt::Ref<platform::text::TextFormat>& target, const rt::Ref<platform::text::TextFormat>& source);
    static void fillFontDefNulls(const rt::Ref<FontDef>& target, const rt::Ref<FontDef>& source);
};

}  // namespace zazovu::ui
