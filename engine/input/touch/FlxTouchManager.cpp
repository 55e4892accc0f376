/*
 * Turns the stage's touch events into touch objects that game code can query each frame. A begin
 * event finds or creates the touch for its id and presses it, move and end events look it up by
 * id, and update advances the active touches and parks the finished ones for reuse. The active
 * list and the id cache are filled together in add and must be emptied together, or an event could
 * reach a parked touch.
 */
#include "engine/input/touch/FlxTouchManager.h"

#include <algorithm>

#include "engine/input/FlxInput.h"
#include "engine/input/touch/FlxTouch.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/TouchEvent.h"
#include "platform/ui/Multitouch.h"

namespace zazovu::input::touch {

using platform::events::Event;
using platform::events::EventListener;
using platform::events::TouchEvent;

void FlxTouchManager::construct() {
    list = rt::newList<rt::Ref<FlxTouch>>();
    _inactiveTouches = rt::newList<rt::Ref<FlxTouch>>();
    _touchesCache.clear();
    maxTouchPoints = platform::ui::Multitouch::maxTouchPoints();
    // This mode makes the platform deliver each contact as separate touch events, which the three
    // handlers depend on.
    platform::ui::Multitouch::inputMode = platform::ui::MultitouchInputMode::TOUCH_POINT;
    auto root = platform::Lib::current();
    // With no root there is no stage, and the manager simply receives no events.
    _stage = root ? root->get_stage() : nullptr;
    listenOnStage(true);
}

// Weak, as the mouse's: destroy removes them, and a dropped manager is not kept by the stage.
void FlxTouchManager::listenOnStage(bool add) {
    if (!_stage) return;
    auto me = self<FlxTouchManager>();
    auto on = [&](const char* type, const EventListener& listener) {
        if (add)
            _stage->addEventListener(type, listener);
        else
            _stage->removeEventListener(type, listener);
    };
    // Removal binds new listener objects, so it relies on two bindings of the same method and
    // manager being treated as equal. Keep adding and removing in this one function so that the
    // pairs match.
    on(TouchEvent::TOUCH_BEGIN, EventListener::bindWeak(me, &FlxTouchManager::handleTouchBegin));
    on(TouchEvent::TOUCH_END, EventListener::bindWeak(me, &FlxTouchManager::handleTouchEnd));
    on(TouchEvent::TOUCH_MOVE, EventListener::bindWeak(me, &FlxTouchManager::handleTouchMove));
}

// Uses find because indexing the map would insert a null touch for an unknown id. A finger that
// has lifted is still found until update drops its touch.
rt::Ref<FlxTouch> FlxTouchManager::getByID(rt::Int touchPointID) {
    auto found = _touchesCache.find(touchPointID);
    return found == _touchesCache.end() ? nullptr : found->second;
}

rt::Ref<FlxTouch> FlxTouchManager::getFirst() { return list && !list->empty() ? list->front() : nullptr; }

// Matches the exact state, so a held touch is not reported as just pressed. The list passed in
// must not be the manager's own, since it is cleared before the search.
rt::List<rt::Ref<FlxTouch>> FlxTouchManager::touchesInState(rt::List<rt::Ref<FlxTouch>> result, rt::Int state) {
    if (result)
        result->clear();
    else
        result = rt::newList<rt::Ref<FlxTouch>>();
    if (list)
        for (auto& touch : *list)
            if (touch->input && touch->input->current == state) result->push_back(touch);
    return result;
}

rt::List<rt::Ref<FlxTouch>> FlxTouchManager::justStarted(rt::List<rt::Ref<FlxTouch>> touchArray) {
    return touchesInState(std::move(touchArray), FlxInputState::JUST_PRESSED);
}

rt::List<rt::Ref<FlxTouch>> FlxTouchManager::justReleased(rt::List<rt::Ref<FlxTouch>> touchArray) {
    return touchesInState(std::move(touchArray), FlxInputState::JUST_RELEASED);
}

// Listeners go first so that no event reaches a manager being taken apart. The cache needs no
// destroy calls of its own, as its touches are in the active list. Afterwards the null list makes
// update and reset return early.
void FlxTouchManager::destroy() {
    listenOnStage(false);
    if (list)
        for (auto& touch : *list) touch->destroy();
    list = nullptr;
    if (_inactiveTouches)
        for (auto& touch : *_inactiveTouches) touch->destroy();
    _touchesCache.clear();
    _inactiveTouches = nullptr;
}

// Active touches are parked without an update, so an interrupted gesture adds no swipe. A finger
// still on the screen has lost its id here, and its later move and end events are ignored until it
// begins again.
void FlxTouchManager::reset() {
    _touchesCache.clear();
    if (!list) return;
    for (auto& touch : *list) {
        if (touch->input) touch->input->reset();
        if (_inactiveTouches) _inactiveTouches->push_back(touch);
    }
    list->clear();
}

// Backwards, so a removal does not skip the next touch. A touch is dropped in the update
// after the one in which its input settled at released.
void FlxTouchManager::update() {
    if (!list) return;
    // The index is unsigned, so it is tested before it is decremented: three touches give 2, 1, 0,
    // and an empty list never enters the loop.
    for (size_t i = list->size(); i-- > 0;) {
        auto touch = (*list)[i];
        // Testing before updating leaves the just-released state visible to game code for a frame
        // before the touch is removed.
        if (touch->input && touch->input->current == FlxInputState::RELEASED) {
            touch->input->reset();
            // The id is erased while the touch still carries it, because recycle will overwrite it
            // for the next finger.
            _touchesCache.erase(touch->input->ID);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            if (_inactiveTouches) _inactiveTouches->push_back(touch);
        } else {
            touch->update();
        }
    }
}

void FlxTouchManager::handleTouchBegin(const rt::Ref<Event>& event) {
    auto touchEvent = rt::cast<TouchEvent>(event);
    if (!touchEvent || !list) return;
    rt::Int x = rt::num::toInt(touchEvent->stageX), y = rt::num::toInt(touchEvent->stageY);
    auto touch = getByID(touchEvent->touchPointID);
    // A begin event for an id still in the cache reuses that touch, so one id does not get a
    // second list entry.
    if (touch)
        touch->setXY(x, y);
    else
        touch = recycle(x, y, touchEvent->touchPointID);
    // No null check is needed, since add caches only touches that have an input. The position is
    // already set, so the next update records the right press point.
    touch->input->press();
}

void FlxTouchManager::handleTouchMove(const rt::Ref<Event>& event) {
    auto touchEvent = rt::cast<TouchEvent>(event);
    if (!touchEvent) return;
    if (auto touch = getByID(touchEvent->touchPointID))
        touch->setXY(rt::num::toInt(touchEvent->stageX), rt::num::toInt(touchEvent->stageY));
}

// The end event does not move the touch.
void FlxTouchManager::handleTouchEnd(const rt::Ref<Event>& event) {
    auto touchEvent = rt::cast<TouchEvent>(event);
    if (!touchEvent) return;
    if (auto touch = getByID(touchEvent->touchPointID)) touch->input->release();
}

// A new touch is made only when none is parked. Taking the last parked one avoids shifting the
// rest of the list.
rt::Ref<FlxTouch> FlxTouchManager::recycle(rt::Int x, rt::Int y, rt::Int pointID) {
    rt::Ref<FlxTouch> touch;
    if (_inactiveTouches && !_inactiveTouches->empty()) {
        touch = _inactiveTouches->back();
        _inactiveTouches->pop_back();
        touch->recycle(x, y, pointID);
    } else {
        touch = rt::make<FlxTouch>(x, y, pointID);
    }
    return add(touch);
}

// New touches go to the end, which is why getFirst gives the longest-listed one.
rt::Ref<FlxTouch> FlxTouchManager::add(const rt::Ref<FlxTouch>& touch) {
    if (list) list->push_back(touch);
    if (touch && touch->input) _touchesCache[touch->input->ID] = touch;
    return touch;
}

}  // namespace zazovu::input::touch

using zazovu::input::touch::FlxTouchManager;

RT_REGISTER(zazovu::input::touch::FlxTouchManager, "zazovu.input.touch.FlxTouchManager", rt::Object) {
    RT_STATIC(c, maxTouchPoints);
    RT_FIELD(c, list);
    RT_FIELD(c, _inactiveTouches);
    // The cache is a std::map, so each read by name builds a fresh runtime map. Changes made to
    // that copy do not reach the manager.
    c.fieldBy("_touchesCache", [](FlxTouchManager& m) {
        auto map = std::make_shared<rt::IntMap>();
        for (auto& [id, touch] : m._touchesCache) map->set(id, rt::toDynamic(touch));
        return rt::Dynamic(map);
    });
    RT_METHOD(c, getByID);
    RT_METHOD(c, getFirst);
    RT_METHOD(c, justStarted);
    RT_METHOD(c, justReleased);
    RT_METHOD(c, update);
    RT_METHOD(c, reset);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, destroy);
    RT_METHOD(c, handleTouchBegin);
    RT_METHOD(c, handleTouchMove);
    RT_METHOD(c, handleTouchEnd);
    RT_METHOD(c, recycle);
    RT_METHOD(c, add);
}
