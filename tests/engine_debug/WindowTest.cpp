// The debugger's window base, its icon buttons and its tooltips: sizes held between the limits,
// dragging and resizing with the pointer, the bounds, the visibility kept in the save data,
// and tooltips that follow the pointer and stay on the stage.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/system/debug/DebuggerUtil.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/system/debug/TooltipOverlay.h"
#include "engine/system/debug/Window.h"
#include "engine/system/ui/FlxSystemButton.h"
#include "engine/util/FlxSave.h"
#include "platform/geom/Rectangle.h"
#include "tests/engine_debug/DebugGame.h"

using namespace zazovu::system::debug;
using zazovu::FlxG;
using zazovu::system::ui::FlxSystemButton;

namespace {

// The fixture puts real windows into the debugger, so that pointer events sent with mouse() reach
// them the way they would in a running game. Tests read the windows' underscore fields directly
// instead of judging by what is drawn.
struct Windows : debugtest::DebugGame {
    // Leaving out the bounds passes null, and closable defaults to false, so a plain open() gives
    // a window that does take a place in the saved settings.
    rt::Ref<Window> open(double width, double height, bool resizable = true, rt::Ref<platform::geom::Rectangle> bounds = nullptr,
                         bool closable = false) {
        auto window = rt::make<Window>("Test", nullptr, width, height, resizable, bounds, closable);
        debugger->addChild(window);
        frame();  // the window starts following the pointer on its first frame on the stage
        return window;
    }
    static std::vector<bool> settings() {
        std::vector<bool> flags;
        // When the field holds no list, the condition fails and the result is an empty vector,
        // which cannot be mistaken for saved flags.
        if (auto list = FlxG::save->data.field("windowSettings").arr())
            for (auto& flag : *list) flags.push_back(flag.asBool());
        return flags;
    }
};

}  // namespace

TEST_F(Windows, SizesAreWholePixelsHeldBetweenTheLimits) {
    auto window = open(0, 0);
    EXPECT_EQ(window->_width, 0) << "a window made without a size keeps none";
    EXPECT_EQ(window->_height, 0);
    // Only an explicit resize applies the lower limits: 10 by 10 is raised to 50 by 30, while the
    // zero size given at construction was left as it was.
    window->resize(10, 10);
    EXPECT_EQ(window->_width, 50);
    EXPECT_EQ(window->_height, 30);
    // The sign is dropped and the fraction cut: -120.7 becomes 120 and 80.2 becomes 80.
    window->resize(-120.7, 80.2);
    EXPECT_EQ(window->_width, 120);
    EXPECT_EQ(window->_height, 80);
    EXPECT_EQ(window->_shadow->y, 80);
    // The background is stretched by its scale, so scaleY itself carries the pixel height left
    // below the header.
    EXPECT_EQ(window->_background->scaleY, 80 - Window::HEADER_HEIGHT);
    // The handle's corner sits 10 pixels in from the right and bottom edges: 120 - 10 and 80 - 10.
    EXPECT_EQ(window->_handle->x, 110);
    EXPECT_EQ(window->_handle->y, 70);
}

TEST_F(Windows, BoundsKeepTheWindowInsideAndTheHandleResizesIt) {
    auto bounded = open(80, 50, true, rt::make<platform::geom::Rectangle>(0, 0, 100, 100));
    // An 80 by 50 window in a 100 by 100 area can go no further right than 100 - 80 = 20, and the
    // negative y is pulled up to 0.
    bounded->reposition(50, -5);
    EXPECT_EQ(bounded->x, 20);
    EXPECT_EQ(bounded->y, 0);

    auto window = open(200, 100);
    window->reposition(300, 200);
    // The pointer lands 5 pixels inside the bottom right corner. This move has to come before the
    // press, because it is what raises _overHandle.
    mouse("mouseMove", 300 + 195, 200 + 95);
    EXPECT_TRUE(window->_overHandle);
    mouse("mouseDown", 300 + 195, 200 + 95, window);
    // The pointer travels 10 right and 5 down from where it was pressed, and the size grows by the
    // same amounts, from 200 by 100 to 210 by 105. The window does not jump to put its corner
    // under the pointer.
    mouse("mouseMove", 300 + 205, 200 + 100);
    EXPECT_EQ(window->_width, 210);
    EXPECT_EQ(window->_height, 105);
    mouse("mouseUp", 300 + 205, 200 + 100);
    EXPECT_FALSE(window->_resizing);
}

