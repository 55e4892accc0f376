/*
 * Lays out a scrolling window of widgets and keeps its two scroll buttons in step with what is
 * hidden. Nearly every change, from adding a widget to a click on a button, ends in refreshList,
 * which works out the whole layout again from the current fields. That method takes the buttons
 * out of the group, places or hides the widgets, then puts back the buttons whose side has
 * something to scroll to. _skipRefresh holds these passes back while several fields change
 * together, and safeAdd lets the layout add its own buttons without starting itself again.
 */
#include "engine/ui/FlxUIList.h"

#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "engine/ui/FlxUIText.h"

namespace zazovu::ui {

namespace {
rt::Float listWhole(rt::Float value) { return std::trunc(value); }
}  // namespace

// The list takes over the offset points it is given: destroy hands them back with put, so a caller
// should not go on using them or share them between lists.
void FlxUIList::construct(rt::Float x, rt::Float y, const rt::List<rt::Ref<FlxSprite>>& widgets, rt::Float w, rt::Float h,
                          const std::string& more, rt::Int stack, rt::Float space, const rt::Ref<math::FlxPoint>& prevOffset,
                          const rt::Ref<math::FlxPoint>& nextOffset, const rt::Ref<FlxSprite>& prev, const rt::Ref<FlxSprite>& next) {
    scrollIndex = 0;
    // Without this, each add below would lay out a list whose buttons, offsets and size are not
    // set yet. The flag is cleared just before setSize, which then does the first real layout.
    _skipRefresh = true;
    FlxUIGroup::construct(x, y);
    stacking = stack;
    spacing = space;
    if (widgets)
        for (auto& widget : *widgets) add(widget);
    prevButton = prev;
    nextButton = next;
    prevButtonOffset = prevOffset;
    nextButtonOffset = nextOffset;
    moreString = more;
    // The list holds its buttons and the buttons hold these callbacks, so a strong reference here
    // would be a cycle that keeps the list alive for good.
    rt::WeakRef<FlxUIList> weak = self<FlxUIList>();
    auto wire = [&](const rt::Ref<FlxSprite>& button, rt::Int amount) {
        auto* typed = dynamic_cast<FlxUITypedButton*>(button.get());
        bool known = std::dynamic_pointer_cast<FlxUIButton>(button) || std::dynamic_pointer_cast<FlxUISpriteButton>(button);
        // A button of another kind, or one without an onUp event, is still shown and placed, but
        // its owner has to call onClick for it to scroll.
        if (!typed || !known || !typed->onUp) return;
        typed->onUp->callback = [weak, amount] {
            if (auto list = weak.lock()) list->onClick(amount);
        };
    };
    if (!prevButton)
        prevButton = makeDefaultButton(true);
    else
        wire(prevButton, -1);
    if (!nextButton)
        nextButton = makeDefaultButton(false);
    else
        wire(nextButton, 1);
    if (!prevButtonOffset) prevButtonOffset = math::FlxPoint::get(0, 0);
    if (!nextButtonOffset) nextButtonOffset = math::FlxPoint::get(0, 0);
    _skipRefresh = false;
    setSize(w, h);
}

// Reads stacking and moreString, so construct must have set both before this call. The arrow image
// and the side of the label are settled here; refreshList later only moves the button and changes
// its count.
rt::Ref<FlxSprite> FlxUIList::makeDefaultButton(bool previous) {
    rt::WeakRef<FlxUIList> weak = self<FlxUIList>();
    rt::Int amount = previous ? -1 : 1;
    auto button = rt::make<FlxUIButton>(0, 0, std::string(" "), [weak, amount] {
        if (auto list = weak.lock()) list->onClick(amount);
    });
    bool horizontal = stacking == STACK_HORIZONTAL;
    const std::string& image = previous ? (horizontal ? FlxUIAssets::IMG_BUTTON_ARROW_LEFT : FlxUIAssets::IMG_BUTTON_ARROW_UP)
                                        : (horizontal ? FlxUIAssets::IMG_BUTTON_ARROW_RIGHT : FlxUIAssets::IMG_BUTTON_ARROW_DOWN);
    button->loadGraphicsUpOverDown(rt::Dynamic(image));
    auto label = button->getUIText();
    if (label) {
        label->set_fieldWidth(100);
        label->set_width(100);
        label->set_text(getMoreString(0));
    }
    rt::Float bw = button->get_width(), bh = button->get_height();
    rt::Float lw = label ? label->get_width() : 0, lh = label ? label->get_height() : 0;
    if (horizontal) {
        // The count sits under the button: ending at its right edge for the previous one,
        // starting at its left edge for the next one.
        if (previous)
            button->setAllLabelOffsets(bw - lw, bh + 2);
        else
            button->setAllLabelOffsets(0, bh + 2);
        if (label) label->set_alignment(std::string(previous ? "right" : "left"));
    } else {
        // The count sits to the right of the button, bottom-aligned for the previous one and
        // top-aligned for the next one.
        button->setAllLabelOffsets(0, 0);
        if (previous)
            button->setCenterLabelOffset(bw + 2, bh - lh);
        else
            button->setCenterLabelOffset(bw + 2, 0);
        if (label) label->set_alignment(std::string("left"));
    }
    return button;
}

rt::Ref<FlxSprite> FlxUIList::add(rt::Ref<FlxSprite> sprite) {
    auto added = FlxUIGroup::add(std::move(sprite));
    refreshList();
    return added;
}

rt::Ref<FlxSprite> FlxUIList::safeAdd(const rt::Ref<FlxSprite>& sprite) { return FlxUIGroup::add(sprite); }

std::string FlxUIList::getMoreString(rt::Int n) {
    static const std::string marker = "<X>";
    std::string text = moreString, count = std::to_string(n);
    // The search goes on behind the inserted number, so replaced text is not scanned again. With n
    // = 3, "<X> more..." becomes "3 more...".
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + count.size()))
        text.replace(at, marker.size(), count);
    return text;
}

