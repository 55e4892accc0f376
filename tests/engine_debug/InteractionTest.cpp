// The "Tools" window and its tools on a test state, as an engine developer uses them: the
// window's layout, tools switched on and off, the pointer's selections, the mover, the eraser,
// and the transform tool's markers and actions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/FlxState.h"
#include "engine/group/FlxGroup.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/debug/interaction/Interaction.h"
#include "engine/system/debug/interaction/tools/Eraser.h"
#include "engine/system/debug/interaction/tools/Mover.h"
#include "engine/system/debug/interaction/tools/Pointer.h"
#include "engine/system/debug/interaction/tools/Transform.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "tests/engine_debug/DebugGame.h"

using namespace zazovu::system::debug::interaction;
using namespace zazovu::system::debug::interaction::tools;
using zazovu::FlxG;
using zazovu::FlxSprite;

namespace {

constexpr rt::Int SHIFT = 16, CONTROL = 17, DELETE = 46;

// A Tools window inside the debugger, over a state with three white sprites. The helpers send
// stage events and then update the window, since the tools act on the pointer and keys during that
// update.
struct Tools : debugtest::DebugGame {
    rt::Ref<Interaction> window;
    // left and far sit directly in the state, while right sits in layer, so a search has to go
    // down into groups to find it.
    rt::Ref<FlxSprite> left, right, far;
    rt::Ref<zazovu::group::FlxGroup> layer;

    Tools() {
        // Set in the constructor because the base SetUp reads the size when it builds the harness.
        // At this size a stage point equals a game pixel, so event coordinates can be compared
        // directly with sprite positions.
        stageWidth = 1280;
        stageHeight = 720;
    }
    void SetUp() override {
        DebugGame::SetUp();
        showDebugger(true);
        window = rt::make<Interaction>(debugger);
        debugger->addChild(window);
        frame();
        auto state = FlxG::get_state();
        left = sprite(100, 100, 20, 20);
        right = sprite(200, 100, 20, 20);
        far = sprite(600, 400, 20, 20);
        layer = rt::make<zazovu::group::FlxGroup>();
        layer->add(right);
        state->add(left);
        state->add(layer);
        state->add(far);
    }
    void TearDown() override {
        // Tests that destroy the window themselves set it to null, which skips this. It has to
        // come before the base TearDown, which takes away the debugger and the harness.
        if (window) window->destroy();
        showDebugger(false);
        DebugGame::TearDown();
    }
    static rt::Ref<FlxSprite> sprite(double x, double y, rt::Int w, rt::Int h) {
        auto s = rt::make<FlxSprite>(x, y);
        s->makeGraphic(w, h, 0xFFFFFFFF);
        return s;
    }
    template <class T>
    rt::Ref<T> tool() const {
        return window->getTool<T>();
    }
    // One pointer event and the window's update that reads it.
    void pointer(const char* type, double x, double y) {
        // A press or release is preceded by a move to the same point, so the window knows the
        // position before it sees the button. A plain move is sent once.
        mouse("mouseMove", x, y);
        if (std::string(type) != "mouseMove") mouse(type, x, y);
        window->update();
    }
    void drag(double fromX, double fromY, double toX, double toY) {
        // Each of the three steps has its own update, so the tool sees the press, the movement and
        // the release separately.
        pointer("mouseDown", fromX, fromY);
        pointer("mouseMove", toX, toY);
        pointer("mouseUp", toX, toY);
    }
    std::vector<FlxSprite*> selected() const {
        std::vector<FlxSprite*> out;
        // A group may hold empty slots where members were removed; those are skipped, so the
        // result has just the sprites still selected.
        for (auto& member : *window->selectedItems->members)
            if (member) out.push_back(dynamic_cast<FlxSprite*>(member.get()));
        return out;
    }
};

}  // namespace

