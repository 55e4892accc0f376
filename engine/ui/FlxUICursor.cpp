/*
 * Drives a sprite that hops between UI widgets by keyboard, gamepad or mouse, and turns its click
 * bindings into mouse events on the stage. Widgets sit in _lists, and _widgets shares the vector
 * of the list that listIndex picks; location is an index into it, with -1 meaning no widget and a
 * hidden cursor. On a frame, update looks for a gamepad, follows a moved mouse and calls
 * _checkKeys, which sends moves to _doInput and clicks to _doPress, _doMouseMove and _doRelease. A
 * change of list or location takes effect through _updateCursor, which re-reads _widgets from
 * listIndex and places the sprite beside its widget. The end of the code makes the class and its
 * value types reachable by name at run time.
 */
#include "engine/ui/FlxUICursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/FlxMultiGamepad.h"
#include "engine/ui/FlxMultiGamepadAnalogStick.h"
#include "engine/ui/FlxMultiKey.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIMouse.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace zazovu::ui {

using input::FlxInputState;
using input::gamepad::FlxGamepad;
using input::gamepad::FlxGamepadInputID;
using input::keyboard::FlxKey;

namespace {
FlxUICursor::WidgetList newList() { return std::make_shared<std::vector<rt::Ref<FlxSprite>>>(); }

// Cuts toward zero, so 3.7 becomes 3 and -3.7 becomes -3.
rt::Int whole(rt::Float value) { return rt::num::toInt(std::trunc(value)); }

// A null entry counts as hidden, which lets the sorts and the hit test treat both alike.
bool isVisible(const rt::Ref<FlxSprite>& w) { return w && w->visible; }

// std::stable_sort wants a yes-or-no "comes before", so these adapters turn the three-way results
// of the _sort methods into that form.
bool xyVisibleOrder(const rt::Ref<FlxSprite>& a, const rt::Ref<FlxSprite>& b) { return FlxUICursor::_sortXYVisible(a, b) < 0; }
bool idVisibleOrder(const rt::Ref<FlxSprite>& a, const rt::Ref<FlxSprite>& b) { return FlxUICursor::_sortIDVisible(a, b) < 0; }
bool listOrder(const FlxUICursor::CursorList& a, const FlxUICursor::CursorList& b) { return FlxUICursor::_sortXYWidgetList(a, b) < 0; }

// Three-way result built from < alone; values that are neither below nor above one another give 0,
// which sends the callers on to their next criterion.
rt::Int compare(rt::Float a, rt::Float b) { return a < b ? -1 : b < a ? 1 : 0; }

// The points the vertical searches work on: widget positions, or list corners.
std::vector<std::pair<rt::Int, rt::Int>> positionsOf(const FlxUICursor::WidgetList& widgets,
                                                     const std::vector<FlxUICursor::CursorList>* lists) {
    std::vector<std::pair<rt::Int, rt::Int>> points;
    // Widgets win when both sources are given; the lists are looked at if widgets is null. With
    // neither, the result is empty and searchY reports -1.
    if (widgets) {
        // A null widget still yields a point, (0, 0), so that positions in the result stay equal
        // to indices in the widget list.
        for (auto& w : *widgets) points.emplace_back(w ? whole(w->x) : 0, w ? whole(w->y) : 0);
    } else if (lists) {
        for (auto& l : *lists) points.emplace_back(l.x, l.y);
    }
    return points;
}

// The nearest (or, for a wrap, the farthest) element on one side of `index`.
rt::Int searchY(rt::Int sign, bool farthest, rt::Int index, const std::vector<std::pair<rt::Int, rt::Int>>& points) {
    // A hidden cursor has index -1 and ends here, so a vertical search from nowhere finds nothing.
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return -1;
    auto [cx, cy] = points[static_cast<size_t>(index)];
    rt::Int best = -1;
    int64_t bestDy = 0, bestDx = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (static_cast<rt::Int>(i) == index) continue;
        // The difference is taken in 64 bits so that coordinates far apart cannot overflow it.
        int64_t dy = int64_t(points[i].second) - cy;
        // Elements at exactly the same height are on neither side, so a vertical step cannot reach
        // a neighbour in the same row.
        if (dy == 0 || (dy > 0) != (sign > 0)) continue;
        int64_t ady = std::llabs(dy), adx = std::llabs(int64_t(cx) - points[i].first);
        // Vertical distance decides and horizontal distance breaks ties; on a full tie the lower
        // index stays. From (100, 50) with sign 1 and the points (200, 80), (90, 80) and (100,
        // 120), the nearest search picks (90, 80): both 80s are 30 away, but 10 sideways beats
        // 100. The farthest search picks (100, 120), 70 away.
        bool better = best == -1 || (farthest ? ady > bestDy : ady < bestDy) || (ady == bestDy && adx < bestDx);
        if (better) {
            best = static_cast<rt::Int>(i);
            bestDy = ady;
            bestDx = adx;
        }
    }
    return best;
}
}  // namespace

void FlxUICursor::construct(Callback onEvent, rt::Int method, rt::Int defaultKeys, const rt::Dynamic& graphic) {
    location = -1;
    listIndex = 0;
    wrap = true;
    dispatchEvents = true;
    // Must be set before setDefaultKeys below, which calls getGamepad and reads this preference.
    gamepadAutoConnect = GamepadAutoConnectPreference::FirstActive();
    _clickPressed = false;
    _clickTime = 0;
    lastMouseX = lastMouseY = 0;
    rt::Dynamic picture = graphic;
    // Without a picture from the caller, the screen height picks the default: at 400 or more the
    // big finger, at 399 the small one.
    if (picture.isNull()) picture = rt::Dynamic(FlxG::height >= 400 ? FlxUIAssets::IMG_FINGER_BIG : FlxUIAssets::IMG_FINGER_SMALL);
    FlxUISprite::construct(0, 0, picture);
    inputMethod = method;
    _lists.clear();
    // Starts with one empty list, so there is a list to add to from the beginning. addWidgetList
    // replaces it while it is still empty and alone.
    _lists.push_back(CursorList{0, 0, 0, 0, newList()});
    // Shares the vector with the list entry, so a widget added through _widgets also shows up in
    // _lists.
    _widgets = _lists.front().widgets;
    anchor = rt::make<Anchor>(-2, 0, Anchor::LEFT, Anchor::CENTER, Anchor::RIGHT, Anchor::CENTER);
    setDefaultKeys(defaultKeys);
    callback = std::move(onEvent);
    // Pins the cursor to the screen until _updateCursor copies the scroll factor of the widget it
    // points at.
    if (scrollFactor) scrollFactor.assign(0, 0);
    if (FlxG::mouse) {
        // _doMouseMove and _doRelease switch updateGlobalScreenPosition through _newMouse, so the
        // global mouse has to be a FlxUIMouse. One that is already installed is shared; otherwise
        // a replacement takes over the same cursor container and becomes the global mouse.
        if (auto uiMouse = std::dynamic_pointer_cast<FlxUIMouse>(FlxG::mouse)) {
            _newMouse = uiMouse;
        } else {
            auto replacement = rt::make<FlxUIMouse>(FlxG::mouse->cursorContainer);
            FlxG::set_mouse(replacement);
            _newMouse = replacement;
        }
    }
}

