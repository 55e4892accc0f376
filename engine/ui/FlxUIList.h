#pragma once
// A window onto a list of widgets: the members are stacked in a fixed viewport from a scroll
// index on, those before it and those that do not fit are hidden, and a previous and a next
// button, labelled with how many widgets hide on their side, scroll by one widget.
#include <string>

#include "engine/ui/FlxUIGroup.h"
#include "runtime/List.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::ui {

class FlxUIList : public FlxUIGroup {
    RT_CLASS(FlxUIList)
public:
    static inline rt::Int STACK_HORIZONTAL = 0;
    static inline rt::Int STACK_VERTICAL = 1;
    static inline std::string DEFAULT_MORE = "<X> more...";

    // Not clamped: a negative index shows from the first widget, one past the end shows none.
    rt::Int scrollIndex = 0;
    rt::Int stacking = 1;
    rt::Float spacing = 0;
    rt::Ref<math::FlxPoint> prevButtonOffset;
    rt::Ref<math::FlxPoint> nextButtonOffset;
    // Widgets that are sprites; members only while their side has hidden widgets.
    rt::Ref<FlxSprite> prevButton;
    rt::Ref<FlxSprite> nextButton;
    std::string moreString = DEFAULT_MORE;
    rt::Int amountPrevious = 0;
    rt::Int amountNext = 0;
    bool _skipRefresh = false;

    void construct(rt::Float x = 0, rt::Float y = 0, const rt::List<rt::Ref<FlxSprite>>& widgets = nullptr, rt::Float width = 0,
                   rt::Float height = 0, const std::string& moreString = DEFAULT_MORE, rt::Int stacking = 1, rt::Float spacing = 0,
                   const rt::Ref<math::FlxPoint>& prevButtonOffset = nullptr, const rt::Ref<math::FlxPoint>& nextButtonOffset = nullptr,
                   const rt::Ref<FlxSprite>& prevButton = nullptr, const rt::Ref<FlxSprite>& nextButton = nullptr);

    rt::Ref<FlxSprite> add(rt::Ref<FlxSprite> sprite) override;
    // The group's add without a refresh, for callers that refresh later themselves.
    rt::Ref<FlxSprite> safeAdd(const rt::Ref<FlxSprite>& sprite);
    void refreshList();
    // The template with every "<X>" replaced by n.
    std::string getMoreString(rt::Int n);
    void onClick(rt::Int amount);

    void setSize(rt::Float width, rt::Float height) override;
    rt::Float set_width(rt::Float value) override;
    rt::Float set_height(rt::Float value) override;
    // The viewport size, not the members' extent.
    rt::Float get_width() override { return width; }
    rt::Float get_height() override { return height; }
    rt::Int set_scrollIndex(rt::Int value);
    rt::Int set_stacking(rt::Int value);
    rt::Float set_spacing(rt::Float value);
    std::string set_moreString(const std::string& value);
    bool set_visible(bool value) override;
    void destroy() override;

private:
    rt::Ref<FlxSprite> makeDefaultButton(bool previous);
    void showCount(const rt::Ref<FlxSprite>& button, rt::Int count);
};

}  // namespace zazovu::ui
