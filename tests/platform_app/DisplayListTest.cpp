/*
 * Checks the display tree on its own: sprites are built and linked by hand, under a bare Stage
 * where one is needed, with no application, window or rendering. Most tests change the tree or the
 * stage's state and compare a log of event names with the exact expected sequence, so order,
 * missing events and duplicates all count. Events arrive during the call that causes them, which
 * is why the logs can be read right after it. The rest check child indexes and parent links, the
 * limits of the frame rate, and sizes and pointer positions under scaling and rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/FullScreenEvent.h"
#include "runtime/Failure.h"
#include "tests/support/Failures.h"

using platform::display::DisplayObject;
using platform::display::ScrollRect;
using platform::display::Sprite;
using platform::display::Stage;
using platform::display::StageDisplayState;
using platform::events::Event;
using platform::events::EventListener;
using rt::make;
using rt::Ref;
using testsupport::failureOf;

namespace {

// A display object with a fixed extent, to measure sizes against.
struct Box : DisplayObject {
    double w = 0, h = 0;
    ScrollRect localBounds() override { return {0, 0, w, h}; }
};

// Appends "name type" to the log for each event heard. The name is copied at registration, so it
// must be set before this call; the log is held by reference and must outlive further dispatches.
void record(const Ref<DisplayObject>& object, const std::string& type, std::vector<std::string>& log) {
    object->addEventListener(type,
                             EventListener([&log, name = object->name, type](const Ref<Event>&) { log.push_back(name + " " + type); }));
}

}  // namespace

TEST(DisplayList, AddChildAtRejectsBadIndexesAndCycles) {
    auto parent = make<Sprite>();
    auto child = make<Sprite>();
    // With one child present, the valid insertion indexes are 0 and 1, where 1 means appending. So
    // -1 and 2 must fail.
    parent->addChild(make<Sprite>());
    struct Case {
        rt::Int index;
        bool fails;
    };
    // The failing cases come first: once the child is in, the parent holds two children and the
    // call would be a move instead of an insertion.
    for (auto c : {Case{-1, true}, Case{2, true}, Case{1, false}}) {
        std::string message = failureOf([&] { parent->addChildAt(child, c.index); });
        EXPECT_EQ(message == testsupport::noFailure, !c.fails) << c.index << ": " << message;
    }
    EXPECT_EQ(parent->getChildIndex(child), 1);
    EXPECT_EQ(failureOf([&] { parent->addChildAt(child, 5); }), "The supplied index is out of bounds.");
    EXPECT_EQ(parent->getChildIndex(child), 1) << "a failed move leaves the child where it was";
    // The parent already holds the child, so this would close a loop in the tree. The next line
    // tries the shortest loop, an object inside itself.
    EXPECT_NE(failureOf([&] { child->addChild(parent); }), testsupport::noFailure);
    EXPECT_NE(failureOf([&] { parent->addChild(parent); }), testsupport::noFailure);
    EXPECT_EQ(failureOf([&] { parent->removeChild(make<Sprite>()); }), "The supplied DisplayObject must be a child of the caller.");
}

TEST(DisplayList, ReAddingMovesAChildAndAddingElsewhereTakesItFromItsParent) {
    auto a = make<Sprite>(), b = make<Sprite>();
    auto x = make<Sprite>(), y = make<Sprite>();
    std::vector<std::string> log;
    // The listeners sit on the containers but x is the event's target, so they hear of it only
    // through bubbling.
    b->addEventListener(
        Event::ADDED, EventListener([&](const Ref<Event>& e) { log.push_back(e->target.get() == x.get() ? "x added under b" : "other"); }));
    a->addEventListener(Event::REMOVED, EventListener([&](const Ref<Event>& e) {
                            log.push_back(e->target.get() == x.get() ? "x removed from a" : "other");
                        }));
    a->addChild(x);
    a->addChild(y);
    // Adding x again moves it to the end, from x, y to y, x, and the count stays 2. It must not
    // count as a removal either, since the log below holds just the later move to b.
    a->addChild(x);
    EXPECT_EQ(a->getChildAt(1), x);
    EXPECT_EQ(a->get_numChildren(), 2);
    // Adding to another container removes x from the old one first; REMOVED has to be sent while x
    // can still bubble to a.
    b->addChild(x);
    EXPECT_EQ(a->get_numChildren(), 1);
    EXPECT_EQ(x->parent(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"x removed from a", "x added under b"})) << "both bubble to the parent";
    EXPECT_TRUE(b->contains(x));
    // An object counts as contained in itself.
    EXPECT_TRUE(b->contains(b));
    EXPECT_FALSE(a->contains(x));
}

TEST(DisplayList, JoiningTheStageNotifiesTheWholeSubtreeParentFirst) {
    auto stage = make<Stage>(640, 480);
    auto container = make<Sprite>();
    auto child = make<Sprite>();
    auto grandchild = make<Sprite>();
    // The names must be in place before record copies them.
    container->name = "container", child->name = "child", grandchild->name = "grandchild";
    child->addChild(grandchild);
    std::vector<std::string> log;
    for (auto& o : std::vector<Ref<DisplayObject>>{container, child, grandchild}) {
        record(o, Event::ADDED_TO_STAGE, log);
        record(o, Event::REMOVED_FROM_STAGE, log);
    }
    container->addChild(child);  // off stage: nothing yet
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(child->get_stage(), nullptr);

    stage->addChild(container);
    // One addChild on the stage reaches all three levels, parent before child, and the
    // grandchild's stage is set too although it was linked long before.
    EXPECT_EQ(log, (std::vector<std::string>{"container addedToStage", "child addedToStage", "grandchild addedToStage"}));
    EXPECT_EQ(grandchild->get_stage(), stage);

    log.clear();
    auto late = make<Sprite>();
    late->name = "late";
    record(late, Event::ADDED_TO_STAGE, log);
    container->addChild(late);  // a child added to an on-stage container
    EXPECT_EQ(log, (std::vector<std::string>{"late addedToStage"}));

    log.clear();
    // Leaving notifies the removed branch in the same parent-first order. The container stays on
    // the stage and hears nothing.
    container->removeChild(child);
    EXPECT_EQ(log, (std::vector<std::string>{"child removedFromStage", "grandchild removedFromStage"}));
    EXPECT_EQ(grandchild->get_stage(), nullptr);
}

// Focus broadcasts reach only the objects on the stage; "enterFrame" reaches every listener,
// those on no stage after the stage's own (a video player steps while it is not shown).
TEST(DisplayList, BroadcastsReachTheStageAndFramesEveryListener) {
    auto stage = make<Stage>(640, 480);
    auto on = make<Sprite>(), off = make<Sprite>(), nested = make<Sprite>();
    on->name = "on", off->name = "off", nested->name = "nested", stage->name = "stage";
    stage->addChild(on);
    on->addChild(nested);
    std::vector<std::string> log;
    // The listeners are registered with off before nested, yet nested is expected to hear the
    // frame first: the order follows the tree, not the registration.
    for (auto& o : std::vector<Ref<DisplayObject>>{stage, on, off, nested}) {
        record(o, Event::ENTER_FRAME, log);
        record(o, Event::DEACTIVATE, log);
    }
    stage->dispatchEnterFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"stage enterFrame", "on enterFrame", "nested enterFrame", "off enterFrame"}));
    log.clear();
    // The expected deactivate shows that a new stage counts as focused. The sprite off is on no
    // stage and stays silent here, unlike for enterFrame.
    stage->setFocused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"stage deactivate", "on deactivate", "nested deactivate"}));
}

// Listeners that change the list during a frame: the walk reaches the children there were when
// it reached their container, and every listener hears a frame once: a child a sibling took
// off the stage after the walk reached it is not reached again among those on no stage, and
// one added to the stage during the walk hears the next frame. Off the stage, a listener
// still hears every frame.
TEST(DisplayList, AFrameReachesEveryListenerOnceWhileTheListChanges) {
    auto stage = make<Stage>(640, 480);
    auto first = make<Sprite>(), second = make<Sprite>(), late = make<Sprite>();
    first->name = "first", second->name = "second", late->name = "late";
    stage->addChild(first);
    stage->addChild(second);
    std::vector<std::string> log;
    record(second, Event::ENTER_FRAME, log);
    record(late, Event::ENTER_FRAME, log);
    first->addEventListener(Event::ENTER_FRAME, EventListener([&](const Ref<Event>&) {
                                log.push_back("first enterFrame");
                                // The two conditions make the change happen in the first frame
                                // alone; later frames find second without a parent and late with
                                // one.
                                if (second->parent()) stage->removeChild(second);
                                if (!late->parent()) stage->addChild(late);
                            }));
    stage->dispatchEnterFrame();
    // The walk had taken first and second as the stage's children before the listener ran. So
    // second still hears this frame, exactly once, and late has to wait.
    EXPECT_EQ(log, (std::vector<std::string>{"first enterFrame", "second enterFrame"}));
    log.clear();
    stage->dispatchEnterFrame();
    // Now the stage holds first and late, and second, being on no stage, hears the frame after
    // them.
    EXPECT_EQ(log, (std::vector<std::string>{"first enterFrame", "late enterFrame", "second enterFrame"}));
    ASSERT_EQ(stage->get_numChildren(), 2);
    EXPECT_EQ(stage->getChildAt(1), late);
}

// Every object gets an event of its own: one kept by a listener keeps its state, one stopped
// does not silence the next object, and a broadcast started inside a listener (a focus
// change) leaves the frame's event to the others as it was.
TEST(DisplayList, EachObjectGetsAnEventOfItsOwnThatStaysAsItWasHandedOut) {
    auto stage = make<Stage>(640, 480);
    auto a = make<Sprite>(), b = make<Sprite>(), c = make<Sprite>();
    for (auto& s : {a, b, c}) stage->addChild(s);
    Ref<Event> kept;
    std::vector<std::string> seen;
    a->addEventListener(Event::ENTER_FRAME, EventListener([&](const Ref<Event>& e) {
                            // Keeping the event past its dispatch is the point: if one event
                            // object were reused, the later sprites would change its target or
                            // find it already stopped.
                            kept = e;
                            e->stopImmediatePropagation();
                            // Starts a second broadcast in the middle of the frame's walk. It
                            // finishes before the next line runs, which is why "b deactivate"
                            // stands before "a enterFrame" in the log. The second frame switches
                            // the focus back and gives "b activate".
                            stage->setFocused(!stage->get_focused());
                            seen.push_back("a " + e->type);
                        }));
    b->addEventListener(Event::DEACTIVATE, EventListener([&](const Ref<Event>& e) { seen.push_back("b " + e->type); }));
    b->addEventListener(Event::ACTIVATE, EventListener([&](const Ref<Event>& e) { seen.push_back("b " + e->type); }));
    for (auto& s : {b, c})
        s->addEventListener(Event::ENTER_FRAME, EventListener([&, s = s.get()](const Ref<Event>& e) {
                                // The first child, a, has already stored its event in this frame,
                                // so kept is the event that a received for the same frame.
                                EXPECT_NE(e, kept);
                                EXPECT_FALSE(e->immediatePropagationStopped());
                                EXPECT_EQ(e->target.get(), s);
                                seen.push_back(std::string(s == b.get() ? "b " : "c ") + e->type);
                            }));
    for (int frame = 0; frame < 2; ++frame) stage->dispatchEnterFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"b deactivate", "a enterFrame", "b enterFrame", "c enterFrame", "b activate", "a enterFrame",
                                              "b enterFrame", "c enterFrame"}));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->type, Event::ENTER_FRAME);
    EXPECT_EQ(kept->target, a);
    EXPECT_TRUE(kept->immediatePropagationStopped()) << "the kept event is the listener's own";
}

TEST(Stage, FocusResizeAndFullScreenEventsFireOnChangesOnly) {
    auto stage = make<Stage>(640, 480);
    auto child = make<Sprite>();
    child->name = "child", stage->name = "stage";
    stage->addChild(child);
    std::vector<std::string> log;
    for (auto type : {Event::ACTIVATE, Event::DEACTIVATE}) {
        record(stage, type, log);
        record(child, type, log);
    }
    record(stage, Event::RESIZE, log);
    stage->addEventListener("fullScreen", EventListener([&](const Ref<Event>& e) {
                                auto f = rt::cast<platform::events::FullScreenEvent>(e);
                                log.push_back(std::string("fullScreen ") + (f->fullScreen ? "on" : "off"));
                            }));

    stage->setFocused(false);
    // The stage is already without focus, so this gives no event; nor does the resize to the
    // present 640 by 480 below.
    stage->setFocused(false);
    stage->setFocused(true);
    stage->resizeTo(640, 480);
    stage->resizeTo(800, 600);
    stage->set_displayState(StageDisplayState::FULL_SCREEN);
    // Both states are full screen, so changing between them gives no event. The return to NORMAL
    // gives the single "off".
    stage->set_displayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    stage->set_displayState(StageDisplayState::NORMAL);
    EXPECT_EQ(log, (std::vector<std::string>{"stage deactivate", "child deactivate", "stage activate", "child activate", "stage resize",
                                             "fullScreen on", "fullScreen off"}));
    EXPECT_EQ(stage->get_stageWidth(), 800);
    EXPECT_EQ(stage->get_stageHeight(), 600);
}

TEST(Stage, FrameRateIsHeldBetweenOneAndAThousand) {
    auto stage = make<Stage>(10, 10);
    struct Case {
        double asked, kept;
    };
    // The setter returns the value it kept. NAN compares false with both limits, so an ordinary
    // range check could let it through; it has to end at 1. A fractional rate such as 59.94 is
    // kept unrounded.
    for (auto c : {Case{120, 120}, Case{0, 1}, Case{-5, 1}, Case{NAN, 1}, Case{5000, 1000}, Case{0.5, 1}, Case{59.94, 59.94}})
        EXPECT_EQ(stage->set_frameRate(c.asked), c.kept) << c.asked;
}

TEST(DisplayObject, SizeAndPointerFollowScaleRotationAndParents) {
    auto stage = make<Stage>(640, 480);
    auto parent = make<Sprite>();
    auto box = make<Box>();
    box->w = 100, box->h = 50;
    stage->addChild(parent);
    parent->addChild(box);
    parent->x = 10;
    // The width is measured after scaling, 100 * 2 = 200, and the parent, with no extent of its
    // own, takes it from the child.
    box->scaleX = 2;
    EXPECT_DOUBLE_EQ(box->get_width(), 200);
    EXPECT_DOUBLE_EQ(parent->get_width(), 200);
    // The quarter turn swaps the scaled sides: the width becomes the 50 of h and the height the
    // 200 of w * scaleX.
    box->rotation = 90;  // quarter turns are exact
    EXPECT_DOUBLE_EQ(box->get_width(), 50);
    EXPECT_DOUBLE_EQ(box->get_height(), 200);
    box->rotation = 0;
    // Setting the width changes the scale and leaves the box's own extent alone: 50 / 100 = 0.5.
    box->set_width(50);
    EXPECT_DOUBLE_EQ(box->scaleX, 0.5);

    box->x = 5;
    stage->setMousePosition(35, 20);
    // The stage position is taken back through both offsets and then the scale: (35 - 10 - 5) /
    // 0.5 = 40. Nothing is moved or scaled vertically, so y stays 20.
    EXPECT_DOUBLE_EQ(box->get_mouseX(), (35 - 10 - 5) / 0.5);
    EXPECT_DOUBLE_EQ(box->get_mouseY(), 20);
}

TEST(Stage, MovingTheFocusTellsTheOldObjectFirstThenTheNewOne) {
    auto stage = make<Stage>(10, 10);
    auto a = make<Sprite>(), b = make<Sprite>();
    a->name = "a", b->name = "b";
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> log;
    for (auto& o : {a, b}) {
        record(o, "focusIn", log);
        record(o, "focusOut", log);
    }
    stage->set_focus(a);
    // Focusing the object that already has the focus must give no event, neither in nor out.
    stage->set_focus(a);
    stage->set_focus(b);
    // A null focus is allowed and just takes the focus from b.
    stage->set_focus(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a focusIn", "a focusOut", "b focusIn", "b focusOut"}));
}

TEST(DisplayList, AChildOutlivingItsContainerLosesItsParentLink) {
    auto child = make<Sprite>();
    {
        auto container = make<Sprite>();
        container->addChild(child);
        ASSERT_NE(child->parent(), nullptr);
    }
    // The child lives on through its own Ref while the container goes with the scope. The parent
    // link does not keep the container alive, so the container must clear it on its way out, or it
    // would point to freed memory.
    EXPECT_EQ(child->parent(), nullptr);
    auto next = make<Sprite>();
    next->addChild(child);  // must not touch the freed container
    EXPECT_EQ(child->parent(), next.get());
}
