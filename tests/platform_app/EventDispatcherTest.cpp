#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

TEST(EventDispatcher, ListenersRemovedAndAddedAgainAcrossDispatchesKeepTheirOrder) {
    // Each dispatch removes and adds again around the listener it is in, so the lists alternate
    // between the one a dispatch walks and the spare the change goes into.
    auto d = make<EventDispatcher>();
    std::vector<std::string> log;
    EventListener high = logging(log, "high"), top = logging(log, "top"), toggler;
    int round = 0;
    toggler = EventListener([&](const Ref<Event>&) {
        log.push_back("toggler");
        d->removeEventListener("x", toggler);
        if (round % 2)
            d->removeEventListener("x", top);
        else
            d->addEventListener("x", top, false, 10);
        d->addEventListener("x", toggler);         // added again: waits for the next dispatch
        d->addEventListener("x", high, false, 5);  // already there: changes nothing
    });
    d->addEventListener("x", high, false, 5);
    d->addEventListener("x", toggler);
    std::vector<std::vector<std::string>> seen;
    for (round = 0; round < 5; ++round) {
        log.clear();
        d->dispatchEvent(make<Event>("x"));
        seen.push_back(log);
    }
    using Log = std::vector<std::string>;
    EXPECT_EQ(seen,
              (std::vector<Log>{
                  {"high", "toggler"}, {"top", "high", "toggler"}, {"high", "toggler"}, {"top", "high", "toggler"}, {"high", "toggler"}}));

    // Dropping them all in the middle of a dispatch stops it there; adding afterwards works anew.
    log.clear();
    d->addEventListener("x", EventListener([&](const Ref<Event>&) { d->removeAllListeners(); }), false, 20);
    d->dispatchEvent(make<Event>("x"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(d->hasEventListener("x"));
    d->addEventListener("x", top);
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"top"}));
}

TEST(EventDispatcher, RemovedListenerLetsGoOfWhatItCapturedOnceNothingRunsIt) {
    auto d = make<EventDispatcher>();
    // Listeners known by a name, so that the test holds no copy of what they capture.
    int names = 0;
    auto named = [&](
                     const char* name, std::function<void(const Ref<Event>&)> call = [](const Ref<Event>&) {}) {
        return EventListener::withIdentity(std::move(call), &names, name);
    };
    auto watched = [](std::weak_ptr<int>& weak) {
        auto held = std::make_shared<int>(7);
        weak = held;
        return held;
    };

    // Outside a dispatch: at once.
    std::weak_ptr<int> plain;
    d->addEventListener("x", named("plain", [held = watched(plain)](const Ref<Event>&) {}));
    EXPECT_FALSE(plain.expired());
    d->removeEventListener("x", named("plain"));
    EXPECT_TRUE(plain.expired());

    // Removed while it runs, from inside a second dispatch it started: what it captured stays
    // until its call is over, and goes when the outer dispatch ends.
    std::weak_ptr<int> nested;
    int seenAfterRemoval = 0;
    d->addEventListener("inner", named("remover", [&](const Ref<Event>&) { d->removeEventListener("x", named("self")); }));
    d->addEventListener("x", named("self", [&, held = watched(nested)](const Ref<Event>&) {
                            d->dispatchEvent(make<Event>("inner"));
                            seenAfterRemoval = *held;
                        }));
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(seenAfterRemoval, 7);
    EXPECT_TRUE(nested.expired());
    EXPECT_FALSE(d->hasEventListener("x"));
    // Its entry serves the next listener added.
    std::vector<std::string> log;
    d->addEventListener("x", logging(log, "next"));
    d->dispatchEvent(make<Event>("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"next"}));

    // Dropping them all lets go of every one.
    std::weak_ptr<int> a, b;
    d->addEventListener("y", named("a", [held = watched(a)](const Ref<Event>&) {}));
    d->addEventListener("z", named("b", [held = watched(b)](const Ref<Event>&) {}), true);
    d->removeAllListeners();
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
    EXPECT_FALSE(d->hasEventListener("y"));
}