TEST_F(Tools, TheWindowLaysOutTheToolsWithButtons) {
    ASSERT_EQ(window->_tools->size(), 4u);
    EXPECT_EQ(window->countToolsWithUIButton(), 3);
    auto pointerTool = tool<Pointer>();
    auto moverTool = tool<Mover>();
    auto transformTool = tool<Transform>();
    // The buttons stand two to a row, 25 pixels apart across and 20 down: x is 10, then 35, and
    // the third wraps back to 10 with y going from 20 to 40.
    EXPECT_EQ(pointerTool->button->x, 10);
    EXPECT_EQ(pointerTool->button->y, 20);
    EXPECT_EQ(moverTool->button->x, 35);
    EXPECT_EQ(moverTool->button->y, 20);
    EXPECT_EQ(transformTool->button->x, 10);
    EXPECT_EQ(transformTool->button->y, 40);
    EXPECT_FALSE(tool<Eraser>()->button);
    EXPECT_EQ(window->_width, 60);
    EXPECT_EQ(window->_height, 60);
    EXPECT_EQ(window->x, 2);
    EXPECT_EQ(window->y, 100);
    EXPECT_EQ(window->_title->get_text(), "Tools");
    // The tooltips name each tool and its shortcut.
    std::vector<std::string> tips;
    // The transform tool's own tooltip is in the same list but has no owner, so this filter leaves
    // the three that belong to buttons.
    for (auto& overlay : *zazovu::system::debug::Tooltip::_tooltips)
        if (overlay->owner) tips.push_back(overlay->textField->get_text());
    EXPECT_EQ(tips, (std::vector<std::string>{"Pointer", "Mover (Shift)", "Transform"}));
}

TEST_F(Tools, AToolIsSwitchedOnAndOffAndTakesTheMouseWhileOn) {
    auto pointerTool = tool<Pointer>();
    // The window is at (2, 100) and the button at (10, 20) inside it, so the button starts at
    // stage (12, 120) and this point lies on it. No window update is needed: the events alone
    // switch the tool.
    mouse("mouseDown", 12, 122, pointerTool->button);
    mouse("mouseUp", 12, 122, pointerTool->button);
    EXPECT_EQ(window->activeTool, pointerTool);
    EXPECT_DOUBLE_EQ(pointerTool->button->alpha, 1.0);
    EXPECT_FALSE(FlxG::mouse->useSystemCursor);
    EXPECT_FALSE(FlxG::mouse->enabled) << "the game's mouse is off while a tool is in use";
    EXPECT_TRUE(window->_customCursor->visible);
    // Activating the tool that is already active switches it off.
    window->setActiveTool(pointerTool);
    EXPECT_FALSE(window->activeTool);
    EXPECT_TRUE(FlxG::mouse->useSystemCursor);
    EXPECT_FALSE(window->_customCursor->visible);
    EXPECT_TRUE(FlxG::mouse->enabled);
    EXPECT_DOUBLE_EQ(pointerTool->button->alpha, 0.3);
}

