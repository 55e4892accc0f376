/*
 * Checks when the tooltip manager shows its panel and on which side. ManagedScreen starts a real
 * state and the tests use the manager it created, adding hand-made buttons with their texts. They
 * then either ask for a tooltip directly or call the manager's update with chosen times, so the
 * delay is measured without the game clock. The manager reuses one panel for its buttons, which is
 * why showing one tooltip must not disturb the next.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITooltip.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/IFlxUIButton.h"
#include "tests/engine_uistate/UIStateSupport.h"
#include "tests/support/GameHarness.h"

using zazovu::FlxG;
using zazovu::ui::TooltipData;

namespace {

// A sprite whose hover state the test sets by hand.
class HoverButton : public zazovu::FlxSprite, public zazovu::ui::IFlxUIButton {
public:
    // The single source of the hover state: over and out are derived from it and so cannot
    // contradict each other. The two "just moused" queries stay false, so a tooltip shown here
    // depends on the resting state alone, not on an enter or leave event.
    bool over = false;
    bool get_justMousedOver() override { return false; }
    bool get_mouseIsOver() override { return over; }
    bool get_mouseIsOut() override { return !over; }
    bool get_justMousedOut() override { return false; }
    void destroy() override { zazovu::FlxSprite::destroy(); }
    // The rest of the button contract plays no part in hovering.
    bool set_toggled(bool value) override { return value; }
    rt::Ref<zazovu::FlxSprite> set_toggle_label(const rt::Ref<zazovu::FlxSprite>& value) override { return value; }
    void autoCenterLabel() override {}
    void loadGraphicSlice9(std::optional<std::vector<std::string>>, rt::Int, rt::Int,
                           std::optional<std::vector<std::optional<std::vector<rt::Int>>>>, rt::Int, rt::Float, bool, rt::Int, rt::Int,
                           std::optional<std::vector<rt::Int>>) override {}
    void loadGraphicsMultiple(std::vector<std::optional<std::string>>, const std::optional<std::string>&) override {}
    void loadGraphicsUpOverDown(const rt::Dynamic&, bool, const std::optional<std::string>&) override {}
    void forceStateHandler(const std::optional<std::string>&) override {}
};

rt::Ref<HoverButton> buttonAt(rt::Float x, rt::Float y) {
    auto button = rt::make<HoverButton>();
    button->makeGraphic(40, 20, 0xFF808080);
    button->setPosition(x, y);
    return button;
}

// The body is never empty, so these tooltips use the layout with two texts.
rt::Ref<TooltipData> titled(const std::string& title) {
    auto data = rt::make<TooltipData>();
    data->title = title;
    data->body = "Body text";
    return data;
}

struct ManagedScreen {
    // The engine's compiled-in assets supply the arrow picture that the panel needs.
    enginegame::GameHarness harness{nullptr, enginegame::GameHarness::Setup{.engineAssets = true}};
    rt::Ref<uistate::RecordingUIState> state = rt::make<uistate::RecordingUIState>();
    ManagedScreen() {
        harness.frame(10);
        // The switch is given a frame to take effect; the manager is read from the state only
        // after that.
        FlxG::switchState(state);
        harness.frame(10);
    }
};

rt::Float rightOf(const rt::Ref<zazovu::FlxSprite>& s) { return s->x + s->get_width(); }

}  // namespace

TEST(TooltipManager, APanelFlippedAtAnEdgeLeavesTheAnchorsOfLaterTooltipsAlone) {
    ManagedScreen screen;
    auto manager = screen.state->tooltips;
    // The default anchor puts the panel on the left of its button. At x 10 there are only 10
    // pixels of room, so the panel has to flip; at x 600 it fits.
    auto nearEdge = buttonAt(10, 300), middle = buttonAt(600, 300);
    manager->add(nearEdge, titled("Near the edge"));
    manager->add(middle, titled("In the middle"));

    // The flipped case must come first: had it changed the shared default anchor, the second
    // tooltip would appear on the wrong side.
    manager->showTooltipFor(nearEdge);
    auto panel = manager->tooltip;
    EXPECT_GE(panel->x, 0) << "the panel would leave the screen on the left, so it shows on the right";
    EXPECT_GE(panel->_bkg->x, nearEdge->x);
    EXPECT_EQ(manager->defaultAnchor->x->side.value_or(""), "left") << "the default anchor is not flipped";
    EXPECT_EQ(manager->defaultAnchor->x->flush.value_or(""), "right");

    manager->showTooltipFor(middle);
    EXPECT_LE(rightOf(panel->_bkg), middle->x) << "a tooltip with room keeps the default side";
    EXPECT_TRUE(panel->_arrow->visible) << "and its arrow";
}

// The time over the button has to exceed the delay. 0.06 + 0.04 reaches 0.10 and shows nothing,
// and another 0.01 brings the panel up. Leaving needs no waiting: the next update hides it.
TEST(TooltipManager, ARestingPointerShowsTheTooltipAfterTheDelayAndLeavingHidesIt) {
    ManagedScreen screen;
    auto manager = screen.state->tooltips;
    auto button = buttonAt(600, 300);
    manager->add(button, titled("Hello"));
    button->over = true;
    manager->update(0.06);
    manager->update(0.04);
    EXPECT_FALSE(manager->isVisible()) << "0.1 s is not more than the delay";
    manager->update(0.01);
    // The manager's answer and the panel's own flag are checked separately, because both have to
    // change together.
    EXPECT_TRUE(manager->isVisible());
    EXPECT_TRUE(manager->tooltip->visible);
    EXPECT_EQ(manager->tooltip->_titleText->text, "Hello");
    button->over = false;
    manager->update(0.01);
    EXPECT_FALSE(manager->isVisible());
    EXPECT_FALSE(manager->tooltip->visible);
}
