#include <gtest/gtest.h>

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUITypedButton.h"
#include "platform/display/BitmapData.h"
#include "runtime/Failure.h"
#include "tests/engine_widgets/WidgetSupport.h"

using platform::events::MouseEvent;
using widgettest::WidgetGame;
using zazovu::FlxSprite;
using zazovu::ui::FlxUITypedButton;

namespace {

// A skinned 80 × 20 button at (100, 100) on the recording screen.
rt::Ref<FlxUITypedButton> placedButton(WidgetGame& g, bool toggle = false) {
    auto button = rt::make<FlxUITypedButton>(100, 100);
    button->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, toggle);
    button->params = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(std::string("ok"))});
    g.screen()->add(button);
    return button;
}

std::string animationName(const rt::Ref<FlxUITypedButton>& button) { return button->animation->get_name().value_or(""); }

}  // namespace

TEST(FlxUITypedButton, TheDefaultSkinIsThreeSlicedFramesAtTheButtonSize) {
    WidgetGame g;
    for (bool toggle : {false, true}) {
        auto button = rt::make<FlxUITypedButton>();
        button->loadGraphicSlice9(std::nullopt, 0, 0, std::nullopt, 0, -1, toggle);
        EXPECT_EQ(button->get_width(), 80) << toggle;
        EXPECT_EQ(button->get_height(), 20) << toggle;
        EXPECT_EQ(button->numFrames, toggle ? 6 : 3) << toggle;
        ASSERT_TRUE(button->graphic && button->graphic->bitmap);
        EXPECT_EQ(button->graphic->bitmap->get_height(), toggle ? 120 : 60) << toggle;
        EXPECT_FALSE(button->_slice9_assets) << "the default skin is not remembered as given assets";
        EXPECT_FALSE(button->_assetsToCleanup) << "the cut frames left the cache once the skin loaded";
    }
}

TEST(FlxUITypedButton, FrameIndicesAreExtendedAndClamped) {
    WidgetGame g;
    struct Case {
        std::vector<rt::Int> given, expected;
    };
    for (auto c : {Case{{1}, {1, 0, 1}}, Case{{}, {0, 0, 1}}, Case{{7, -2, 3}, {5, 0, 3}}}) {
        auto button = rt::make<FlxUITypedButton>();
        button->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, false, 0, 0, c.given);
        ASSERT_TRUE(button->_frame_indeces);
        EXPECT_EQ(*button->_frame_indeces, c.expected) << c.given.size();
    }
}

TEST(FlxUITypedButton, OneStackedAssetWithoutSourceSizesFails) {
    WidgetGame g;
    auto button = rt::make<FlxUITypedButton>();
    try {
        button->loadGraphicSlice9(std::vector<std::string>{"zazovu/zazovu-ui/img/button.png"});
        FAIL() << "no failure";
    } catch (const rt::Failure& failure) {
        EXPECT_EQ(failure.message(),
                  "Ambiguous situation! If you only provide one asset, you MUST provide src_w and src_h. Otherwise I can't tell if it's a "
                  "stacked "
                  "set of frames or a single frame.");
    }
}

TEST(FlxUITypedButton, AClickReportsOverDownAndClickToTheScreen) {
    WidgetGame g;
    auto button = placedButton(g);
    int clicks = 0;
    button->onUp->callback = [&] { ++clicks; };
    g.moveMouse(120, 110);
    g.frame();
    EXPECT_EQ(g.take(), "over_button(ok)");
    EXPECT_TRUE(button->get_mouseIsOver());
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    EXPECT_EQ(g.take(), "down_button(ok)");
    g.mouse(MouseEvent::MOUSE_UP);
    EXPECT_EQ(g.take(), "click_button(ok)") << "the stage's mouse-up, at once";
    EXPECT_EQ(clicks, 1);
    g.frame();
    EXPECT_EQ(g.take(), "over_button(ok)") << "the pointer still rests on the button";
    g.moveMouse(600, 600);
    g.frame();
    EXPECT_EQ(g.take(), "out_button(ok)");
    EXPECT_TRUE(button->get_mouseIsOut());
}

TEST(FlxUITypedButton, AToggleFlipsBeforeTheClickIsReportedAndShowsItsToggledFrames) {
    WidgetGame g;
    auto button = placedButton(g, true);
    bool toggledAtClick = false;
    button->onUp->callback = [&] { toggledAtClick = button->toggled; };
    g.moveMouse(120, 110);
    g.frame();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    g.mouse(MouseEvent::MOUSE_UP);
    EXPECT_TRUE(toggledAtClick);
    g.frame();
    EXPECT_EQ(animationName(button), "highlight_toggled");
    g.moveMouse(600, 600);
    g.frame();
    EXPECT_EQ(animationName(button), "normal_toggled");
    button->set_toggled(false);
    EXPECT_EQ(animationName(button), "normal");
}

