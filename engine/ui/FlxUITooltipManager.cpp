/*
 * Keeps a list of entries, each tying a target to a button sprite that senses the hover, and lends
 * one shared panel to the entry at index current. On each frame update adds hover time to the
 * entries and calls show once an entry has waited long enough; hide takes the panel out of the
 * owner and sets current back to -1. A target that is not a button gets a blank button laid over
 * it, which update keeps aligned. The calls that take a widget look its entry up first and then
 * work by index, so an index holds only until the list changes.
 */
#include "engine/ui/FlxUITooltipManager.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIState.h"
#include "engine/ui/FlxUISubState.h"
#include "engine/ui/FlxUITooltip.h"
#include "engine/ui/IFlxUIButton.h"

namespace zazovu::ui {

// ---- entry -------------------------------------------------------------------------------

void FlxUITooltipEntry::construct(const rt::Ref<rt::Object>& newBtn, const rt::Ref<TooltipData>& newData,
                                  const rt::Ref<rt::Object>& newObj) {
    sticky = false;
    btn = newBtn;
    data = newData;
    obj = newObj;
    count = 0;
    enabled = true;
    if (data) {
        // -1 stands for no delay of its own, since update uses this value only when it is 0 or
        // more. The defaults go into the data object that was passed in, not into a copy.
        if (!data->delay) data->delay = -1;
        if (!data->moving) data->moving = false;
    }
}

// Null when btn is empty or is not a button, because dynamic_cast gives null in both cases; update
// skips such entries.
IFlxUIButton* FlxUITooltipEntry::button() const { return dynamic_cast<IFlxUIButton*>(btn.get()); }

void FlxUITooltipEntry::destroy() {
    count = 0;
    obj = nullptr;
    btn = nullptr;
    if (data) {
        // The data object is shared with whoever passed it to add, so anyone still holding it
        // finds its anchor and style gone after this.
        data->anchor = nullptr;
        data->style = nullptr;
    }
    data = nullptr;
}

// ---- manager -----------------------------------------------------------------------------

namespace {
// Gives null for an empty reference and for an object that is not a sprite, so callers must test
// the result.
FlxSprite* spriteOf(const rt::Ref<rt::Object>& object) { return dynamic_cast<FlxSprite*>(object.get()); }
}  // namespace

// The state wins if both owners are given. The panel has to exist before the last two lines,
// because the default anchor and style are copies of the ones it starts with.
void FlxUITooltipManager::construct(const rt::Ref<FlxUIState>& ownerState, const rt::Ref<FlxUISubState>& ownerSubState) {
    current = -1;
    delay = 0.1;
    _init = false;
    showOnClick = false;
    autoFlipAnchor = true;
    if (ownerState)
        state = ownerState;
    else if (ownerSubState)
        subState = ownerSubState;
    list.clear();
    tooltip = rt::make<FlxUITooltip>(100, 50);
    lastPosition = rt::make<math::FlxPoint>(0, 0);
    defaultAnchor = tooltip->anchor->clone();
    defaultStyle = FlxUITooltip::cloneStyle(tooltip->style);
}

// Null once the owner is gone, since locking an expired weak reference gives null; add then keeps
// the hover button in the entry only.
rt::Ref<FlxState> FlxUITooltipManager::owner() {
    if (auto s = state.lock()) return s;
    return subState.lock();
}

// Takes the default style from the owner's "default:tooltip" definition. Without a UI or that
// definition the defaults made in construct stay in force.
void FlxUITooltipManager::init() {
    rt::Ref<FlxUI> ui;
    if (auto s = state.lock())
        ui = s->_ui;
    else if (auto s = subState.lock())
        ui = s->_ui;
    if (!ui || !ui->getDefinition("default:tooltip", true)) return;
    auto data = ui->_loadTooltipData(nullptr);
    defaultStyle = FlxUITooltip::cloneStyle(data->style);
    tooltip->set_style(defaultStyle);
}

// Adding the same thing twice leaves one entry: the second call swaps its data and restarts its
// hover time. A button is stored as btn with an empty obj and senses its own hover; anything else
// is stored as obj beside a hover button made for it.
void FlxUITooltipManager::add(const rt::Ref<rt::Object>& thing, const rt::Ref<TooltipData>& data) {
    if (!thing) return;
    if (_init && data) data->style = FlxUITooltip::styleFix(data->style, defaultStyle);
    if (dynamic_cast<IFlxUIButton*>(thing.get())) {
        rt::Int index = findBtn(thing);
        if (index >= 0) {
            // This path does not run the entry's construct, so delay and moving may stay unset in
            // the new data; update allows for both.
            list[static_cast<size_t>(index)]->data = data;
            list[static_cast<size_t>(index)]->count = 0;
        } else {
            list.push_back(rt::make<FlxUITooltipEntry>(thing, data, nullptr));
        }
        return;
    }
    rt::Int index = findObj(thing);
    if (index >= 0) {
        auto& entry = list[static_cast<size_t>(index)];
        entry->data = data;
        entry->count = 0;
        auto* button = spriteOf(entry->btn);
        auto* target = spriteOf(thing);
        // Lines the hover button up at once instead of at the next update. The scroll factor is
        // copied only in add, as update carries over just position, size and visibility.
        if (button && target) {
            button->set_x(target->x);
            button->set_y(target->y);
            button->set_width(target->get_width());
            button->set_height(target->get_height());
            if (button->scrollFactor && target->scrollFactor)
                button->scrollFactor.assign(target->scrollFactor.x(), target->scrollFactor.y());
        }
        return;
    }
    // Any other target gets a blank, label-less button over it whose hover drives the tooltip.
    auto hit = rt::make<FlxUIButton>(0, 0, std::string(), std::function<void()>{}, false, true);
    // A target that is not a sprite has no position to copy, so its button stays at 0, 0.
    if (auto* target = spriteOf(thing)) {
        hit->resize(target->get_width(), target->get_height());
        hit->set_x(target->x);
        hit->set_y(target->y);
        hit->set_width(target->get_width());
        hit->set_height(target->get_height());
        if (hit->scrollFactor && target->scrollFactor) hit->scrollFactor.assign(target->scrollFactor.x(), target->scrollFactor.y());
    }
    if (auto s = owner()) s->add(hit);
    list.push_back(rt::make<FlxUITooltipEntry>(hit, data, thing));
}

void FlxUITooltipManager::remove(const rt::Ref<rt::Object>& thing) {
    rt::Int index = dynamic_cast<IFlxUIButton*>(thing.get()) ? findBtn(thing) : findObj(thing);
    if (index < 0) return;
    // Has to come before the erase: hide compares the index with current, and after the erase the
    // same index would name the next entry.
    if (index == current) hide(index);
    // This reference keeps the entry alive past the erase so that destroy can be called on it.
    auto entry = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    entry->destroy();
}

void FlxUITooltipManager::clear() {
    while (!list.empty()) {
        // The entry leaves the list before it is destroyed, so the list does not hold a dead entry
        // at any point.
        auto entry = list.back();
        list.pop_back();
        entry->destroy();
    }
}

void FlxUITooltipManager::destroy() {
    for (auto& entry : list) entry->destroy();
    list.clear();
    // From here on tooltip is null, which hide and the setters test for.
    tooltip = nullptr;
    lastPosition = nullptr;
    state.reset();
    subState.reset();
    defaultAnchor = nullptr;
    defaultStyle = nullptr;
}

void FlxUITooltipManager::update(rt::Float elapsed) {
    // Entries appended during the pass wait for the next frame, and the second loop test ends the
    // pass early if the list has shrunk.
    size_t rounds = list.size();
    for (size_t i = 0; i < rounds && i < list.size(); ++i) {
        auto entry = list[i];
        auto* btn = entry->button();
        auto* btnSprite = spriteOf(entry->btn);
        rt::Int index = static_cast<rt::Int>(i);
        if (!entry->enabled) {
            if (index == current) hide(index);
            // Holding the count at 0 means an entry that is enabled again waits its full delay.
            entry->count = 0;
            continue;
        }
        if (!btn || !btnSprite) continue;
        // The hover button follows its target every frame. Visibility is copied too, so hiding the
        // target closes its tooltip below unless the entry is sticky.
        if (auto* target = spriteOf(entry->obj)) {
            btnSprite->set_x(target->x);
            btnSprite->set_y(target->y);
            btnSprite->set_width(target->get_width());
            btnSprite->set_height(target->get_height());
            btnSprite->set_visible(target->visible);
        }
        // A sticky entry skips this branch and keeps its count, so its tooltip stays up after the
        // pointer leaves. For entries that are not current the hide does nothing.
        if (!entry->sticky && (!btnSprite->visible || btn->get_justMousedOut() || btn->get_mouseIsOut())) {
            entry->count = 0;
            hide(index);
        } else if ((btn->get_justMousedOver() || btn->get_mouseIsOver()) && btn->get_mouseIsOver()) {
            // With a delay of 0.1 and 0.016 per call, six calls give 0.096 and the seventh 0.112,
            // which makes the entry ready.
            entry->count += elapsed;
        }
        auto& data = entry->data;
        // Passing either limit is enough, so the data's own delay can shorten the wait: with a
        // delay of 0.1, an own delay of 0.05 shows the tooltip just after 0.05.
        bool ready = entry->count > delay || (data && data->delay && *data->delay >= 0 && entry->count > *data->delay);
        if (!ready) continue;
        // An entry that is already current is shown again only when its data is marked as moving;
        // show then shifts the panel instead of laying it out.
        if (index != current)
            show(index);
        else if (data && data->moving.value_or(false))
            show(index);
    }
}

// Lays the panel out for an entry, or just moves it if that entry is already current. A bad index
// or a hidden button or target returns early and leaves the panel and current as they are.
void FlxUITooltipManager::show(rt::Int index) {
    if (index < 0 || index >= static_cast<rt::Int>(list.size())) return;
    auto entry = list[static_cast<size_t>(index)];
    auto* button = spriteOf(entry->btn);
    if (!button || !button->visible) return;
    // An empty obj means the button is itself the target, so this test applies only to entries
    // with a separate target.
    if (auto* target = spriteOf(entry->obj); entry->obj && (!target || !target->visible)) return;
    if (index == current) {
        // The panel moves by as much as the button did since the last call. A button that went
        // from 100 to 104 shifts it by 4, which keeps the side chosen by an earlier flip.
        rt::Float dx = button->x - lastPosition->x, dy = button->y - lastPosition->y;
        lastPosition->set(button->x, button->y);
        tooltip->set_x(tooltip->x + dx);
        tooltip->set_y(tooltip->y + dy);
        return;
    }
    current = index;
    // An entry without data gets a temporary object here, which is not stored in the entry.
    auto data = entry->data ? entry->data : rt::make<TooltipData>();
    // The style is completed from the defaults once per data object, and init records that it was
    // done.
    if (!data->init.value_or(false)) {
        data->style = FlxUITooltip::styleFix(data->style, defaultStyle);
        data->init = true;
    }
    bool autoV = true, autoH = true;
    if (data->style) {
        tooltip->set_style(data->style);
        autoV = data->style->autoSizeVertical.value_or(true);
        autoH = data->style->autoSizeHorizontal.value_or(true);
    }
    // The default has to be set again when the data has no anchor, because the shared panel still
    // carries the anchor of the last tooltip, perhaps a flipped copy.
    if (data->anchor)
        tooltip->set_anchor(data->anchor);
    else if (defaultAnchor)
        tooltip->set_anchor(defaultAnchor);
    if (auto s = state.lock()) s->add(tooltip);
    if (auto s = subState.lock()) s->add(tooltip);
    auto buttonObject = std::dynamic_pointer_cast<FlxObject>(entry->btn);
    std::string title = data->title.value_or(""), body = data->body.value_or("");
    // This first layout gives the panel the position and size that checkAutoFlip reads below.
    tooltip->show(buttonObject, title, body, autoV, autoH);
    rt::Ref<Anchor> fixedAnchor;
    rt::Ref<FlxObject> fixedObject;
    // A fixed position overrides the placement against the button, provided that the record yields
    // both an anchor and an object.
    if (fixedPosition) {
        fixedAnchor = fixedPosition->get("anchor").as<Anchor>();
        fixedObject = fixedPosition->get("object").as<FlxObject>();
        if (fixedAnchor && fixedObject) fixedAnchor->anchorThing(tooltip, fixedObject);
    }
    // The flip works on a copy: the default anchor, a tooltip's own anchor and the fixed
    // position's stay as they are, so a tooltip shown once near an edge does not send every
    // later one to the other side.
    rt::Ref<Anchor> flipped =
        fixedPosition ? (fixedAnchor ? fixedAnchor->clone() : nullptr) : (tooltip->anchor ? tooltip->anchor->clone() : nullptr);
    // checkAutoFlip rewrites the copy when the panel crosses a screen edge. A panel at a fixed
    // position then only needs placing again; otherwise show runs a second time to apply the new
    // anchor against the button.
    if (autoFlipAnchor && flipped && checkAutoFlip(tooltip, flipped)) {
        if (fixedPosition) {
            if (fixedObject) flipped->anchorThing(tooltip, fixedObject);
        } else {
            tooltip->set_anchor(flipped);
            tooltip->show(buttonObject, title, body, autoV, autoH, showTooltipArrow);
        }
    }
    // The starting point for the shifts made while this entry stays current.
    lastPosition->set(button->x, button->y);
}

// Acts only for the current entry, so update can call it for every entry without hover and not
// close the tooltip of another.
void FlxUITooltipManager::hide(rt::Int index) {
    if (index != current || index < 0) return;
    if (tooltip) {
        tooltip->hide();
        if (auto s = state.lock()) s->remove(tooltip, true);
        if (auto s = subState.lock()) s->remove(tooltip, true);
    }
    current = -1;
}

void FlxUITooltipManager::hideCurrent() {
    if (current != -1) hide(current);
}

// Goes by the index alone, not by the panel's own visible flag.
bool FlxUITooltipManager::isVisible() { return current != -1; }

// A tooltip shown this way while the pointer is elsewhere is hidden by the next update, unless the
// entry is sticky.
void FlxUITooltipManager::showTooltipFor(const rt::Ref<rt::Object>& thing, bool showIt) {
    rt::Int index = findThing(thing);
    if (index == -1) return;
    if (showIt) {
        // Clearing current makes show do the full layout; for an entry that is still current it
        // would only shift the panel.
        current = -1;
        show(index);
    } else {
        hide(index);
    }
}

// Being sticky does not bring a tooltip up, it only keeps one. Once the flag is cleared, the next
// update hides the tooltip if the pointer is out.
void FlxUITooltipManager::stickyTooltipFor(const rt::Ref<rt::Object>& thing, bool sticky) {
    rt::Int index = findThing(thing);
    if (index != -1) list[static_cast<size_t>(index)]->sticky = sticky;
}

// Returns whether an entry was found. A tooltip that is up closes in the next update after its
// entry is disabled.
bool FlxUITooltipManager::enableTooltipFor(const rt::Ref<rt::Object>& thing, bool enabled) {
    rt::Int index = findThing(thing);
    if (index == -1) return false;
    list[static_cast<size_t>(index)]->enabled = enabled;
    return true;
}

// Matches the target of an entry and, when thing is a button, the hover button as well; the first
// match in list order wins.
rt::Int FlxUITooltipManager::findThing(const rt::Ref<rt::Object>& thing) {
    if (!thing) return -1;
    bool isButton = dynamic_cast<IFlxUIButton*>(thing.get()) != nullptr;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->obj == thing || (isButton && list[i]->btn == thing)) return static_cast<rt::Int>(i);
    return -1;
}

