/*
 * Builds the closed box and its column of entry rows, and keeps the chosen id, the chosen label
 * and the header text in step. Rows take their size from the header's background, so the header
 * has to exist before anything else is sized. Both construct and setData fill the list, then lay
 * it out through updateButtonPositions. Clicks arrive through the buttons' onUp callbacks: the
 * header's leads to onDropdown and showList, a row's to onClickItem, which selects, closes and
 * then notifies. The panel's visible flag doubles as the open state.
 */
#include "engine/ui/FlxUIDropDownMenu.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/StrNameLabel.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::ui {

namespace {

const std::vector<rt::Int> BOX_SLICE{1, 1, 14, 14};

rt::Ref<FlxUI9SliceSprite> boxSprite(double w, double h) {
    return rt::make<FlxUI9SliceSprite>(0, 0, rt::Dynamic(FlxUIAssets::IMG_BOX), rt::make<platform::geom::Rectangle>(0, 0, w, h), BOX_SLICE);
}

}  // namespace

// ---- header ------------------------------------------------------------------------------

void FlxUIDropDownHeader::construct(rt::Int width, const rt::Ref<FlxSprite>& backgroundArg, const rt::Ref<FlxUIText>& textArg,
                                    const rt::Ref<FlxUISpriteButton>& buttonArg) {
    FlxUIGroup::construct();
    background = backgroundArg;
    text = textArg;
    button = buttonArg;
    if (!background) background = boxSprite(width, 20);
    if (!button) {
        auto mark = rt::make<FlxSprite>(0, 0, rt::Dynamic(FlxUIAssets::IMG_DROPDOWN));
        button = rt::make<FlxUISpriteButton>(0, 0, mark);
        button->loadGraphicSlice9(std::vector<std::string>{FlxUIAssets::IMG_BUTTON_THIN}, 80, 20,
                                  std::vector<FlxUITypedButton::IntList>{std::vector<rt::Int>{6, 6, 11, 11}}, 0, -1, false, 18, 18);
    }
    rt::Float side = background->get_height();
    button->resize(side, side);
    // The button takes clicks over the whole header; its picture stays at the right end.
    button->set_width(width);
    // With a width of 120 and a 20-pixel frame the offset drops by 100. Flixel subtracts the
    // offset when drawing, so the picture appears 100 pixels to the right while the hit box still
    // begins at the left edge.
    button->offset->x -= width - button->frameWidth;
    button->set_x(offset.x());
    if (button->label && button->label->offset) button->label->offset->x += button->offset.x();
    if (!text) text = rt::make<FlxUIText>(0, 0, std::trunc(background->get_width()), std::nullopt);
    text->setPosition(2, 4);
    text->set_color(static_cast<rt::Int>(0xFF000000u));
    add(background);
    add(button);
    add(text);
}

void FlxUIDropDownHeader::destroy() {
    FlxUIGroup::destroy();
    if (background) background->destroy();
    background = nullptr;
    if (text) text->destroy();
    text = nullptr;
    if (button) button->destroy();
    button = nullptr;
}

// ---- menu --------------------------------------------------------------------------------

