#pragma once
// A choice of one item out of several: one radio button (a check box with the radio images)
// per id, kept in a widget list so that a long group can scroll. A user selection unchecks the
// others, runs the callback with the id and reports "click_radio_group"; selecting in code is
// silent.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FlxUIGroup.h"
#include "runtime/List.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::ui {

class CheckStyle;
class FlxUICheckBox;
class FlxUIList;

class FlxUIRadioGroup : public FlxUIGroup, public IFlxUIClickable, public IHasParams {
    RT_CLASS(FlxUIRadioGroup)
public:
    using Callback = std::function<void(const std::optional<std::string>& id)>;
    static inline std::string CLICK_EVENT = "click_radio_group";

    rt::Ref<CheckStyle> activeStyle;
    rt::Ref<CheckStyle> inactiveStyle;
    bool skipButtonUpdate = false;
    Callback callback;
    rt::Ref<rt::Array> params;
    // When set, the group's size setters size the list and the list lays the radios out.
    bool fixedSize = false;
    std::vector<bool> _list_active;
    rt::Ref<FlxUIList> _list;
    rt::Dynamic _box_asset;
    rt::Dynamic _dot_asset;
    std::vector<std::string> _labels;
    std::vector<std::string> _ids;
    rt::Int _label_width = 100;
    rt::Int _width = 100;
    rt::Int _height = 20;
    rt::Float _y_space = 25;
    // Reads 0 until something is selected, although no radio is checked then.
    rt::Int _selected = 0;
    bool _clickable = true;
    std::vector<rt::Ref<FlxUICheckBox>> _list_radios;

    void construct(rt::Float x = 0, rt::Float y = 0, const std::optional<std::vector<std::string>>& ids = std::nullopt,
                   const std::optional<std::vector<std::string>>& labels = std::nullopt, Callback callback = {}, rt::Float ySpace = 25,
                   rt::Int width = 100, rt::Int height = 20, rt::Int labelWidth = 100, const std::string& moreString = "<X> more...",
                   const rt::Ref<math::FlxPoint>& prevButtonOffset = nullptr, const rt::Ref<math::FlxPoint>& nextButtonOffset = nullptr,
                   const rt::Ref<FlxSprite>& prevButton = nullptr, const rt::Ref<FlxSprite>& nextButton = nullptr);

    void updateRadios(const std::vector<std::string>& ids, const std::vector<std::string>& labels);
    // box and dot: an image asset or a sprite whose graphic is taken; null: the radio images.
    void loadGraphics(const rt::Dynamic& box, const rt::Dynamic& dot);
    std::vector<rt::Ref<FlxUICheckBox>> getRadios() { return _list_radios; }
    std::optional<std::string> getId(rt::Int index);
    std::optional<std::string> getLabel(rt::Int index);
    bool getIsVisible(rt::Int index);
    bool updateLabel(rt::Int index, const std::string& label);
    bool updateId(rt::Int index, const std::string& id);
    void setRadioActive(rt::Int index, bool active);
    void updateActives();
    rt::Ref<CheckStyle> makeActiveStyle();
    // Scrolls radio `line` to the top; answers a pooled point (hidden before, hidden after).
    rt::Ref<math::FlxPoint> setLineScroll(rt::Int line, std::optional<rt::Int> lines = std::nullopt);
    void show(bool visible);

    bool get_clickable() { return _clickable; }
    bool set_clickable(bool value);
    rt::Int get_numRadios() { return static_cast<rt::Int>(_list_radios.size()); }
    rt::Int get_selectedIndex() { return _selected; }
    rt::Int set_selectedIndex(rt::Int index);
    std::optional<std::string> get_selectedId();
    std::optional<std::string> set_selectedId(const std::optional<std::string>& id);
    std::optional<std::string> get_selectedLabel();
    std::optional<std::string> set_selectedLabel(const std::optional<std::string>& label);
    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override { return params = value; }
    bool set_skipButtonUpdate(bool value) override;
    rt::Ref<CheckStyle> set_activeStyle(const rt::Ref<CheckStyle>& value);
    rt::Ref<CheckStyle> set_inactiveStyle(const rt::Ref<CheckStyle>& value);
    rt::Float set_width(rt::Float value) override;
    rt::Float set_height(rt::Float value) override;

    void _onCheckBoxEvent(const rt::Ref<FlxUICheckBox>& checkBox);
    // The user's selection; with runCallback the callback and the event follow.
    bool _onClick(const rt::Ref<FlxUICheckBox>& checkBox, bool runCallback);
    void destroy() override;

private:
    void _refreshRadios();
    rt::Int radioCount() const { return static_cast<rt::Int>(_list_radios.size()); }
};

}  // namespace zazovu::ui
