/*
 * Extends the engine's button with a toggle state, a label kept centred on it, hover tracking and
 * events reported to FlxUI. Each handler runs the base step first, then sets the look of the label
 * and reports last. The value of status picks the label offset and, with 3 added while toggled,
 * the animation. Size changes go through doResize, which redraws from the graphic source the
 * button has, centres the label again and moves the button about resize_point. inputOver records
 * the hover as a press and a release, and the mouse queries read it.
 */
#include "engine/ui/FlxUITypedButton.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/input/FlxInput.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

namespace zazovu::ui {

using math::FlxPoint;

namespace {
bool inRange(rt::Int index, const rt::List<rt::Ref<FlxPoint>>& list) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return list && index >= 0 && static_cast<size_t>(index) < list->size();
}
}  // namespace

void FlxUITypedButton::construct(rt::Float x, rt::Float y, std::function<void()> onClick) {
    // Defaults first: the base's first graphic load ends in graphicLoaded, which reads them.
    resize_ratio = -1;
    resize_ratio_axis = 1;
    tile = 0;
    has_toggle = false;
    toggled = false;
    broadcastToFlxUI = true;
    round_labels = true;
    skipButtonUpdate = false;
    autoResizeLabel = false;
    // Read by graphicLoaded, which runs cleanup when this is set.
    _autoCleanup = true;
    _no_graphic = false;
    _src_w = _src_h = 0;
    FlxTypedButton<FlxSprite>::construct(x, y, std::move(onClick));
    // Exists only once the base is constructed; until then autoCenterLabel returns early and
    // placeLabel counts the offset as 0.
    _centerLabelOffset = FlxPoint::get(0, 0);
    if (statusAnimations) {
        // The normal animations keep places 0 to 2 and the toggled ones take 3 to 5, which is what
        // lets updateStatusAnimation find them by adding 3. Cutting the list to three first keeps
        // these places fixed.
        statusAnimations->resize(3);
        statusAnimations->insert(statusAnimations->end(), {"normal_toggled", "highlight_toggled", "pressed_toggled"});
    }
    labelAlphas = rt::newList<rt::Float>({1, 1, 1});
    inputOver = rt::make<input::FlxInput>(0);
}

// ---- appearance, labels and size ---------------------------------------------------------

void FlxUITypedButton::resize(double w, double h) { doResize(w, h, true); }

void FlxUITypedButton::doResize(rt::Float w, rt::Float h, bool redraw) {
    // The old size and the margins around the label have to be read before the redraw, which
    // changes the button's size.
    rt::Float oldWidth = get_width(), oldHeight = get_height();
    rt::Float dw = 0, dh = 0;
    if (label) {
        dw = get_width() - label->get_width();
        dh = get_height() - label->get_height();
    }
    // Written as a negated test so that NaN falls back to the default too, along with zero and
    // negative sizes.
    if (!(w > 0)) w = 80;
    if (!(h > 0)) h = 20;
    if (redraw) {
        rt::Int iw = U::safeInt(w, 80), ih = U::safeInt(h, 20);
        // The redraw uses the stored slice assets with their settings if there are any, then a
        // transparent bitmap for a button marked as having no graphic, and otherwise the default
        // slices.
        if (_slice9_assets) {
            loadGraphicSlice9(_slice9_assets, iw, ih, _slice9_arrays, tile, resize_ratio, has_toggle, _src_w, _src_h, _frame_indeces);
        } else if (_no_graphic) {
            // The state pictures are stacked in one bitmap, three of them or six with a toggle: a
            // height of 20 with a toggle needs 120 rows.
            auto blank = rt::make<platform::display::BitmapData>(iw, U::safeInt((has_toggle ? 6 : 3) * h, ih), true, 0x00000000u);
            loadGraphicsUpOverDown(rt::Dynamic(blank));
        } else {
            loadGraphicSlice9(std::nullopt, iw, ih, std::nullopt, tile);
        }
    }
    // The label keeps its margin: a 90 wide label on a 100 wide button has a margin of 10, so at a
    // new width of 150 it gets 140.
    if (label && autoResizeLabel)
        if (auto resizable = dynamic_cast<IResizable*>(label.get())) resizable->resize(w - dw, h - dh);
    // Has to follow the label's resize, since it centres by the final sizes of both.
    autoCenterLabel();
    // Keeps the chosen point of the button in place. With x at 0.5, growing from 80 to 100 moves
    // the button left by 10; the setters place the label again as well.
    if (resize_point) {
        set_x(x - (get_width() - oldWidth) * resize_point->x);
        set_y(y - (get_height() - oldHeight) * resize_point->y);
    }
}

