/*
 * Drives a check box with simulated mouse input and checks its state, layout, events and parameter
 * list. Most tests create a game, add a box to its screen, click at a fixed point and read the log
 * of events. A click is spread over frames, so the order of moves, frames and button events
 * matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIText.h"
#include "tests/engine_widgets/WidgetSupport.h"

using platform::events::MouseEvent;
using widgettest::WidgetGame;
using zazovu::ui::CheckStyle;
using zazovu::ui::FlxUICheckBox;

namespace {
// The frame after the move lets the button notice the pointer before it is pressed, and the one
// after the press separates it from the release. No frame follows the release, so a second click
// must be preceded by g.frame().
void click(WidgetGame& g, double x, double y) {
    g.moveMouse(x, y);
    g.frame();
    g.mouse(MouseEvent::MOUSE_DOWN);
    g.frame();
    g.mouse(MouseEvent::MOUSE_UP);
}
// Keeps the words that start with "click" and drops the rest, so tests do not depend on hover or
// press events. For example, "a click_b c" becomes "click_b".
std::string clicksOnly(const std::string& heard) {
    std::string out;
    size_t at = 0;
    while (at < heard.size()) {
        // The last word has no space after it, so npos means taking the rest of the text and then
        // stopping.
        size_t end = heard.find(' ', at);
        std::string word = heard.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (word.rfind("click", 0) == 0) out += (out.empty() ? "" : " ") + word;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}
}  // namespace

TEST(FlxUICheckBox, ANewBoxIsUncheckedWithItsHitAreaOverBoxAndLabel) {
    WidgetGame g;
    auto box = rt::make<FlxUICheckBox>(0, 0, rt::Dynamic(), rt::Dynamic(), std::string("Lights"));
    EXPECT_FALSE(box->checked);
    EXPECT_FALSE(box->mark->visible);
    EXPECT_DOUBLE_EQ(box->box_space, 2);
    EXPECT_DOUBLE_EQ(box->x, 0);
    EXPECT_EQ(box->box->get_width(), 16);
    // The hit area is the box, the gap and the label together: 16 + 2 + 100 = 118.
    EXPECT_EQ(box->button->get_width(), 118);
    EXPECT_EQ(box->button->get_height(), 16);
    EXPECT_DOUBLE_EQ(box->max_width, 118);
    // An offset is subtracted when drawing, so -18 moves the label right past the box and the gap.
    // A textX of 5 adds to that, giving -23.
    EXPECT_DOUBLE_EQ(box->button->label->offset->x, -18);
    box->set_textX(5);
    EXPECT_DOUBLE_EQ(box->button->label->offset->x, -23);
    double buttonY = box->button->y;
    box->set_textY(-3);
    EXPECT_DOUBLE_EQ(box->button->y, buttonY - 3);
}

TEST(FlxUICheckBox, AClickTogglesRunsTheCallbackAndReportsBeforeTheInnerButton) {
    WidgetGame g;
    int calls = 0;
    auto box = rt::make<FlxUICheckBox>(100, 100, rt::Dynamic(), rt::Dynamic(), std::string("Sound"), 100, nullptr, [&] { ++calls; });
    g.screen()->add(box);
    // The box sits at 100, 100 and its hit area runs to 218, so x = 150 lands on the label and
    // shows that the label toggles too.
    click(g, 150, 108);
    EXPECT_TRUE(box->checked);
    EXPECT_TRUE(box->mark->visible);
    EXPECT_EQ(calls, 1);
    // The check box reports first, with its new state already in the event, and the inner button's
    // own click follows.
    EXPECT_EQ(clicksOnly(g.take()), "click_check_box=true click_button");
    // Lets the game see the release before the next press.
    g.frame();
    click(g, 150, 108);
    EXPECT_FALSE(box->checked);
    EXPECT_EQ(clicksOnly(g.take()), "click_check_box=false click_button");
}

TEST(FlxUICheckBox, AHiddenBoxIgnoresClicksButKeepsItsMark) {
    WidgetGame g;
    auto box = rt::make<FlxUICheckBox>(100, 100, rt::Dynamic(), rt::Dynamic(), std::string("Sound"));
    g.screen()->add(box);
    box->set_checked(true);
    // Reading the log also empties it, so later checks see new events alone.
    EXPECT_EQ(g.take(), "") << "set in code, no event";
    box->set_visible(false);
    EXPECT_TRUE(box->mark->visible) << "the mark keeps showing the state";
    click(g, 150, 108);
    EXPECT_TRUE(box->checked);
    // The inner button still reports its click, but the box neither toggles nor sends an event of
    // its own.
    EXPECT_EQ(clicksOnly(g.take()), "click_button");
    box->set_visible(true);
    EXPECT_TRUE(box->mark->visible);
}

TEST(FlxUICheckBox, OneCheckedRecordFollowsTheState) {
    WidgetGame g;
    auto box = rt::make<FlxUICheckBox>(100, 100, rt::Dynamic(), rt::Dynamic(), std::string("Sound"));
    g.screen()->add(box);
    // Reads the box's list at each call, so it also follows a list swapped in later. The type
    // checks come first because a list may hold plain values, such as the "tag" string below.
    auto checkedRecords = [&] {
        std::vector<rt::Dynamic> found;
        for (auto& item : *box->params)
            if (item.isRecord() && item.field("name").isString() && item.field("name").str() == "checked") found.push_back(item);
        return found;
    };
    ASSERT_EQ(box->params->size(), 1u) << "a fresh list holds the record alone";

    auto list = std::make_shared<rt::Array>();
    list->push_back(rt::Dynamic(std::string("tag")));
    // The box adds its record to the caller's own list, after what is already there.
    box->set_params(list);
    box->set_params(list);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(list->size(), 2u) << "giving the same list again adds no second record";
    EXPECT_EQ((*list)[0].str(), "tag");
    EXPECT_FALSE((*list)[1].field("value").asBool());

    // (how the state changes, what the record then says)
    struct Step {
        const char* how;
        std::function<void()> act;
        bool expected;
    };
    // The order matters: each step starts from the state left by the one before, going on, off, on
    // and off again.
    std::vector<Step> steps = {
        {"set in code", [&] { box->set_checked(true); }, true},
        {"clicked off", [&] { click(g, 150, 108); }, false},
        {"clicked on",
         [&] {
             g.frame();
             click(g, 150, 108);
         },
         true},
        {"cleared in code", [&] { box->set_checked(false); }, false},
    };
    for (auto& step : steps) {
        step.act();
        auto records = checkedRecords();
        // A change must update the existing record; adding a new one each time would make this
        // count grow.
        ASSERT_EQ(records.size(), 1u) << step.how;
        EXPECT_EQ(records[0].field("value").asBool(), step.expected) << step.how;
        EXPECT_EQ(box->checked, step.expected) << step.how;
    }
}

TEST(FlxUICheckBox, NewTextIsLaidOutAtTheNextUpdate) {
    WidgetGame g;
    auto box = rt::make<FlxUICheckBox>(0, 0, rt::Dynamic(), rt::Dynamic(), std::string("A"));
    g.screen()->add(box);
    double before = box->button->get_width();
    // Marks the layout as out of date without redoing it, so the width read straight after is
    // still the old one.
    box->set_text("A much longer label");
    EXPECT_DOUBLE_EQ(box->button->get_width(), before);
    g.frame();
    auto text = box->getUIText();
    ASSERT_TRUE(text);
    EXPECT_FALSE(box->checkbox_dirty);
    EXPECT_NE(box->button->get_width(), before);
}

TEST(CheckStyle, ANullCheckColourLeavesTheBoxColourButStylesTheLabel) {
    WidgetGame g;
    auto box = rt::make<FlxUICheckBox>(0, 0, rt::Dynamic(), rt::Dynamic(), std::string("x"));
    rt::Int before = box->color;
    // A missing colour means leave it alone, while the alignment still reaches the label.
    rt::make<CheckStyle>(std::nullopt, nullptr, std::string("right"))->applyToCheck(box);
    EXPECT_EQ(box->color, before);
    EXPECT_EQ(box->getUIText()->get_alignment(), "right");
    rt::make<CheckStyle>(0xFF00FF)->applyToCheck(box);
    EXPECT_EQ(box->color, 0xFF00FF);
}

// A callback written by name runs on the next click; parameters set by name go out with the event.
TEST(FlxUICheckBox, ACallbackAndParamsSetByNameServeTheNextClick) {
    WidgetGame g;
    int calls = 0;
    auto box = rt::make<FlxUICheckBox>(100, 100, rt::Dynamic(), rt::Dynamic(), std::string("Sound"));
    g.screen()->add(box);
    // The function takes a list of arguments, ignored here, and must return a value, so it gives
    // back a null.
    box->setFieldByName("callback", rt::Dynamic::function([&](const std::vector<rt::Dynamic>&) {
                            ++calls;
                            return rt::Dynamic();
                        }));
    auto params = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(7)});
    // The method is fetched by name as a function already tied to this box, then called with a
    // wrapped list.
    box->getFieldByName("set_params").fn()->call({rt::Dynamic(params)});
    // Compares pointers: the box keeps the list it was given, not a copy.
    EXPECT_EQ(box->params, params);
    click(g, 150, 108);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(box->getFieldByName("callback").fn());
}
