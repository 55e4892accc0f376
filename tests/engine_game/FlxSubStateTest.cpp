/*
 * Plays whole frames of a headless game and compares the order in which a parent state and its
 * sub-states are created, updated and destroyed. The states write lines into the shared journal,
 * and a test clears it just before the frame it looks at. Opening and closing are requests that a
 * later point in a frame carries out, so the tests make a request, run a frame and then read the
 * journal or the parent's fields.
 */
#include "engine/FlxSubState.h"

#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "runtime/Listener.h"
#include "tests/support/GameHarness.h"

using enginegame::GameHarness;
using enginegame::journal;
using zazovu::FlxG;
using zazovu::FlxState;
using zazovu::FlxSubState;

namespace enginegame {

// A sub-state that journals its life under a name.
class NamedSubState : public FlxSubState {
    RT_CLASS(NamedSubState)
public:
    std::string name;
    rt::Int creates = 0;
    rt::Int updates = 0;
    bool closeFromUpdate = false;

    // The default name lets the sub-state be made without arguments, as the colour test does.
    void construct(std::string n = "sub") {
        FlxSubState::construct();
        name = std::move(n);
    }
    void create() override {
        ++creates;
        journal().push_back(name + " create");
    }
    void update(rt::Float elapsed) override {
        ++updates;
        journal().push_back(name + " update");
        // This only files a request with the parent. The sub-state is still shown when the base
        // update runs on the next line, and until the next frame.
        if (closeFromUpdate) close();
        FlxSubState::update(elapsed);
    }
    void destroy() override {
        journal().push_back(name + " destroy");
        FlxSubState::destroy();
    }
};

// A state that opens a sub-state from its own update when told to.
class ParentState : public FlxState {
    RT_CLASS(ParentState)
public:
    rt::Ref<FlxSubState> toOpen;
    rt::Int updates = 0;

    void update(rt::Float elapsed) override {
        ++updates;
        journal().push_back("parent update");
        // The exchange empties the field as it reads it, so the request is made once. Left set,
        // the field would ask for the same sub-state again on each parent update.
        if (toOpen) openSubState(std::exchange(toOpen, nullptr));
        FlxState::update(elapsed);
    }
};

}  // namespace enginegame

RT_REGISTER(enginegame::NamedSubState, "enginegame.NamedSubState", zazovu::FlxSubState) {}
RT_REGISTER(enginegame::ParentState, "enginegame.ParentState", zazovu::FlxState) {}

using enginegame::NamedSubState;
using enginegame::ParentState;

namespace {
struct SubStateGame : GameHarness {
    // One frame is run before the test body starts, so parent() has a running state to return and
    // its first update is already past.
    SubStateGame() : GameHarness(&ParentState::staticClass()) { frame(33); }
    ParentState& parent() { return *rt::cast<ParentState>(game->_state); }
};
}  // namespace

TEST(FlxSubState, RequestedDuringParentUpdateIsCreatedAndUpdatedInTheSameFrame) {
    SubStateGame g;
    auto sub = rt::make<NamedSubState>("pause");
    g.parent().toOpen = sub;
    journal().clear();
    g.frame(33);
    // The request is taken up after the parent's update and before the sub-state's, so opening
    // costs no frame. The single parent line is the update that made the request.
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent update", "pause create", "pause update"}));
    EXPECT_EQ(g.parent().subState, sub);
    // From the next frame on the parent no longer updates but still draws.
    journal().clear();
    g.frame(33);
    EXPECT_EQ(journal(), (std::vector<std::string>{"pause update"}));
}

TEST(FlxSubState, CloseFromItsOwnUpdateTakesEffectNextFrameAndSkipsBothThatFrame) {
    SubStateGame g;
    auto sub = rt::make<NamedSubState>("pause");
    g.parent().openSubState(sub);
    g.frame(33);
    sub->closeFromUpdate = true;
    journal().clear();
    g.frame(33);  // the sub-state asks to close
    EXPECT_EQ(journal(), (std::vector<std::string>{"pause update"}));
    // The sub-state is still in place after the frame in which it asked to close. Code that runs
    // later in that frame can still meet it.
    EXPECT_EQ(g.parent().subState, sub);
    journal().clear();
    g.frame(33);  // closed at the parent's reset point: nobody updates in this frame
    EXPECT_EQ(journal(), (std::vector<std::string>{"pause destroy"}));
    EXPECT_FALSE(g.parent().subState);
    journal().clear();
    g.frame(33);
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent update"}));
}