void FlxUITypedButton::autoCenterLabel() {
    if (!label || !_centerLabelOffset) return;
    rt::Float labelWidth = label->get_width();
    // For a text label the width of its text field counts, not that of the sprite.
    if (auto text = rt::cast<FlxUIText>(label); text && text->textField) labelWidth = text->textField->get_width();
    // A 60 wide label on an 80 wide button gets an offset of 10; a label wider than the button
    // gets a negative one.
    _centerLabelOffset->set((get_width() - labelWidth) / 2, (get_height() - label->get_height()) / 2);
}

void FlxUITypedButton::setCenterLabelOffset(rt::Float x, rt::Float y) {
    if (!_centerLabelOffset) _centerLabelOffset = FlxPoint::get();
    _centerLabelOffset->set(x, y);
}

rt::Ref<FlxPoint> FlxUITypedButton::getCenterLabelOffset() {
    // The caller gets a point of its own, so changing it does not move the label.
    return _centerLabelOffset ? FlxPoint::get(_centerLabelOffset->x, _centerLabelOffset->y) : FlxPoint::get();
}

void FlxUITypedButton::setAllLabelOffsets(rt::Float x, rt::Float y) {
    if (!labelOffsets) return;
    for (auto& point : *labelOffsets)
        if (point) point->set(x, y);
}

// Copies values into this button's own points, so the two buttons do not share them. The copied
// colours and visible flags reach the label the next time a handler runs.
void FlxUITypedButton::copyStyle(const rt::Ref<FlxUITypedButton>& other) {
    if (!other) return;
    up_color = other->up_color;
    over_color = other->over_color;
    down_color = other->down_color;
    up_toggle_color = other->up_toggle_color;
    over_toggle_color = other->over_toggle_color;
    down_toggle_color = other->down_toggle_color;
    up_visible = other->up_visible;
    over_visible = other->over_visible;
    down_visible = other->down_visible;
    up_toggle_visible = other->up_toggle_visible;
    over_toggle_visible = other->over_toggle_visible;
    down_toggle_visible = other->down_toggle_visible;
    if (other->_centerLabelOffset) setCenterLabelOffset(other->_centerLabelOffset->x, other->_centerLabelOffset->y);
    // Offsets are copied up to the end of the shorter list, while the list of alphas below grows
    // to the length of the other one.
    if (other->labelOffsets && labelOffsets)
        for (size_t i = 0; i < other->labelOffsets->size() && i < labelOffsets->size(); ++i)
            if ((*labelOffsets)[i] && (*other->labelOffsets)[i])
                (*labelOffsets)[i]->set((*other->labelOffsets)[i]->x, (*other->labelOffsets)[i]->y);
    if (other->labelAlphas && labelAlphas)
        for (size_t i = 0; i < other->labelAlphas->size(); ++i) {
            if (i < labelAlphas->size())
                (*labelAlphas)[i] = (*other->labelAlphas)[i];
            else
                labelAlphas->push_back((*other->labelAlphas)[i]);
        }
}

// The settings are copied before the resize at the end, which redraws from them. has_toggle is not
// copied, so the redraw uses this button's own value.
void FlxUITypedButton::copyGraphic(const rt::Ref<FlxUITypedButton>& other) {
    if (!other) return;
    _src_w = other->_src_w;
    _src_h = other->_src_h;
    tile = other->tile;
    resize_ratio = other->resize_ratio;
    _no_graphic = other->_no_graphic;
    _frame_indeces = other->_frame_indeces;
    // A separate point, so that centring one button later leaves the other alone.
    _centerLabelOffset = other->_centerLabelOffset ? FlxPoint::get(other->_centerLabelOffset->x, other->_centerLabelOffset->y) : nullptr;
    if (other->_slice9_arrays) _slice9_arrays = other->_slice9_arrays;
    if (other->_slice9_assets) _slice9_assets = other->_slice9_assets;
    // With slices and assets the graphic is drawn anew at the other's size; otherwise the other's
    // finished graphic is loaded and cut into frames of that size.
    if (_slice9_arrays && _slice9_assets)
        resize(other->get_width(), other->get_height());
    else
        loadGraphic(rt::Dynamic(other->graphic), true, U::safeInt(other->get_width()), U::safeInt(other->get_height()));
}

