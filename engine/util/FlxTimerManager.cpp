#include "engine/util/FlxTimerManager.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "runtime/Listener.h"

namespace zazovu::util {

namespace {
// Weak, so that the signal never keeps a dropped manager alive; equal to itself when taken again.
rt::Listener<void()> clearListener(FlxTimerManager& manager) {
    return rt::Listener<void()>::bindWeak(manager.self<FlxTimerManager>(), &FlxTimerManager::clear);
}

// Without the facade's signals (a manager made outside a game) there is no switch to hear.
template <class Change>
void withStateSwitchSignal(Change change) {
    if (FlxG::signals && FlxG::signals->preStateSwitch) change(*FlxG::signals->preStateSwitch);
}
}  // namespace

void FlxTimerManager::construct() {
    _timers = rt::newList<rt::Ref<FlxTimer>>();
    FlxBasic::construct();
    set_visible(false);
    auto listener = clearListener(*this);
    withStateSwitchSignal([&](auto& signal) { signal.add(listener); });
}

void FlxTimerManager::destroy() {
    clear();
    _timers = nullptr;
    auto listener = clearListener(*this);
    withStateSwitchSignal([&](auto& signal) { signal.remove(listener); });
    FlxBasic::destroy();
}

void FlxTimerManager::update(rt::Float elapsed) {
    if (!_timers) return;
    // A function may drop the last other hold on the manager; the list goes back afterwards.
    auto keep = self<FlxTimerManager>();
    // Taken out while the functions run: one that updates this manager again gets a list of
    // its own.
    std::vector<rt::Ref<FlxTimer>> looped = std::move(looped_);
    looped.clear();
    // By index with the length read afresh, as every engine list walk is.
    for (size_t i = 0; _timers && i < _timers->size(); ++i) {
        rt::Ref<FlxTimer> timer = (*_timers)[i];
        if (!timer || !timer->active || timer->finished || timer->time < 0) continue;
        rt::Int before = timer->_loopsCounter;
        timer->update(elapsed);
        if (timer->_loopsCounter != before) looped.push_back(timer);
    }
    // Only now, so every function sees every timer already advanced for this frame.
    for (auto& timer : looped) timer->onLoopFinished();
    looped.clear();
    if (looped.capacity() > looped_.capacity()) looped_ = std::move(looped);
}

void FlxTimerManager::add(const rt::Ref<FlxTimer>& timer) {
    if (_timers) _timers->push_back(timer);
}

void FlxTimerManager::remove(const rt::Ref<FlxTimer>& timer) {
    if (!_timers) return;
    auto found = std::find(_timers->begin(), _timers->end(), timer);
    if (found == _timers->end()) return;
    *found = _timers->back();
    _timers->pop_back();
}

void FlxTimerManager::completeAll() {
    if (!_timers) return;
    std::vector<rt::Ref<FlxTimer>> timers;
    for (auto& timer : *_timers)
        if (timer && timer->loops > 0 && timer->active) timers.push_back(timer);
    for (auto& timer : timers) {
        while (!timer->finished) {
            rt::Int before = timer->_loopsCounter;
            timer->update(timer->get_timeLeft());
            rt::Int after = timer->_loopsCounter;
            timer->onLoopFinished();
            // A function that pauses or restarts its timer would keep this loop going for
            // ever; such a timer is left as its function made it.
            if (!timer->finished && (after == before || !timer->active || timer->_loopsCounter < after)) break;
        }
    }
}

void FlxTimerManager::clear() {
    if (!_timers) return;
    // The dropped timers learn that they are no longer listed, so that starting one again
    // puts it back in the list instead of leaving it stopped for good.
    std::vector<rt::Ref<FlxTimer>> dropped;
    dropped.swap(*_timers);
    for (auto& timer : dropped)
        if (timer && timer->manager.get() == this) timer->_inManager = false;
}

void FlxTimerManager::forEach(const std::function<void(rt::Ref<FlxTimer>)>& function) {
    if (!function) return;
    for (size_t i = 0; _timers && i < _timers->size(); ++i) function((*_timers)[i]);
}

}  // namespace zazovu::util

using zazovu::util::FlxTimerManager;

RT_REGISTER(zazovu::util::FlxTimerManager, "zazovu.util.FlxTimerManager", zazovu::FlxBasic) {
    RT_FIELD(c, _timers);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, add);
    RT_METHOD(c, remove);
    RT_METHOD(c, completeAll);
    RT_METHOD(c, clear);
    RT_METHOD(c, forEach);
}