void FlxUIList::onClick(rt::Int amount) { set_scrollIndex(scrollIndex + amount); }

// Both setters refresh by themselves, so they are muted to get one layout instead of three. The
// old flag is put back rather than cleared, so a caller that was already holding refreshes back
// keeps doing so.
void FlxUIList::setSize(rt::Float w, rt::Float h) {
    bool wasSkipping = _skipRefresh;
    if (!wasSkipping) _skipRefresh = true;
    set_width(w);
    set_height(h);
    _skipRefresh = wasSkipping;
    refreshList();
}

rt::Float FlxUIList::set_width(rt::Float value) {
    width = value;
    refreshList();
    return value;
}

rt::Float FlxUIList::set_height(rt::Float value) {
    height = value;
    refreshList();
    return value;
}

rt::Int FlxUIList::set_scrollIndex(rt::Int value) {
    scrollIndex = value;
    refreshList();
    return scrollIndex;
}

rt::Int FlxUIList::set_stacking(rt::Int value) {
    stacking = value;
    refreshList();
    return stacking;
}

rt::Float FlxUIList::set_spacing(rt::Float value) {
    spacing = value;
    refreshList();
    return spacing;
}

std::string FlxUIList::set_moreString(const std::string& value) {
    moreString = value;
    refreshList();
    return moreString;
}

// The refresh has to come after the group's own setter: it shows widgets according to visible and
// hides again those outside the window.
bool FlxUIList::set_visible(bool value) {
    bool result = FlxUIGroup::set_visible(value);
    refreshList();
    return result;
}

// Only a FlxUIButton gets the count written on it; a button of another kind is added without a
// label change.
void FlxUIList::showCount(const rt::Ref<FlxSprite>& button, rt::Int count) {
    if (!button) return;
    safeAdd(button);
    if (auto textButton = std::dynamic_pointer_cast<FlxUIButton>(button))
        if (auto label = textButton->getUIText()) label->set_text(getMoreString(count));
}

