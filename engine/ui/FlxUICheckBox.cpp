/*
 * Assembles a check box from three group members, a box, a mark and a text button laid over both,
 * and keeps state, mark and parameter list in agreement. A click travels from the button to
 * _clickCheck, which flips the state, runs the callback and then raises the event if broadcasting
 * is on. set_checked changes the state without those last two steps. A new text merely sets a
 * flag, and the next update measures the label and refits the button. The two anchor methods place
 * the label relative to the box.
 */
#include "engine/ui/FlxUICheckBox.h"

#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/U.h"
#include "engine/util/FlxTimer.h"
#include "platform/text/TextField.h"

namespace zazovu::ui {

namespace {
// A sprite passed in is used directly, not copied, so the check box's destroy also destroys the
// caller's sprite. The animated flag matters just for images loaded here.
rt::Ref<FlxSprite> spriteOf(const rt::Dynamic& asset, const std::string& fallback, bool animated) {
    if (auto sprite = asset.as<FlxSprite>()) return sprite;
    auto sprite = rt::make<FlxSprite>(0, 0);
    sprite->loadGraphic(asset.isNull() ? rt::Dynamic(fallback) : asset, animated);
    return sprite;
}
}  // namespace

void FlxUICheckBox::construct(rt::Float x, rt::Float y, const rt::Dynamic& boxAsset, const rt::Dynamic& markAsset,
                              const std::string& labelText, rt::Int labelWidth, const rt::Ref<rt::Array>& initialParams,
                              std::function<void()> onClick) {
    skipButtonUpdate = false;
    textY = 0;
    box_space = 2;
    textX = 0;
    max_width = -1;
    textIsClickable = true;
    checkbox_dirty = false;
    checked = false;
    FlxUIGroup::construct();
    callback = std::move(onClick);
    // Runs before the parts exist, which works because it touches the list and the state alone.
    // The record starts out as false.
    set_params(initialParams);
    box = spriteOf(boxAsset, FlxUIAssets::IMG_CHECK_BOX, true);
    // The click handler reaches the check box weakly: the button belongs to it.
    rt::WeakRef<FlxUICheckBox> weak = self<FlxUICheckBox>();
    auto click = [weak] {
        if (auto checkBox = weak.lock()) checkBox->_clickCheck();
    };
    button = rt::make<FlxUIButton>(0, 0, labelText, click);
    if (auto text = getUIText()) {
        text->setFormat(std::nullopt, 8, 0xFFFFFF, std::string("left"), text::FlxTextBorderStyle::OUTLINE);
        text->set_fieldWidth(labelWidth);
    }
    const rt::Int white = 0xFFFFFF;
    button->up_color = button->down_color = button->over_color = white;
    button->up_toggle_color = button->down_toggle_color = button->over_toggle_color = white;
    // The button spans box, gap and label: a box 16 wide, a gap of 2 and a label of 100 give 118,
    // at the height of the box.
    rt::Int W = U::safeInt(box->get_width() + box_space + labelWidth, 1), H = U::safeInt(box->get_height(), 1);
    button->loadGraphicSlice9(std::vector<std::string>{"", "", ""}, W, H);
    max_width = std::trunc(box->get_width() + box_space + labelWidth);
    if (button->onUp) button->onUp->callback = click;
    mark = spriteOf(markAsset, FlxUIAssets::IMG_CHECK_MARK, false);
    // Members draw in the order they are added, so the mark appears over the box and the button
    // lies on top of both.
    add(box);
    add(mark);
    add(button);
    anchorLabelX();
    anchorLabelY();
    mark->set_visible(false);
    checked = false;
    button->setAllLabelOffsets(0, 0);
    // Set after the parts were added at 0, 0, so that moving the group carries them along. The
    // label is then anchored again from the box's final position.
    set_x(x);
    set_y(y);
    textX = 0;
    anchorLabelX();
    textY = 0;
    anchorLabelY();
}

// The mark is tested because the state can also be set while there is no mark, as after destroy.
bool FlxUICheckBox::set_checked(bool value) {
    if (mark) mark->set_visible(value);
    checked = value;
    refreshCheckedParam();
    return checked;
}

rt::Ref<rt::Array> FlxUICheckBox::set_params(const rt::Ref<rt::Array>& value) {
    // The caller's list is used itself and grows by one record: a list of one item becomes two,
    // and giving it again still leaves two, since the former record is taken out first. It is
    // matched by identity, so a caller's own record named "checked" stays.
    params = value ? value : std::make_shared<rt::Array>();
    // One record for the state, following every later change of it: a list given again loses
    // the record it was given before.
    if (checkedRecord_) std::erase_if(*params, [&](const rt::Dynamic& item) { return item.isRecord() && item.rec() == checkedRecord_; });
    // A fresh record is made each time, so a different list given earlier keeps its old record
    // with the last value it had and no longer follows the state.
    checkedRecord_ = std::make_shared<rt::Record>();
    checkedRecord_->set("name", rt::Dynamic(std::string("checked")));
    checkedRecord_->set("value", rt::Dynamic(checked));
    params->push_back(rt::Dynamic(checkedRecord_));
    return params;
}

// Changes the record in place, so whoever holds the list sees the new state without fetching it
// again.
void FlxUICheckBox::refreshCheckedParam() {
    if (checkedRecord_) checkedRecord_->set("value", rt::Dynamic(checked));
}

rt::Ref<FlxUIText> FlxUICheckBox::getUIText() { return button ? rt::cast<FlxUIText>(button->label) : nullptr; }

rt::Ref<FlxSprite> FlxUICheckBox::getLabel() { return getUIText(); }

void FlxUICheckBox::setLabel(const rt::Ref<FlxSprite>& value) {
    if (button)
        if (auto text = rt::cast<FlxUIText>(value)) button->set_label(text);
}

std::string FlxUICheckBox::get_text() {
    auto text = getUIText();
    return text ? text->text : std::string();
}

// The button keeps its old width until the next update, where the new text is drawn and measured.
std::string FlxUICheckBox::set_text(const std::string& value) {
    if (auto text = getUIText()) text->set_text(value);
    checkbox_dirty = true;
    return value;
}

rt::Float FlxUICheckBox::set_textX(rt::Float value) {
    textX = value;
    anchorLabelX();
    return textX;
}

rt::Float FlxUICheckBox::set_textY(rt::Float value) {
    textY = value;
    anchorLabelY();
    return textY;
}

// An offset is subtracted when a sprite is drawn, so the negative value moves the label right.
// With a box 16 wide, a gap of 2 and textX 5 the offset is -23, and the text starts 23 pixels in.
void FlxUICheckBox::anchorLabelX() {
    if (!button || !box) return;
    if (button->label && button->label->offset) button->label->offset->x = -(box->get_width() + box_space + textX);
}

// Centres the button on the box and then adds textY. A box at y 10, 16 high, with a button 20 high
// gives 8. The result comes from the box and not from the button's own y, so repeated calls do not
// drift.
void FlxUICheckBox::anchorLabelY() {
    if (!button || !box) return;
    button->set_y(box->y + (box->get_height() - button->get_height()) * 0.5 + textY);
}

// Takes a timer so that it can serve as a timer callback; the timer itself is not used.
void FlxUICheckBox::anchorTime(const rt::Ref<util::FlxTimer>&) { anchorLabelY(); }

bool FlxUICheckBox::set_skipButtonUpdate(bool value) {
    skipButtonUpdate = value;
    if (button) button->set_skipButtonUpdate(value);
    return skipButtonUpdate;
}

rt::Int FlxUICheckBox::set_color(rt::Int value) {
    if (button && button->label) button->label->set_color(value);
    return FlxUIGroup::set_color(value);
}

// The button is not hidden by this flag, so _clickCheck tests it before it reacts to a click.
bool FlxUICheckBox::set_visible(bool value) { return visible = value; }

// The group updates first, so a text changed during that update is refitted in the same call. The
// frame is drawn before the measuring so that the width belongs to the new text.
void FlxUICheckBox::update(rt::Float elapsed) {
    FlxUIGroup::update(elapsed);
    if (checkbox_dirty && button && button->label) {
        auto text = getUIText();
        if (text) text->drawFrame();
        anchorLabelX();
        anchorLabelY();
        rt::Float textWidth = text && text->textField ? text->textField->get_textWidth() : button->label->get_width();
        // A text 40 wide with a box frame of 16 and a gap of 2 makes the button 58 wide.
        button->set_width(textWidth + (box ? box->frameWidth : 0) + box_space);
        checkbox_dirty = false;
    }
}

// The pointers are cleared as well, because the guards in the other methods test them for null.
void FlxUICheckBox::destroy() {
    FlxUIGroup::destroy();
    if (mark) mark->destroy();
    mark = nullptr;
    if (box) box->destroy();
    box = nullptr;
    if (button) button->destroy();
    button = nullptr;
}

// Mark, state and record are all changed before the callback runs, so it sees the new state.
void FlxUICheckBox::_clickCheck() {
    if (!visible) return;
    if (mark) mark->set_visible(!checked);
    checked = !checked;
    refreshCheckedParam();
    if (callback) {
        auto run = callback;  // the callback may replace itself
        run();
    }
    // The state is read after the callback, so if that calls set_checked, the event reports the
    // value it set.
    if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, rt::Dynamic(self<FlxUICheckBox>()), rt::Dynamic(checked), params);
}