// Runs the handler with all its effects, so a forced click also flips a toggle button and is
// reported. An empty or unknown event does nothing.
void FlxUITypedButton::forceStateHandler(const std::optional<std::string>& event) {
    if (!event) return;
    if (*event == CLICK_EVENT)
        onUpHandler();
    else if (*event == DOWN_EVENT)
        onDownHandler();
    else if (*event == OUT_EVENT)
        onOutHandler();
    else if (*event == OVER_EVENT)
        onOverHandler();
}

// Returns the label to place and makes it the only visible one of the two. Without has_toggle no
// visibility changes, and a toggled button without a toggle label goes on using the normal one.
rt::Ref<FlxSprite> FlxUITypedButton::fetchAndShowCorrectLabel() {
    if (!has_toggle) return label;
    if (toggled && toggle_label) {
        if (label) label->set_visible(false);
        toggle_label->set_visible(true);
        return toggle_label;
    }
    if (toggle_label) toggle_label->set_visible(false);
    if (label) label->set_visible(true);
    return label;
}

bool FlxUITypedButton::set_toggled(bool value) {
    toggled = value;
    // The picture changes at once, but the labels are swapped by the next update or handler.
    updateStatusAnimation();
    return toggled;
}

rt::Ref<FlxSprite> FlxUITypedButton::set_toggle_label(const rt::Ref<FlxSprite>& value) {
    // Refused while there is no normal label, because placing and swapping both start from that
    // one.
    if (!label) return nullptr;
    return toggle_label = value;
}

bool FlxUITypedButton::get_mouseIsOver() { return inputOver && inputOver->get_pressed(); }
// A button without inputOver counts as having the pointer outside.
bool FlxUITypedButton::get_mouseIsOut() { return !inputOver || inputOver->get_released(); }
bool FlxUITypedButton::get_justMousedOver() { return inputOver && inputOver->get_justPressed(); }
bool FlxUITypedButton::get_justMousedOut() { return inputOver && inputOver->get_justReleased(); }

// ---- the engine button's steps -----------------------------------------------------------

void FlxUITypedButton::placeLabel(FlxSprite& target, bool onX) {
    rt::Float offset = 0;
    // A status without an offset of its own counts as 0.
    if (inRange(status, labelOffsets) && (*labelOffsets)[status]) offset = onX ? (*labelOffsets)[status]->x : (*labelOffsets)[status]->y;
    rt::Float centre = _centerLabelOffset ? (onX ? _centerLabelOffset->x : _centerLabelOffset->y) : 0;
    rt::Float value = centre + (onX ? x : y) + offset;
    // Adding 0.5 and cutting off the fraction rounds a positive position to the nearest pixel:
    // 111.4 gives 111 and 111.6 gives 112.
    if (round_labels) value = std::trunc(value + 0.5);
    if (onX)
        target.set_x(value);
    else
        target.set_y(value);
}

void FlxUITypedButton::update(rt::Float elapsed) {
    // The base goes first because it may change status, which the hover test and the label
    // placement below both read.
    FlxTypedButton<FlxSprite>::update(elapsed);
    if (inputOver) {
        // Ends a hover that is still recorded when the button is back to normal. The frame in
        // which the button's input was just released is left out, so a click does not end the
        // hover by itself.
        if (status == NORMAL && inputOver->get_pressed() && !(input && input->get_justReleased())) inputOver->release();
        // Steps the input once per frame, so that its just-pressed and just-released states pass
        // on.
        inputOver->update();
    }
    if (label) {
        if (auto shown = fetchAndShowCorrectLabel()) {
            placeLabel(*shown, true);
            placeLabel(*shown, false);
            // The label has to scroll with the button. Its old scroll point goes back to the pool
            // before it is replaced, and the test skips this once the two match.
            if (shown->scrollFactor != scrollFactor) {
                if (shown->scrollFactor && shown->scrollFactor != scrollFactor) shown->scrollFactor->put();
                shown->scrollFactor = scrollFactor;
            }
        }
    }
}

void FlxUITypedButton::draw() {
    FlxTypedButton<FlxSprite>::draw();
    // The toggle label is drawn here, after the base has drawn, and takes the button's cameras
    // each time so that a camera change reaches it.
    if (has_toggle && toggled && toggle_label && toggle_label->visible) {
        toggle_label->set_cameras(get_cameras());
        toggle_label->draw();
    }
}