void FlxUIDropDownMenu::construct(rt::Float x, rt::Float y, const DataList& dataList, Callback callbackArg,
                                  const rt::Ref<FlxUIDropDownHeader>& headerArg, const rt::Ref<FlxUI9SliceSprite>& dropPanelArg,
                                  const ButtonList& buttonList, const rt::Dynamic&) {
    dropDirection = FlxUIDropDownMenuDropDirection::Automatic;
    // The list exists from here on even when no entries are given, because the layout and the
    // loops below dereference it unchecked.
    list.emplace();
    FlxUIGroup::construct(x, y);
    callback = std::move(callbackArg);
    header = headerArg;
    dropPanel = dropPanelArg;
    if (!header) header = rt::make<FlxUIDropDownHeader>();
    if (!dropPanel) dropPanel = boxSprite(rowWidth(), rowHeight());

    if (dataList) {
        for (size_t i = 0; i < dataList->size(); ++i) {
            const auto& entry = (*dataList)[i];
            // A null entry still gets a row with empty texts, so row i keeps standing for entry i.
            list->push_back(makeListButton(static_cast<rt::Int>(i), entry ? entry->label : "", entry ? entry->name : ""));
        }
        // An empty list has no first entry: nothing is chosen.
        if (!dataList->empty() && (*dataList)[0]) selectSomething((*dataList)[0]->name, (*dataList)[0]->label);
    } else if (buttonList) {
        for (const auto& button : *buttonList) {
            if (!button) continue;
            // Ready-made buttons are only sized and placed: their click handling stays with
            // whoever made them, and no first entry is chosen.
            list->push_back(button);
            button->resize(rowWidth(), rowHeight());
            button->set_x(1);
        }
    }
    // Runs before the parts join the group, while their positions are still relative to it; add
    // then shifts each by the group's own position. Later calls find the header background already
    // shifted, so the same arithmetic holds.
    updateButtonPositions();
    dropPanel->resize(rowWidth(), rowHeight() * entryCount());
    dropPanel->set_visible(false);

    add(dropPanel);
    for (const auto& button : *list) {
        add(button);
        button->set_visible(false);
    }
    if (header->button && header->button->onUp) {
        // The callback is stored in a button this menu owns. A strong reference would make a cycle
        // and keep the menu alive for good.
        rt::WeakRef<FlxUIDropDownMenu> weak = self<FlxUIDropDownMenu>();
        header->button->onUp->callback = [weak] {
            if (auto menu = weak.lock()) menu->onDropdown();
        };
    }
    add(header);
}

rt::Float FlxUIDropDownMenu::rowWidth() { return header && header->background ? header->background->get_width() : 0; }
rt::Float FlxUIDropDownMenu::rowHeight() { return header && header->background ? header->background->get_height() : 0; }
rt::Int FlxUIDropDownMenu::entryCount() { return list ? static_cast<rt::Int>(list->size()) : 0; }

std::string FlxUIDropDownMenu::labelOf(const rt::Ref<FlxUIButton>& button) {
    auto text = button ? button->getUIText() : nullptr;
    return text ? text->text : std::string();
}

std::vector<rt::Ref<StrNameLabel>> FlxUIDropDownMenu::makeStrIdLabelArray(const std::vector<std::string>& strings, bool useIndexIds) {
    std::vector<rt::Ref<StrNameLabel>> entries;
    for (size_t i = 0; i < strings.size(); ++i)
        entries.push_back(rt::make<StrNameLabel>(useIndexIds ? std::to_string(i) : strings[i], strings[i]));
    return entries;
}

// The index is fixed in the click callback, so it must be the slot the row will hold in the list.
// The id is kept as the button's name, which getBtnById and set_selectedId compare.
rt::Ref<FlxUIButton> FlxUIDropDownMenu::makeListButton(rt::Int index, const std::string& label, const std::string& id) {
    auto button = rt::make<FlxUIButton>(0, 0, label);
    button->broadcastToFlxUI = false;
    rt::WeakRef<FlxUIDropDownMenu> weak = self<FlxUIDropDownMenu>();
    if (button->onUp)
        button->onUp->callback = [weak, index] {
            if (auto menu = weak.lock()) menu->onClickItem(index);
        };
    button->name = id;
    std::vector<rt::Int> slice{1, 1, 3, 3};
    button->loadGraphicSlice9(std::vector<std::string>{FlxUIAssets::IMG_INVIS, FlxUIAssets::IMG_HILIGHT, FlxUIAssets::IMG_HILIGHT},
                              static_cast<rt::Int>(std::trunc(rowWidth())), static_cast<rt::Int>(std::trunc(rowHeight())),
                              std::vector<FlxUITypedButton::IntList>{slice, slice, slice}, 0);
    if (button->labelOffsets && button->labelOffsets->size() > 2 && (*button->labelOffsets)[2]) (*button->labelOffsets)[2]->y -= 1;
    button->up_color = static_cast<rt::Int>(0xFF000000u);
    button->over_color = static_cast<rt::Int>(0xFFFFFFFFu);
    button->down_color = static_cast<rt::Int>(0xFFFFFFFFu);
    // Two pixels narrower and one shorter than the header, with x at 1: a 120 by 20 header gives
    // rows of 118 by 19, leaving a pixel of the panel visible at each side.
    button->resize(rowWidth() - 2, rowHeight() - 1);
    if (auto text = button->getUIText()) text->set_alignment(std::string("left"));
    button->autoCenterLabel();
    button->set_x(1);
    if (button->labelOffsets)
        for (auto& point : *button->labelOffsets)
            if (point) point->x += 2;
    return button;
}