void CheckStyle::construct(const std::optional<rt::Int>& checkColorArg, const rt::Ref<FontDef>& fontArg,
                           const std::optional<std::string>& alignArg, const std::optional<rt::Int>& colorArg,
                           const rt::Ref<BorderDef>& borderArg) {
    checkColor = checkColorArg;
    ButtonLabelStyle::construct(fontArg, alignArg, colorArg, borderArg);
}

// The order matters: set_color on the check box also colours the label, so the label style comes
// second and its own colour can win.
void CheckStyle::applyToCheck(const rt::Ref<FlxUICheckBox>& checkBox) {
    if (!checkBox) return;
    if (checkColor) checkBox->set_color(*checkColor);
    apply(checkBox->getUIText());
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUICheckBox;

// Entries with a setter keep the parts in step, so writing checked by name moves the mark too.
// Plain fields do not: a new box_space shows once the label is next anchored.
RT_REGISTER(zazovu::ui::FlxUICheckBox, "zazovu.ui.FlxUICheckBox", zazovu::ui::FlxUIGroup) {
    RT_STATIC(c, CLICK_EVENT);
    RT_FIELD(c, box);
    RT_FIELD(c, mark);
    RT_FIELD(c, button);
    RT_FIELD(c, max_width);
    RT_PROPERTY_SET(c, checked);
    RT_PROPERTY_SET(c, params);
    RT_FIELD(c, textIsClickable);
    // Setting this to true by name asks the next update to measure and refit the label.
    RT_FIELD(c, checkbox_dirty);
    RT_PROPERTY_SET(c, textX);
    RT_PROPERTY_SET(c, textY);
    RT_FIELD(c, box_space);
    RT_PROPERTY_SET(c, skipButtonUpdate);
    RT_FIELD(c, callback);
    RT_COMPUTED(c, text);
    RT_METHOD(c, set_checked);
    RT_METHOD(c, getLabel);
    RT_METHOD(c, setLabel);
    RT_METHOD(c, anchorLabelX);
    RT_METHOD(c, anchorLabelY);
    RT_METHOD(c, _clickCheck);
    RT_METHOD(c, set_textX);
    RT_METHOD(c, set_textY);
    RT_METHOD(c, anchorTime);
    RT_METHOD(c, set_skipButtonUpdate);
    RT_METHOD(c, set_params);
}

// checkColor is entered apart from the label's colour, which belongs to the ButtonLabelStyle
// parent.
RT_REGISTER(zazovu::ui::CheckStyle, "zazovu.ui.CheckStyle", zazovu::ui::ButtonLabelStyle) {
    RT_FIELD(c, checkColor);
    RT_METHOD(c, applyToCheck);
}
