#include "engine/ui/FlxUICursor.h"

#include <algorithm>

#include "engine/ui/FlxUI.h"

namespace zazovu::ui {

namespace {
FlxUICursor::WidgetList newList() { return std::make_shared<std::vector<rt::Ref<FlxSprite>>>(); }

// Top to bottom, then left to right; visible widgets before hidden ones at the same place.
bool xyVisibleOrder(const rt::Ref<FlxSprite>& a, const rt::Ref<FlxSprite>& b) {
    if (!a || !b) return a && !b;
    if (a->y != b->y) return a->y < b->y;
    if (a->x != b->x) return a->x < b->x;
    return a->visible && !b->visible;
}
}  // namespace

void FlxUICursor::construct(Callback onEvent, rt::Int method, rt::Int defaultKeys, const rt::Dynamic& graphic) {
    FlxSprite::construct(0, 0, graphic);
    inputMethod = method;
    _defaultCode = defaultKeys;
    _lists.clear();
    _lists.push_back(CursorList{0, 0, 0, 0, newList()});
    _widgets = _lists.front().widgets;
    location = -1;
    listIndex = 0;
    callback = std::move(onEvent);
}

void FlxUICursor::addWidget(const rt::Ref<FlxSprite>& widget) {
    if (!widget || !_widgets) return;
    if (dynamic_cast<ICursorPointable*>(widget.get())) {
        _widgets->push_back(widget);
    } else if (auto group = std::dynamic_pointer_cast<FlxUIGroup>(widget)) {
        if (auto members = group->get_members())
            for (auto& member : *members)
                if (member && dynamic_cast<IFlxUIWidget*>(member.get())) addWidget(member);
    } else {
        return;
    }
    std::stable_sort(_widgets->begin(), _widgets->end(), xyVisibleOrder);
}

void FlxUICursor::addWidgetList(const WidgetList& list) {
    if (!list) return;
    rt::Float left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (auto& w : *list) {
        if (!w) continue;
        if (first) {
            left = w->x, top = w->y, right = w->x + w->get_width(), bottom = w->y + w->get_height();
            first = false;
        }
        left = std::min(left, w->x), top = std::min(top, w->y);
        right = std::max(right, w->x + w->get_width()), bottom = std::max(bottom, w->y + w->get_height());
    }
    CursorList entry{rt::num::toInt(left), rt::num::toInt(top), rt::num::toInt(right - left), rt::num::toInt(bottom - top), newList()};
    CursorList* target;
    if (_lists.size() == 1 && _lists.front().widgets && _lists.front().widgets->empty()) {
        _lists.front() = entry;
        target = &_lists.front();
    } else {
        _lists.push_back(entry);
        target = &_lists.back();
    }
    auto saved = _widgets;
    _widgets = target->widgets;
    for (auto& w : *list) addWidget(w);
    _widgets = saved;
}

void FlxUICursor::addWidgetsFromUI(const rt::Ref<FlxUI>& ui) {
    if (!ui) return;
    if (ui->cursorLists) {
        for (auto& list : *ui->cursorLists) addWidgetList(list);
        _widgets = _lists.front().widgets;
        location = widgetCount() == 0 ? -1 : 0;
        _updateCursor();
        listIndex = _lists.empty() ? -1 : 0;
        location = widgetCount() == 0 ? -1 : 0;
        _updateCursor();
        _updateCursor();
        return;
    }
    if (auto members = ui->get_members())
        for (auto& member : *members)
            if (member && (dynamic_cast<ICursorPointable*>(member.get()) || std::dynamic_pointer_cast<FlxUIGroup>(member))) addWidget(member);
}

void FlxUICursor::clearWidgets() {
    if (_widgets) _widgets->clear();
}

rt::Ref<FlxSprite> FlxUICursor::getCurrentWidget() {
    if (!_widgets || location < 0 || location >= widgetCount()) return nullptr;
    return (*_widgets)[static_cast<size_t>(location)];
}

rt::Int FlxUICursor::set_location(rt::Int value) {
    location = value < widgetCount() ? value : widgetCount() - 1;
    _updateCursor();
    return location;
}

rt::Int FlxUICursor::set_listIndex(rt::Int value) {
    bool wasEmpty = widgetCount() == 0;
    listIndex = std::clamp<rt::Int>(value, 0, static_cast<rt::Int>(_lists.size()) - 1);
    location = wasEmpty ? -1 : 0;
    _updateCursor();
    _updateCursor();
    return listIndex;
}

void FlxUICursor::moveTo(rt::Int value) {
    location = std::min(value, widgetCount() - 1);
    _updateCursor();
}

void FlxUICursor::findVisibleLocation(rt::Int index, bool forward, bool wrap) {
    moveTo(index);
    if (location == -1) return;
    bool wrapped = false;
    for (;;) {
        auto widget = getCurrentWidget();
        if (widget && widget->visible) return;
        rt::Int last = widgetCount() - 1;
        if (forward) {
            if (location != last) {
                moveTo(location + 1);
            } else if (wrap && !wrapped) {
                wrapped = true;
                moveTo(widgetCount() == 0 ? -1 : 0);
            } else {
                location = -1;
                _updateCursor();
                return;
            }
        } else {
            if (location != 0) {
                moveTo(std::min(location, widgetCount()) - 1);
            } else if (!wrap) {
                set_location(-1);
                return;
            } else if (wrapped) {
                location = -1;
                _updateCursor();
                return;
            } else {
                wrapped = true;
                moveTo(last);
            }
        }
        if (location < 0) return;
    }
}

void FlxUICursor::_updateCursor() {
    _widgets = listIndex >= 0 && static_cast<size_t>(listIndex) < _lists.size() ? _lists[static_cast<size_t>(listIndex)].widgets : nullptr;
    if (location < 0 || _lists.empty() || !_widgets) {
        set_visible(false);
        return;
    }
    set_active(true);
    set_visible(true);
    auto target = getCurrentWidget();
    if (!target) return;
    if (target->scrollFactor && scrollFactor) scrollFactor->set(target->scrollFactor->x, target->scrollFactor->y);
}

void FlxUICursor::resize(double width, double height) {
    set_width(width);
    set_height(height);
}

void FlxUICursor::destroy() {
    for (auto& list : _lists)
        if (list.widgets) list.widgets->clear();
    _lists.clear();
    _widgets = nullptr;
    callback = nullptr;
    FlxSprite::destroy();
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::FlxUICursor, "zazovu.ui.FlxUICursor", zazovu::FlxSprite) {
    RT_STATIC(c, INPUT_KEYS);
    RT_STATIC(c, KEYS_TAB);
    RT_FIELD(c, name);
    RT_FIELD(c, broadcastToFlxUI);
    RT_FIELD(c, callback);
    c.property("location", &zazovu::ui::FlxUICursor::location, nullptr, &zazovu::ui::FlxUICursor::set_location);
    c.property("listIndex", &zazovu::ui::FlxUICursor::listIndex, nullptr, &zazovu::ui::FlxUICursor::set_listIndex);
    RT_FIELD(c, inputMethod);
    RT_FIELD(c, _widgets);
    RT_FIELD(c, _defaultCode);
    RT_METHOD(c, addWidget);
    RT_METHOD(c, addWidgetList);
    RT_METHOD(c, addWidgetsFromUI);
    RT_METHOD(c, clearWidgets);
    RT_METHOD(c, getCurrentWidget);
    RT_METHOD(c, findVisibleLocation);
    RT_METHOD(c, resize);
}