// Existing rows are relabelled in place and surplus rows go from the end, so a reused row keeps
// its slot and the index in its callback stays right. With 3 rows, 5 entries relabel 3 and add 2,
// while 2 entries relabel 2 and drop the third. Null data keeps rows and choice and only redoes
// the layout.
void FlxUIDropDownMenu::setData(const DataList& dataList) {
    if (dataList) {
        if (!list) list.emplace();
        for (size_t i = 0; i < dataList->size(); ++i) {
            const auto& entry = (*dataList)[i];
            std::string label = entry ? entry->label : "", name = entry ? entry->name : "";
            if (i < list->size() && (*list)[i]) {
                if (auto text = (*list)[i]->getUIText()) text->set_text(label);
                (*list)[i]->name = name;
            } else {
                auto button = makeListButton(static_cast<rt::Int>(i), label, name);
                list->push_back(button);
                add(button);
                button->set_visible(false);
            }
        }
        while (list->size() > dataList->size()) {
            auto button = list->back();
            list->pop_back();
            if (!button) continue;
            button->set_visible(false);
            button->set_active(false);
            remove(button, true);
            button->destroy();
        }
        if (!dataList->empty() && (*dataList)[0]) {
            selectSomething((*dataList)[0]->name, (*dataList)[0]->label);
        } else {
            // No entries: nothing to choose, and the header shows nothing.
            _selectedId.reset();
            // Reset directly, because set_selectedLabel ignores a null label.
            _selectedLabel.reset();
            if (header && header->text) header->text->set_text("");
        }
    }
    if (dropPanel) dropPanel->resize(rowWidth(), rowHeight() * entryCount());
    updateButtonPositions();
}

// The id goes first because set_selectedId also takes the label from the matching row. If rows a
// and b both read "Low", choosing b sets id b and label "Low", and the label call then finds
// nothing to change; label first could settle on a.
void FlxUIDropDownMenu::selectSomething(const std::optional<std::string>& id, const std::optional<std::string>& label) {
    if (header && header->text) header->text->set_text(label.value_or(""));
    set_selectedId(id);
    set_selectedLabel(label);
}

// Takes the first row whose name equals the id. An unknown id changes nothing, and the argument is
// returned either way, so the result does not tell whether a row matched.
std::optional<std::string> FlxUIDropDownMenu::set_selectedId(const std::optional<std::string>& id) {
    if (_selectedId == id || !list) return id;
    for (const auto& button : *list) {
        if (!button || button->name != id) continue;
        _selectedId = id;
        _selectedLabel = labelOf(button);
        if (header && header->text) header->text->set_text(*_selectedLabel);
        break;
    }
    return id;
}

// The first row with this text wins and supplies the id. A null label is ignored, so the choice
// cannot be cleared through here.
std::optional<std::string> FlxUIDropDownMenu::set_selectedLabel(const std::optional<std::string>& label) {
    if (_selectedLabel == label || !list || !label) return label;
    for (const auto& button : *list) {
        if (!button || labelOf(button) != *label) continue;
        _selectedId = button->name;
        _selectedLabel = label;
        if (header && header->text) header->text->set_text(*label);
        break;
    }
    return label;
}