void FlxUIList::refreshList() {
    if (_skipRefresh) return;
    // The width and height are the viewport here, so the group must not measure them again from
    // its members.
    autoBounds = false;
    // The buttons are members while shown, so they leave first; otherwise they would be stacked
    // and counted as widgets. The null test matters because hasThis(nullptr) would match an empty
    // slot.
    for (auto& button : {prevButton, nextButton})
        if (button && hasThis(button)) FlxUIGroup::remove(button, true);

    bool horizontal = stacking == STACK_HORIZONTAL;
    rt::Float px = prevButtonOffset ? prevButtonOffset->x : 0, py = prevButtonOffset ? prevButtonOffset->y : 0;
    rt::Float nx = nextButtonOffset ? nextButtonOffset->x : 0, ny = nextButtonOffset ? nextButtonOffset->y : 0;
    // The buttons are outside the group at this point and get positions relative to the list,
    // without x and y. With no offset, a previous button 20 wide goes to -22 and the next button
    // of a list 200 wide goes to 202.
    if (prevButton) {
        if (horizontal)
            prevButton->setPosition(listWhole(px - prevButton->get_width() - 2), listWhole(py));
        else
            prevButton->setPosition(listWhole(px), listWhole(py - prevButton->get_height() - 2));
    }
    if (nextButton) {
        if (horizontal)
            nextButton->setPosition(listWhole(width + nx + 2), listWhole(ny));
        else
            nextButton->setPosition(listWhole(nx), listWhole(height + ny + 2));
    }

    rt::Float xx = 0, yy = 0;
    rt::Int lastShown = 0, shown = 0, count = 0;
    if (auto members = get_members()) {
        count = static_cast<rt::Int>(members->size());
        for (rt::Int i = 0; i < count; ++i) {
            auto widget = (*members)[static_cast<size_t>(i)];
            if (!widget) continue;
            bool fits = false;
            // A viewport size of 0 or less means no limit. With width 100, spacing 5 and widgets
            // 40 wide, the first two end at 40 and 85 and are shown; the third would end at 130
            // and is hidden.
            if (i >= scrollIndex) {
                if (horizontal)
                    fits = width <= 0 || xx + widget->get_width() <= width;
                else
                    fits = height <= 0 || yy + widget->get_height() <= height;
            }
            // A hidden widget does not move the running offset, so the next one that fits takes
            // the same place.
            if (!fits) {
                widget->setPosition(0, 0);
                widget->set_active(false);
                widget->set_visible(false);
                continue;
            }
            // Shown in the window, but only while the list itself shows: a hidden list's
            // widgets would otherwise still take clicks (a check box hears the mouse through
            // a button of its own that the list never hides).
            widget->set_active(visible);
            widget->set_visible(visible);
            widget->setPosition(x + xx, y + yy);
            if (horizontal)
                xx += widget->get_width() + spacing;
            else
                yy += widget->get_height() + spacing;
            lastShown = i;
            ++shown;
        }
    }
    // With 10 members, a scroll index of 2 and member 5 the last one shown, there are 2 before the
    // window and 10 - 5 - 1 = 4 after it.
    amountPrevious = scrollIndex;
    // With nothing shown (scrolled past the end) the widgets after the window are those from
    // the scroll index on, not all but the first.
    if (shown > 0)
        amountNext = count - lastShown - 1;
    else
        amountNext = std::max<rt::Int>(0, count - std::max<rt::Int>(scrollIndex, 0));
    // The buttons return only now, after the member count was taken, and only on a side with
    // something hidden. A negative scroll index therefore brings no previous button.
    if (amountPrevious > 0) showCount(prevButton, amountPrevious);
    if (amountNext > 0) showCount(nextButton, amountNext);
}

// The list lets go of its buttons and offsets before the group tears down its members. Clearing
// the offset pointers after put keeps a point that was handed back from being used again through
// this list.
void FlxUIList::destroy() {
    prevButton = nullptr;
    nextButton = nullptr;
    if (prevButtonOffset) prevButtonOffset->put();
    if (nextButtonOffset) nextButtonOffset->put();
    prevButtonOffset = nullptr;
    nextButtonOffset = nullptr;
    FlxUIGroup::destroy();
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIList;

RT_REGISTER(zazovu::ui::FlxUIList, "zazovu.ui.FlxUIList", zazovu::ui::FlxUIGroup) {
    RT_STATIC(c, STACK_HORIZONTAL);
    RT_STATIC(c, STACK_VERTICAL);
    RT_PROPERTY_SET(c, scrollIndex);
    RT_PROPERTY_SET(c, stacking);
    RT_PROPERTY_SET(c, spacing);
    RT_FIELD(c, prevButtonOffset);
    RT_FIELD(c, nextButtonOffset);
    RT_FIELD(c, prevButton);
    RT_FIELD(c, nextButton);
    RT_PROPERTY_SET(c, moreString);
    RT_FIELD(c, amountPrevious);
    RT_FIELD(c, amountNext);
    RT_FIELD(c, _skipRefresh);
    RT_METHOD(c, safeAdd);
    RT_METHOD(c, refreshList);
    RT_METHOD(c, getMoreString);
    RT_METHOD(c, onClick);
    RT_METHOD(c, set_moreString);
    RT_METHOD(c, set_scrollIndex);
    RT_METHOD(c, set_spacing);
    RT_METHOD(c, set_stacking);
}