// Orders by visibility, then y, then x. Visible widgets at (50, 10) and (5, 20) come out in that
// order, with a hidden one at (0, 0) behind both. The horizontal steps in _doInput walk this
// order.
rt::Int FlxUICursor::_sortXYVisible(const rt::Ref<FlxSprite>& a, const rt::Ref<FlxSprite>& b) {
    bool va = isVisible(a), vb = isVisible(b);
    if (va != vb) return va ? -1 : 1;
    if (!a || !b) return 0;
    if (rt::Int byY = compare(a->y, b->y)) return byY;
    return compare(a->x, b->x);
}

// Same visibility rule as _sortXYVisible, but the ID decides among the rest, for menus whose order
// does not follow their layout.
rt::Int FlxUICursor::_sortIDVisible(const rt::Ref<FlxSprite>& a, const rt::Ref<FlxSprite>& b) {
    bool va = isVisible(a), vb = isVisible(b);
    if (va != vb) return va ? -1 : 1;
    if (!a || !b) return 0;
    return compare(a->ID, b->ID);
}

// Lists run from top to bottom, then left to right, by their corner; horizontal steps past the end
// of a list follow this order.
rt::Int FlxUICursor::_sortXYWidgetList(const CursorList& a, const CursorList& b) {
    if (rt::Int byY = compare(a.y, b.y)) return byY;
    return compare(a.x, b.x);
}

// ---- widgets ------------------------------------------------------------------------------

void FlxUICursor::addWidget(const rt::Ref<FlxSprite>& widget) {
    // Adds to the current list. A pointable widget goes in itself, even if it is also a group; a
    // plain group is opened and its UI widgets are added by recursion, so nested groups are
    // flattened. Anything else is ignored. Duplicates are not checked for.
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
    // Sorting at once keeps the list ready for index steps. location is not adjusted, so an index
    // held from before may now stand for another widget.
    std::stable_sort(_widgets->begin(), _widgets->end(), xyVisibleOrder);
}

void FlxUICursor::addWidgetList(const WidgetList& list) {
    if (!list) return;
    // Skips a list if an existing one already holds the same widgets in the same order. An empty
    // list is skipped too while the empty starting list is there.
    for (auto& entry : _lists)
        if (entry.widgets && *entry.widgets == *list) return;
    // Starting from infinities lets the first widget set all four edges without a special case.
    constexpr rt::Float inf = std::numeric_limits<rt::Float>::infinity();
    rt::Float left = inf, top = inf, right = -inf, bottom = -inf;
    // Grows a box around the widgets. One at (10, 20) sized 30 by 10 and one at (50, 5) sized 20
    // by 20 give left 10, top 5, right 70 and bottom 30, stored as x 10, y 5, width 60, height 25.
    for (auto& w : *list) {
        if (!w) continue;
        left = std::min(left, w->x);
        top = std::min(top, w->y);
        right = std::max(right, w->x + w->get_width());
        bottom = std::max(bottom, w->y + w->get_height());
    }
    CursorList entry{whole(left), whole(top), whole(right - left), whole(bottom - top), newList()};
    size_t at;
    // The empty list from construct is only a placeholder: it is overwritten instead of kept as an
    // empty stop between real lists.
    if (_lists.size() == 1 && _lists.front().widgets && _lists.front().widgets->empty()) {
        _lists.front() = entry;
        at = 0;
    } else {
        _lists.push_back(entry);
        at = _lists.size() - 1;
    }
    // addWidget writes to _widgets, so that is pointed at the new entry while the loop runs and
    // put back afterwards. Going through addWidget also opens groups, so the stored list can be
    // longer than the given one.
    auto saved = _widgets;
    _widgets = _lists[at].widgets;
    for (auto& w : *list) addWidget(w);
    _widgets = saved;
    // Can change which list listIndex stands for, which is why addWidgetsFromUI sets the index
    // again after adding.
    std::stable_sort(_lists.begin(), _lists.end(), listOrder);
    // Widgets may have moved or changed visibility since they were added, so the older lists are
    // sorted afresh as well.
    for (auto& l : _lists)
        if (l.widgets) std::stable_sort(l.widgets->begin(), l.widgets->end(), xyVisibleOrder);
}

void FlxUICursor::addWidgetsFromUI(const rt::Ref<FlxUI>& ui) {
    if (!ui) return;
    // A UI that brings its own lists has them added one by one, and the cursor is then set to the
    // start. Without them, the pointable members and groups go into the current list and the
    // cursor does not move.
    if (ui->cursorLists) {
        for (auto& list : *ui->cursorLists) addWidgetList(list);
        _widgets = _lists.front().widgets;
        location = widgetCount() == 0 ? -1 : 0;
        _updateCursor();
        // Back to the first list, the topmost after sorting. The assignment skips set_listIndex,
        // so _updateCursor has to be called by hand to refresh _widgets and the sprite.
        listIndex = _lists.empty() ? -1 : 0;
        location = widgetCount() == 0 ? -1 : 0;
        _updateCursor();
        _updateCursor();
        return;
    }
    if (auto members = ui->get_members())
        for (auto& member : *members)
            if (member && (dynamic_cast<ICursorPointable*>(member.get()) || std::dynamic_pointer_cast<FlxUIGroup>(member)))
                addWidget(member);
}

// A null list means the current one. Takes out the first match and returns false if there is none;
// location stays as it is, and getCurrentWidget copes with an index that is now past the end.
bool FlxUICursor::removeWidget(const rt::Ref<FlxSprite>& widget, WidgetList list) {
    if (!list) list = _widgets;
    if (!list) return false;
    auto at = std::find(list->begin(), list->end(), widget);
    if (at == list->end()) return false;
    list->erase(at);
    std::stable_sort(list->begin(), list->end(), xyVisibleOrder);
    return true;
}

