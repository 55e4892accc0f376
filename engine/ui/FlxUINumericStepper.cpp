/*
 * Shows a number in a text field with a button on either side of a change: one adds the step, the
 * other subtracts it. Button releases, typed text and changed limits all end in set_value, which
 * clamps the number and rewrites the field from it. Events go out separately through _doCallback,
 * so setting the value from code raises none. The layout needs the field and both buttons, so
 * construct builds those first and stacks them last.
 */
#include "engine/ui/FlxUINumericStepper.h"

#include <cmath>
#include <limits>

#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUITypedButton.h"
#include "runtime/Num.h"

namespace zazovu::ui {

namespace {

rt::Ref<FlxUITypedButton> defaultButton(rt::Float size, const std::string& mark) {
    auto button = rt::make<FlxUITypedButton>(0, 0);
    rt::Int b = static_cast<rt::Int>(size);
    button->loadGraphicSlice9(std::vector<std::string>{FlxUIAssets::IMG_BUTTON_THIN}, b, b,
                              std::vector<FlxUITypedButton::IntList>{std::vector<rt::Int>{2, 2, 15, 15}}, 0, -1, false, 18, 18);
    button->set_label(rt::make<FlxSprite>(0, 0, rt::Dynamic(mark)));
    return button;
}

}  // namespace

// Rounds to the given number of digits, halves going upward: 0.125 with 2 digits scales to 12.5,
// becomes 13 and shows as 0.13, while -2.5 with 0 digits gives -2.
std::string FlxUINumericStepper::decimalize(rt::Float number, rt::Int digits) {
    double tens = std::pow(10.0, digits);
    // Rounded through a 64-bit integer, so values past the 32-bit range still show right; a
    // value too large even for that is shown as it is.
    double scaled = std::floor(number * tens + 0.5);
    if (std::isfinite(scaled) && std::fabs(scaled) < 9.0e18) scaled = static_cast<double>(static_cast<int64_t>(scaled));
    return rt::num::format(scaled / tens);
}

void FlxUINumericStepper::construct(rt::Float x, rt::Float y, rt::Float stepSizeArg, rt::Float defaultValue, rt::Float minArg,
                                    rt::Float maxArg, rt::Int decimalsArg, rt::Int stackArg, const rt::Ref<text::FlxText>& textField,
                                    const rt::Ref<FlxUITypedButton>& buttonPlus, const rt::Ref<FlxUITypedButton>& buttonMinus,
                                    bool isPercentArg) {
    skipButtonUpdate = false;
    stepSize = 0;
    decimals = 0;
    min = 0;
    max = 10;
    value = 0;
    stack = STACK_HORIZONTAL;
    isPercent = false;
    FlxUIGroup::construct(x, y);

    auto field = textField ? textField : rt::Ref<text::FlxText>(rt::make<FlxUIInputText>(0, 0, 25));
    field->set_x(0);
    field->set_y(0);
    text_field = field;
    field->set_text(rt::num::format(defaultValue));
    if (auto input = rt::cast<FlxUIInputText>(field)) {
        input->set_lines(1);
        // The field keeps this callback and the stepper keeps the field, so a strong reference
        // here would form a cycle that never frees either.
        rt::WeakRef<FlxUINumericStepper> weak = self<FlxUINumericStepper>();
        input->callback = [weak](const std::string& text, const std::string& action) {
            if (auto stepper = weak.lock()) stepper->_onInputTextEvent(text, action);
        };
        // The stepper raises its own events for typed text, so the field does not broadcast as
        // well.
        input->broadcastToFlxUI = false;
    }
    stepSize = stepSizeArg;
    decimals = decimalsArg < 0 ? 0 : decimalsArg;
    set_value(value);
    // The limits must be in place before the default value. With the starting max of 10, a default
    // of 50 would be cut to 10 even when maxArg is 100. Any clamping that happens between these
    // two calls is settled by the set_value after them.
    set_min(minArg);
    set_max(maxArg);
    set_value(defaultValue);
    set_isPercent(isPercentArg);

    rt::Float b = std::trunc(field->get_height()) + 1;
    auto plus = buttonPlus ? buttonPlus : defaultButton(b, FlxUIAssets::IMG_PLUS);
    auto minus = buttonMinus ? buttonMinus : defaultButton(b, FlxUIAssets::IMG_MINUS);
    button_plus = plus;
    button_minus = minus;
    add(field);
    add(plus);
    add(minus);

    rt::WeakRef<FlxUINumericStepper> weak = self<FlxUINumericStepper>();
    if (plus->onUp)
        plus->onUp->callback = [weak] {
            if (auto stepper = weak.lock()) stepper->_onPlus();
        };
    if (minus->onUp)
        minus->onUp->callback = [weak] {
            if (auto stepper = weak.lock()) stepper->_onMinus();
        };
    plus->broadcastToFlxUI = false;
    minus->broadcastToFlxUI = false;
    // Comes last because set_stack only records the direction and returns while any of the three
    // parts is missing.
    set_stack(stackArg);
}

rt::Float FlxUINumericStepper::set_value(rt::Float v) {
    value = v;
    if (value < min) value = min;
    if (value > max) value = max;
    if (text_field) {
        std::string shown = isPercent ? decimalize(value * 100, decimals) + "%" : decimalize(value, decimals);
        text_field->set_text(shown);
    }
    return value;
}

// Moves the value only when the new limit passes it, as set_max does from the other side;
// otherwise the text is left alone.
rt::Float FlxUINumericStepper::set_min(rt::Float v) {
    min = v;
    if (v > value) set_value(v);
    return min;
}

rt::Float FlxUINumericStepper::set_max(rt::Float v) {
    max = v;
    if (v < value) set_value(v);
    return max;
}

rt::Int FlxUINumericStepper::set_decimals(rt::Int v) {
    decimals = v < 0 ? 0 : v;
    // Setting the value to itself redraws the text with the new digit count.
    set_value(value);
    return decimals;
}

bool FlxUINumericStepper::set_isPercent(bool b) {
    isPercent = b;
    set_value(value);
    return isPercent;
}

// Places the buttons relative to the field, which stays where it is. A direction that is neither
// constant is stored but moves nothing.
rt::Int FlxUINumericStepper::set_stack(rt::Int s) {
    stack = s;
    if (!text_field || !button_plus || !button_minus) return stack;
    // An input field gets a one-pixel offset; plain text gets none.
    rt::Float o = rt::cast<FlxUIInputText>(text_field) ? 1 : 0;
    rt::Float tx = text_field->x, ty = text_field->y, tw = text_field->get_width(), th = text_field->get_height();
    auto fit = [](const rt::Ref<FlxUITypedButton>& button, rt::Float size) {
        if (button->get_height() != size) button->resize(size, size);
    };
    if (s == STACK_HORIZONTAL) {
        rt::Float size = std::trunc(th) + 2;
        fit(button_plus, size);
        fit(button_minus, size);
        button_plus->set_x(tx + o + tw);
        button_plus->set_y(ty - o);
        // Uses the plus button's final width and position, so it must follow the resize and the
        // placement above.
        button_minus->set_x(button_plus->x + button_plus->get_width());
        button_minus->set_y(button_plus->y);
    } else if (s == STACK_VERTICAL) {
        // Each button takes about half the field's height. For an input field 17 high the size is
        // 9: plus starts 1 above the field's top, and minus, measured up from the bottom edge,
        // starts 9 below it.
        rt::Float size = 1 + std::trunc(th / 2);
        fit(button_plus, size);
        fit(button_minus, size);
        button_plus->set_x(tx + o + tw);
        button_plus->set_y(ty - o);
        button_minus->set_x(tx + o + tw);
        button_minus->set_y(ty + o + th - button_minus->get_height());
    }
    return stack;
}

bool FlxUINumericStepper::set_skipButtonUpdate(bool b) {
    skipButtonUpdate = b;
    if (button_plus) button_plus->set_skipButtonUpdate(b);
    if (button_minus) button_minus->set_skipButtonUpdate(b);
    return skipButtonUpdate;
}

rt::Int FlxUINumericStepper::set_color(rt::Int c) {
    color = c;
    if (button_plus) button_plus->set_color(c);
    if (button_minus) button_minus->set_color(c);
    // An input field takes the colour as its background, leaving its text colour alone; plain text
    // is tinted directly.
    if (auto input = rt::cast<FlxInputText>(text_field))
        input->set_backgroundColor(c);
    else if (text_field)
        text_field->set_color(c);
    return c;
}

// The value is set before the events, so listeners receive the clamped result. Both events go out
// even when the value already sits at its limit.
void FlxUINumericStepper::_onPlus() {
    set_value(value + stepSize);
    _doCallback(CLICK_EVENT);
    _doCallback(CHANGE_EVENT);
}

void FlxUINumericStepper::_onMinus() {
    set_value(value - stepSize);
    _doCallback(CLICK_EVENT);
    _doCallback(CHANGE_EVENT);
}

void FlxUINumericStepper::_doCallback(const std::string& eventName) {
    if (broadcastToFlxUI) FlxUI::event(eventName, rt::Dynamic(self<FlxUINumericStepper>()), rt::Dynamic::strictFloat(value), params);
}

void FlxUINumericStepper::_onInputTextEvent(const std::string& typed, const std::string&) {
    std::string text = typed.empty() ? rt::num::format(min) : typed;
    size_t dots = 0;
    for (char c : text) dots += c == '.';
    // A single trailing dot, as in "5.", means a decimal is still being typed. Going on would
    // rewrite the field and drop the dot before the next digit arrives.
    if (dots == 1 && text.back() == '.') return;
    rt::Float parsed = rt::num::parseFloat(text);
    // Text that is no number keeps the value it had (and shows it again).
    if (std::isnan(parsed)) parsed = value;
    // The field shows the percentage, so what is typed is one too.
    else if (isPercent)
        parsed /= 100;
    // Also rewrites what was typed: 15 with a max of 10 turns into 10, and 50 in percent mode is
    // stored as 0.5 and shown as 50%.
    set_value(parsed);
    _doCallback(EDIT_EVENT);
    _doCallback(CHANGE_EVENT);
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUINumericStepper;

// The members listed as properties have a set_ method, because a bare write to value, min or stack
// would skip the clamping, redraw or layout done there.
RT_REGISTER(zazovu::ui::FlxUINumericStepper, "zazovu.ui.FlxUINumericStepper", zazovu::ui::FlxUIGroup) {
    RT_STATIC(c, STACK_VERTICAL);
    RT_STATIC(c, STACK_HORIZONTAL);
    RT_STATIC(c, CLICK_EVENT);
    RT_STATIC(c, EDIT_EVENT);
    RT_STATIC(c, CHANGE_EVENT);
    RT_FIELD(c, button_plus);
    RT_FIELD(c, button_minus);
    RT_FIELD(c, text_field);
    RT_FIELD(c, stepSize);
    RT_PROPERTY_SET(c, decimals);
    RT_PROPERTY_SET(c, min);
    RT_PROPERTY_SET(c, max);
    RT_PROPERTY_SET(c, value);
    RT_PROPERTY_SET(c, stack);
    RT_PROPERTY_SET(c, isPercent);
    RT_PROPERTY_SET(c, params);
    RT_PROPERTY_SET(c, skipButtonUpdate);
    RT_STATIC_METHOD(c, decimalize);
    RT_METHOD(c, _onPlus);
    RT_METHOD(c, _onMinus);
    RT_METHOD(c, _onInputTextEvent);
    RT_METHOD(c, _doCallback);
    RT_METHOD(c, set_decimals);
    RT_METHOD(c, set_isPercent);
    RT_METHOD(c, set_max);
    RT_METHOD(c, set_min);
    RT_METHOD(c, set_stack);
    RT_METHOD(c, set_skipButtonUpdate);
    RT_METHOD(c, set_value);
    RT_METHOD(c, set_params);
}
