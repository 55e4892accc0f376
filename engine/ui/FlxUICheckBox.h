#pragma once
// The toolkit's check box: a box, a check mark drawn over it, and an invisible text-label
// button over box and label that takes the clicks. A click toggles the box, runs the callback
// and reports "click_check_box" with the new state.
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/ButtonLabelStyle.h"
#include "engine/ui/FlxUIGroup.h"

namespace zazovu::util {
class FlxTimer;
}

namespace zazovu::ui {

class FlxUIButton;
class FlxUIText;

class FlxUICheckBox : public FlxUIGroup, public IFlxUIClickable, public IHasParams, public ILabeled, public ICursorPointable {
    RT_CLASS(FlxUICheckBox)
public:
    static inline std::string CLICK_EVENT = "click_check_box";

    rt::Ref<FlxSprite> box;
    rt::Ref<FlxSprite> mark;
    rt::Ref<FlxUIButton> button;
    rt::Float max_width = -1;
    bool checked = false;
    rt::Ref<rt::Array> params;
    bool textIsClickable = true;
    bool checkbox_dirty = false;
    rt::Float textX = 0;
    rt::Float textY = 0;
    rt::Float box_space = 2;
    bool skipButtonUpdate = false;
    std::function<void()> callback;

    // boxAsset and markAsset: a sprite used as it is, or an image asset (null: the defaults).
    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Dynamic& boxAsset = {}, const rt::Dynamic& markAsset = {},
                   const std::string& labelText = "", rt::Int labelWidth = 100, const rt::Ref<rt::Array>& initialParams = nullptr,
                   std::function<void()> onClick = {});

    // Shows or hides the mark; no callback, no event.
    bool set_checked(bool value);
    // A fresh list for null; one {name: "checked", value: checked} record at the end of the
    // list, kept up to date with the state.
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override;
    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<FlxSprite> getLabel() override;
    void setLabel(const rt::Ref<FlxSprite>& label) override;
    rt::Ref<FlxUIText> getUIText();
    std::string get_text();
    std::string set_text(const std::string& value);
    rt::Float set_textX(rt::Float value);
    rt::Float set_textY(rt::Float value);
    void anchorLabelX();
    void anchorLabelY();
    void anchorTime(const rt::Ref<util::FlxTimer>& timer);
    bool set_skipButtonUpdate(bool value) override;
    rt::Int set_color(rt::Int value) override;
    // The group's own flag only: the mark keeps the visibility that shows the state.
    bool set_visible(bool value) override;
    void update(rt::Float elapsed) override;
    void destroy() override;
    void _clickCheck();

private:
    void refreshCheckedParam();
    rt::Ref<rt::Record> checkedRecord_;
};

// A check box's look: a label style and a colour for the whole check box.
class CheckStyle : public ButtonLabelStyle {
    RT_CLASS(CheckStyle)
public:
    std::optional<rt::Int> checkColor;

    void construct(const std::optional<rt::Int>& checkColor = std::nullopt, const rt::Ref<FontDef>& font = nullptr,
                   const std::optional<std::string>& align = std::nullopt, const std::optional<rt::Int>& color = std::nullopt,
                   const rt::Ref<BorderDef>& border = nullptr);
    void applyToCheck(const rt::Ref<FlxUICheckBox>& checkBox);
};

}  // namespace zazovu::ui