// Empties the vector that the entry in _lists shares, so the list remains as a stop but has no
// widgets.
void FlxUICursor::clearWidgets() {
    if (_widgets) _widgets->clear();
}

// Reorders in place, the current list if none is given. Later additions through addWidget sort by
// position again and so undo an ID order.
void FlxUICursor::sortWidgets(SortMethod method, WidgetList list) {
    if (!list) list = _widgets;
    if (!list) return;
    std::stable_sort(list->begin(), list->end(), method == SortMethod::ID ? idVisibleOrder : xyVisibleOrder);
}

// Null for a hidden cursor and for an index left past the end by a removal, so callers can use the
// result as their one check.
rt::Ref<FlxSprite> FlxUICursor::getCurrentWidget() {
    if (!_widgets || location < 0 || location >= widgetCount()) return nullptr;
    return (*_widgets)[static_cast<size_t>(location)];
}

// Clamps at the upper end: with 5 widgets, 9 becomes 4, and with no widgets 0 becomes -1, which
// hides the cursor. Negative values pass through and hide it too.
rt::Int FlxUICursor::set_location(rt::Int value) {
    location = value < widgetCount() ? value : widgetCount() - 1;
    _updateCursor();
    return location;
}

rt::Int FlxUICursor::set_listIndex(rt::Int value) {
    // Read before the switch, so it is the list being left that decides whether location becomes
    // -1 or 0.
    bool wasEmpty = widgetCount() == 0;
    // With 3 lists, 7 becomes 2 and -1 becomes 0; wrapping around is left to the callers.
    listIndex = _lists.empty() ? -1 : std::clamp<rt::Int>(value, 0, static_cast<rt::Int>(_lists.size()) - 1);
    location = wasEmpty ? -1 : 0;
    _updateCursor();
    _updateCursor();
    return listIndex;
}

void FlxUICursor::moveTo(rt::Int value) {
    location = std::min(value, widgetCount() - 1);
    _updateCursor();
}

