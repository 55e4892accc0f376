#pragma once
// A number entry: a text field showing the value, with plus and minus buttons beside it. The
// value stays within [min, max] and shows rounded to `decimals` places (or × 100 with "%").
// Clicks report "click_numeric_stepper", typing "edit_numeric_stepper", both followed by
// "change_numeric_stepper".
#include <string>

#include "engine/ui/FlxUIGroup.h"

namespace zazovu::text {
class FlxText;
}

namespace zazovu::ui {

class FlxUITypedButton;

class FlxUINumericStepper : public FlxUIGroup, public IFlxUIClickable, public IHasParams {
    RT_CLASS(FlxUINumericStepper)
public:
    static inline rt::Int STACK_VERTICAL = 0;
    static inline rt::Int STACK_HORIZONTAL = 1;
    static inline std::string CLICK_EVENT = "click_numeric_stepper";
    static inline std::string EDIT_EVENT = "edit_numeric_stepper";
    static inline std::string CHANGE_EVENT = "change_numeric_stepper";

    rt::Ref<FlxUITypedButton> button_plus;
    rt::Ref<FlxUITypedButton> button_minus;
    rt::Ref<text::FlxText> text_field;
    rt::Float stepSize = 0;
    rt::Int decimals = 0;
    rt::Float min = 0;
    rt::Float max = 10;
    rt::Float value = 0;
    rt::Int stack = 1;
    bool isPercent = false;
    rt::Ref<rt::Array> params;
    bool skipButtonUpdate = false;

    // A null text field is a new 25-pixel UI input text; null buttons get the thin default
    // skin with a plus or minus mark.
    void construct(rt::Float x = 0, rt::Float y = 0, rt::Float stepSize = 1, rt::Float defaultValue = 0, rt::Float min = -999,
                   rt::Float max = 999, rt::Int decimals = 0, rt::Int stack = 1, const rt::Ref<text::FlxText>& textField = nullptr,
                   const rt::Ref<FlxUITypedButton>& buttonPlus = nullptr, const rt::Ref<FlxUITypedButton>& buttonMinus = nullptr,
                   bool isPercent = false);

    rt::Float set_value(rt::Float v);
    rt::Float set_min(rt::Float v);
    rt::Float set_max(rt::Float v);
    rt::Int set_decimals(rt::Int v);
    bool set_isPercent(bool b);
    rt::Int set_stack(rt::Int s);
    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override { return params = value; }
    bool set_skipButtonUpdate(bool b) override;
    rt::Int set_color(rt::Int c) override;

    // The number rounded to `digits` places (halves up), in "%.15g" form.
    static std::string decimalize(rt::Float number, rt::Int digits);

    void _onPlus();
    void _onMinus();
    void _onInputTextEvent(const std::string& text, const std::string& action);
    void _doCallback(const std::string& eventName);
};

}  // namespace zazovu::ui