void FlxUITypedButton::destroy() {
    // The point goes back to the pool, so code that assigned it must not go on using it after
    // this.
    if (resize_point) resize_point->put();
    resize_point = nullptr;
    FlxTypedButton<FlxSprite>::destroy();
}

rt::Float FlxUITypedButton::set_x(rt::Float value) {
    FlxTypedButton<FlxSprite>::set_x(value);
    if (label) {
        placeLabel(*label, true);
        // Takes the finished position of the normal label, with its offset and rounding, so both
        // labels sit in the same place.
        if (has_toggle && toggle_label) toggle_label->set_x(label->x);
    }
    return value;
}

rt::Float FlxUITypedButton::set_y(rt::Float value) {
    FlxTypedButton<FlxSprite>::set_y(value);
    if (label) {
        placeLabel(*label, false);
        if (has_toggle && toggle_label) toggle_label->set_y(label->y);
    }
    return value;
}

bool FlxUITypedButton::set_visible(bool value) {
    // Hiding the button ends the hover here, without waiting for the out handler; otherwise the
    // mouse queries could go on reporting a pointer over a hidden button.
    if (visible && !value && inputOver) inputOver->release();
    return FlxTypedButton<FlxSprite>::set_visible(value);
}

void FlxUITypedButton::graphicLoaded() {
    FlxTypedButton<FlxSprite>::graphicLoaded();
    // The toggled pictures are frames 3 to 5, and the names have to match those that construct
    // adds to statusAnimations.
    setupAnimation("normal_toggled", 3);
    setupAnimation("highlight_toggled", 4);
    setupAnimation("pressed_toggled", 5);
    if (_autoCleanup) cleanup();
}

void FlxUITypedButton::updateStatusAnimation() {
    if (has_toggle && toggled) {
        // Status 1 while toggled plays entry 4, "highlight_toggled". The range test covers a list
        // that has been replaced by a shorter one.
        rt::Int index = status + 3;
        if (animation && statusAnimations && index >= 0 && static_cast<size_t>(index) < statusAnimations->size())
            animation->play((*statusAnimations)[index]);
        return;
    }
    FlxTypedButton<FlxSprite>::updateStatusAnimation();
}

void FlxUITypedButton::updateButton() {
    // Stops only the base's button step; update still places the label and steps inputOver.
    if (skipButtonUpdate) return;
    FlxTypedButton<FlxSprite>::updateButton();
}

void FlxUITypedButton::applyAppearance(bool visibleNormal, bool visibleToggled, const std::optional<rt::Int>& colorNormal,
                                       const std::optional<rt::Int>& colorToggled) {
    if (!label) return;
    auto shown = fetchAndShowCorrectLabel();
    if (!shown) return;
    // Comes after fetchAndShowCorrectLabel, which may have just made the label visible, so that
    // the flag for this state has the last word.
    shown->set_visible(toggled ? visibleToggled : visibleNormal);
    const auto& tint = toggled ? colorToggled : colorNormal;
    // Without a colour for this state the label keeps the one it has.
    if (tint) shown->set_color(*tint);
}

void FlxUITypedButton::broadcast(const std::string& event) {
    // Switching this off silences only the report to FlxUI; the base handler's work still takes
    // place.
    if (broadcastToFlxUI) FlxUI::event(event, rt::Dynamic(self<FlxUITypedButton>()), rt::Dynamic(), params);
}

// Each handler changes the button and its label before it reports: the screen that hears the
// event may destroy the button.
void FlxUITypedButton::onUpHandler() {
    if (has_toggle) {
        // Flipped before the base handler runs, so that whatever it calls already sees the new
        // state.
        toggled = !toggled;
        updateStatusAnimation();
    }
    FlxTypedButton<FlxSprite>::onUpHandler();
    applyAppearance(up_visible, up_toggle_visible, up_color, up_toggle_color);
    broadcast(CLICK_EVENT);
}

void FlxUITypedButton::onDownHandler() {
    FlxTypedButton<FlxSprite>::onDownHandler();
    applyAppearance(down_visible, down_toggle_visible, down_color, down_toggle_color);
    broadcast(DOWN_EVENT);
}

void FlxUITypedButton::onOverHandler() {
    FlxTypedButton<FlxSprite>::onOverHandler();
    // Starts the hover that get_mouseIsOver reports until a release.
    if (inputOver) inputOver->press();
    applyAppearance(over_visible, over_toggle_visible, over_color, over_toggle_color);
    broadcast(OVER_EVENT);
}