// Starts at index and walks until it meets a visible widget. With 4 widgets of which only number 1
// is visible, going forward from 2 visits 2 and 3, wraps to 0 and stops at 1. If nothing is found,
// location ends at -1 and the cursor hides.
void FlxUICursor::findVisibleLocation(rt::Int index, bool forward, bool wrapAround) {
    moveTo(index);
    if (location == -1) return;
    // Allows a single wrap; without it, a list whose widgets are all hidden would keep the loop
    // running forever.
    bool wrapped = false;
    for (;;) {
        auto widget = getCurrentWidget();
        if (widget && widget->visible) return;
        rt::Int last = widgetCount() - 1;
        if (forward) {
            if (location != last) {
                moveTo(location + 1);
            } else if (wrapAround && !wrapped) {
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
            } else if (!wrapAround) {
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

bool FlxUICursor::jumpTo(const rt::Ref<FlxSprite>& widget) {
    for (size_t l = 0; l < _lists.size(); ++l) {
        auto& widgets = _lists[l].widgets;
        if (!widgets) continue;
        auto at = std::find(widgets->begin(), widgets->end(), widget);
        if (at == widgets->end()) continue;
        // The list has to be switched first: set_listIndex resets location, and moveTo clamps
        // against the size of the list that is current by then.
        set_listIndex(static_cast<rt::Int>(l));
        moveTo(static_cast<rt::Int>(at - widgets->begin()));
        return true;
    }
    return false;
}

bool FlxUICursor::jumpToXY(rt::Float px, rt::Float py) {
    rt::Int bestList = -1, bestIndex = -1;
    // Among visible widgets that contain the point, the one whose centre is closest wins, so a
    // small button beats the panel around it. For (50, 10), a 200 by 100 panel at (0, 0) scores
    // 50² + 40² = 4100 and a 30 by 20 button at (40, 0) scores 5² + 0² = 25. Squared distances
    // suffice for comparing.
    rt::Float bestDistance = std::numeric_limits<rt::Float>::infinity();
    for (size_t l = 0; l < _lists.size(); ++l) {
        auto& widgets = _lists[l].widgets;
        if (!widgets) continue;
        for (size_t i = 0; i < widgets->size(); ++i) {
            auto& w = (*widgets)[i];
            if (!isVisible(w)) continue;
            rt::Float wx = w->x, wy = w->y, ww = w->get_width(), wh = w->get_height();
            // Points exactly on an edge still count as inside.
            if (px < wx || py < wy || px > wx + ww || py > wy + wh) continue;
            rt::Float dx = px - (wx + ww * 0.5), dy = py - (wy + wh * 0.5);
            rt::Float distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                bestDistance = distance;
                bestList = static_cast<rt::Int>(l);
                bestIndex = static_cast<rt::Int>(i);
            }
        }
    }
    // No hit leaves list, location and visibility untouched.
    if (bestIndex < 0) return false;
    if (!_lists.empty()) set_listIndex(bestList);
    set_location(bestIndex);
    return true;
}

// ---- placement -----------------------------------------------------------------------------

void FlxUICursor::_updateCursor() {
    // The one place that ties _widgets to listIndex; code that assigns listIndex directly must
    // call this method before it relies on _widgets. An index out of range gives null, which hides
    // the cursor below.
    _widgets = listIndex >= 0 && static_cast<size_t>(listIndex) < _lists.size() ? _lists[static_cast<size_t>(listIndex)].widgets : nullptr;
    if (location < 0 || _lists.empty() || !_widgets) {
        set_visible(false);
        return;
    }
    set_active(true);
    set_visible(true);
    auto widget = getCurrentWidget();
    // An index without a widget, as in an emptied list, leaves the cursor shown at its last place.
    if (!widget) return;
    // Taking over the scroll factor makes the cursor move with its widget when the camera scrolls.
    if (widget->scrollFactor && scrollFactor) scrollFactor.assign(widget->scrollFactor.x(), widget->scrollFactor.y());
    rt::Ref<FlxObject> target = widget;
    // Points at the box of a check box and not at the whole widget.
    if (auto checkBox = std::dynamic_pointer_cast<FlxUICheckBox>(widget); checkBox && checkBox->box) target = checkBox->box;
    if (!anchor) return;
    auto me = self<FlxObject>();
    anchor->anchorThing(me, target);
    // The normal placement comes first and is then tested against the screen. On a screen 640
    // wide, a cursor 32 wide at x = 620 reaches 652 and flips at the right; at x = -10 it flips at
    // the left.
    bool flippedX = false, flippedY = false;
    // The far edges are tested with the cursor's own far edge (x + width past the screen),
    // and the top and bottom flips mirror the vertical placement, not the horizontal one.
    if (x < 0) {
        _flipAnchor(Anchor::LEFT, target);
        flippedX = true;
    } else if (x + get_width() > FlxG::width) {
        _flipAnchor(Anchor::RIGHT, target);
        flippedX = true;
    }
    if (y < 0) {
        _flipAnchor(Anchor::TOP, target);
        flippedY = true;
    } else if (y + get_height() > FlxG::height) {
        _flipAnchor(Anchor::BOTTOM, target);
        flippedY = true;
    }
    // Set on every full placement, so mirroring left over from an earlier widget is undone when no
    // edge is crossed.
    set_flipX(flippedX);
    set_flipY(flippedY);
}

// Places the cursor with a mirrored copy of anchor. The copy is kept in a slot per side and handed
// back to getFlipped next time; anchor itself stays as it was, so the next widget again starts
// from the normal placement.
void FlxUICursor::_flipAnchor(const std::string& side, const rt::Ref<FlxObject>& target) {
    if (!anchor) return;
    rt::Ref<Anchor>* cached = nullptr;
    bool horizontal = side == Anchor::LEFT || side == Anchor::RIGHT;
    // A flip applies if the anchor sits on the side that was crossed. An anchor centred vertically
    // matches neither TOP nor BOTTOM, so cached stays null and the placement is kept.
    if (side == Anchor::LEFT && anchor->x->side == Anchor::LEFT)
        cached = &_leftAnchor;
    else if (side == Anchor::RIGHT && anchor->x->side == Anchor::RIGHT)
        cached = &_rightAnchor;
    else if (side == Anchor::TOP && anchor->y->side == Anchor::TOP)
        cached = &_topAnchor;
    else if (side == Anchor::BOTTOM && anchor->y->side == Anchor::BOTTOM)
        cached = &_bottomAnchor;
    if (!cached) return;
    *cached = anchor->getFlipped(horizontal, !horizontal, *cached);
    (*cached)->anchorThing(self<FlxObject>(), target);
}

// ---- navigation ----------------------------------------------------------------------------

rt::Int FlxUICursor::_findNextY(rt::Int yStep, rt::Int index, const WidgetList& widgets, const std::vector<CursorList>* lists) {
    // Nearest element in the direction of yStep, or -1 if there is none. lists is used when
    // widgets is null.
    return searchY(yStep, false, index, positionsOf(widgets, lists));
}

rt::Int FlxUICursor::_wrapY(rt::Int yStep, rt::Int index, const WidgetList& widgets, const std::vector<CursorList>* lists) {
    // Wrapping means going to the far end on the opposite side. With rows at y 0, 50 and 100, a
    // step down from the last searches upwards for the farthest and lands on the first. If nothing
    // lies on that side, the index stays.
    rt::Int found = searchY(-yStep, true, index, positionsOf(widgets, lists));
    return found == -1 ? index : found;
}

// Handles steps that cross an end: with length 5, 0 and -1 give 4, and 4 and 1 give 0. A step that
// stays in range returns the index unmoved.
rt::Int FlxUICursor::_wrapX(rt::Int xStep, rt::Int index, rt::Int length) {
    if (index + xStep < 0) return index + length + xStep;
    if (index + xStep >= length) return index + xStep - length;
    return index;
}

void FlxUICursor::_doInput(rt::Int xStep, rt::Int yStep, rt::Int depth) {
    // Swallows one move without a callback. The flag is shared with clicks in _checkKeys, so
    // whichever comes first uses it up.
    if (ignoreNextInput) {
        ignoreNextInput = false;
        return;
    }
    bool noWidget = false;
    rt::Int listCount = static_cast<rt::Int>(_lists.size());
    // After stepping back into an earlier list, the cursor enters at its last widget, as if the
    // lists were one long sequence.
    auto lastOfList = [this] {
        location = widgetCount() - 1;
        _updateCursor();
    };
    // A vertical step is tried first within the current list by position, then, if wrap is on,
    // within a single list's far end or in the nearest list above or below. If both steps are
    // given, the vertical one counts.
    if (yStep != 0) {
        rt::Int next = _findNextY(yStep, location, _widgets, nullptr);
        if (next != -1) {
            moveTo(next);
        } else if (!wrap) {
            // A blocked vertical step keeps the location but reports null to the callback; a
            // blocked horizontal step below reports the current widget.
            noWidget = true;
        } else if (listCount <= 1) {
            set_location(_wrapY(yStep, location, _widgets, nullptr));
        } else {
            rt::Int n = _findNextY(yStep, listIndex, nullptr, &_lists);
            // No list further on, so go round to the farthest one on the other side. If that finds
            // none either, _wrapY returns listIndex and the cursor re-enters the same list.
            if (n == -1) n = _wrapY(yStep, listIndex, nullptr, &_lists);
            set_listIndex(n);
            if (yStep < 0) lastOfList();
        }
    } else if (xStep != 0) {
        // Horizontal steps go by index in the sorted list, so right from the end of one row leads
        // to the start of the next.
        rt::Int n = location + xStep;
        if (n >= 0 && n < widgetCount()) {
            location = n;
            _updateCursor();
        } else if (!wrap) {
            // stays where it is
        } else if (listCount <= 1) {
            // With 5 widgets, stepping left from 0 gives n = -1 and lands on 4; stepping right
            // from 4 gives n = 5 and lands on 0.
            set_location(n < 0 ? n + widgetCount() : n - widgetCount());
        } else {
            rt::Int m = listIndex + xStep;
            if (m < 0) {
                set_listIndex(m + listCount);
            } else if (m >= listCount) {
                set_listIndex(m - listCount);
            } else {
                bool wasEmpty = widgetCount() == 0;
                listIndex = m;
                location = wasEmpty ? -1 : 0;
                _updateCursor();
                _updateCursor();
            }
            if (xStep < 0) lastOfList();
        }
    }
    rt::Ref<FlxSprite> result = noWidget ? nullptr : getCurrentWidget();
    // Hidden widgets are skipped by repeating the same step. depth limits this to the widget
    // count, so a list of hidden widgets cannot recurse without end. The early return leaves the
    // callback to the innermost call, so one key press reports one jump.
    if (result && !result->visible && depth < widgetCount()) {
        _doInput(xStep, yStep, depth + 1);
        return;
    }
    if (callback) callback("cursor_jump", result);
}

// ---- bindings ------------------------------------------------------------------------------

void FlxUICursor::_newKeys() {
    keysUp = rt::newList<rt::Ref<FlxBaseMultiInput>>();
    keysDown = rt::newList<rt::Ref<FlxBaseMultiInput>>();
    keysLeft = rt::newList<rt::Ref<FlxBaseMultiInput>>();
    keysRight = rt::newList<rt::Ref<FlxBaseMultiInput>>();
    keysClick = rt::newList<rt::Ref<FlxBaseMultiInput>>();
}

// Destroys the bindings and then drops the lists themselves. They are null afterwards, and
// _addToKeys ignores null lists, so _newKeys has to run before new bindings are added.
void FlxUICursor::_clearKeys() {
    for (auto* list : {&keysUp, &keysDown, &keysLeft, &keysRight, &keysClick}) {
        if (*list)
            for (auto& binding : **list)
                if (binding) binding->destroy();
        if (*list) (*list)->clear();
        *list = nullptr;
    }
}

// Skips a binding equal to one already present. The key sets all add ENTER, and the pad sets all
// add A, so combining flags relies on this to avoid repeats.
void FlxUICursor::_addToKeys(const BindingList& list, const rt::Ref<FlxBaseMultiInput>& binding) {
    if (!list || !binding) return;
    for (auto& existing : *list)
        if (existing && existing->equals(binding)) return;
    list->push_back(binding);
}

void FlxUICursor::setDefaultKeys(rt::Int flags) {
    // Remembered so that set_gamepad can rebuild the same bindings for another pad.
    _defaultCode = flags;
    // Drops whatever was bound before, including bindings added by hand; those have to be added
    // again after this call.
    _clearKeys();
    _newKeys();
    auto key = [](rt::Int code, rt::List<rt::Int> combos = nullptr, rt::List<rt::Int> forbiddens = nullptr) -> rt::Ref<FlxBaseMultiInput> {
        return rt::make<FlxMultiKey>(code, combos, forbiddens);
    };
    auto keySet = [&](rt::Int up, rt::Int down, rt::Int left, rt::Int right) {
        _addToKeys(keysUp, key(up));
        _addToKeys(keysDown, key(down));
        _addToKeys(keysLeft, key(left));
        _addToKeys(keysRight, key(right));
        _addToKeys(keysClick, key(FlxKey::ENTER));
    };
    if (flags & KEYS_TAB) {
        // TAB goes back with SHIFT held and forward without it. SHIFT is forbidden in the second
        // binding, or Shift+TAB would fire both and the two steps would cancel out.
        _addToKeys(keysLeft, key(FlxKey::TAB, rt::newList<rt::Int>({FlxKey::SHIFT})));
        _addToKeys(keysRight, key(FlxKey::TAB, nullptr, rt::newList<rt::Int>({FlxKey::SHIFT})));
        _addToKeys(keysClick, key(FlxKey::ENTER));
    }
    if (flags & KEYS_ARROWS) keySet(FlxKey::UP, FlxKey::DOWN, FlxKey::LEFT, FlxKey::RIGHT);
    if (flags & KEYS_WASD) keySet(FlxKey::W, FlxKey::S, FlxKey::A, FlxKey::D);
    if (flags & KEYS_NUMPAD) keySet(FlxKey::NUMPADEIGHT, FlxKey::NUMPADTWO, FlxKey::NUMPADFOUR, FlxKey::NUMPADSIX);
    // The pad bindings below are built around _gamepad, so it is looked up first. It may still be
    // null here; update then keeps looking and set_gamepad rebuilds the bindings.
    if (!_gamepad) _gamepad = getGamepad(true);
    auto button = [this](rt::Int id) -> rt::Ref<FlxBaseMultiInput> { return rt::make<FlxMultiGamepad>(_gamepad, id); };
    auto stick = [this](rt::Int id, XY axis, bool positive) -> rt::Ref<FlxBaseMultiInput> {
        return rt::make<FlxMultiGamepadAnalogStick>(_gamepad, rt::make<StickInput>(id, axis, positive));
    };
    if (flags & GAMEPAD_DPAD) {
        _addToKeys(keysUp, button(FlxGamepadInputID::DPAD_UP));
        _addToKeys(keysDown, button(FlxGamepadInputID::DPAD_DOWN));
        _addToKeys(keysLeft, button(FlxGamepadInputID::DPAD_LEFT));
        _addToKeys(keysRight, button(FlxGamepadInputID::DPAD_RIGHT));
        _addToKeys(keysClick, button(FlxGamepadInputID::A));
    }
    if (flags & GAMEPAD_SHOULDER_BUTTONS) {
        _addToKeys(keysLeft, button(FlxGamepadInputID::LEFT_SHOULDER));
        _addToKeys(keysRight, button(FlxGamepadInputID::RIGHT_SHOULDER));
        _addToKeys(keysClick, button(FlxGamepadInputID::A));
    }
    for (auto [flag, id] : {std::pair{GAMEPAD_LEFT_STICK, FlxGamepadInputID::LEFT_ANALOG_STICK},
                            std::pair{GAMEPAD_RIGHT_STICK, FlxGamepadInputID::RIGHT_ANALOG_STICK}}) {
        if (!(flags & flag)) continue;
        // The negative Y direction of a stick means up and the positive one down, matching screen
        // coordinates.
        _addToKeys(keysUp, stick(id, XY::Y, false));
        _addToKeys(keysDown, stick(id, XY::Y, true));
        _addToKeys(keysLeft, stick(id, XY::X, false));
        _addToKeys(keysRight, stick(id, XY::X, true));
        _addToKeys(keysClick, button(FlxGamepadInputID::A));
    }
}

// Picks a pad by the preference. If that gives none and exhaustive is set, the first non-null
// active pad is taken whatever the preference says. Null if nothing is found.
rt::Ref<FlxGamepad> FlxUICursor::getGamepad(bool exhaustive) {
    auto& manager = FlxG::gamepads;
    if (!manager) return nullptr;
    rt::Ref<FlxGamepad> pad;
    auto& pads = manager->_activeGamepads;
    switch (gamepadAutoConnect.kind) {
        case GamepadAutoConnectPreference::Kind::Never:
            break;
        case GamepadAutoConnectPreference::Kind::FirstActive:
            pad = manager->getFirstActiveGamepad();
            break;
        case GamepadAutoConnectPreference::Kind::LastActive:
            pad = manager->lastActive;
            break;
        case GamepadAutoConnectPreference::Kind::GamepadID:
            // The id is a position in the list of active pads, checked against its size; an id out
            // of range leaves pad null.
            if (pads && gamepadAutoConnect.id >= 0 && static_cast<size_t>(gamepadAutoConnect.id) < pads->size())
                pad = (*pads)[static_cast<size_t>(gamepadAutoConnect.id)];
            break;
    }
    if (!pad && exhaustive && pads) {
        rt::Int n = manager->get_numActiveGamepads();
        for (rt::Int i = 0; i < n && static_cast<size_t>(i) < pads->size() && !pad; ++i) pad = (*pads)[static_cast<size_t>(i)];
    }
    return pad;
}

rt::Ref<FlxGamepad> FlxUICursor::set_gamepad(const rt::Ref<FlxGamepad>& pad) {
    // Has to be stored before setDefaultKeys, which builds the pad bindings from it. Given null,
    // setDefaultKeys searches for a pad itself, so the returned pad can differ from the argument.
    _gamepad = pad;
    setDefaultKeys(_defaultCode);
    for (auto* list : {&keysUp, &keysDown, &keysLeft, &keysRight, &keysClick})
        if (*list)
            for (auto& binding : **list)
                if (auto padBinding = std::dynamic_pointer_cast<FlxMultiGamepad>(binding)) padBinding->gamepad = _gamepad;
    return _gamepad;
}

bool FlxUICursor::_clickKeysJustPressed() {
    if (keysClick)
        for (auto& binding : *keysClick)
            if (binding && binding->justPressed()) return true;
    return false;
}

bool FlxUICursor::_clickKeysPressed() {
    if (keysClick)
        for (auto& binding : *keysClick)
            if (binding && binding->pressed()) return true;
    return false;
}

void FlxUICursor::_checkKeys() {
    rt::Int oldLocation = location;
    bool wasVisible = visible;
    // Stops at the first binding that fires, so two keys for the same direction pressed in one
    // frame still make one step.
    auto firstFiring = [](const BindingList& list) {
        if (list)
            for (auto& binding : *list)
                if (binding && binding->justPressed()) return true;
        return false;
    };
    if (firstFiring(keysUp)) _doInput(0, -1);
    if (firstFiring(keysDown)) _doInput(0, 1);
    if (firstFiring(keysLeft)) _doInput(-1, 0);
    if (firstFiring(keysRight)) _doInput(1, 0);
    // If a move brought a hidden cursor back into view, it returns to where it was: the first
    // press shows the cursor and the next one moves it. The old location is clamped because the
    // move may have ended in a shorter list.
    if (!wasVisible && visible && oldLocation != -1) {
        location = std::min(oldLocation, widgetCount() - 1);
        _updateCursor();
    }
    if (_clickKeysJustPressed()) {
        if (ignoreNextInput) {
            ignoreNextInput = false;
            _swallowedPress = true;
        } else {
            _clickPressed = true;
            // Restarts the hold timer. update adds the elapsed time after this check, so a release
            // can be acted on from the next frame that has a nonzero elapsed time, not in the
            // frame of the press.
            _clickTime = 0;
            _doPress();
        }
    }
    // A swallowed press stays swallowed until its release: it neither moves the mouse while
    // held nor clicks when let go.
    if (_clickKeysPressed()) {
        if (!_swallowedPress) {
            _clickPressed = true;
            // Repeated while the binding is held, so the mouse position stays on the current
            // widget.
            _doMouseMove();
        }
    } else if (_swallowedPress) {
        _swallowedPress = false;
    } else if (_clickTime > 0 && _clickPressed) {
        // The release comes before the flag is cleared, because _doRelease sends the CLICK event
        // only while _clickPressed is set.
        _doRelease();
        _clickPressed = false;
    }
}

// ---- clicks --------------------------------------------------------------------------------

rt::Ref<math::FlxPoint> FlxUICursor::_getWidgetPoint(const rt::Ref<FlxCamera>& givenCamera) {
    // Falls back to the default camera. The result is null without a current widget; otherwise the
    // caller has to give the point back with put(), as the three mouse methods below do.
    auto camera = givenCamera ? givenCamera : FlxG::camera;
    auto widget = getCurrentWidget();
    if (!widget) return nullptr;
    auto point = widget->getScreenPosition();
    if (!point) return nullptr;
    if (camera) {
        point->x = camera->totalScaleX * point->x;
        point->y = camera->totalScaleY * point->y;
    }
    point->x += widget->get_width() * 0.5;
    point->y += widget->get_height() * 0.5;
    return point;
}

void FlxUICursor::dispatchMouse(const char* type, rt::Float localX, rt::Float localY) {
    auto stage = FlxG::get_stage();
    if (!stage) return;
    // The live state of the modifier keys goes into the event, so handlers see Ctrl, Alt and Shift
    // as they would for a real click.
    bool ctrl = FlxG::keys && FlxG::keys->checkStatus(FlxKey::CONTROL, FlxInputState::PRESSED);
    bool alt = FlxG::keys && FlxG::keys->checkStatus(FlxKey::ALT, FlxInputState::PRESSED);
    bool shift = FlxG::keys && FlxG::keys->checkStatus(FlxKey::SHIFT, FlxInputState::PRESSED);
    stage->dispatchEvent(rt::make<platform::events::MouseEvent>(type, true, false, localX, localY, stage, ctrl, alt, shift));
}

namespace {
// Falls back to 1 without a scale mode and for a scale of 0, because the callers divide by the
// result.
rt::Float scaleX() { return FlxG::scaleMode && FlxG::scaleMode->scale && FlxG::scaleMode->scale->x != 0 ? FlxG::scaleMode->scale->x : 1; }
rt::Float scaleY() { return FlxG::scaleMode && FlxG::scaleMode->scale && FlxG::scaleMode->scale->y != 0 ? FlxG::scaleMode->scale->y : 1; }
rt::Float zoom() { return FlxG::camera ? FlxG::camera->zoom : 1; }
}  // namespace

void FlxUICursor::_doMouseMove(rt::Ref<math::FlxPoint> point) {
    // Marks whether the point was fetched here. A point passed in remains the caller's and is not
    // put back.
    bool made = !point;
    if (made) point = _getWidgetPoint();
    if (!point) return;
    if (dispatchEvents) {
        if (FlxG::mouse) {
            // Divides the scaled coordinate by the scale mode's factor: 300 at a scale of 2 is
            // stored as 150.
            FlxG::mouse->_globalScreenX = whole(point->x / scaleX());
            FlxG::mouse->_globalScreenY = whole(point->y / scaleY());
            FlxG::mouse->updatePositions();
        }
        // Stays off until _doRelease turns it on again, so that the position written above can
        // hold while the click is under way.
        if (_newMouse) _newMouse->updateGlobalScreenPosition = false;
        dispatchMouse(platform::events::MouseEvent::MOUSE_MOVE, point->x, point->y);
    }
    if (made) point->put();
}

void FlxUICursor::_doPress(rt::Ref<math::FlxPoint> point) {
    auto widget = getCurrentWidget();
    if (!widget) return;
    bool made = !point;
    if (made) point = _getWidgetPoint();
    if (!point) return;
    // Camera zoom is applied for the event alone: at zoom 2, a point of (100, 30) is sent as (200,
    // 60).
    if (dispatchEvents) dispatchMouse(platform::events::MouseEvent::MOUSE_DOWN, zoom() * point->x, zoom() * point->y);
    // Fires even when dispatchEvents is off. The widget was fetched before the event went out, so
    // the callback names the pressed one even if a handler moved the cursor.
    if (callback) callback("cursor_down", widget);
    if (made) point->put();
}

void FlxUICursor::_doRelease(rt::Ref<math::FlxPoint> point) {
    auto widget = getCurrentWidget();
    if (!widget) return;
    bool made = !point;
    if (made) point = _getWidgetPoint();
    if (!point) return;
    rt::Float localX = zoom() * point->x, localY = zoom() * point->y;
    if (dispatchEvents) {
        dispatchMouse(platform::events::MouseEvent::MOUSE_UP, localX, localY);
        // CLICK follows MOUSE_UP as with a real mouse, and is left out when no press was recorded.
        if (_clickPressed) dispatchMouse(platform::events::MouseEvent::CLICK, localX, localY);
    }
    if (callback) callback("cursor_click", widget);
    if (made) point->put();
    if (_newMouse) {
        // Hands the mouse back: position updates are on again, and the stored position is set from
        // the game's own mouse coordinates, not the widget's. A mouse x of 301.7 at scale 2
        // becomes 301, then 150.5, then 150.
        _newMouse->updateGlobalScreenPosition = true;
        rt::Float mx = FlxG::game ? FlxG::game->get_mouseX() : 0, my = FlxG::game ? FlxG::game->get_mouseY() : 0;
        _newMouse->_globalScreenX = whole(whole(mx) / scaleX());
        _newMouse->_globalScreenY = whole(whole(my) / scaleY());
        _newMouse->updatePositions();
    }
}

// ---- frame ---------------------------------------------------------------------------------

void FlxUICursor::update(rt::Float elapsed) {
    // Keeps looking until a pad appears, so one connected later is picked up. The search is not
    // exhaustive, so a preference of Never leaves the pad unset here.
    if (!_gamepad)
        if (auto pad = getGamepad(false)) set_gamepad(pad);
    if (FlxG::mouse && (FlxG::mouse->x != lastMouseX || FlxG::mouse->y != lastMouseY)) {
        // jumpToXY shows the cursor through _updateCursor. Restoring the old state lets the mouse
        // change the selected widget without revealing a hidden cursor.
        bool wasVisible = visible;
        jumpToXY(FlxG::mouse->x, FlxG::mouse->y);
        set_visible(wasVisible);
        lastMouseX = FlxG::mouse->x;
        lastMouseY = FlxG::mouse->y;
    }
    _checkKeys();
    // Comes after _checkKeys, which may have just set the timer to 0; the release test there needs
    // it above 0 on a later frame.
    _clickTime += elapsed;
    FlxUISprite::update(elapsed);
}

bool FlxUICursor::set_visible(bool value) { return FlxUISprite::set_visible(value); }

void FlxUICursor::destroy() {
    FlxUISprite::destroy();
    // Lets go of the reference without destroying the mouse, which stays in use as FlxG::mouse.
    if (_newMouse && FlxG::mouse == _newMouse) _newMouse = nullptr;
    _clearKeys();
    anchor = nullptr;
    _leftAnchor = _rightAnchor = _topAnchor = _bottomAnchor = nullptr;
    // The vectors are shared, so they are emptied before being dropped; anyone still holding one
    // no longer keeps the widgets alive through it.
    for (auto& list : _lists)
        if (list.widgets) list.widgets->clear();
    _lists.clear();
    _widgets = nullptr;
    _gamepad = nullptr;
    callback = nullptr;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUICursor;
using zazovu::ui::GamepadAutoConnectPreference;

namespace {
// The order of the names must match the Kind values, because the conversion below casts between
// index and Kind. The number after a name is its argument count: GamepadID carries the id. A
// function-local static is built on first use, so it is ready when the registration below runs at
// startup.
const rt::EnumInfo& autoConnectInfo() {
    static const rt::EnumInfo info("zazovu.ui.GamepadAutoConnectPreference",
                                   {{"Never", 0}, {"FirstActive", 0}, {"LastActive", 0}, {"GamepadID", 1}});
    return info;
}
// The comma expression runs the registration while the constant is initialised; its value, true,
// has no other use.
const bool autoConnectRegistered = (rt::EnumInfo::registerEnum(autoConnectInfo()), true);
}  // namespace

// The pad preference by name: a value of its enumeration (also its constructor's name or index).
template <>
struct rt::Convert<GamepadAutoConnectPreference> {
    static Dynamic to(const GamepadAutoConnectPreference& p) {
        int index = static_cast<int>(p.kind);
        return p.kind == GamepadAutoConnectPreference::Kind::GamepadID ? autoConnectInfo().createByIndex(index, {p.id})
                                                                       : autoConnectInfo().createByIndex(index);
    }
    static GamepadAutoConnectPreference from(const Dynamic& v) {
        // FirstActive is the result for null and, further down, for an index outside 0 to 3, so 7
        // gives FirstActive. The id stays 0 unless an enum value brings an argument.
        int index = static_cast<int>(GamepadAutoConnectPreference::Kind::FirstActive);
        Int id = 0;
        if (auto e = v.enumValue()) {
            index = static_cast<int>(e->index);
            if (!e->args.empty()) id = e->args[0].asInt();
        } else if (v.isString()) {
            index = autoConnectInfo().indexOf(v.str());
        } else if (!v.isNull()) {
            index = v.asInt();
        }
        if (index < 0 || index > 3) index = static_cast<int>(GamepadAutoConnectPreference::Kind::FirstActive);
        return {static_cast<GamepadAutoConnectPreference::Kind>(index), id};
    }
};

// A widget list of the cursor by name: a record of its corner, its extent and its widgets.
template <>
struct rt::Convert<FlxUICursor::CursorList> {
    static Dynamic to(const FlxUICursor::CursorList& l) {
        return Dynamic::record({{"x", l.x}, {"y", l.y}, {"width", l.width}, {"height", l.height}, {"widgets", toDynamic(l.widgets)}});
    }
    static FlxUICursor::CursorList from(const Dynamic& v) {
        FlxUICursor::CursorList l;
        if (auto r = v.rec()) {
            l.x = r->get("x").asInt();
            l.y = r->get("y").asInt();
            l.width = r->get("width").asInt();
            l.height = r->get("height").asInt();
            l.widgets = fromDynamic<FlxUICursor::WidgetList>(r->get("widgets"));
        }
        // A value that is not a record, or one without widgets, gets an empty list, so code using
        // the result need not expect null.
        if (!l.widgets) l.widgets = std::make_shared<std::vector<rt::Ref<zazovu::FlxSprite>>>();
        return l;
    }
};

namespace {
// The optional list of cursor lists that the vertical searches take in place of widgets.
std::optional<std::vector<FlxUICursor::CursorList>> listsArgument(const rt::Dynamic& v) {
    // Null stays distinct from an empty vector, since the searches take a null pointer to mean
    // that no lists were given.
    if (v.isNull()) return std::nullopt;
    return rt::fromDynamic<std::vector<FlxUICursor::CursorList>>(v);
}
// Missing trailing arguments read as null, so callers by name can leave them out.
rt::Dynamic at(const std::vector<rt::Dynamic>& args, size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); }

// _findNextY and _wrapY by name: (y step, index, widgets or null, lists or null).
template <rt::Int (*search)(rt::Int, rt::Int, const FlxUICursor::WidgetList&, const std::vector<FlxUICursor::CursorList>*)>
rt::Dynamic verticalSearch(FlxUICursor&, const std::vector<rt::Dynamic>& args) {
    // The optional lives in this frame, so the pointer passed on stays valid until the search
    // returns. The cursor argument goes unused because the searches are static.
    auto lists = listsArgument(at(args, 3));
    return search(at(args, 0).asInt(), at(args, 1).asInt(), rt::fromDynamic<FlxUICursor::WidgetList>(at(args, 2)),
                  lists ? &*lists : nullptr);
}
}  // namespace

RT_REGISTER(zazovu::ui::FlxUICursor, "zazovu.ui.FlxUICursor", zazovu::ui::FlxUISprite) {
    RT_STATIC(c, KEYS_TAB);
    RT_STATIC(c, KEYS_WASD);
    RT_STATIC(c, KEYS_ARROWS);
    RT_STATIC(c, KEYS_NUMPAD);
    RT_STATIC(c, GAMEPAD_DPAD);
    RT_STATIC(c, GAMEPAD_LEFT_STICK);
    RT_STATIC(c, GAMEPAD_RIGHT_STICK);
    RT_STATIC(c, GAMEPAD_SHOULDER_BUTTONS);
    RT_STATIC(c, INPUT_NONE);
    RT_STATIC(c, INPUT_KEYS);
    RT_STATIC(c, INPUT_GAMEPAD);
    RT_FIELD(c, callback);
    RT_FIELD(c, wrap);
    // location and listIndex have setters that clamp the value and refresh the sprite, so they are
    // registered differently from the plain fields around them.
    RT_PROPERTY_SET(c, location);
    RT_PROPERTY_SET(c, listIndex);
    RT_FIELD(c, ignoreNextInput);
    RT_FIELD(c, keysUp);
    RT_FIELD(c, keysDown);
    RT_FIELD(c, keysLeft);
    RT_FIELD(c, keysRight);
    RT_FIELD(c, keysClick);
    RT_FIELD(c, anchor);
    RT_FIELD(c, dispatchEvents);
    RT_FIELD(c, inputMethod);
    RT_FIELD(c, _widgets);
    RT_FIELD(c, _newMouse);
    RT_FIELD(c, lastMouseX);
    RT_FIELD(c, lastMouseY);
    RT_FIELD(c, _clickPressed);
    RT_FIELD(c, _defaultCode);
    RT_FIELD(c, _clickTime);
    RT_COMPUTED(c, gamepad);
    RT_FIELD(c, gamepadAutoConnect);
    RT_FIELD(c, _lists);
    RT_FIELD(c, _rightAnchor);
    RT_FIELD(c, _topAnchor);
    RT_FIELD(c, _leftAnchor);
    RT_FIELD(c, _bottomAnchor);
    RT_FIELD(c, _gamepad);
    RT_METHOD(c, addWidget);
    RT_METHOD(c, addWidgetList);
    RT_METHOD(c, addWidgetsFromUI);
    RT_METHOD(c, removeWidget);
    RT_METHOD(c, clearWidgets);
    RT_METHOD(c, getCurrentWidget);
    RT_METHOD(c, findVisibleLocation);
    RT_METHOD(c, jumpTo);
    RT_METHOD(c, jumpToXY);
    RT_METHOD(c, setDefaultKeys);
    RT_METHOD(c, getGamepad);
    RT_METHOD(c, set_listIndex);
    RT_METHOD(c, set_location);
    RT_METHOD(c, get_gamepad);
    RT_METHOD(c, set_gamepad);
    RT_METHOD(c, sortWidgets);
    RT_METHOD(c, _updateCursor);
    RT_METHOD(c, _doInput);
    // These two take a raw pointer to a vector as their last parameter, so they go through
    // verticalSearch, which builds that pointer from a run-time value.
    c.method("_findNextY", &verticalSearch<&FlxUICursor::_findNextY>);
    c.method("_wrapY", &verticalSearch<&FlxUICursor::_wrapY>);
    RT_METHOD(c, _wrapX);
    RT_METHOD(c, _flipAnchor);
    RT_METHOD(c, _sortXYVisible);
    RT_METHOD(c, _sortIDVisible);
    RT_METHOD(c, _sortXYWidgetList);
    RT_METHOD(c, _addToKeys);
    RT_METHOD(c, _newKeys);
    RT_METHOD(c, _clearKeys);
    RT_METHOD(c, _checkKeys);
    RT_METHOD(c, _clickKeysJustPressed);
    RT_METHOD(c, _clickKeysPressed);
    RT_METHOD(c, _getWidgetPoint);
    RT_METHOD(c, _doMouseMove);
    RT_METHOD(c, _doPress);
    RT_METHOD(c, _doRelease);
}