// With the header at y 100 and three 20-pixel rows, dropping down puts the panel at 120 and the
// rows at 120, 140 and 160. Dropping up puts the rows at 40, 60 and 80, so the last one ends where
// the header begins.
void FlxUIDropDownMenu::updateButtonPositions() {
    // This also covers a destroyed menu: destroy drops panel and list together, so the list is not
    // dereferenced then.
    if (!dropPanel || !header || !header->background) return;
    rt::Float h = rowHeight();
    rt::Int n = entryCount();
    dropPanel->set_y(header->background->y);
    if (dropsUp())
        dropPanel->set_y(dropPanel->y - h * n);
    else
        dropPanel->set_y(dropPanel->y + h);
    rt::Float offset = 0;
    for (const auto& button : *list) {
        if (button) button->set_y(dropPanel->y + offset);
        offset += h;
    }
}

bool FlxUIDropDownMenu::dropsUp() {
    switch (dropDirection) {
        case FlxUIDropDownMenuDropDirection::Up:
            return true;
        case FlxUIDropDownMenuDropDirection::Automatic:
            return exceedsHeight();
        default:
            return false;
    }
}

// On a 480-pixel game with 20-pixel rows and the menu at y 400, three rows plus the header reach
// exactly 480 and still drop down; four reach 500 and open upwards. The answer is taken when
// updateButtonPositions runs, not when the list opens.
bool FlxUIDropDownMenu::exceedsHeight() { return y + getPanelHeight() + rowHeight() > FlxG::height; }

rt::Float FlxUIDropDownMenu::getPanelHeight() { return entryCount() * rowHeight(); }

rt::Ref<FlxUIButton> FlxUIDropDownMenu::getBtnById(const std::string& id) {
    if (!list) return nullptr;
    for (const auto& button : *list)
        if (button && button->name == id) return button;
    return nullptr;
}

// An index outside the list gives null, which onClickItem and changeLabelByIndex depend on.
rt::Ref<FlxUIButton> FlxUIDropDownMenu::getBtnByIndex(rt::Int index) {
    if (!list || index < 0 || index >= entryCount()) return nullptr;
    return (*list)[static_cast<size_t>(index)];
}

void FlxUIDropDownMenu::changeLabelById(const std::string& id, const std::string& label) {
    if (auto button = getBtnById(id))
        if (auto text = button->getUIText()) text->set_text(label);
}

void FlxUIDropDownMenu::changeLabelByIndex(rt::Int index, const std::string& label) {
    if (auto button = getBtnByIndex(index))
        if (auto text = button->getUIText()) text->set_text(label);
}

FlxUIDropDownMenuDropDirection FlxUIDropDownMenu::set_dropDirection(FlxUIDropDownMenuDropDirection direction) {
    dropDirection = direction;
    updateButtonPositions();
    return dropDirection;
}

bool FlxUIDropDownMenu::set_skipButtonUpdate(bool value) {
    skipButtonUpdate = value;
    if (header && header->button) header->button->set_skipButtonUpdate(value);
    return skipButtonUpdate;
}

// Rows are switched active together with visible, so that closed rows neither update nor react to
// the mouse.
void FlxUIDropDownMenu::showList(bool open) {
    if (list)
        for (const auto& button : *list) {
            if (!button) continue;
            button->set_visible(open);
            button->set_active(open);
        }
    if (dropPanel) dropPanel->set_visible(open);
    FlxUI::forceFocus(open, self<FlxUIDropDownMenu>());
}

void FlxUIDropDownMenu::onDropdown() { showList(!(dropPanel && dropPanel->visible)); }

void FlxUIDropDownMenu::onClickItem(rt::Int index) {
    auto button = getBtnByIndex(index);
    if (!button) return;
    // Copied before the callback runs, which may call setData and rename or destroy this button;
    // the event below still needs the id.
    auto id = button->name;
    selectSomething(id, labelOf(button));
    // Closing comes before the callback, so code run from it sees a closed menu and may open it
    // again.
    showList(false);
    if (callback) {
        auto run = callback;  // the callback may replace itself
        run(id.value_or(""));
    }
    if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, rt::Dynamic(self<FlxUIDropDownMenu>()), id ? rt::Dynamic(*id) : rt::Dynamic(), params);
}

