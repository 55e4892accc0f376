/*
 * Joins a row of tab buttons to a back panel and shows the content group whose name equals that of
 * the selected tab. distributeTabs sorts the tabs by name, sets them side by side and puts the
 * panel under them, so a tab index means its place in that sorted order. A click reaches
 * _onTabEvent, which goes through showTabId: it toggles the tabs, switches the groups and calls
 * stackTabs to redo the drawing order. Selecting by index ends in showTabId as well, by way of the
 * tab's name.
 */
#include "engine/ui/FlxUITabMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITypedButton.h"
#include "engine/util/FlxStringUtil.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::ui {

namespace {
// Reads a field as text: null gives nullopt, and a value that is not a string is converted, so a
// numeric name still works.
std::optional<std::string> textField(const rt::Dynamic& record, const char* name) {
    auto value = record.field(name);
    if (value.isNull()) return std::nullopt;
    return value.isString() ? value.str() : value.toString();
}

rt::Ref<FlxUITypedButton> makeTab(const rt::Dynamic& entry) {
    auto tab = rt::make<FlxUIButton>(0, 0, textField(entry, "label"));
    const rt::Int white = 0xFFFFFF;
    tab->up_color = tab->down_color = tab->over_color = white;
    tab->up_toggle_color = tab->down_toggle_color = tab->over_toggle_color = white;
    if (auto label = tab->getUIText()) {
        label->set_color(white);
        label->set_borderStyle(text::FlxTextBorderStyle::OUTLINE);
        label->set_borderColor(0);
        label->set_borderSize(1);
        label->set_borderQuality(1);
    }
    tab->name = textField(entry, "name");
    const auto& back = FlxUIAssets::IMG_TAB_BACK;
    const auto& front = FlxUIAssets::IMG_TAB;
    auto slice = util::FlxStringUtil::toIntArray(FlxUITabMenu::SLICE_TAB);
    // The three untoggled looks share the back image and the three toggled ones the front image,
    // so hovering or pressing changes no picture and only being selected does.
    tab->loadGraphicSlice9(std::vector<std::string>{back, back, back, front, front, front}, 0, 0,
                           std::vector<FlxUITypedButton::IntList>(6, slice), 0, -1, true);
    return tab;
}

// Two missing names are equal, but a missing name differs from an empty one. Asking for the empty
// name therefore does not show unnamed groups.
bool sameName(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; }
}  // namespace

void FlxUITabMenu::construct(const rt::Ref<FlxSprite>& back, const TabList& tabs, const rt::Ref<rt::Array>& tabNames,
                             const rt::Ref<math::FlxPoint>& tabOffset, bool stretchTabs, const std::optional<rt::Float>& tabSpacing,
                             const std::optional<std::vector<std::string>>& tabStacking) {
    // An index of -1 and an empty id together mean that no tab is selected.
    _selected_tab = -1;
    _selected_tab_id.clear();
    _tab_offset = nullptr;
    _tab_spacing.reset();
    _stretch_tabs = false;
    FlxUIGroup::construct();
    _back = back;
    if (!_back)
        _back = rt::make<FlxUI9SliceSprite>(0, 0, rt::Dynamic(FlxUIAssets::IMG_CHROME_FLAT),
                                            rt::make<platform::geom::Rectangle>(0, 0, 200, 200));
    // The panel is added before the tabs, so it lies beneath them until stackTabs first reorders
    // the members.
    add(_back);
    // Ready-made tabs win over tabNames. Their list is held and not copied, so the caller's own
    // list is sorted by distributeTabs and emptied by destroy.
    TabList list = tabs;
    if (!list && tabNames) {
        list = rt::newList<rt::Ref<FlxUITypedButton>>();
        for (auto& entry : *tabNames) list->push_back(makeTab(entry));
    }
    _tabs = list;
    _stretch_tabs = stretchTabs;
    _tab_spacing = tabSpacing;
    _tab_stacking = tabStacking.value_or(std::vector<std::string>{STACK_FRONT, STACK_BACK});
    _tab_offset = tabOffset;
    // The menu holds the tabs and the tabs hold these callbacks; a strong reference here would
    // close a cycle and keep the menu alive.
    rt::WeakRef<FlxUITabMenu> weak = self<FlxUITabMenu>();
    if (_tabs)
        for (auto& tab : *_tabs) {
            if (!tab) continue;
            add(tab);
            // The name as it is now: renaming the tab later does not rewire it.
            auto name = tab->name;
            if (tab->onUp)
                tab->onUp->callback = [weak, name] {
                    if (auto menu = weak.lock()) menu->_onTabEvent(name);
                };
        }
    distributeTabs();
    _tab_groups = rt::newList<rt::Ref<FlxUIGroup>>();
}

