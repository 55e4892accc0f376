/*
 * Keeps four lists in step by index: ids, labels, radios and active flags. updateRadios stores the
 * ids and labels, and _refreshRadios then reuses, creates, places and sizes the radios and ends in
 * updateActives, which applies the styles. A click enters through a radio's callback, goes on to
 * _onClick, which moves the check mark and _selected, and leaves as the group's callback and
 * event. The selection setters change the same state without that last step. Since _selected is an
 * index, ids and labels are looked up afresh each time they are asked for.
 */
#include "engine/ui/FlxUIRadioGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/BorderDef.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIList.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FontDef.h"

namespace zazovu::ui {

namespace {
// Drops the fraction toward zero so that radios sit on whole pixels: 12.7 gives 12 and -12.7 gives
// -12.
rt::Float radioWhole(rt::Float value) { return std::trunc(value); }

// A sprite stands for the key of its graphic.
rt::Dynamic assetOf(const rt::Dynamic& asset, const std::string& fallback) {
    if (asset.isNull()) return rt::Dynamic(fallback);
    if (auto sprite = asset.as<FlxSprite>()) {
        // A sprite without a graphic, or whose graphic has no key, falls back to the default image
        // just as null does.
        if (sprite->graphic && sprite->graphic->key) return rt::Dynamic(*sprite->graphic->key);
        return rt::Dynamic(fallback);
    }
    return asset;
}

// Guards the lookups by index. The "nothing selected" value -1 fails here, which is how
// getId(_selected) and getLabel(_selected) come to answer nullopt.
template <class List>
bool inRange(const List& list, rt::Int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
}  // namespace

void FlxUIRadioGroup::construct(rt::Float x, rt::Float y, const std::optional<std::vector<std::string>>& ids,
                                const std::optional<std::vector<std::string>>& labels, Callback onSelect, rt::Float ySpace, rt::Int w,
                                rt::Int h, rt::Int labelWidth, const std::string& moreString,
                                const rt::Ref<math::FlxPoint>& prevButtonOffset, const rt::Ref<math::FlxPoint>& nextButtonOffset,
                                const rt::Ref<FlxSprite>& prevButton, const rt::Ref<FlxSprite>& nextButton) {
    _label_width = 100;
    _width = 100;
    _height = 20;
    _y_space = 25;
    _selected = 0;
    _clickable = true;
    fixedSize = false;
    FlxUIGroup::construct();
    _y_space = ySpace;
    _width = w;
    _height = h;
    _label_width = labelWidth;
    callback = std::move(onSelect);
    _list_radios.clear();
    _list_active.clear();
    // The list has to exist before updateRadios runs: _refreshRadios adds a radio to it only at
    // the moment the radio is created, so one made earlier would not be picked up later.
    _list = rt::make<FlxUIList>(0, 0, nullptr, 0, 0, moreString, FlxUIList::STACK_VERTICAL, 0, prevButtonOffset, nextButtonOffset,
                                prevButton, nextButton);
    add(_list);
    updateRadios(ids.value_or(std::vector<std::string>{}), labels.value_or(std::vector<std::string>{}));
    // The radios above were built before the image assets were chosen. Passing two nulls selects
    // the default images, loads them into those radios and lays the group out again.
    loadGraphics({}, {});
    set_x(x);
    set_y(y);
}

// Replaces the choices but keeps the radios. All are hidden first, and the refresh shows one per
// id again. Going from five ids to three leaves radios 3 and 4 hidden for later reuse, and
// get_numRadios still answers 5. _selected, the check marks and the active flags are not touched,
// so they stay with the index and not with the id.
void FlxUIRadioGroup::updateRadios(const std::vector<std::string>& ids, const std::vector<std::string>& labels) {
    _ids = ids;
    _labels = labels;
    for (auto& radio : _list_radios)
        if (radio) radio->set_visible(false);
    _refreshRadios();
}

void FlxUIRadioGroup::loadGraphics(const rt::Dynamic& box, const rt::Dynamic& dot) {
    _box_asset = assetOf(box, FlxUIAssets::IMG_RADIO);
    _dot_asset = assetOf(dot, FlxUIAssets::IMG_RADIO_DOT);
    for (auto& radio : _list_radios) {
        if (!radio) continue;
        // The box is loaded with the animated flag, the dot as a plain image. The layout is redone
        // after the loop because it depends on the size of the radios.
        if (radio->box) radio->box->loadGraphic(_box_asset, true);
        if (radio->mark) radio->mark->loadGraphic(_dot_asset);
    }
    _refreshRadios();
}

// Brings the radios in line with _ids and _labels, top to bottom. The first existing radio keeps
// its place and the others are set below it; in an empty group the column starts at the group's
// own position. Without fixedSize the group then takes its size from the radios, otherwise the
// list does the layout.
void FlxUIRadioGroup::_refreshRadios() {
    rt::Float xx = x, yy = y, maxX = 0, maxY = 0;
    // Holds back the list's own layout while radios are added and moved. It has to be lowered
    // again below, before refreshList is called.
    if (_list) _list->_skipRefresh = true;
    // The radio callbacks get weak references only. The group owns the radios and each radio owns
    // its callback, so strong ones would form a cycle that keeps them all alive.
    rt::WeakRef<FlxUIRadioGroup> weak = self<FlxUIRadioGroup>();
    for (size_t i = 0; i < _ids.size(); ++i) {
        const std::string& id = _ids[i];
        // An id without a label shows itself in angle brackets: ids {"a", "b"} with labels {"A"}
        // give "A" and "<b>". The substitute is not stored in _labels.
        std::string label = i < _labels.size() ? _labels[i] : "<" + id + ">";
        if (i < _list_radios.size()) {
            auto& radio = _list_radios[i];
            radio->set_visible(true);
            radio->set_text(label);
            if (i == 0) {
                xx = radio->x;
                yy = radio->y;
            } else {
                radio->setPosition(radioWhole(xx), radioWhole(yy));
            }
        } else {
            auto initial = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(id), rt::Dynamic(false)});
            auto radio = rt::make<FlxUICheckBox>(0, 0, _box_asset, _dot_asset, label, _label_width, initial);
            // The group sends its own event from _onClick, with the id of the choice.
            radio->broadcastToFlxUI = false;
            rt::WeakRef<FlxUICheckBox> weakRadio = radio;
            radio->callback = [weak, weakRadio] {
                auto group = weak.lock();
                auto checkBox = weakRadio.lock();
                if (group && checkBox) group->_onCheckBoxEvent(checkBox);
            };
            if (_list) _list->add(radio);
            radio->setPosition(radioWhole(xx), radioWhole(yy));
            radio->set_text(label);
            // Later radios take their look from the first one, so restyling the first carries over
            // to those created afterwards. The very first has nothing to copy.
            if (!_list_radios.empty()) {
                auto& first = _list_radios.front();
                if (radio->button && first->button) radio->button->copyStyle(first->button);
                // The default active style is derived once, from the first radio's label. The
                // radio being built is not in _list_radios yet, so this call styles the earlier
                // ones and the call at the end of the refresh reaches the new one.
                if (!activeStyle) {
                    activeStyle = makeActiveStyle();
                    updateActives();
                }
                if (radio->button && first->button) {
                    radio->button->set_width(first->button->get_width());
                    radio->button->set_height(first->button->get_height());
                }
                radio->set_textX(first->textX);
                radio->set_textY(first->textY);
            }
            _list_radios.push_back(radio);
            _list_active.push_back(true);
        }
        auto& radio = _list_radios[i];
        // Tracks the furthest right and bottom edges. In a group at 0, 0 with radios 20 high and a
        // spacing of 25, three radios start at 0, 25 and 50, so maxY ends at 70 and becomes 75
        // with the margin of 5 added below.
        maxX = std::max(maxX, xx + radio->get_width());
        maxY = std::max(maxY, yy + radio->get_height());
        yy += _y_space;
    }
    if (!fixedSize) {
        maxX += 5;
        maxY += 5;
        if (_list) {
            // The list only grows here, and the fields are written directly instead of through its
            // size setters.
            if (_list->get_width() < maxX) _list->width = maxX;
            if (_list->get_height() < maxY) _list->height = maxY;
        }
        set_width(maxX);
        set_height(maxY);
    }
    if (_list) {
        _list->_skipRefresh = false;
        if (fixedSize) _list->refreshList();
    }
    updateActives();
}