rt::Int FlxUITooltipManager::findBtn(const rt::Ref<rt::Object>& btn) {
    if (!btn) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->btn == btn) return static_cast<rt::Int>(i);
    return -1;
}

rt::Int FlxUITooltipManager::findObj(const rt::Ref<rt::Object>& obj) {
    // Entries for buttons have an empty obj, so without this test a null search would match the
    // first of them.
    if (!obj) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->obj == obj) return static_cast<rt::Int>(i);
    return -1;
}

bool FlxUITooltipManager::doesCurrentTooltipBelongTo(const rt::Ref<rt::Object>& thing, bool recursive) {
    if (auto group = std::dynamic_pointer_cast<FlxUIGroup>(thing)) {
        rt::Int index = findObj(thing);
        // A group with an entry of its own answers for itself; its members are searched, through
        // nested groups as well, only when it has none.
        if (index != -1) return index == current;
        if (!recursive) return false;
        if (auto members = group->get_members())
            for (auto& member : *members)
                if (member && doesCurrentTooltipBelongTo(member, true)) return true;
        return false;
    }
    if (dynamic_cast<IFlxUIButton*>(thing.get())) {
        rt::Int index = findBtn(thing);
        return index != -1 && index == current;
    }
    if (std::dynamic_pointer_cast<FlxObject>(thing)) {
        rt::Int index = findObj(thing);
        return index != -1 && index == current;
    }
    return false;
}