// Null tabs go last and unnamed tabs before named ones. Names compare as text, so "tab_10" comes
// before "tab_2".
bool FlxUITabMenu::sortTabs(const rt::Ref<FlxUITypedButton>& a, const rt::Ref<FlxUITypedButton>& b) {
    if (!a || !b) return a && !b;
    return a->name < b->name;
}

void FlxUITabMenu::distributeTabs(rt::Float W) {
    // -1 stands for the panel's current width.
    if (W == -1 && _back) W = _back->get_width();
    rt::Int count = get_numTabs();
    rt::Float tabWidth = 0, spare = 0;
    // Tabs advance by whole pixels, and the pixels left over go one each to the leading tabs. A
    // width of 200 for 3 tabs gives 66.67 each, 198 used and 2 spare, so the steps are 67, 67 and
    // 66 and the row ends at 200.
    if (_stretch_tabs && count > 0) {
        tabWidth = W / count;
        rt::Float used = std::trunc(tabWidth) * count;
        spare = W > used ? W - used : 0;
    }
    if (!_tabs) {
        calcBounds();
        return;
    }
    // A comparator that calls equal names "less" is no ordering at all; a stable sort on
    // "name before name" gives the order it means and keeps equal names where they were.
    std::stable_sort(_tabs->begin(), _tabs->end(), sortTabs);
    rt::Float xx = 0, firstHeight = 0;
    bool first = true;
    for (auto& tab : *_tabs) {
        if (!tab) continue;
        tab->set_x(x + xx);
        tab->set_y(y);
        if (_tab_offset) {
            tab->set_x(tab->x + _tab_offset->x);
            tab->set_y(tab->y + _tab_offset->y);
        }
        rt::Float step;
        if (_stretch_tabs) {
            rt::Float th = tab->get_height();
            // The first tab keeps its resize ratio and so settles the height of the row. The
            // others drop theirs, since a held ratio could keep them from taking that height.
            if (!first) {
                tab->resize_ratio = -1;
                th = firstHeight;
            }
            if (spare > 0) {
                tab->resize(tabWidth + 1, th);
                spare -= 1;
                step = std::trunc(tabWidth) + 1;
            } else {
                tab->resize(tabWidth, th);
                step = std::trunc(tabWidth);
            }
        } else {
            step = tab->get_width() + _tab_spacing.value_or(0);
        }
        xx += step;
        // Read after the resize, because the ratio may have changed the first tab's height.
        if (first) firstHeight = tab->get_height();
        first = false;
    }
    if (auto tab = getFirstTab(); tab && _back) {
        // The panel overlaps the bottom of the tabs by 2 pixels, and the tab offset is taken off
        // again so that it shifts the tabs but not the panel. With the menu at y 50, a tab 20 high
        // and an offset of 5, the tab is at 55 and the panel at 73 - 5 = 68, the same as with no
        // offset.
        _back->set_y(tab->y + tab->get_height() - 2);
        if (_tab_offset) _back->set_y(_back->y - _tab_offset->y);
    }
    calcBounds();
}