TEST(FlxUITypedButton, WithoutBroadcastClicksStillRunTheCallbackButReportNothing) {
    WidgetGame g;
    auto button = placedButton(g, true);
    button->broadcastToFlxUI = false;
    int clicks = 0;
    button->onUp->callback = [&] { ++clicks; };
    g.moveMouse(120, 110);
    g.frame();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    g.mouse(MouseEvent::MOUSE_UP);
    g.frame();
    EXPECT_EQ(g.take(), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->toggled);
}

TEST(FlxUITypedButton, HidingAHoveredButtonMakesItJustMousedOut) {
    WidgetGame g;
    auto button = placedButton(g);
    g.moveMouse(120, 110);
    g.frame();
    ASSERT_TRUE(button->get_mouseIsOver());
    button->set_visible(false);
    EXPECT_TRUE(button->get_justMousedOut());
    EXPECT_FALSE(button->get_mouseIsOver());
}

TEST(FlxUITypedButton, ForcedStatesRunTheirHandlersInFull) {
    WidgetGame g;
    auto button = placedButton(g);
    button->forceStateHandler(std::string("over_button"));
    EXPECT_EQ(button->status, FlxUITypedButton::HIGHLIGHT);
    EXPECT_TRUE(button->get_mouseIsOver());
    EXPECT_EQ(g.take(), "over_button(ok)");
    button->forceStateHandler(std::string("nothing"));
    button->forceStateHandler(std::nullopt);
    EXPECT_EQ(g.take(), "");
}

TEST(FlxUITypedButton, RoundedLabelsTruncateHalfAPixelUp) {
    WidgetGame g;
    struct Case {
        double offset, expected;
    };
    for (auto c : {Case{10.4, 10}, Case{10.5, 11}, Case{-0.7, 0}}) {
        auto button = rt::make<FlxUITypedButton>();
        auto label = rt::make<FlxSprite>();
        label->makeGraphic(10, 10);
        button->set_label(label);
        button->setAllLabelOffsets(0, 0);
        button->setCenterLabelOffset(c.offset, c.offset);
        // Each setter places its own axis after the engine button placed both.
        button->set_x(0);
        EXPECT_DOUBLE_EQ(label->x, c.expected) << c.offset;
        button->set_y(0);
        EXPECT_DOUBLE_EQ(label->y, c.expected) << c.offset;
    }
}

TEST(FlxUITypedButton, ResizeRebuildsTheSkinAndKeepsItsAnchor) {
    WidgetGame g;
    auto button = rt::make<FlxUITypedButton>(100, 100);
    button->loadGraphicSlice9();
    button->resize(0, -5);
    EXPECT_EQ(button->get_width(), 80);
    EXPECT_EQ(button->get_height(), 20);
    button->resize_point = zazovu::math::FlxPoint::get(0.5, 0.5);
    button->resize(100, 40);
    EXPECT_EQ(button->get_width(), 100);
    EXPECT_EQ(button->get_height(), 40);
    EXPECT_DOUBLE_EQ(button->x, 90);
    EXPECT_DOUBLE_EQ(button->y, 90);
}

TEST(FlxUITypedButton, CopyStyleTakesEachColourFromItsNamesake) {
    WidgetGame g;
    auto source = rt::make<FlxUITypedButton>();
    source->up_color = 1;
    source->over_color = 2;
    source->down_color = 3;
    source->up_toggle_color = 4;
    source->over_toggle_color = 5;
    source->down_toggle_color = 6;
    source->over_visible = false;
    auto copy = rt::make<FlxUITypedButton>();
    copy->copyStyle(source);
    EXPECT_EQ(std::vector<std::optional<rt::Int>>({copy->up_color, copy->over_color, copy->down_color, copy->up_toggle_color,
                                                   copy->over_toggle_color, copy->down_toggle_color}),
              std::vector<std::optional<rt::Int>>({1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(copy->over_visible);
}

// The layout loader writes these members and calls the skin loader by name.
TEST(FlxUITypedButton, LayoutsReachTheSkinAndStyleMembersByName) {
    WidgetGame g;
    auto button = rt::make<FlxUITypedButton>();
    rt::Ref<rt::Object> object = button;
    object->setFieldByName("up_color", rt::Dynamic(static_cast<rt::Int>(0xFF112233u)));
    object->setFieldByName("autoResizeLabel", rt::Dynamic(true));
    object->setFieldByName("resize_ratio", rt::Dynamic(4.0));
    EXPECT_EQ(button->up_color.value_or(0), static_cast<rt::Int>(0xFF112233u));
    EXPECT_TRUE(button->autoResizeLabel);
    object->setFieldByName("up_color", rt::Dynamic());
    EXPECT_FALSE(button->up_color) << "null clears the colour";
    auto load = object->getFieldByName("loadGraphicSlice9");
    ASSERT_TRUE(load.fn());
    load.fn()->call({rt::Dynamic(), rt::Dynamic(120), rt::Dynamic(30)});
    EXPECT_EQ(button->get_width(), 120);
    EXPECT_EQ(button->get_height(), 30);
    EXPECT_TRUE(object->getFieldByName("mouseIsOut").asBool());
}