// The base group hands the value on to its members, which would unfold a closed list whenever the
// menu is shown. The flags of panel and rows are therefore saved first and put back afterwards.
bool FlxUIDropDownMenu::set_visible(bool value) {
    bool panelVisible = dropPanel && dropPanel->visible;
    std::vector<bool> buttonsVisible;
    if (list)
        for (const auto& button : *list) buttonsVisible.push_back(button && button->visible);
    bool result = FlxUIGroup::set_visible(value);
    if (dropPanel) dropPanel->set_visible(panelVisible);
    if (list)
        for (size_t i = 0; i < list->size() && i < buttonsVisible.size(); ++i)
            if ((*list)[i]) (*list)[i]->set_visible(buttonsVisible[i]);
    return result;
}

void FlxUIDropDownMenu::update(rt::Float elapsed) {
    FlxUIGroup::update(elapsed);
    auto mouse = FlxG::mouse;
    // A press outside the menu closes the list. Rows act on release, so a press on a row must
    // leave it open, or the button would be hidden before its click completes; the overlap test
    // sees to that.
    if (dropPanel && dropPanel->visible && mouse && mouse->get_justPressed() && !mouse->overlaps(self<FlxUIDropDownMenu>(), nullptr))
        showList(false);
}

// Resetting the list makes later lookups return null, and dropping the callback releases what it
// captured.
void FlxUIDropDownMenu::destroy() {
    FlxUIGroup::destroy();
    if (dropPanel) dropPanel->destroy();
    dropPanel = nullptr;
    if (list)
        for (const auto& button : *list)
            if (button) button->destroy();
    list.reset();
    callback = nullptr;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIDropDownHeader;
using zazovu::ui::FlxUIDropDownMenu;

RT_REGISTER(zazovu::ui::FlxUIDropDownHeader, "zazovu.ui.FlxUIDropDownHeader", zazovu::ui::FlxUIGroup) {
    RT_FIELD(c, background);
    RT_FIELD(c, text);
    RT_FIELD(c, button);
}

RT_REGISTER(zazovu::ui::FlxUIDropDownMenu, "zazovu.ui.FlxUIDropDownMenu", zazovu::ui::FlxUIGroup) {
    RT_STATIC(c, CLICK_EVENT);
    RT_PROPERTY_SET(c, skipButtonUpdate);
    RT_FIELD(c, _selectedId);
    RT_FIELD(c, _selectedLabel);
    RT_FIELD(c, header);
    RT_FIELD(c, list);
    RT_FIELD(c, dropPanel);
    RT_PROPERTY_SET(c, params);
    RT_PROPERTY_SET(c, dropDirection);
    RT_FIELD(c, callback);
    // No fields bear these two names; their accessors work on _selectedId and _selectedLabel.
    RT_COMPUTED(c, selectedId);
    RT_COMPUTED(c, selectedLabel);
    RT_METHOD(c, setData);
    RT_METHOD(c, selectSomething);
    RT_METHOD(c, showList);
    RT_METHOD(c, onDropdown);
    RT_METHOD(c, onClickItem);
    RT_METHOD(c, makeListButton);
    RT_METHOD(c, updateButtonPositions);
    RT_METHOD(c, dropsUp);
    RT_METHOD(c, exceedsHeight);
    RT_METHOD(c, getPanelHeight);
    RT_METHOD(c, getBtnById);
    RT_METHOD(c, getBtnByIndex);
    RT_METHOD(c, changeLabelById);
    RT_METHOD(c, changeLabelByIndex);
    RT_METHOD(c, get_selectedId);
    RT_METHOD(c, get_selectedLabel);
    RT_METHOD(c, set_selectedId);
    RT_METHOD(c, set_selectedLabel);
    RT_METHOD(c, set_dropDirection);
    RT_METHOD(c, set_skipButtonUpdate);
    RT_METHOD(c, set_params);
    RT_STATIC_METHOD(c, makeStrIdLabelArray);
}