// Null tabs sort to the end, so after distributeTabs this is null only when the list holds no real
// tab.
rt::Ref<FlxUITypedButton> FlxUITabMenu::getFirstTab() {
    if (!_tabs || _tabs->empty()) return nullptr;
    return _tabs->front();
}

// Selects by name. An id that no tab has leaves every tab untoggled and the selection at -1 and
// empty. If several tabs share the id, all of them are toggled and the last one's index is kept.
void FlxUITabMenu::showTabId(const std::string& id) {
    _selected_tab = -1;
    _selected_tab_id.clear();
    if (_tabs)
        for (size_t i = 0; i < _tabs->size(); ++i) {
            auto& tab = (*_tabs)[i];
            if (!tab) continue;
            // Each tab is untoggled and put in its out state before the match is toggled, so the
            // tab selected before does not keep its look.
            tab->set_toggled(false);
            tab->forceStateHandler(FlxUITypedButton::OUT_EVENT);
            if (tab->name && *tab->name == id) {
                tab->set_toggled(true);
                _selected_tab_id = id;
                _selected_tab = static_cast<rt::Int>(i);
            }
        }
    _showOnlyGroup(id);
    // Has to follow the loop, since stacking reads the toggled flags set there.
    stackTabs();
}

// An index out of range, a null tab or an unnamed tab gives an empty id, which normally clears the
// selection. The choice is made by name, so with two tabs called "a" at 0 and 1, asking for 0
// selects 1.
void FlxUITabMenu::showTabInt(rt::Int index) {
    std::string id;
    if (_tabs && index >= 0 && index < get_numTabs()) {
        auto& tab = (*_tabs)[static_cast<size_t>(index)];
        if (tab && tab->name) id = *tab->name;
    }
    showTabId(id);
}

// Returns the index really selected, which is -1 when the request matched nothing.
rt::Int FlxUITabMenu::set_selected_tab(rt::Int index) {
    showTabInt(index);
    return _selected_tab;
}

std::string FlxUITabMenu::set_selected_tab_id(const std::string& id) {
    showTabId(id);
    return _selected_tab_id;
}

void FlxUITabMenu::_showOnlyGroup(const std::optional<std::string>& id) {
    if (!_tab_groups) return;
    for (auto& group : *_tab_groups) {
        if (!group) continue;
        bool shown = sameName(group->name, id);
        // Both flags are switched, so a hidden group neither updates nor draws.
        group->set_active(shown);
        group->set_visible(shown);
    }
}

// The name is tried first, and the index is used when the name is missing or not found.
rt::Ref<FlxUITypedButton> FlxUITabMenu::getTab(const std::optional<std::string>& name, std::optional<rt::Int> index) {
    if (!_tabs) return nullptr;
    if (name)
        for (auto& tab : *_tabs)
            if (tab && tab->name == name) return tab;
    if (index && *index >= 0 && *index < get_numTabs()) return (*_tabs)[static_cast<size_t>(*index)];
    return nullptr;
}

// Looks up like getTab, but the index follows the order in which addGroup took the groups, which
// need not be the order of the tabs.
rt::Ref<FlxUIGroup> FlxUITabMenu::getTabGroup(const std::optional<std::string>& name, std::optional<rt::Int> index) {
    if (!_tab_groups) return nullptr;
    if (name)
        for (auto& group : *_tab_groups)
            if (group && group->name == name) return group;
    if (index && *index >= 0 && static_cast<size_t>(*index) < _tab_groups->size()) return (*_tab_groups)[static_cast<size_t>(*index)];
    return nullptr;
}