TEST(FlxSubState, RequestRules) {
    SubStateGame g;
    auto& parent = g.parent();
    // Two requests before the next update: only the second opens.
    auto first = rt::make<NamedSubState>("first");
    auto second = rt::make<NamedSubState>("second");
    parent.openSubState(first);
    parent.openSubState(second);
    // A close after an open does not cancel it.
    parent.closeSubState();
    journal().clear();
    g.frame(33);
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent update", "second create", "second update"}));
    // The replaced request leaves no trace: the first sub-state was never created, so nothing of
    // it needs undoing.
    EXPECT_EQ(first->creates, 0);
    // A sub-state that is no longer shown cannot close its old parent's current one.
    auto third = rt::make<NamedSubState>("third");
    parent.openSubState(third);
    g.frame(33);
    EXPECT_EQ(parent.subState, third);
    // By now the third sub-state has taken the second's place, so the second's close must not
    // reach the parent. The request flag is read directly because no frame has to pass to see it.
    second->close();
    EXPECT_FALSE(parent._requestSubStateReset);
}

TEST(FlxSubState, ClosingWithNothingShownChangesNothing) {
    SubStateGame g;
    g.parent().closeSubState();
    journal().clear();
    g.frame(33);
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent update"}));
}

TEST(FlxSubState, KeptSubStatesReopenWithoutASecondCreate) {
    SubStateGame g;
    auto& parent = g.parent();
    // With this off, closing takes the sub-state off the screen without destroying it, which is
    // what lets the same object be opened again.
    parent.destroySubStates = false;
    auto sub = rt::make<NamedSubState>("kept");
    rt::Int opened = 0, closed = 0, openCalls = 0, closeCalls = 0;
    // The sub-state's own callbacks and the parent's signals are counted apart, since each pair
    // must fire once per round whether or not create runs.
    sub->openCallback = [&] { ++openCalls; };
    sub->closeCallback = [&] { ++closeCalls; };
    parent.get_subStateOpened()->add(rt::Listener<void(rt::Ref<FlxSubState>)>([&](rt::Ref<FlxSubState> s) {
        EXPECT_EQ(s, sub);
        ++opened;
    }));
    parent.get_subStateClosed()->add(rt::Listener<void(rt::Ref<FlxSubState>)>([&](rt::Ref<FlxSubState>) { ++closed; }));
    // Each round takes two frames, one to open and one to close. Two rounds give 2 for each of the
    // four counters but only 1 create.
    for (int round = 0; round < 2; ++round) {
        parent.openSubState(sub);
        g.frame(33);
        parent.closeSubState();
        g.frame(33);
    }
    EXPECT_EQ(sub->creates, 1);
    EXPECT_EQ(openCalls, 2);
    EXPECT_EQ(closeCalls, 2);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(sub->exists);
}

TEST(FlxSubState, PersistentUpdateKeepsTheParentUpdating) {
    SubStateGame g;
    g.parent().persistentUpdate = true;
    g.parent().openSubState(rt::make<NamedSubState>("over"));
    g.frame(33);
    journal().clear();
    g.frame(33);
    // The parent still goes first. Without persistentUpdate the second frame would hold the
    // sub-state's line alone.
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent update", "over update"}));
}

TEST(FlxSubState, DestroyingAStateDestroysItsChain) {
    SubStateGame g;
    auto& parent = g.parent();
    parent.destroySubStates = false;  // the chain goes with its state whatever this says
    auto outer = rt::make<NamedSubState>("outer");
    auto inner = rt::make<NamedSubState>("inner");
    parent.openSubState(outer);
    g.frame(33);
    // The inner sub-state is opened on the outer one, not on the parent, which makes a chain of
    // three states.
    outer->openSubState(inner);
    g.frame(33);
    journal().clear();
    // The new state is a plain one that writes nothing to the journal, so the lines that follow
    // belong to the old chain alone.
    FlxG::switchState(rt::make<FlxState>());
    g.frame(33);
    // A named sub-state writes its line before it calls the base destroy, so the outer line comes
    // first even when the inner one goes within that call.
    EXPECT_EQ(journal(), (std::vector<std::string>{"outer destroy", "inner destroy"}));
    EXPECT_FALSE(outer->exists);
    EXPECT_FALSE(inner->exists);
}

TEST(FlxSubState, BackgroundColourAndByName) {
    SubStateGame g;
    auto sub = rt::make<NamedSubState>();
    EXPECT_EQ(sub->get_bgColor(), 0);  // fully transparent without a colour
    sub->setFieldByName("bgColor", static_cast<rt::Int>(0x80FF0000));
    // Setting the property by name must reach the stored field. The top byte is the alpha, so
    // 0x80FF0000 is a half transparent red.
    EXPECT_EQ(sub->_bgColor, static_cast<rt::Int>(0x80FF0000));
    EXPECT_TRUE(sub->getFieldByName("persistentDraw").asBool());
    // The flag is still false because this sub-state was made but never opened.
    EXPECT_FALSE(sub->getFieldByName("_created").asBool());
    // A plain state's colour is the main camera's; without one it is opaque black.
    FlxG::camera = nullptr;
    EXPECT_EQ(g.parent().get_bgColor(), static_cast<rt::Int>(0xFF000000));
    auto info = rt::ClassInfo::byName("zazovu.FlxSubState");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isSubclassOf(FlxState::staticClass()));
    // The class can also be made from its registered name alone, with no constructor arguments.
    EXPECT_TRUE(rt::cast<FlxSubState>(info->create()));
}
