#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

using platform::display::Sprite;
using platform::events::Event;
using platform::events::EventDispatcher;
using platform::events::EventListener;
using rt::make;
using rt::Ref;

namespace {

// Records the calls of its method listeners, so that listeners with identity can be tested.
struct Recorder : rt::Object {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void onEvent(const Ref<Event>& e) { log->push_back(tag + ":" + e->type); }
};

EventListener logging(std::vector<std::string>& log, std::string tag) {
    return EventListener([&log, tag](const Ref<Event>&) { log.push_back(tag); });
}

}  // namespace

TEST(EventDispatcher, RunsHigherPrioritiesFirstThenInRegistrationOrder) {
    auto d = make<EventDispatcher>();
    std::vector<std::string> log;
    d->addEventListener("x", logging(log, "a0"), false, 0);
    d->addEventListener("x", logging(log, "b5"), false, 5);
    d->addEventListener("x", logging(log, "c0"), false, 0);
    d->addEventListener("x", logging(log, "d-1"), false, -1);
    d->addEventListener("x", logging(log, "e5"), false, 5);
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"b5", "e5", "a0", "c0", "d-1"}));
}

TEST(EventDispatcher, RemovesByListenerIdentityAndIgnoresDuplicates) {
    auto d = make<EventDispatcher>();
    std::vector<std::string> log;
    auto recorder = make<Recorder>();
    recorder->log = &log;
    recorder->tag = "r";
    // The same method of the same object, taken twice, is one listener.
    d->addEventListener("x", EventListener::bind(recorder, &Recorder::onEvent));
    d->addEventListener("x", EventListener::bind(recorder, &Recorder::onEvent));
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(log.size(), 1u);
    d->removeEventListener("x", EventListener::bind(recorder, &Recorder::onEvent));
    EXPECT_FALSE(d->hasEventListener("x"));
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(log.size(), 1u);

    // A capture listener is a different registration from the same listener without capture.
    auto l = logging(log, "l");
    d->addEventListener("y", l, true);
    d->removeEventListener("y", l, false);
    EXPECT_TRUE(d->hasEventListener("y"));
    d->removeEventListener("y", l, true);
    EXPECT_FALSE(d->hasEventListener("y"));
}

TEST(EventDispatcher, ChangesDuringADispatchApplyFromTheNextOne) {
    auto d = make<EventDispatcher>();
    std::vector<std::string> log;
    EventListener second = logging(log, "second");
    EventListener late = logging(log, "late");
    EventListener self;
    self = EventListener([&](const Ref<Event>&) {
        log.push_back("self");
        d->removeEventListener("x", self);    // a one-shot listener
        d->removeEventListener("x", second);  // removed before its turn: not called
        d->addEventListener("x", late);       // added during the dispatch: waits
    });
    d->addEventListener("x", self);
    d->addEventListener("x", second);
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"self", "late"}));
}

TEST(EventDispatcher, StopImmediatePropagationSkipsTheRestAndPreventDefaultNeedsCancelable) {
    auto d = make<EventDispatcher>();
    std::vector<std::string> log;
    d->addEventListener("x", EventListener([&](const Ref<Event>& e) {
                            log.push_back("first");
                            e->preventDefault();
                            e->stopImmediatePropagation();
                        }));
    d->addEventListener("x", logging(log, "second"));
    EXPECT_TRUE(d->dispatchEvent(make<Event>("x", false, false)));  // not cancelable: default stays
    EXPECT_FALSE(d->dispatchEvent(make<Event>("x", false, true)));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

TEST(EventDispatcher, TravelsDownInCaptureThenUpWhenBubbling) {
    auto root = make<Sprite>();
    auto middle = make<Sprite>();
    auto leaf = make<Sprite>();
    root->addChild(middle);
    middle->addChild(leaf);
    std::vector<std::string> log;
    auto listen = [&](const Ref<Sprite>& s, const std::string& name) {
        s->addEventListener("x", EventListener([&log, name](const Ref<Event>& e) {
                                log.push_back(name + " bubble phase " + std::to_string(e->eventPhase));
                            }));
        s->addEventListener("x", EventListener([&log, name](const Ref<Event>& e) {
                                log.push_back(name + " capture phase " + std::to_string(e->eventPhase));
                            }),
                            true);
    };
    listen(root, "root");
    listen(middle, "middle");
    listen(leaf, "leaf");

    leaf->dispatchEvent(make<Event>("x", true));
    EXPECT_EQ(log, (std::vector<std::string>{"root capture phase 1", "middle capture phase 1", "leaf bubble phase 2",
                                             "middle bubble phase 3", "root bubble phase 3"}));
    log.clear();
    leaf->dispatchEvent(make<Event>("x", false));
    EXPECT_EQ(log, (std::vector<std::string>{"root capture phase 1", "middle capture phase 1", "leaf bubble phase 2"}));

    // Stopped while capturing: the target never hears of it.
    log.clear();
    middle->addEventListener("x", EventListener([](const Ref<Event>& e) { e->stopPropagation(); }), true, 10);
    leaf->dispatchEvent(make<Event>("x", true));
    EXPECT_EQ(log, (std::vector<std::string>{"root capture phase 1", "middle capture phase 1"}));
}

TEST(EventDispatcher, EventKnowsItsTargetsOnlyDuringTheDispatch) {
    auto parent = make<Sprite>();
    auto child = make<Sprite>();
    parent->addChild(child);
    Ref<platform::events::EventDispatcher> seenTarget, seenCurrent;
    parent->addEventListener("x", EventListener([&](const Ref<Event>& e) {
                                 seenTarget = e->target;
                                 seenCurrent = e->currentTarget;
                             }));
    auto event = make<Event>("x", true);
    child->dispatchEvent(event);
    EXPECT_EQ(seenTarget.get(), child.get());
    EXPECT_EQ(seenCurrent.get(), parent.get());
    EXPECT_EQ(event->currentTarget, nullptr);
}