void FlxUITypedButton::onOutHandler() {
    FlxTypedButton<FlxSprite>::onOutHandler();
    if (inputOver) inputOver->release();
    // There is no separate look for leaving, so the label goes back to its up colours and
    // visibility.
    applyAppearance(up_visible, up_toggle_visible, up_color, up_toggle_color);
    broadcast(OUT_EVENT);
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUITypedButton;

RT_REGISTER(zazovu::ui::FlxUITypedButton, "zazovu.ui.FlxUITypedButton", zazovu::ui::FlxTypedButton<zazovu::FlxSprite>) {
    RT_STATIC(c, CLICK_EVENT);
    RT_STATIC(c, OVER_EVENT);
    RT_STATIC(c, DOWN_EVENT);
    RT_STATIC(c, OUT_EVENT);
    RT_FIELD(c, name);
    RT_FIELD(c, resize_ratio);
    RT_FIELD(c, resize_ratio_axis);
    RT_FIELD(c, resize_point);
    RT_FIELD(c, tile);
    RT_FIELD(c, has_toggle);
    // Registered with its setter, so a write by name changes the picture too.
    RT_PROPERTY_SET(c, toggled);
    RT_FIELD(c, broadcastToFlxUI);
    RT_FIELD(c, inputOver);
    RT_FIELD(c, up_color);
    RT_FIELD(c, over_color);
    RT_FIELD(c, down_color);
    RT_FIELD(c, up_toggle_color);
    RT_FIELD(c, over_toggle_color);
    RT_FIELD(c, down_toggle_color);
    RT_FIELD(c, up_visible);
    RT_FIELD(c, over_visible);
    RT_FIELD(c, down_visible);
    RT_FIELD(c, up_toggle_visible);
    RT_FIELD(c, over_toggle_visible);
    RT_FIELD(c, down_toggle_visible);
    RT_PROPERTY_SET(c, toggle_label);
    RT_FIELD(c, round_labels);
    RT_PROPERTY_SET(c, skipButtonUpdate);
    RT_PROPERTY_SET(c, params);
    RT_FIELD(c, autoResizeLabel);
    RT_FIELD(c, _autoCleanup);
    RT_FIELD(c, _assetsToCleanup);
    RT_FIELD(c, _no_graphic);
    RT_FIELD(c, _src_w);
    RT_FIELD(c, _src_h);
    RT_FIELD(c, _frame_indeces);
    RT_FIELD(c, _slice9_arrays);
    RT_FIELD(c, _slice9_assets);
    RT_FIELD(c, _centerLabelOffset);
    // These four have no field behind them; their values come from inputOver at the time of
    // reading.
    RT_COMPUTED_GET(c, mouseIsOver);
    RT_COMPUTED_GET(c, mouseIsOut);
    RT_COMPUTED_GET(c, justMousedOver);
    RT_COMPUTED_GET(c, justMousedOut);
    RT_METHOD(c, resize);
    RT_METHOD(c, doResize);
    RT_METHOD(c, autoCenterLabel);
    RT_METHOD(c, copyStyle);
    RT_METHOD(c, copyGraphic);
    RT_METHOD(c, setCenterLabelOffset);
    RT_METHOD(c, getCenterLabelOffset);
    RT_METHOD(c, setAllLabelOffsets);
    RT_METHOD(c, forceStateHandler);
    RT_METHOD(c, fetchAndShowCorrectLabel);
    RT_METHOD(c, loadGraphicSlice9);
    RT_METHOD(c, loadGraphicsUpOverDown);
    RT_METHOD(c, loadGraphicsMultiple);
    RT_METHOD(c, grabButtonFrame);
    RT_METHOD(c, assembleButtonFrames);
    RT_METHOD(c, combineToggleBitmaps);
    RT_METHOD(c, addToCleanup);
    RT_METHOD(c, cleanup);
    RT_METHOD(c, getBmp);
    RT_METHOD(c, set_toggled);
    RT_METHOD(c, set_toggle_label);
    RT_METHOD(c, get_justMousedOver);
    RT_METHOD(c, get_mouseIsOver);
    RT_METHOD(c, get_mouseIsOut);
    RT_METHOD(c, get_justMousedOut);
    RT_METHOD(c, set_skipButtonUpdate);
}