// Tests each axis by itself against the screen and returns whether a flip was needed. On a screen
// 800 wide, a panel at x 700 with a width of 150 ends at 850 and flips sideways only.
bool FlxUITooltipManager::checkAutoFlip(const rt::Ref<FlxUITooltip>& panel, rt::Ref<Anchor> anchor) {
    bool flipX = panel->x < 0 || panel->x + panel->get_width() > FlxG::width;
    bool flipY = panel->y < 0 || panel->y + panel->get_height() > FlxG::height;
    if (!flipX && !flipY) return false;
    // Without an anchor the panel's own one is rewritten in place; show passes a copy to avoid
    // that.
    if (!anchor) anchor = panel->anchor;
    anchor->getFlipped(flipX, flipY, anchor);
    return true;
}

// The panel takes the cameras too; hover buttons made by add are not touched.
FlxCameraList FlxUITooltipManager::set_cameras(const FlxCameraList& value) {
    if (tooltip) tooltip->set_cameras(value);
    return cameras = value;
}

rt::Ref<rt::Record> FlxUITooltipManager::set_fixedPosition(const rt::Ref<rt::Record>& value) {
    fixedPosition = value;
    if (tooltip && tooltip->visible) show(current);
    return value;
}

bool FlxUITooltipManager::set_showTooltipArrow(bool value) {
    showTooltipArrow = value;
    // Only a visible panel is changed at once, and either arrow sprite may be missing.
    if (tooltip && tooltip->visible) {
        if (tooltip->_arrowBkg) tooltip->_arrowBkg->set_visible(value);
        if (tooltip->_arrow) tooltip->_arrow->set_visible(value);
    }
    return value;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUITooltipManager;

RT_REGISTER(zazovu::ui::FlxUITooltipEntry, "zazovu.ui.FlxUITooltipEntry", rt::Object) {
    RT_FIELD(c, obj);
    RT_FIELD(c, btn);
    RT_FIELD(c, count);
    RT_FIELD(c, data);
    RT_FIELD(c, enabled);
    RT_FIELD(c, sticky);
    RT_METHOD(c, destroy);
}

// The weak links to the owner, state and subState, are not registered here.
RT_REGISTER(zazovu::ui::FlxUITooltipManager, "zazovu.ui.FlxUITooltipManager", rt::Object) {
    RT_FIELD(c, autoFlipAnchor);
    RT_FIELD(c, defaultAnchor);
    // Registered with its setter, so that a write by name takes the same path as a call in code.
    c.property("fixedPosition", &FlxUITooltipManager::fixedPosition, nullptr, &FlxUITooltipManager::set_fixedPosition);
    RT_FIELD(c, defaultStyle);
    RT_FIELD(c, showOnClick);
    RT_FIELD(c, delay);
    c.property("showTooltipArrow", &FlxUITooltipManager::showTooltipArrow, nullptr, &FlxUITooltipManager::set_showTooltipArrow);
    c.property("cameras", &FlxUITooltipManager::cameras, nullptr, &FlxUITooltipManager::set_cameras);
    RT_FIELD(c, _init);
    RT_FIELD(c, list);
    RT_FIELD(c, tooltip);
    RT_FIELD(c, current);
    RT_FIELD(c, lastPosition);
    RT_METHOD(c, init);
    RT_METHOD(c, add);
    RT_METHOD(c, remove);
    RT_METHOD(c, clear);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, show);
    RT_METHOD(c, hide);
    RT_METHOD(c, hideCurrent);
    RT_METHOD(c, isVisible);
    RT_METHOD(c, showTooltipFor);
    RT_METHOD(c, stickyTooltipFor);
    RT_METHOD(c, enableTooltipFor);
    RT_METHOD(c, findThing);
    RT_METHOD(c, findBtn);
    RT_METHOD(c, findObj);
    RT_METHOD(c, doesCurrentTooltipBelongTo);
    RT_METHOD(c, checkAutoFlip);
    RT_METHOD(c, set_fixedPosition);
    RT_METHOD(c, set_showTooltipArrow);
}