TEST_F(Windows, DraggingByTheTitleBarMovesTheWindowWithThePointer) {
    auto window = open(120, 80);
    window->reposition(100, 100);
    mouse("mouseMove", 110, 105);
    EXPECT_TRUE(window->_overHeader);
    mouse("mouseDown", 110, 105, window);
    // The grip stays 10 and 5 pixels into the window, so a pointer at (160, 155) puts the window
    // at (150, 150).
    mouse("mouseMove", 160, 155);
    EXPECT_EQ(window->x, 150);
    EXPECT_EQ(window->y, 150);
    mouse("mouseUp", 160, 155);
    mouse("mouseMove", 400, 400);
    EXPECT_EQ(window->x, 150) << "the drag ended with the release";
    EXPECT_FALSE(window->_overHeader);
}

TEST_F(Windows, WindowsWithoutACloseButtonRememberWhetherTheyAreShown) {
    // The test depends on a save without this field, because the first window is what fills in the
    // defaults.
    EXPECT_TRUE(FlxG::save->data.field("windowSettings").isNull());
    auto first = open(60, 60);
    EXPECT_EQ(settings(), std::vector<bool>(10, true));
    EXPECT_TRUE(first->visible);
    // Hiding writes straight through to the save, at the index given by the window's id, here 0.
    first->setVisible(false);
    EXPECT_FALSE(settings()[0]);
    auto closable = open(60, 60, true, nullptr, true);
    EXPECT_TRUE(closable->_closeButton);
    EXPECT_EQ(closable->_closeButton->x, 60 - 8 - 3);
    EXPECT_EQ(Window::windowAmount, 1) << "a closable window takes no place in the settings";
    std::vector<rt::Ref<Window>> more;
    // Ids 1 to 10 are handed out here. The last one lies just past the ten flags written at the
    // start, which is the edge case wanted.
    for (int i = 1; i < 11; ++i) more.push_back(open(60, 60));
    EXPECT_EQ(more.back()->_id, 10);
    EXPECT_TRUE(more.back()->visible) << "the eleventh window is shown like every new one";
    // Storing flag 10 makes the list grow from 10 entries to 11.
    more.back()->setVisible(false);
    EXPECT_EQ(settings().size(), 11u);
    EXPECT_FALSE(settings()[10]);

    // A restart reads the flags back.
    Window::windowAmount = 0;
    // With the counter back at 0, the new window takes id 0 again and finds the false that the
    // first window stored there.
    EXPECT_FALSE(open(60, 60)->visible);
}

TEST_F(Windows, DestroyTakesTheWindowOffTheStagesPointer) {
    auto window = open(120, 80, true, nullptr, true);
    // The local reference keeps the object alive after destroy(), so its emptied fields can still
    // be read below.
    window->destroy();
    EXPECT_FALSE(window->_closeButton);
    EXPECT_FALSE(window->_header);
    // The emptied window hears the pointer no more (it would reach for its parts).
    mouse("mouseMove", 10, 5);
    mouse("mouseDown", 10, 5, window);
    mouse("mouseMove", 50, 50);
    mouse("mouseUp", 50, 50);
    EXPECT_FALSE(window->_overHeader);
    EXPECT_FALSE(window->_dragging);
    // Had the press at (10, 5) started a drag, the move to (50, 50) would have shifted x by 40.
    EXPECT_EQ(window->x, 0);
}

TEST(DebuggerUtil, TextFieldsAreOneLineAndTheColoursTopByteIsTheirAlpha) {
    auto plain = DebuggerUtil::createTextField();
    EXPECT_EQ(plain->x, 0);
    EXPECT_EQ(plain->alpha, 1);
    EXPECT_FALSE(plain->multiline);
    EXPECT_FALSE(plain->selectable);
    EXPECT_TRUE(plain->embedFonts);
    EXPECT_EQ(plain->get_autoSize(), platform::text::TextFieldAutoSize::LEFT);
    EXPECT_EQ(plain->get_defaultTextFormat()->font, std::optional<std::string>("Monsterrat"));
    EXPECT_EQ(plain->get_defaultTextFormat()->size, std::optional<double>(12));
    // 0x80FF0000 splits into alpha 0x80, which is 128 of 255, and colour 0xFF0000. The text format
    // gets the colour without its top byte.
    auto faint = DebuggerUtil::createTextField(2, 3, 0x80FF0000, 9);
    EXPECT_NEAR(faint->alpha, 128 / 255.0, 1e-12);
    EXPECT_EQ(faint->get_defaultTextFormat()->color, std::optional<rt::Int>(0xFF0000));
}