std::optional<std::string> FlxUIRadioGroup::getId(rt::Int index) {
    if (!inRange(_ids, index)) return std::nullopt;
    return _ids[static_cast<size_t>(index)];
}

std::optional<std::string> FlxUIRadioGroup::getLabel(rt::Int index) {
    if (!inRange(_labels, index)) return std::nullopt;
    return _labels[static_cast<size_t>(index)];
}

bool FlxUIRadioGroup::getIsVisible(rt::Int index) {
    return inRange(_list_radios, index) && _list_radios[static_cast<size_t>(index)]->visible;
}

bool FlxUIRadioGroup::updateLabel(rt::Int index, const std::string& label) {
    // The range is that of the radios, not of the labels, so a radio that had no label can be
    // given one. The list is lengthened as needed: with labels {"A"}, updating index 2 first adds
    // empty strings for 1 and 2.
    if (!inRange(_list_radios, index)) return false;
    auto i = static_cast<size_t>(index);
    if (i >= _labels.size()) _labels.resize(i + 1);
    _labels[i] = label;
    auto& radio = _list_radios[i];
    if (radio->button) radio->button->set_width(_label_width);
    radio->set_text(label);
    return true;
}

bool FlxUIRadioGroup::updateId(rt::Int index, const std::string& id) {
    if (!inRange(_list_radios, index)) return false;
    auto i = static_cast<size_t>(index);
    if (i >= _ids.size()) _ids.resize(i + 1);
    // The radio itself needs no change, since _onClick reads the id from this list by index; the
    // next selection already reports the new one.
    _ids[i] = id;
    return true;
}

