/*
 * Describes how FlxSignal registers, runs and removes its listeners. Registration is keyed on
 * listener identity, and a dispatch walks the handlers in order. A remove made during that walk
 * goes into pendingRemove and is carried out when the walk ends, whereas removeAll and destroy
 * take effect at once. Much of the file exercises that difference: listeners that remove, add,
 * fail, dispatch again or destroy the signal while it is running. Fixture supplies a signal and a
 * shared log, and Recorder objects write their names there so that order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/FlxSignal.h"
#include "runtime/Failure.h"
#include "tests/support/Failures.h"

using namespace zazovu::util;
using rt::Listener;
using rt::make;
using rt::Ref;
using testsupport::failureOf;

namespace {

// Records which of its listeners ran, in order; its methods are the listeners.
class Recorder : public rt::Object {
public:
    // Borrowed from the Fixture that made the recorder, so that fixture must still exist whenever
    // a listener runs.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void heard() { log->push_back(name); }
    void heardValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
};

using L0 = Listener<void()>;

struct Fixture {
    std::vector<std::string> log;
    Ref<FlxSignal> signal = make<FlxSignal>();
    Ref<Recorder> recorder(const std::string& name) {
        auto r = make<Recorder>();
        r->log = &log;
        r->name = name;
        return r;
    }
    // Builds a new Listener on each call. Tests can still add with one and remove with another,
    // because bound listeners are equal when object and method are the same.
    L0 listener(const Ref<Recorder>& r) { return L0::bind(r, &Recorder::heard); }
};

}  // namespace

TEST(FlxSignal, TypedSignalPicksTheClassByArity) {
    static_assert(std::is_same_v<FlxTypedSignal<void()>, FlxSignal0>);
    static_assert(std::is_same_v<FlxTypedSignal<void(int)>, FlxSignal1<int>>);
    static_assert(std::is_same_v<FlxTypedSignal<void(int, bool, double, std::string)>, FlxSignal4<int, bool, double, std::string>>);
    std::vector<std::string> got;
    auto s4 = make<FlxTypedSignal<void(int, bool, double, std::string)>>();
    // std::to_string prints a double with six decimals, so 0.5 appears as 0.500000 in the expected
    // text.
    s4->add([&](int a, bool b, double c, std::string d) { got.push_back(std::to_string(a) + (b ? "T" : "F") + std::to_string(c) + d); });
    s4->dispatch4(1, true, 0.5, "x");
    s4->dispatch(2, false, 1.5, "y");  // the dispatch field is the same operation
    EXPECT_EQ(got, (std::vector<std::string>{"1T0.500000x", "2F1.500000y"}));
}

TEST(FlxSignal, ArgumentsOfAnyTypeAreHandedOnUnchanged) {
    struct Hit {
        int lane;
        double time;
    };  // no by-name form: the signal still works in C++
    static_assert(!rt::ByNameConvertible<Hit>);
    auto signal = make<FlxSignal1<Hit>>();
    int lanes = 0;
    signal->add([&](Hit h) { lanes += h.lane; });
    signal->dispatch1(Hit{3, 0.5});
    EXPECT_EQ(lanes, 3);
    // Listeners can't be added by name here, because a Hit has no conversion to or from a Dynamic
    // value.
    EXPECT_TRUE(signal->getFieldByName("add").isNull());
}

TEST(FlxSignal, SameMethodOfSameObjectIsOneRegistration) {
    Fixture f;
    auto a = f.recorder("a");
    f.signal->add(f.listener(a));
    f.signal->add(f.listener(a));
    EXPECT_EQ(f.signal->handlers->size(), 1u);
    // Registering again returns the handler already in the list, so the caller gets the same
    // handle and the size stays 1.
    auto h1 = f.signal->registerListener(f.listener(a));
    EXPECT_EQ(h1, f.signal->handlers->front());
    EXPECT_TRUE(f.signal->has(L0::bind(a, &Recorder::heard)));
    EXPECT_FALSE(f.signal->has(L0::bind(f.recorder("other"), &Recorder::heard)));

    auto b = f.recorder("b");
    f.signal->addOnce(f.listener(b));
    auto once = f.signal->registerListener(f.listener(b), true);
    EXPECT_EQ(f.signal->handlers->size(), 2u);
    EXPECT_EQ(once, f.signal->handlers->back());

    // A lambda has no object and method to compare, so its identity is set when the Listener is
    // made, and copies share it.
    L0 lambda = [&] { f.log.push_back("lambda"); };
    f.signal->add(lambda);
    f.signal->add(lambda);                             // a copy: the same listener
    f.signal->add([&] { f.log.push_back("fresh"); });  // a separately made function: another one
    // The four are a, b, lambda and the separately made function; the repeated registrations added
    // nothing.
    EXPECT_EQ(f.signal->handlers->size(), 4u);
}

TEST(FlxSignal, MixingOnceAndEveryDispatchFailsAndKeepsTheFirst) {
    struct Case {
        bool firstOnce;
    };
    for (auto c : {Case{false}, Case{true}}) {
        Fixture f;
        auto a = f.recorder("a");
        f.signal->registerListener(f.listener(a), c.firstOnce);
        // Asks for the opposite kind of registration. The failure must come before anything is
        // changed, so the first handler keeps its dispatchOnce value.
        EXPECT_EQ(failureOf([&] { f.signal->registerListener(f.listener(a), !c.firstOnce); }),
                  "You cannot addOnce() then add() the same listener without removing the relationship first.")
            << c.firstOnce;
        ASSERT_EQ(f.signal->handlers->size(), 1u);
        EXPECT_EQ(f.signal->handlers->front()->dispatchOnce, c.firstOnce);
        // Outside a dispatch the removal is immediate, which frees the listener to be registered
        // as the other kind straight away.
        f.signal->remove(f.listener(a));
        f.signal->registerListener(f.listener(a), !c.firstOnce);
        EXPECT_EQ(f.signal->handlers->front()->dispatchOnce, !c.firstOnce);
    }
}

TEST(FlxSignal, RunsInRegistrationOrderAndReRegisteringMovesToTheEnd) {
    Fixture f;
    auto a = f.recorder("a"), b = f.recorder("b"), c = f.recorder("c");
    for (auto& r : {a, b, c}) f.signal->add(f.listener(r));
    f.signal->dispatch0();
    // The second dispatch runs b, c, a: a lost its place on removal and was appended again.
    f.signal->remove(f.listener(a));
    f.signal->add(f.listener(a));
    f.signal->dispatch0();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a", "b", "c", "b", "c", "a"}));
}

TEST(FlxSignal, OnceListenerRunsOnceAndIsRegisteredUntilItsDispatchEnds) {
    Fixture f;
    auto a = f.recorder("a");
    std::vector<bool> seen;
    f.signal->addOnce(f.listener(a));
    // Runs after the once listener in the same walk. It still finds it registered the first time
    // and gone the second, hence true, then false.
    f.signal->add([&] { seen.push_back(f.signal->has(f.listener(a))); });
    f.signal->dispatch0();
    EXPECT_FALSE(f.signal->has(f.listener(a)));
    f.signal->dispatch0();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(FlxSignal, ChangesDuringADispatch) {
    // A listener removed by an earlier one still runs in this dispatch and is gone in the next;
    // one added during the dispatch runs at its end.
    Fixture f;
    auto a = f.recorder("a"), b = f.recorder("b"), late = f.recorder("late");
    // The removal of b is only queued, so the walk still reaches it. The new handler is appended
    // to the list being walked, so late runs last.
    f.signal->add([&] {
        f.log.push_back("first");
        f.signal->remove(f.listener(b));
        f.signal->add(f.listener(late));
    });
    f.signal->add(f.listener(a));
    f.signal->add(f.listener(b));
    f.signal->dispatch0();
    EXPECT_EQ(f.log, (std::vector<std::string>{"first", "a", "b", "late"}));
    EXPECT_FALSE(f.signal->has(f.listener(b)));
    EXPECT_TRUE(f.signal->pendingRemove->empty());
    f.log.clear();
    // This time late is already registered, so adding it again has no effect and it is heard once.
    f.signal->dispatch0();
    EXPECT_EQ(f.log, (std::vector<std::string>{"first", "a", "late"}));
}

TEST(FlxSignal, RemovedAndAddedAgainWithinADispatchIsGoneAfterwards) {
    Fixture f;
    auto a = f.recorder("a");
    f.signal->add([&] {
        f.signal->remove(f.listener(a));
        f.signal->add(f.listener(a));  // still registered, so nothing is added
    });
    f.signal->add(f.listener(a));
    // The add finds the old handler still in place and does nothing, but the queued removal stays
    // in force and takes the listener out at the end.
    f.signal->dispatch0();
    EXPECT_FALSE(f.signal->has(f.listener(a)));
}

TEST(FlxSignal, OnceListenerThatRemovesItselfIsQueuedTwiceHarmlessly) {
    Fixture f;
    // Declared before it is assigned so that the lambda can capture it by reference and pass
    // itself to remove.
    L0 self;
    int calls = 0;
    self = [&] {
        ++calls;
        f.signal->remove(self);
    };
    f.signal->addOnce(self);
    // The handler is queued once by its own remove call and once for being a once listener. The
    // second removal must cope with a handler that is already gone.
    f.signal->dispatch0();
    f.signal->dispatch0();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.signal->handlers->empty());
}

TEST(FlxSignal, RemoveAllDuringADispatchEndsTheWalk) {
    Fixture f;
    auto b = f.recorder("b");
    f.signal->add([&] {
        f.log.push_back("a");
        // Empties the list immediately, so b is never reached. A plain remove would have let it
        // run in this dispatch.
        f.signal->removeAll();
    });
    f.signal->add(f.listener(b));
    f.signal->dispatch0();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(f.signal->handlers->empty());
}

TEST(FlxSignal, NullAndUnknownListenersChangeNothing) {
    Fixture f;
    auto a = f.recorder("a");
    f.signal->add(nullptr);
    f.signal->addOnce(nullptr);
    EXPECT_TRUE(f.signal->handlers->empty());
    f.signal->add(f.listener(a));
    f.signal->remove(nullptr);
    // The stranger is a new object, so its listener matches no handler although the method is the
    // same.
    f.signal->remove(f.listener(f.recorder("stranger")));
    EXPECT_EQ(f.signal->handlers->size(), 1u);
    EXPECT_FALSE(f.signal->has(nullptr));
}

TEST(FlxSignal, RemovedHandlerIsDestroyed) {
    Fixture f;
    auto a = f.recorder("a");
    // Keeping the handle lets the test look at the handler after the signal has dropped it; a
    // cleared listener shows that it was destroyed, not merely unlisted.
    auto handler = f.signal->registerListener(f.listener(a));
    f.signal->remove(f.listener(a));
    EXPECT_FALSE(handler->listener);
    auto again = f.signal->registerListener(f.listener(a));
    f.signal->removeAll();
    EXPECT_FALSE(again->listener);
}

TEST(FlxSignal, AFailingListenerStillCompletesTheQueuedRemovals) {
    Fixture f;
    auto a = f.recorder("a");
    f.signal->add([&] { f.signal->remove(f.listener(a)); });
    // The failure leaves the walk before a is reached, yet the removal queued by the first
    // listener must still happen and the failure must still reach the caller.
    f.signal->add([] { rt::fail("listener broke"); });
    f.signal->add(f.listener(a));
    EXPECT_EQ(failureOf([&] { f.signal->dispatch0(); }), "listener broke");
    // If this stayed true, later removals would be queued as though a dispatch were still running.
    EXPECT_FALSE(f.signal->processingListeners);
    EXPECT_FALSE(f.signal->has(f.listener(a)));
    f.signal->remove(f.listener(f.recorder("x")));
    EXPECT_TRUE(f.signal->pendingRemove->empty());
}

TEST(FlxSignal, NestedDispatchCarriesOutTheOuterRemovalsToo) {
    Fixture f;
    auto b = f.recorder("b");
    int depth = 0;
    f.signal->add([&] {
        f.log.push_back("outer" + std::to_string(depth));
        // Only the first call dispatches again; without the counter the listener would call itself
        // without end. The order is outer0, then outer1 and b in the nested walk, whose end
        // removes b before the outer walk gets there.
        if (depth++ == 0) {
            f.signal->remove(f.listener(b));
            f.signal->dispatch0();
        }
    });
    f.signal->add(f.listener(b));
    f.signal->dispatch0();
    // The nested dispatch still reaches b, then removes it; the outer walk finds it gone.
    EXPECT_EQ(f.log, (std::vector<std::string>{"outer0", "outer1", "b"}));
    EXPECT_FALSE(f.signal->has(f.listener(b)));
}

TEST(FlxSignal, DispatchFunctionOutlivingItsSignalDoesNothing) {
    int calls = 0;
    std::function<void(int)> dispatch;
    {
        auto signal = make<FlxSignal1<int>>();
        signal->add([&](int v) { calls += v; });
        // Copies the function out of the signal, so it can be called after the block has released
        // the last handle.
        dispatch = signal->dispatch;
        dispatch(2);
    }
    // The signal is gone, so the total stays 2 instead of becoming 7.
    dispatch(5);
    EXPECT_EQ(calls, 2);
}

TEST(FlxSignal, DestroyDropsTheListsAndLaterUseIsHarmless) {
    Fixture f;
    auto a = f.recorder("a");
    auto handler = f.signal->registerListener(f.listener(a));
    f.signal->destroy();
    EXPECT_EQ(f.signal->handlers, nullptr);
    EXPECT_EQ(f.signal->pendingRemove, nullptr);
    EXPECT_FALSE(handler->listener);
    // Both lists are null from here on, so each of these methods has to check for that before
    // touching them.
    f.signal->add(f.listener(a));
    f.signal->remove(f.listener(a));
    f.signal->dispatch0();
    EXPECT_FALSE(f.signal->has(f.listener(a)));
}

TEST(FlxSignal, DestroyedByItsOwnListenerMidDispatch) {
    Fixture f;
    auto b = f.recorder("b");
    // The lists become null while the dispatch is walking them. The walk must notice this after
    // the listener returns and stop, which is why b logs nothing.
    f.signal->add([&] { f.signal->destroy(); });
    f.signal->add(f.listener(b));
    f.signal->dispatch0();
    EXPECT_TRUE(f.log.empty());
}

TEST(FlxSignal, ListenersByName) {
    auto signal = make<FlxSignal1<rt::Dynamic>>();
    std::vector<int> got;
    rt::Dynamic fn = rt::Dynamic::function([&](const std::vector<rt::Dynamic>& args) {
        got.push_back(args.at(0).asInt());
        return rt::Dynamic();
    });
    signal->getFieldByName("add")({fn});
    // Both calls pass the same function value, so they count as one listener and there is one
    // handler.
    signal->getFieldByName("add")({fn});
    EXPECT_EQ(signal->handlers->size(), 1u);
    EXPECT_EQ(signal->getFieldByName("has")({fn}), rt::Dynamic(true));
    signal->getFieldByName("dispatch1")({7});
    signal->getFieldByName("dispatch")({8});
    signal->getFieldByName("remove")({fn});
    // Sent after the removal by name, so 9 is missing from the result.
    signal->dispatch1(9);
    EXPECT_EQ(got, (std::vector<int>{7, 8}));

    std::vector<std::string> names;
    signal->listFieldNames(names);
    // dispatch can be reached by name but is not among the listed fields.
    EXPECT_EQ(names, (std::vector<std::string>{"handlers", "pendingRemove", "processingListeners"}));
    // The template is registered under a single name that doesn't mention its argument type.
    EXPECT_NE(rt::ClassInfo::byName("zazovu.util.FlxSignal1"), nullptr);
    EXPECT_NE(rt::ClassInfo::byName("zazovu.util.FlxSignal0")->create(), nullptr);
}