TEST_F(Windows, AToggleButtonShowsItsStateAndHoverDimsIt) {
    int clicks = 0;
    // The last argument makes it a toggle: each full click flips toggled as well as calling the
    // handler.
    auto button = rt::make<FlxSystemButton>(
        rt::make<platform::display::BitmapData>(11, 11), [&] { ++clicks; }, true);
    debugger->addChild(button);
    mouse("mouseUp", 0, 0, button);
    EXPECT_EQ(clicks, 0) << "a release without a press on the button";
    mouse("mouseDown", 0, 0, button);
    mouse("mouseUp", 0, 0, button);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->toggled);
    EXPECT_DOUBLE_EQ(button->alpha, 0.3);
    mouse("mouseOver", 0, 0, button);
    // Hovering takes 0.2 off the current alpha and leaving gives it back, so the toggled state's
    // 0.3 survives. The sums are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(button->alpha, 0.1, 1e-12);
    mouse("mouseOut", 0, 0, button);
    EXPECT_NEAR(button->alpha, 0.3, 1e-12);
    mouse("mouseDown", 0, 0, button);
    mouse("mouseUp", 0, 0, button);
    EXPECT_DOUBLE_EQ(button->alpha, 1.0);
    // Once disabled, neither hover nor click has an effect: the count stays at 2 and the alpha at
    // 1.
    button->enabled = false;
    mouse("mouseOver", 0, 0, button);
    mouse("mouseDown", 0, 0, button);
    mouse("mouseUp", 0, 0, button);
    EXPECT_EQ(clicks, 2);
    EXPECT_DOUBLE_EQ(button->alpha, 1.0);
}

TEST_F(Windows, ATooltipFollowsThePointerAndStaysOnTheStage) {
    auto owner = rt::make<platform::display::Sprite>();
    debugger->addChild(owner);
    auto overlay = Tooltip::add(owner, "Pointer");
    EXPECT_FALSE(overlay->visible);
    // The overlay is a sibling of its owner, not a child, so the owner has to be in the debugger
    // before the tooltip is added.
    EXPECT_EQ(overlay->parent(), debugger.get());
    // The sign is dropped here too. The box is the maximum size plus 8 each way, 58 by 28, and the
    // reported size is 2 larger again, 60 by 30.
    overlay->resize(-50, 20);
    EXPECT_EQ(overlay->maxSize->x, 50);
    EXPECT_EQ(overlay->_width, 58);
    EXPECT_EQ(overlay->_height, 28);
    EXPECT_EQ(overlay->_shadow->y, 28);
    EXPECT_EQ(overlay->get_width(), 60);
    EXPECT_EQ(overlay->get_height(), 30);
    // The overlay is placed 10 pixels right of and below the pointer.
    mouse("mouseOver", 100, 200, owner);
    EXPECT_TRUE(overlay->visible);
    EXPECT_EQ(overlay->x, 110);
    EXPECT_EQ(overlay->y, 210);
    mouse("mouseOver", 300, 300, owner);
    EXPECT_EQ(overlay->x, 110) << "already shown: stays";
    mouse("mouseOut", 0, 0, owner);
    EXPECT_FALSE(overlay->visible);
    // Ten pixels past the pointer would be (790, 600), where a 60 by 30 overlay would not fit on
    // an 800 by 600 stage. It is pushed back to 800 - 60 and 600 - 30.
    mouse("mouseOver", 780, 590, owner);
    EXPECT_EQ(overlay->x, 740);
    EXPECT_EQ(overlay->y, 570);
    harness->stage->resizeTo(30, 600);
    // The stage is now narrower than the overlay, and the right edge wins: 30 - 60 = -30, even
    // though the left part is cut off.
    overlay->reposition(0, 0);
    EXPECT_EQ(overlay->x, -30);

    overlay->resize(0, 0);
    EXPECT_EQ(overlay->_width, static_cast<rt::Int>(overlay->textField->get_textWidth()) + 8) << "follows the text again";
}

TEST_F(Windows, RemovingATooltipTakesOnlyTheFirstOverlayOfItsOwnerOutOfTheList) {
    auto owner = rt::make<platform::display::Sprite>();
    auto first = Tooltip::add(owner, "one");
    auto second = Tooltip::add(owner, "two");
    // A sprite that owns no tooltip gives false and leaves the list alone.
    EXPECT_FALSE(Tooltip::remove(rt::make<platform::display::Sprite>()));
    EXPECT_TRUE(Tooltip::remove(owner));
    EXPECT_FALSE(debugger->contains(first)) << "a destroyed overlay leaves the display list";
    EXPECT_TRUE(debugger->contains(second));
    EXPECT_FALSE(first->owner);
    mouse("mouseOver", 10, 10, owner);
    EXPECT_FALSE(first->visible) << "the former owner no longer reaches it";
    EXPECT_TRUE(second->visible);
    // Each call takes one overlay, so the second one goes here and the next call finds nothing
    // left for this owner.
    EXPECT_TRUE(Tooltip::remove(owner));
    EXPECT_FALSE(Tooltip::remove(owner));
}