// An index out of range changes no flag, but the styles are still applied again.
void FlxUIRadioGroup::setRadioActive(rt::Int index, bool active) {
    if (inRange(_list_active, index)) _list_active[static_cast<size_t>(index)] = active;
    updateActives();
}

void FlxUIRadioGroup::updateActives() {
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        auto& radio = _list_radios[i];
        // A radio without a flag of its own counts as inactive. Where the matching style is null
        // the radio keeps the look it has, so clearing a style does not undo it.
        bool active = i < _list_active.size() && _list_active[i];
        radio->set_active(active);
        if (active) {
            if (activeStyle) activeStyle->applyToCheck(radio);
        } else if (inactiveStyle) {
            inactiveStyle->applyToCheck(radio);
        }
    }
}

// Builds a style from the font, alignment, colour and border of the first radio's label. Answers
// null while there are no radios, and a style without those text settings if that radio has no
// label text.
rt::Ref<CheckStyle> FlxUIRadioGroup::makeActiveStyle() {
    if (_list_radios.empty()) return nullptr;
    auto label = _list_radios.front()->getUIText();
    if (!label) return rt::make<CheckStyle>(0xFFFFFF);
    auto border = rt::make<BorderDef>(label->borderStyle, label->borderColor, label->borderSize, label->borderQuality);
    return rt::make<CheckStyle>(0xFFFFFF, FontDef::copyFromFlxText(label), label->get_alignment(), label->color, border);
}

rt::Ref<math::FlxPoint> FlxUIRadioGroup::setLineScroll(rt::Int line, std::optional<rt::Int> lines) {
    if (!_list) return math::FlxPoint::get(0, 0);
    _list->set_scrollIndex(line);
    // Makes room for `lines` rows: 4 rows at a spacing of 25 give a height of 101. The height
    // reaches the list only when fixedSize is set. The hidden counts are read last, after
    // scrolling and sizing.
    if (lines && _list->stacking == FlxUIList::STACK_VERTICAL) set_height(*lines * _y_space + 1);
    return math::FlxPoint::get(_list->amountPrevious, _list->amountNext);
}

