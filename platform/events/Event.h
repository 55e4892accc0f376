#pragma once
// An event handed to the listeners of a dispatcher: its type, where it is in its trip
// through the display list, and the flags listeners use to stop it or cancel its default.
#include <cstdint>
#include <string>

#include "runtime/Reflect.h"

namespace platform::events {

class EventDispatcher;

class Event : public rt::Object {
    RT_CLASS(Event)
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* ID3 = "id3";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* UNLOAD = "unload";

    static constexpr rt::Int CAPTURING_PHASE = 1;
    static constexpr rt::Int AT_TARGET = 2;
    static constexpr rt::Int BUBBLING_PHASE = 3;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    rt::Int eventPhase = AT_TARGET;
    // Set by the dispatcher; held strongly only for the length of the dispatch.
    rt::Ref<EventDispatcher> target;
    rt::Ref<EventDispatcher> currentTarget;

    void construct(const std::string& type, bool bubbles = false, bool cancelable = false);

    // Marks the default behaviour as cancelled; does nothing for an event that is not cancelable.
    void preventDefault();
    bool isDefaultPrevented() const { return defaultPrevented_; }
    // No further dispatcher receives the event; the current one's remaining listeners still run.
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the current dispatcher's remaining listeners run.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

    virtual rt::Ref<Event> clone();
    std::string toString() override;

    // A fresh copy of `event` to dispatch: `spare` itself, set back to a new event's state,
    // when it is a plain event like `event` that nothing else holds any more; otherwise a clone,
    // which becomes the spare.
    static const rt::Ref<Event>& reusedCopy(const Event& event, rt::Ref<Event>& spare);

protected:
    // Copies the flags of the base event into a clone.
    void copyInto(Event& other) const;
    // Back to the state of an event not yet sent: at its target, no targets, no flag set.
    void resetDispatchState();

private:
    friend class EventDispatcher;
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

}  // namespace platform::events