// Leaves the members in the order untoggled tabs, panel, toggled tabs, content groups. Later
// members draw on top, so the panel covers the lower edge of the unselected tabs while the
// selected one overlaps the panel.
void FlxUITabMenu::stackTabs() {
    if (!group || !_back) return;
    // Positions are saved here and for each group below and put back after re-adding, so that
    // restacking cannot move anything.
    rt::Float backX = _back->x, backY = _back->y;
    std::vector<rt::Ref<FlxUITypedButton>> toggled;
    if (_tabs)
        for (auto& tab : *_tabs)
            if (tab && tab->toggled) toggled.push_back(tab);
    group->remove(_back, true);
    for (auto& tab : toggled) group->remove(tab, true);
    group->add(_back);
    for (auto& tab : toggled) group->add(tab);
    if (_tab_groups)
        for (auto& tabGroup : *_tab_groups) {
            if (!tabGroup) continue;
            rt::Float gx = tabGroup->x, gy = tabGroup->y;
            FlxUIGroup::remove(tabGroup, true);
            FlxUIGroup::add(tabGroup);
            tabGroup->set_x(gx);
            tabGroup->set_y(gy);
        }
    _back->set_x(backX);
    _back->set_y(backY);
}

// Adding a group twice does not list it twice, and the menu refuses itself as a group. Only the
// first group causes a selection, that of the first tab.
void FlxUITabMenu::addGroup(const rt::Ref<FlxUIGroup>& tabGroup) {
    if (!tabGroup || tabGroup.get() == this) return;
    if (!hasThis(tabGroup)) {
        // Given relative to the menu, because the group is about to become its child; its top then
        // meets the top of the panel.
        tabGroup->set_y(_back ? _back->y - y : 0);
        add(tabGroup);
        if (_tab_groups) _tab_groups->push_back(tabGroup);
    }
    // All groups are hidden first and the selected one is shown again at the end. With tab "a"
    // selected, adding a group "b" leaves "a" showing and "b" hidden; with no selection they all
    // stay hidden.
    _showOnlyGroup(std::string());
    if (_tab_groups && _tab_groups->size() == 1) {
        auto first = getFirstTab();
        showTabId(first && first->name ? *first->name : std::string());
    }
    if (_selected_tab != -1) showTabInt(_selected_tab);
}

// The selection is changed before the event goes out, so a listener already sees the new tab. An
// unnamed tab sends null data and no params.
void FlxUITabMenu::_onTabEvent(const std::optional<std::string>& name) {
    showTabId(name.value_or(""));
    auto tab = getTab(name);
    rt::Ref<rt::Array> tabParams = tab ? tab->params : nullptr;
    if (broadcastToFlxUI)
        FlxUI::event(CLICK_EVENT, rt::Dynamic(self<FlxUITabMenu>()), name ? rt::Dynamic(*name) : rt::Dynamic(), tabParams);
}

void FlxUITabMenu::resize(double W, double H) {
    if (auto resizable = dynamic_cast<IResizable*>(_back.get())) {
        // The tabs are laid out first because stretching can change their height, which is then
        // taken from H for the panel. With H of 220 and tabs 20 high the panel gets 200.
        distributeTabs(W);
        if (auto tab = getFirstTab()) H -= tab->get_height();
        resizable->resize(W, H);
    } else {
        // A panel that cannot be resized ignores both sizes, and the tabs are fitted to the width
        // it has.
        distributeTabs();
    }
}

rt::Float FlxUITabMenu::get_width() { return _back ? _back->get_width() : 0; }

rt::Float FlxUITabMenu::get_height() {
    if (!_back) return 0;
    // Measured from the top of the first tab to the bottom of the panel, so the overlap counts
    // once: a tab 20 high over a panel of 200 gives 218.
    if (auto tab = getFirstTab()) return _back->y + _back->get_height() - tab->y;
    return _back->get_height();
}

// Swaps the panel in place so that the drawing order stays as it was. Nothing happens when the
// current panel is not among the members.
void FlxUITabMenu::replaceBack(const rt::Ref<FlxSprite>& newBack) {
    auto members = get_members();
    if (!members || !newBack || !_back) return;
    auto at = std::find(members->begin(), members->end(), _back);
    if (at == members->end()) return;
    if (auto resizable = dynamic_cast<IResizable*>(newBack.get())) resizable->resize(_back->get_width(), _back->get_height());
    *at = newBack;
    // The entry was written straight into the list, so the group has to be told of it.
    if (group) group->membersWritten();
    newBack->set_x(_back->x);
    newBack->set_y(_back->y);
    // Destroyed only now, since its size and position were still being read above.
    _back->destroy();
    _back = newBack;
}

