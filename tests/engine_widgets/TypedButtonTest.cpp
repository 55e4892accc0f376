/*
 * Follows a skinned button from the cutting of its frames to the events it reports. The skin tests
 * call loadGraphicSlice9 and inspect the resulting strip, in which frames are stacked downwards
 * and named by frame indices. The pointer tests put a button on a recording screen, move the
 * mouse, run frames and take the recorded events as text. The order there matters: moves and
 * presses are followed by a frame before their effect is read, while a mouse-up acts at once. The
 * last tests cover label placement, resizing, style copying and access by name.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/ui/FlxUITypedButton.h"
#include "platform/display/BitmapData.h"
#include "runtime/Failure.h"
#include "tests/engine_widgets/WidgetSupport.h"

using platform::display::BitmapData;
using platform::events::MouseEvent;
using widgettest::WidgetGame;
using zazovu::FlxSprite;
using zazovu::ui::FlxUITypedButton;

namespace {

// A skinned 80 × 20 button at (100, 100) on the recording screen.
rt::Ref<FlxUITypedButton> placedButton(WidgetGame& g, bool toggle = false) {
    auto button = rt::make<FlxUITypedButton>(100, 100);
    button->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, toggle);
    // The parameter appears in the recorded events, which is why the tests expect texts such as
    // over_button(ok).
    button->params = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(std::string("ok"))});
    // The button has to be on the screen, so that frames update it and its events reach the
    // recorder.
    g.screen()->add(button);
    return button;
}

// Gives an empty text when no animation has a name, so a comparison fails instead of reading an
// empty optional.
std::string animationName(const rt::Ref<FlxUITypedButton>& button) { return button->animation->get_name().value_or(""); }

}  // namespace

TEST(FlxUITypedButton, TheDefaultSkinIsThreeSlicedFramesAtTheButtonSize) {
    WidgetGame g;
    for (bool toggle : {false, true}) {
        auto button = rt::make<FlxUITypedButton>();
        // A width and height of 0 ask for the default size, 80 by 20. Three frames then make a
        // strip 60 high, and the six of a toggle one of 120.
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
    // A missing index at position i is filled with i - 1, but not below 0: an empty list gives 0,
    // 0, 1, and {1} gives 1, 0, 1. Given values are held between 0 and 5, so 7 becomes 5 and -2
    // becomes 0, even for a button without toggle.
    for (auto c : {Case{{1}, {1, 0, 1}}, Case{{}, {0, 0, 1}}, Case{{7, -2, 3}, {5, 0, 3}}}) {
        auto button = rt::make<FlxUITypedButton>();
        button->loadGraphicSlice9(std::nullopt, 80, 20, std::nullopt, 0, -1, false, 0, 0, c.given);
        ASSERT_TRUE(button->_frame_indeces);
        EXPECT_EQ(*button->_frame_indeces, c.expected) << c.given.size();
    }
}

// One picture a state, without slices: each frame of the strip is the picture its frame index
// names, and more than three pictures make a toggle button whose toggled half has a frame for
// each picture past the third (the toggled statuses it lacks show its last frame).
TEST(FlxUITypedButton, SeveralPicturesGiveAFrameEachAndMoreThanThreeMakeAToggle) {
    WidgetGame g;
    const std::vector<std::uint32_t> colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    std::vector<std::string> pictures;
    for (size_t i = 0; i < colours.size(); ++i) {
        pictures.push_back("picture" + std::to_string(i));
        // Each picture is a plain colour put into the bitmap cache under its name, so the names
        // can be passed as assets and a single pixel tells which picture a frame shows.
        zazovu::FlxG::bitmap->add(rt::Dynamic(rt::make<BitmapData>(80, 20, true, colours[i])), true, pictures.back());
    }
    struct Case {
        size_t pictures;
        std::optional<std::vector<rt::Int>> indices;
        bool toggle;
        std::vector<size_t> strip;  // the picture each frame of the strip shows
    };
    for (const auto& c :
         {Case{2, std::nullopt, false, {0, 1}}, Case{3, std::nullopt, false, {0, 1, 2}}, Case{4, std::nullopt, true, {0, 1, 2, 3}},
          Case{5, std::nullopt, true, {0, 1, 2, 3, 4}}, Case{6, std::nullopt, true, {0, 1, 2, 3, 4, 5}},
          // extended to six, [3, 2, 1, 2, 3, 4]; the sixth names no picture
          Case{4, std::vector<rt::Int>{3, 2, 1}, true, {3, 2, 1, 2, 3}}}) {
        const std::string which = std::to_string(c.pictures) + (c.indices ? " with indices" : "");
        auto button = rt::make<FlxUITypedButton>();
        // The toggle argument stays false, so has_toggle can become true through the number of
        // pictures alone.
        button->loadGraphicSlice9(std::vector<std::string>(pictures.begin(), pictures.begin() + long(c.pictures)), 80, 20, std::nullopt, 0,
                                  -1, false, 0, 0, c.indices);
        EXPECT_EQ(button->has_toggle, c.toggle) << which;
        ASSERT_TRUE(button->_frame_indeces) << which;
        // The index list has its full length of three or six even when the strip has fewer frames,
        // so it must not be used to count frames.
        EXPECT_EQ(button->_frame_indeces->size(), c.toggle ? 6u : 3u) << which;
        ASSERT_TRUE(button->graphic && button->graphic->bitmap) << which;
        const auto& strip = *button->graphic->bitmap;
        ASSERT_EQ(strip.get_height(), 20 * rt::Int(c.strip.size())) << which;
        EXPECT_EQ(button->numFrames, rt::Int(c.strip.size())) << which;
        // Reads the centre of each frame: frame 2 spans rows 40 to 59 and is read at row 50.
        for (size_t frame = 0; frame < c.strip.size(); ++frame)
            EXPECT_EQ(strip.getPixel32(40, rt::Int(frame) * 20 + 10), colours[c.strip[frame]]) << which << ": frame " << frame;
        if (!c.toggle) continue;
        // Statuses 3 to 5 are the toggled ones. With four pictures the last frame is 3, and all
        // three show it; with five, they show frames 3, 4 and 4.
        for (size_t status = 3; status < 6; ++status) {
            auto shown = button->animation->getByName((*button->statusAnimations)[status]);
            ASSERT_TRUE(shown && shown->frames.size() == 1) << which << ": status " << status;
            EXPECT_EQ(size_t(shown->frames[0]), std::min(status, c.strip.size() - 1)) << which << ": status " << status;
        }
    }
}

TEST(FlxUITypedButton, OneStackedAssetWithoutSourceSizesFails) {
    WidgetGame g;
    auto button = rt::make<FlxUITypedButton>();
    try {
        button->loadGraphicSlice9(std::vector<std::string>{"zazovu/zazovu-ui/img/button.png"});
        // FAIL leaves the test when the call returns normally, so the text is compared just when
        // an rt::Failure was thrown. The text is compared whole, so rewording the message breaks
        // this test.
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
    // The point lies inside the button, which covers 100 to 180 across and 100 to 120 down.
    g.moveMouse(120, 110);
    g.frame();
    // Taking the events also empties the record, so each later check sees what happened since the
    // one before.
    EXPECT_EQ(g.take(), "over_button(ok)");
    EXPECT_TRUE(button->get_mouseIsOver());
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    EXPECT_EQ(g.take(), "down_button(ok)");
    // No frame runs between this and the check, because the click comes from the stage's mouse-up
    // event and not from the button's update.
    g.mouse(MouseEvent::MOUSE_UP);
    EXPECT_EQ(g.take(), "click_button(ok)") << "the stage's mouse-up, at once";
    EXPECT_EQ(clicks, 1);
    g.frame();
    EXPECT_EQ(g.take(), "over_button(ok)") << "the pointer still rests on the button";
    // Outside the button, so the next frame reports that the pointer left.
    g.moveMouse(600, 600);
    g.frame();
    EXPECT_EQ(g.take(), "out_button(ok)");
    EXPECT_TRUE(button->get_mouseIsOut());
}

TEST(FlxUITypedButton, AToggleFlipsBeforeTheClickIsReportedAndShowsItsToggledFrames) {
    WidgetGame g;
    auto button = placedButton(g, true);
    bool toggledAtClick = false;
    // The state is read inside the callback, which shows that the flip has already happened when
    // the user's code runs. Callbacks may therefore rely on toggled being the new value.
    button->onUp->callback = [&] { toggledAtClick = button->toggled; };
    g.moveMouse(120, 110);
    g.frame();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    g.mouse(MouseEvent::MOUSE_UP);
    EXPECT_TRUE(toggledAtClick);
    g.frame();
    // The pointer is still over the button, so the highlight is shown in its toggled form until
    // the pointer leaves.
    EXPECT_EQ(animationName(button), "highlight_toggled");
    g.moveMouse(600, 600);
    g.frame();
    EXPECT_EQ(animationName(button), "normal_toggled");
    // Setting the state from code changes the animation at once, without waiting for a frame.
    button->set_toggled(false);
    EXPECT_EQ(animationName(button), "normal");
}

TEST(FlxUITypedButton, WithoutBroadcastClicksStillRunTheCallbackButReportNothing) {
    WidgetGame g;
    auto button = placedButton(g, true);
    // This switches off the reports to the screen alone. The callback and the toggle belong to the
    // button and go on working.
    button->broadcastToFlxUI = false;
    int clicks = 0;
    button->onUp->callback = [&] { ++clicks; };
    g.moveMouse(120, 110);
    g.frame();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    g.mouse(MouseEvent::MOUSE_UP);
    g.frame();
    // Nothing was taken earlier, so the empty text covers the whole sequence of over, down, click
    // and over.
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
    // Hiding has to end the hover itself, and the checks follow without a frame in between.
    button->set_visible(false);
    EXPECT_TRUE(button->get_justMousedOut());
    EXPECT_FALSE(button->get_mouseIsOver());
}

TEST(FlxUITypedButton, ForcedStatesRunTheirHandlersInFull) {
    WidgetGame g;
    auto button = placedButton(g);
    // The pointer was not moved, so status, hover flag and report all come from the forced
    // handler.
    button->forceStateHandler(std::string("over_button"));
    EXPECT_EQ(button->status, FlxUITypedButton::HIGHLIGHT);
    EXPECT_TRUE(button->get_mouseIsOver());
    EXPECT_EQ(g.take(), "over_button(ok)");
    // An unknown name and a missing one are both ignored without a report.
    button->forceStateHandler(std::string("nothing"));
    button->forceStateHandler(std::nullopt);
    EXPECT_EQ(g.take(), "");
}

TEST(FlxUITypedButton, RoundedLabelsTruncateHalfAPixelUp) {
    WidgetGame g;
    struct Case {
        double offset, expected;
    };
    // Half a pixel is added and the fraction cut off towards zero: 10.4 + 0.5 = 10.9 gives 10,
    // 10.5 + 0.5 gives 11, and -0.7 + 0.5 = -0.2 gives 0, where rounding down would give -1.
    for (auto c : {Case{10.4, 10}, Case{10.5, 11}, Case{-0.7, 0}}) {
        auto button = rt::make<FlxUITypedButton>();
        auto label = rt::make<FlxSprite>();
        label->makeGraphic(10, 10);
        button->set_label(label);
        // The offsets of the states are cleared, so the centre offset alone decides where the
        // label lies.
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
    // Sizes of 0 or below fall back to the default 80 by 20 and are not raised to one pixel.
    button->resize(0, -5);
    EXPECT_EQ(button->get_width(), 80);
    EXPECT_EQ(button->get_height(), 20);
    button->resize_point = zazovu::math::FlxPoint::get(0.5, 0.5);
    button->resize(100, 40);
    EXPECT_EQ(button->get_width(), 100);
    EXPECT_EQ(button->get_height(), 40);
    // The centre stays in place: x = 100 + 0.5 * (80 - 100) = 90 and y = 100 + 0.5 * (20 - 40) =
    // 90.
    EXPECT_DOUBLE_EQ(button->x, 90);
    EXPECT_DOUBLE_EQ(button->y, 90);
}

TEST(FlxUITypedButton, CopyStyleTakesEachColourFromItsNamesake) {
    WidgetGame g;
    auto source = rt::make<FlxUITypedButton>();
    // Six different numbers are used, so two colours swapped in the copy cannot go unnoticed.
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
    // Held as a plain object, so what follows depends on the names and not on the button's type.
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
    // The first argument is null, which picks the default skin as an absent list does in C++. The
    // arguments after the height are left out and take their defaults. The size also fits the
    // ratio of 4 set above, since 120 / 30 = 4.
    load.fn()->call({rt::Dynamic(), rt::Dynamic(120), rt::Dynamic(30)});
    EXPECT_EQ(button->get_width(), 120);
    EXPECT_EQ(button->get_height(), 30);
    // The name reaches a value that C++ code reads through the getter get_mouseIsOut, so computed
    // members must be readable by name too.
    EXPECT_TRUE(object->getFieldByName("mouseIsOut").asBool());
}