void FlxUIRadioGroup::show(bool value) {
    if (!_list) return;
    if (auto members = _list->get_members())
        for (auto& member : *members)
            if (member) member->set_visible(value);
}

bool FlxUIRadioGroup::set_clickable(bool value) {
    _clickable = value;
    for (auto& radio : _list_radios) radio->set_active(value);
    return _clickable;
}

// Any index out of range, such as -1, clears the selection and is answered with -1.
rt::Int FlxUIRadioGroup::set_selectedIndex(rt::Int index) {
    _selected = index;
    for (auto& radio : _list_radios) radio->set_checked(false);
    if (!inRange(_list_radios, index)) {
        _selected = -1;
        return -1;
    }
    _list_radios[static_cast<size_t>(index)]->set_checked(true);
    return index;
}

std::optional<std::string> FlxUIRadioGroup::get_selectedId() { return getId(_selected); }

std::optional<std::string> FlxUIRadioGroup::set_selectedId(const std::optional<std::string>& id) {
    _selected = -1;
    // The loop does not stop at a match, because the remaining radios still have to be unchecked.
    // An id that no radio has leaves _selected at -1, and the answer is nullopt.
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        _list_radios[i]->set_checked(false);
        std::optional<std::string> own = i < _ids.size() ? std::optional<std::string>(_ids[i]) : std::nullopt;
        if (own == id) {
            _list_radios[i]->set_checked(true);
            _selected = static_cast<rt::Int>(i);
        }
    }
    return getId(_selected);
}

std::optional<std::string> FlxUIRadioGroup::get_selectedLabel() { return getLabel(_selected); }

std::optional<std::string> FlxUIRadioGroup::set_selectedLabel(const std::optional<std::string>& label) {
    _selected = -1;
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        _list_radios[i]->set_checked(false);
        // Compares with the stored labels, not with the text on display: a radio showing the
        // substitute "<b>" is not found by that text.
        std::optional<std::string> own = i < _labels.size() ? std::optional<std::string>(_labels[i]) : std::nullopt;
        if (own == label) {
            _list_radios[i]->set_checked(true);
            _selected = static_cast<rt::Int>(i);
        }
    }
    return getLabel(_selected);
}

bool FlxUIRadioGroup::set_skipButtonUpdate(bool value) {
    skipButtonUpdate = value;
    for (auto& radio : _list_radios) radio->set_skipButtonUpdate(value);
    return skipButtonUpdate;
}

rt::Ref<CheckStyle> FlxUIRadioGroup::set_activeStyle(const rt::Ref<CheckStyle>& value) {
    activeStyle = value;
    updateActives();
    return activeStyle;
}

rt::Ref<CheckStyle> FlxUIRadioGroup::set_inactiveStyle(const rt::Ref<CheckStyle>& value) {
    inactiveStyle = value;
    updateActives();
    return inactiveStyle;
}

rt::Float FlxUIRadioGroup::set_width(rt::Float value) {
    FlxUIGroup::set_width(value);
    // Without fixedSize the size follows from the radios, and _refreshRadios sizes the list
    // itself, so nothing is passed on.
    if (fixedSize && _list) _list->set_width(value);
    return value;
}

rt::Float FlxUIRadioGroup::set_height(rt::Float value) {
    FlxUIGroup::set_height(value);
    if (fixedSize && _list) _list->set_height(value);
    return value;
}

void FlxUIRadioGroup::_onCheckBoxEvent(const rt::Ref<FlxUICheckBox>& checkBox) { _onClick(checkBox, true); }

bool FlxUIRadioGroup::_onClick(const rt::Ref<FlxUICheckBox>& checkBox, bool runCallback) {
    if (!_clickable) return false;
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        _list_radios[i]->set_checked(false);
        if (_list_radios[i] == checkBox) _selected = static_cast<rt::Int>(i);
    }
    // The check mark is set only after all have been cleared. Clicking the radio that is already
    // selected therefore leaves it checked; a radio group cannot be clicked empty. With radios a,
    // b and c, a click on b sets _selected to 1 and reports "b".
    if (inRange(_list_radios, _selected) && _list_radios[static_cast<size_t>(_selected)] == checkBox) checkBox->set_checked(true);
    if (!runCallback) return true;
    // Read before the callback runs, so the event names the clicked choice even if the callback
    // selects another one.
    auto id = getId(_selected);
    if (callback) {
        auto run = callback;  // the callback may replace itself
        run(id);
    }
    if (broadcastToFlxUI) FlxUI::event(CLICK_EVENT, rt::Dynamic(self<FlxUIRadioGroup>()), id ? rt::Dynamic(*id) : rt::Dynamic(), params);
    return true;
}