// Passes the value to the tabs and to the clickable members of each group. Groups given to
// addGroup later do not receive it there.
bool FlxUITabMenu::set_skipButtonUpdate(bool value) {
    skipButtonUpdate = value;
    if (_tabs)
        for (auto& tab : *_tabs)
            if (tab) tab->set_skipButtonUpdate(value);
    if (_tab_groups)
        for (auto& tabGroup : *_tab_groups) {
            if (!tabGroup) continue;
            if (auto members = tabGroup->get_members())
                for (auto& member : *members)
                    if (auto* clickable = dynamic_cast<IFlxUIClickable*>(member.get())) clickable->set_skipButtonUpdate(value);
        }
    return value;
}

void FlxUITabMenu::destroy() {
    // The lists are held locally across the base teardown, so the tabs and groups can still be
    // reached and destroyed after it, last to first.
    auto groups = _tab_groups;
    auto tabs = _tabs;
    FlxUIGroup::destroy();
    if (groups)
        for (auto it = groups->rbegin(); it != groups->rend(); ++it)
            if (*it) (*it)->destroy();
    if (tabs)
        for (auto it = tabs->rbegin(); it != tabs->rend(); ++it)
            if (*it) (*it)->destroy();
    if (groups) groups->clear();
    if (tabs) tabs->clear();
    _back = nullptr;
    _tabs = nullptr;
    _tab_groups = nullptr;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUITabMenu;

RT_REGISTER(zazovu::ui::FlxUITabMenu, "zazovu.ui.FlxUITabMenu", zazovu::ui::FlxUIGroup) {
    RT_STATIC(c, CLICK_EVENT);
    RT_STATIC(c, STACK_FRONT);
    RT_STATIC(c, STACK_BACK);
    // Registered with its setter, so that writing it also reaches the tabs and group members.
    RT_PROPERTY_SET(c, skipButtonUpdate);
    // Anything that is not a sprite is stored as null.
    RT_FIELD(c, _back);
    RT_FIELD(c, _tabs);
    RT_FIELD(c, _tab_groups);
    RT_FIELD(c, _stretch_tabs);
    RT_FIELD(c, _tab_spacing);
    RT_FIELD(c, _tab_stacking);
    RT_FIELD(c, _tab_offset);
    RT_FIELD(c, _selected_tab_id);
    RT_FIELD(c, _selected_tab);
    RT_COMPUTED_GET(c, numTabs);
    // Assigning through these runs the setters and changes what is shown, unlike the plain fields
    // above, which are only storage.
    RT_COMPUTED(c, selected_tab);
    RT_COMPUTED(c, selected_tab_id);
    RT_METHOD(c, addGroup);
    RT_METHOD(c, showTabId);
    RT_METHOD(c, showTabInt);
    RT_METHOD(c, getTab);
    RT_METHOD(c, getTabGroup);
    RT_METHOD(c, getFirstTab);
    RT_METHOD(c, getBack);
    RT_METHOD(c, replaceBack);
    RT_METHOD(c, distributeTabs);
    RT_METHOD(c, stackTabs);
    RT_METHOD(c, resize);
    RT_METHOD(c, getEvent);
    RT_METHOD(c, getRequest);
    RT_METHOD(c, get_selected_tab);
    RT_METHOD(c, get_selected_tab_id);
    RT_METHOD(c, set_selected_tab);
    RT_METHOD(c, set_selected_tab_id);
    RT_METHOD(c, set_skipButtonUpdate);
    RT_METHOD(c, _onTabEvent);
    RT_METHOD(c, _showOnlyGroup);
    RT_STATIC_METHOD(c, sortTabs);
}
