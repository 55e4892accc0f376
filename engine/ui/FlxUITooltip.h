#pragma once
// The tooltip panel: a widget group placed against a target by its anchor, showing a title and
// a body in the look of its style. The statics complete, merge and copy styles.
#include <optional>
#include <string>

#include "engine/ui/FlxUIGroup.h"
#include "engine/ui/TooltipStyle.h"

namespace zazovu::ui {

class FlxUIText;

class FlxUITooltip : public FlxUIGroup {
    RT_CLASS(FlxUITooltip)
public:
    static inline std::string DEFAULT_ARROW = "zazovu/zazovu-ui/img/tooltip_arrow.png";
    static inline rt::Int DEFAULT_BACKGROUND = 0xFFFFCA;

    rt::Ref<TooltipStyle> style;
    rt::Ref<Anchor> anchor;
    // Kept for callers; drawing uses the texts given to show and refresh.
    std::string title;
    std::string body;
    rt::Ref<FlxSprite> _bkg;
    rt::Ref<FlxUIText> _titleText;
    rt::Ref<FlxUIText> _bodyText;
    // A strip of square frames pointing right, down, left and up.
    rt::Ref<FlxSprite> _arrow;
    // The arrow's outline in the border colour; a member only when the first style had a border.
    rt::Ref<FlxSprite> _arrowBkg;
    // Places the arrow against the background.
    rt::Ref<Anchor> _anchorArrow;
    // The background's size before paddings when the texts do not size it: the size refresh got.
    rt::Int _baseWidth = 0;
    rt::Int _baseHeight = 0;

    void construct(rt::Int width, rt::Int height, const rt::Ref<Anchor>& anchor = nullptr, const rt::Ref<TooltipStyle>& style = nullptr);

    // Lays the panel out for the texts (the background sized to them when asked) and places it
    // against obj with its anchor.
    void show(const rt::Ref<FlxObject>& obj, const std::string& title = "", const std::string& body = "", bool autoSizeVertical = true,
              bool autoSizeHorizontal = true, bool showArrow = true);
    void hide();
    // Makes the members that are missing and gives them the texts and the style's pictures.
    void refresh(rt::Int width, rt::Int height, const std::string& title, const std::string& body, const rt::Ref<Anchor>& anchor,
                 const rt::Ref<TooltipStyle>& style);
    // Shows the background painted for this size and style (painted once per key, in the cache).
    void refreshBkg(rt::Int width, rt::Int height, const rt::Ref<TooltipStyle>& style);
    // "width,height,0xBACKGROUND,borderSize,0xBORDERCOLOR" with eight upper-case hex digits.
    static std::string getStyleKey(rt::Int width, rt::Int height, const rt::Ref<TooltipStyle>& style);
    // The arrow's outline for the current style and direction, into sprite (a new one when null).
    rt::Ref<FlxSprite> makeArrowBkg(rt::Ref<FlxSprite> sprite);
    // The arrow's anchor against the background for a panel anchor (reusing arrowAnchor).
    rt::Ref<Anchor> getArrowAnchor(const rt::Ref<Anchor>& anchor, rt::Ref<Anchor> arrowAnchor);

    rt::Ref<Anchor> set_anchor(const rt::Ref<Anchor>& value);
    rt::Ref<TooltipStyle> set_style(const rt::Ref<TooltipStyle>& value);
    std::string set_title(const std::string& value) { return title = value; }
    std::string set_body(const std::string& value) { return body = value; }
    // The extent of the members other than the texts: a text hanging out of the background
    // does not make the panel taller.
    rt::Float get_height() override;

    static rt::Ref<TooltipStyle> styleFix(rt::Ref<TooltipStyle> style, const rt::Ref<TooltipStyle>& defaultStyle);
    static rt::Ref<TooltipStyle> cloneStyle(const rt::Ref<TooltipStyle>& style);
    static void fillFormatNulls(const rt::Ref<platform::text::TextFormat>& target, const rt::Ref<platform::text::TextFormat>& source);
    static void fillFontDefNulls(const rt::Ref<FontDef>& target, const rt::Ref<FontDef>& source);
};

}  // namespace zazovu::ui