void FlxUIRadioGroup::destroy() {
    // The radios are destroyed while the list of them is still filled; clearing it first would
    // leave nothing to go through. The base class follows last.
    for (auto it = _list_radios.rbegin(); it != _list_radios.rend(); ++it)
        if (*it) (*it)->destroy();
    _list_radios.clear();
    _list_active.clear();
    _list = nullptr;
    _ids.clear();
    _labels.clear();
    FlxUIGroup::destroy();
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIRadioGroup;

RT_REGISTER(zazovu::ui::FlxUIRadioGroup, "zazovu.ui.FlxUIRadioGroup", zazovu::ui::FlxUIGroup) {
    RT_STATIC(c, CLICK_EVENT);
    RT_PROPERTY_SET(c, activeStyle);
    RT_PROPERTY_SET(c, inactiveStyle);
    RT_PROPERTY_SET(c, skipButtonUpdate);
    RT_FIELD(c, callback);
    RT_PROPERTY_SET(c, params);
    RT_FIELD(c, fixedSize);
    // Packed flags: read as a fresh array of booleans, written from one.
    c.fieldBy(
        "_list_active",
        [](FlxUIRadioGroup& g) {
            auto flags = std::make_shared<rt::Array>();
            for (bool active : g._list_active) flags->push_back(rt::Dynamic(active));
            return rt::Dynamic(flags);
        },
        [](FlxUIRadioGroup& g, const rt::Dynamic& v) {
            // The old flags go first, so a value that is not an array leaves the list empty, and
            // updateActives then treats every radio as inactive.
            g._list_active.clear();
            if (auto flags = v.arr())
                for (auto& flag : *flags) g._list_active.push_back(flag.asBool());
        });
    RT_FIELD(c, _list);
    RT_FIELD(c, _box_asset);
    RT_FIELD(c, _dot_asset);
    RT_FIELD(c, _labels);
    RT_FIELD(c, _ids);
    RT_FIELD(c, _label_width);
    RT_FIELD(c, _width);
    RT_FIELD(c, _height);
    RT_FIELD(c, _y_space);
    RT_FIELD(c, _selected);
    RT_FIELD(c, _clickable);
    RT_FIELD(c, _list_radios);
    RT_COMPUTED(c, clickable);
    RT_COMPUTED_GET(c, numRadios);
    RT_COMPUTED(c, selectedIndex);
    RT_COMPUTED(c, selectedId);
    RT_COMPUTED(c, selectedLabel);
    RT_METHOD(c, updateRadios);
    RT_METHOD(c, loadGraphics);
    RT_METHOD(c, getRadios);
    RT_METHOD(c, getId);
    RT_METHOD(c, getLabel);
    RT_METHOD(c, getIsVisible);
    RT_METHOD(c, updateLabel);
    RT_METHOD(c, updateId);
    RT_METHOD(c, setRadioActive);
    RT_METHOD(c, updateActives);
    RT_METHOD(c, makeActiveStyle);
    RT_METHOD(c, setLineScroll);
    RT_METHOD(c, show);
    RT_METHOD(c, set_activeStyle);
    RT_METHOD(c, set_clickable);
    RT_METHOD(c, set_inactiveStyle);
    RT_METHOD(c, set_skipButtonUpdate);
    RT_METHOD(c, set_selectedIndex);
    RT_METHOD(c, set_selectedId);
    RT_METHOD(c, set_selectedLabel);
    RT_METHOD(c, set_params);
    RT_METHOD(c, _onCheckBoxEvent);
    RT_METHOD(c, _onClick);
}