TEST_F(Tools, APointerDragSelectsWhatItCoversAndAClickOnNothingClearsTheSelection) {
    window->setActiveTool(tool<Pointer>());
    // The tool's pointer is the mouse plus half its 11-pixel cursor.
    pointer("mouseDown", 260, 180);
    pointer("mouseMove", 90, 90);
    auto area = tool<Pointer>()->_selectionArea;
    // The press was at (265.5, 185.5) and the pointer is now at (95.5, 95.5) with the half cursor
    // added. The drag went up and left, so the area is turned round to start at its top-left
    // corner: 265.5 - 95.5 = 170 wide and 185.5 - 95.5 = 90 high.
    EXPECT_EQ(area->x, 95.5);
    EXPECT_EQ(area->y, 95.5);
    EXPECT_EQ(area->width, 170);
    EXPECT_EQ(area->height, 90);
    pointer("mouseUp", 90, 90);
    // The comparison is ordered: right, found inside the group, comes before left, although left
    // was added to the state first.
    EXPECT_EQ(selected(), (std::vector<FlxSprite*>{right.get(), left.get()})) << "a group's members too; the far sprite is outside";

    key("keyDown", CONTROL);
    pointer("mouseDown", 400, 300);
    pointer("mouseUp", 400, 300);
    EXPECT_EQ(selected().size(), 2u) << "a Control-click on nothing keeps the selection";
    // A Control-drag over one selected sprite and one that is not toggles both.
    drag(90, 90, 620, 410);
    key("keyUp", CONTROL);
    EXPECT_EQ(selected(), (std::vector<FlxSprite*>{far.get()}));

    // The same click as before, now without Control, clears the selection.
    pointer("mouseDown", 400, 300);
    pointer("mouseUp", 400, 300);
    EXPECT_TRUE(selected().empty());

    // Edges that only touch do not count.
    std::vector<rt::Ref<zazovu::FlxBasic>> found;
    // This area spans x from 120 to 200, exactly the gap between the right edge of left and the
    // left edge of right.
    window->findItemsWithinState(found, FlxG::get_state(), rt::make<zazovu::math::FlxRect>(120, 100, 80, 20));
    EXPECT_TRUE(found.empty());
    // One pixel wider on each side, from 119 to 201, it overlaps both sprites.
    window->findItemsWithinState(found, FlxG::get_state(), rt::make<zazovu::math::FlxRect>(119, 100, 82, 20));
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(Tools, AShiftDragMovesTheSelectionWhileThePointerStaysActive) {
    window->setActiveTool(tool<Pointer>());
    // The area runs from 100.5 to 130.5 on both axes and covers left only in part, which is enough
    // to select it.
    drag(95, 95, 125, 125);
    ASSERT_EQ(selected(), std::vector<FlxSprite*>{left.get()});
    key("keyDown", SHIFT);
    pointer("mouseDown", 110, 110);
    // The movement is split in two to show that the steps add up without counting any distance
    // twice: from (110, 110) to (150, 140) is 40 across and 30 down, which takes left from (100,
    // 100) to (140, 130).
    pointer("mouseMove", 140, 130);
    pointer("mouseMove", 150, 140);
    pointer("mouseUp", 150, 140);
    key("keyUp", SHIFT);
    EXPECT_EQ(left->x, 140);
    EXPECT_EQ(left->y, 130);
    EXPECT_EQ(selected(), std::vector<FlxSprite*>{left.get()}) << "the selection stays";
    EXPECT_FALSE(tool<Mover>()->_dragging);

    // A release the mover did not watch does not leave it dragging: the next press starts anew.
    window->setActiveTool(tool<Mover>());
    pointer("mouseDown", 150, 140);
    pointer("mouseMove", 160, 140);
    // Null switches the tool off in the middle of its drag, so the release that follows goes by
    // without the mover seeing it.
    window->setActiveTool(nullptr);
    pointer("mouseUp", 300, 300);
    window->setActiveTool(tool<Mover>());
    // Read after the first drag has already moved the sprite, so that only a jump on the new press
    // can change it.
    double before = left->x;
    pointer("mouseDown", 400, 400);
    EXPECT_EQ(left->x, before) << "no jump by the distance the pointer went meanwhile";
}

TEST_F(Tools, DeleteKillsTheSelectionOnThePressAndShiftTakesItOutOfItsGroups) {
    window->selectedItems->add(right);
    // The key is pressed and released before any update runs. The press must still be remembered
    // until the next update, or a quick tap would be lost.
    tap(DELETE);
    EXPECT_TRUE(window->keyJustPressed(DELETE)) << "for the update that follows the press";
    window->update();
    EXPECT_FALSE(right->exists);
    EXPECT_FALSE(right->alive);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(window->keyJustPressed(DELETE)) << "once";
    EXPECT_FALSE(window->keyPressed(DELETE));
    EXPECT_EQ((*layer->members)[0], right) << "still in its group";

    right->revive();
    window->selectedItems->add(right);
    key("keyDown", SHIFT);
    // With Shift held, the same key also removes the sprite from the groups that contain it,
    // besides killing it.
    tap(DELETE);
    window->update();
    key("keyUp", SHIFT);
    EXPECT_FALSE(right->exists);
    EXPECT_EQ(layer->members->size(), 1u);
    EXPECT_FALSE((*layer->members)[0]) << "its slot emptied, the group's length kept";
    EXPECT_FALSE(window->keyJustPressed(12345)) << "a key never seen";
}

TEST_F(Tools, TheDebuggersOwnInterfaceAndAHiddenDebuggerAreLeftAlone) {
    auto child = rt::make<platform::display::Sprite>();
    debugger->addChild(child);
    // The event rises from the child through the debugger to the stage, where the window listens,
    // yet it must not count as a press in the game.
    mouse("mouseDown", 10, 10, child);
    EXPECT_FALSE(window->pointerJustPressed);
    EXPECT_FALSE(window->pointerPressed);
    showDebugger(false);
    // The turn number goes up with each update that does its work, so an unchanged number shows
    // that the update returned early.
    rt::Int turn = window->_turn;
    window->update();
    EXPECT_EQ(window->_turn, turn);
    showDebugger(true);
}

TEST_F(Tools, DestroyTakesEveryListenerOff) {
    // Counted before destroy, while the transform tool's listener is still registered, so the
    // count below must be one lower.
    size_t switchListeners = FlxG::signals->preStateSwitch->handlers->size();
    window->destroy();
    EXPECT_FALSE(window->_customCursor);
    EXPECT_FALSE(window->zazovuPointer);
    // Nothing of the emptied window hears the stage, its container or the engine's signals.
    mouse("mouseMove", 50, 50);
    mouse("mouseDown", 50, 50);
    key("keyDown", DELETE);
    // Sent to the debugger, the window's container; a listener left there would set
    // _debuggerInteraction.
    mouse("mouseOver", 50, 50, debugger);
    EXPECT_FALSE(window->pointerPressed);
    EXPECT_TRUE(window->_keysDown.empty());
    EXPECT_FALSE(window->_debuggerInteraction);
    frame();
    EXPECT_EQ(FlxG::signals->preStateSwitch->handlers->size(), switchListeners - 1) << "the transform tool's listener went with it";
    // Keeps TearDown from destroying the window a second time.
    window = nullptr;
}

TEST_F(Tools, ADestroyedWindowLeavesNothingOfItselfInTheDebugger) {
    // The window, its tools' buttons and their tooltips go once nothing outside holds them.
    std::weak_ptr<Interaction> gone = window;
    // Weak pointers, so that this list does not itself keep alive the parts it watches.
    std::vector<std::weak_ptr<rt::Object>> parts;
    for (auto& overlay : *zazovu::system::debug::Tooltip::_tooltips) parts.push_back(overlay);
    // The casts give the three tools one common type for the loop. The raw pointers stay valid
    // because the window holds the tools, and the eraser is left out because it has no button.
    for (auto* t :
         {static_cast<Tool*>(tool<Pointer>().get()), static_cast<Tool*>(tool<Mover>().get()), static_cast<Tool*>(tool<Transform>().get())})
        parts.push_back(t->button);
    ASSERT_EQ(parts.size(), 7u) << "four tooltips (the transform tool's own among them) and three buttons";
    window->destroy();
    EXPECT_TRUE(zazovu::system::debug::Tooltip::_tooltips->empty());
    // The container's reference and the fixture's own both have to go before the window can
    // expire.
    debugger->removeChild(window);
    window = nullptr;
    EXPECT_TRUE(gone.expired()) << "the window and its container held each other";
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_TRUE(parts[i].expired()) << "part " << i;
}

TEST_F(Tools, TheTransformToolsMarkersTurnWithTheTarget) {
    auto target = sprite(100, 50, 20, 10);
    window->selectedItems->add(target);
    auto transform = tool<Transform>();
    window->setActiveTool(transform);
    ASSERT_EQ(transform->_target, target);
    EXPECT_FALSE(window->shouldDrawItemsSelection);
    window->update();
    auto at = [&](size_t i) { return std::pair<double, double>{(*transform->_markers)[i]->x, (*transform->_markers)[i]->y}; };
    using P = std::pair<double, double>;
    // The markers stand 5 pixels outside the sprite, clockwise from the top left: 100 - 5 = 95 and
    // 50 - 5 = 45, then 100 + 20 + 5 = 125 and 50 + 10 + 5 = 65.
    EXPECT_EQ(at(0), (P{95, 45}));
    EXPECT_EQ(at(1), (P{125, 45}));
    EXPECT_EQ(at(2), (P{125, 65}));
    EXPECT_EQ(at(3), (P{95, 65}));
    target->set_angle(90);
    window->update();
    // A quarter turn about the centre (110, 55): the first marker's offset (-15, -10) becomes (10,
    // -15), which puts it at (120, 40).
    P turned[] = {{120, 40}, {120, 70}, {100, 70}, {100, 40}};
    for (size_t i = 0; i < 4; ++i) {
        // Turning goes through sine and cosine, so the positions are compared within a small
        // rounding error.
        EXPECT_NEAR(at(i).first, turned[i].first, 1e-8) << i;
        EXPECT_NEAR(at(i).second, turned[i].second, 1e-8) << i;
    }
    window->setActiveTool(nullptr);
    EXPECT_TRUE(window->shouldDrawItemsSelection);
}

TEST_F(Tools, TheTransformToolScalesAndTurnsItsTarget) {
    auto target = sprite(100, 50, 20, 10);
    window->selectedItems->add(target);
    auto transform = tool<Transform>();
    window->setActiveTool(transform);
    // Sets the window's pointer directly, without mouse events, so the half-cursor offset does not
    // come into the numbers below.
    auto pointAt = [&](double x, double y) {
        window->zazovuPointer->set(x, y);
        window->update();
    };
    // The nearest marker is the bottom-right one at (125, 65). A distance of 5 still counts as on
    // it, and 5.01 does not.
    pointAt(130, 65);
    EXPECT_EQ(transform->cursorInUse, "transformScaleXY") << "exactly 5 pixels from the marker";
    pointAt(130.01, 65);
    EXPECT_EQ(transform->cursorInUse, "");

    // A 50-pixel drag to the right on the top-right marker: 5 more of horizontal scale.
    window->pointerJustPressed = true;
    pointAt(125, 45);
    ASSERT_TRUE(transform->_actionHappening);
    pointAt(175, 45);
    // 10 pixels of drag add 1 to the scale, so 50 pixels take it from 1 to 6. The pointer did not
    // move vertically, so y stays 1, and the tooltip shows 20 × 6 = 120 by 10.
    EXPECT_DOUBLE_EQ(target->scale->x, 6);
    EXPECT_DOUBLE_EQ(target->scale->y, 1);
    EXPECT_TRUE(transform->_tooltip->visible);
    EXPECT_EQ(transform->_tooltip->textField->get_text(), "w: 120\nh: 10");
    window->pointerJustReleased = true;
    pointAt(175, 45);
    EXPECT_FALSE(transform->_actionHappening);
    EXPECT_FALSE(transform->_tooltip->visible);

    // A press on the rotation marker and no movement leaves the angle, also with the camera
    // scrolled (the start is measured in world space, as the pointer is).
    target->scale->set(1, 1);
    target->updateHitbox();
    FlxG::camera->scroll->set(50, 0);
    // The markers have to be placed again for the scrolled camera before their position is read.
    window->update();
    auto marker = (*transform->_markers)[0];
    // Markers are placed on the screen, the pointer in the world, so the scroll of 50 is added to
    // x.
    double worldX = marker->x + 50, worldY = marker->y;
    window->pointerJustPressed = true;
    pointAt(worldX, worldY);
    ASSERT_TRUE(transform->_actionHappening);
    ASSERT_EQ(transform->_actionMarker, 0);
    // A second update with the action under way and the pointer unmoved; a start measured in
    // screen space would show up here as a turn.
    pointAt(worldX, worldY);
    EXPECT_NEAR(target->angle, 0, 1e-9);
    EXPECT_EQ(transform->_tooltip->textField->get_text(), "deg: 0\nrad: 0");
    FlxG::camera->scroll->set(0, 0);

    // The signal is sent by hand, without a real change of state.
    FlxG::signals->preStateSwitch->dispatch();
    EXPECT_FALSE(transform->_target) << "a state switch drops the target";
}

TEST_F(Tools, TheDebuggerFrontEndOpensAToolsWindowTheEngineUpdates) {
    // This opens a second window, apart from the fixture's own, and puts it in the container
    // passed in.
    auto opened = FlxG::debugger->openInteraction(debugger);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->parent(), debugger.get());
    rt::Int turn = opened->_turn;
    frame();
    EXPECT_EQ(opened->_turn, turn + 1) << "updated with the game";
    opened->destroy();
    // The test still holds the destroyed window, so its turn number can be read after another
    // frame.
    frame();
    EXPECT_EQ(opened->_turn, turn + 1) << "no longer once destroyed";
}
