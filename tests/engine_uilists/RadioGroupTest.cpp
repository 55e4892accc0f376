/*
 * Drives a radio group inside a simulated game and reads back what changed. Each test builds a
 * group from an id list, some with a label list, then acts on it by mouse, keyboard, setter or
 * field name. Results come through separate channels: the checked marks and selection on the group
 * itself, the callback it was built with, and the event text that the game helper hands out
 * through take. A user's choice reaches all of them, while a choice made in code changes the marks
 * and selection only. Tests that click add the group to the screen first.
 */
#include <gtest/gtest.h>

#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUICursor.h"
#include "engine/ui/FlxUIList.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "engine/ui/FlxUIText.h"
#include "tests/engine_uilists/ListsSupport.h"

using liststest::ListsGame;
using zazovu::ui::FlxUICheckBox;
using zazovu::ui::FlxUIRadioGroup;

namespace {
using Ids = std::vector<std::string>;

// Gives one character per radio in index order, so "-x-" means that of three radios the middle one
// alone is checked.
std::string checks(const rt::Ref<FlxUIRadioGroup>& group) {
    std::string text;
    for (auto& radio : group->getRadios()) text += radio->checked ? "x" : "-";
    return text;
}

// Aims 4 pixels inside the top left corner of the check box. The position is read at the moment of
// the call, so the click follows wherever the layout has put the radio.
void clickRadio(ListsGame& g, const rt::Ref<FlxUICheckBox>& radio) { g.click(radio->box->x + 4, radio->box->y + 4); }
}  // namespace

TEST(FlxUIRadioGroup, IdsWithoutLabelsShowTheIdsInAngleBracketsOneLineApart) {
    ListsGame g;
    auto group = rt::make<FlxUIRadioGroup>(50, 60, Ids{"easy", "normal", "hard"});
    ASSERT_EQ(group->get_numRadios(), 3);
    auto radios = group->getRadios();
    std::vector<std::string> labels;
    // Rows lie 25 pixels apart from the group's own position: with y at 60 the three radios sit at
    // 60, 85 and 110.
    for (size_t i = 0; i < radios.size(); ++i) {
        labels.push_back(radios[i]->get_text());
        EXPECT_DOUBLE_EQ(radios[i]->x, 50) << i;
        EXPECT_DOUBLE_EQ(radios[i]->y, 60 + 25.0 * i) << i;
        EXPECT_FALSE(radios[i]->checked) << i;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"<easy>", "<normal>", "<hard>"}));
    // Index 0 is reported here although no radio is checked, so a caller cannot tell from the
    // index alone that the first radio was chosen. A selection that finds nothing gives -1
    // instead.
    EXPECT_EQ(group->get_selectedIndex(), 0) << "reads 0 before anything is chosen";
    // Valid indexes run from 0 to 2 here. One past the end and a negative index both answer with
    // an empty optional rather than failing.
    EXPECT_EQ(group->getId(3), std::nullopt);
    EXPECT_EQ(group->getLabel(-1), std::nullopt);
}

TEST(FlxUIRadioGroup, AUserClickSelectsCallsBackAndReportsTheGroupBeforeTheButton) {
    ListsGame g;
    std::vector<std::string> calls;
    // The id handed to the callback is optional, so an absent one is logged as "null" and cannot
    // be mistaken for an empty id.
    auto group = rt::make<FlxUIRadioGroup>(100, 100, Ids{"a", "b", "c"}, Ids{"A", "B", "C"},
                                           [&](const std::optional<std::string>& id) { calls.push_back(id.value_or("null")); });
    // Params set on the group appear in brackets after the id in the event text, which is how
    // "level" becomes "b(level)" below.
    group->set_params(std::make_shared<rt::Array>(rt::Array{rt::Dynamic(std::string("level"))}));
    g.screen()->add(group);
    // Starting from a checked first radio makes the click move the mark, not just set it. The
    // setter also runs before calls is compared, so the single "b" there shows that it did not
    // call back.
    group->set_selectedIndex(0);
    clickRadio(g, group->getRadios()[1]);
    EXPECT_EQ(checks(group), "-x-");
    EXPECT_EQ(group->get_selectedIndex(), 1);
    EXPECT_EQ(group->get_selectedId(), "b");
    EXPECT_EQ(group->get_selectedLabel(), "B");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(g.take("click"), "click_radio_group=b(level) click_button") << "and no click_check_box";
    // Clicking the checked radio again does not uncheck it, yet the callback and both events are
    // sent a second time. Code that listens must therefore accept repeated reports of the same id.
    clickRadio(g, group->getRadios()[1]);
    EXPECT_EQ(checks(group), "-x-") << "the selected radio stays selected";
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(g.take("click"), "click_radio_group=b(level) click_button");
}

TEST(FlxUIRadioGroup, AnUnclickableGroupIgnoresClicks) {
    ListsGame g;
    int calls = 0;
    auto group = rt::make<FlxUIRadioGroup>(100, 100, Ids{"a", "b"}, std::nullopt, [&](const std::optional<std::string>&) { ++calls; });
    g.screen()->add(group);
    group->set_clickable(false);
    clickRadio(g, group->getRadios()[1]);
    EXPECT_EQ(checks(group), "--");
    EXPECT_EQ(calls, 0);
    // Asking for "click_radio" narrows the check to the group's own event, whatever other click
    // events there may be.
    EXPECT_EQ(g.take("click_radio"), "");
}

TEST(FlxUIRadioGroup, SelectingInCodeIsSilentAndChecksTheIndex) {
    ListsGame g;
    int calls = 0;
    // The id "a" stands at indexes 0 and 2 under different labels, which lets the repeated id case
    // below tell the two radios apart.
    auto group =
        rt::make<FlxUIRadioGroup>(0, 0, Ids{"a", "b", "a"}, Ids{"A", "B", "A2"}, [&](const std::optional<std::string>&) { ++calls; });
    struct Case {
        const char* what;
        std::function<void()> select;
        const char* checked;
        rt::Int index;
        std::optional<std::string> id;
    };
    // The cases share one group and run in order, each starting from what the last one left. Index
    // 5, for example, has to clear the mark that index 1 set, and the repeated id then has to work
    // from an empty selection.
    for (auto& c : std::vector<Case>{
             {"index 1", [&] { group->set_selectedIndex(1); }, "-x-", 1, "b"},
             {"index 5", [&] { EXPECT_EQ(group->set_selectedIndex(5), -1); }, "---", -1, std::nullopt},
             {"unknown id", [&] { EXPECT_EQ(group->set_selectedId(std::string("z")), std::nullopt); }, "---", -1, std::nullopt},
             {"repeated id: the last wins, all stay checked", [&] { group->set_selectedId(std::string("a")); }, "x-x", 2, "a"},
             {"label", [&] { EXPECT_EQ(group->set_selectedLabel(std::string("B")), "B"); }, "-x-", 1, "b"}}) {
        c.select();
        EXPECT_EQ(checks(group), c.checked) << c.what;
        EXPECT_EQ(group->get_selectedIndex(), c.index) << c.what;
        EXPECT_EQ(group->get_selectedId(), c.id) << c.what;
    }
    // Neither the successful selections nor the failed ones reach the callback or the event log.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(g.take(), "");
}

TEST(FlxUIRadioGroup, FewerIdsHideTheSurplusRadios) {
    ListsGame g;
    auto group = rt::make<FlxUIRadioGroup>(0, 0, Ids{"a", "b", "c"});
    // Two ids for three radios: the third radio stays in the count but is hidden. The label list
    // is shorter still, so "x" shows its label "X" while "y" falls back to its id in angle
    // brackets.
    group->updateRadios(Ids{"x", "y"}, Ids{"X"});
    auto radios = group->getRadios();
    EXPECT_EQ(group->get_numRadios(), 3);
    EXPECT_TRUE(group->getIsVisible(0));
    EXPECT_TRUE(group->getIsVisible(1));
    EXPECT_FALSE(group->getIsVisible(2));
    // Index 3 is past the last radio and reads as not visible, and updateLabel answers false for
    // it.
    EXPECT_FALSE(group->getIsVisible(3));
    EXPECT_EQ(radios[0]->get_text(), "X");
    EXPECT_EQ(radios[1]->get_text(), "<y>");
    EXPECT_FALSE(group->updateLabel(3, "no"));
    EXPECT_TRUE(group->updateLabel(1, "Why"));
    EXPECT_EQ(radios[1]->get_text(), "Why");
}

TEST(FlxUIRadioGroup, ALineScrollOnAFixedSizeGroupMovesTheListWindow) {
    ListsGame g;
    auto group = rt::make<FlxUIRadioGroup>(0, 0, Ids{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    group->fixedSize = true;
    // Skips two rows and shows four. The list is then 101 pixels high, one more than four rows of
    // 25. The returned point carries the rows hidden before the window in x and those after it in
    // y.
    auto counts = group->setLineScroll(2, 4);
    EXPECT_EQ(group->_list->scrollIndex, 2);
    EXPECT_DOUBLE_EQ(group->_list->get_height(), 101);
    EXPECT_DOUBLE_EQ(counts->x, 2);
    EXPECT_DOUBLE_EQ(counts->y, group->_list->amountNext);
    EXPECT_GT(group->_list->amountNext, 0);
    // Hands the point back to its pool, so its x and y must be read before this line.
    counts->put();
    // With a scroll of 2 the window starts at index 2, so index 1 has just left it.
    EXPECT_FALSE(group->getIsVisible(1));
    EXPECT_TRUE(group->getIsVisible(2));
}

TEST(FlxUIRadioGroup, TheActiveStyleComesFromTheFirstRadio) {
    ListsGame g;
    auto empty = rt::make<FlxUIRadioGroup>(0, 0);
    // There is no first radio to take a style from, so the answer is null and callers have to
    // check for it.
    EXPECT_EQ(empty->makeActiveStyle(), nullptr);
    auto group = rt::make<FlxUIRadioGroup>(0, 0, Ids{"a", "b"});
    auto style = group->makeActiveStyle();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->checkColor, 0xFFFFFF);
    // The active flag belongs to a single radio: switching off index 1 leaves index 0 as it was.
    group->setRadioActive(1, false);
    EXPECT_TRUE(group->getRadios()[0]->active);
    EXPECT_FALSE(group->getRadios()[1]->active);
}

TEST(FlxUIRadioGroup, TheFocusCursorSelectsARadioWithTabAndEnter) {
    ListsGame g;
    auto group = rt::make<FlxUIRadioGroup>(100, 100, Ids{"a", "b", "c"});
    g.screen()->add(group);
    auto cursor = rt::make<zazovu::ui::FlxUICursor>([](const std::string&, const rt::Ref<zazovu::FlxSprite>&) {});
    g.screen()->add(cursor);
    // The group is added as one widget, but the cursor steps through its radios: location 0 is the
    // first, and one TAB leads to the second.
    cursor->addWidget(group);
    cursor->set_location(0);
    g.frame();
    // Throws away events sent while the cursor was being set up, so the last check sees only what
    // came after.
    g.take();
    g.tap(zazovu::input::keyboard::FlxKey::TAB);
    EXPECT_EQ(cursor->getCurrentWidget(), group->getRadios()[1]);
    g.tap(zazovu::input::keyboard::FlxKey::ENTER);
    g.frame();
    EXPECT_EQ(checks(group), "-x-");
    EXPECT_EQ(g.take("click"), "click_radio_group=b click_button");
}

TEST(FlxUIRadioGroup, AHiddenGroupIgnoresClicks) {
    ListsGame g;
    int calls = 0;
    auto group = rt::make<FlxUIRadioGroup>(100, 100, Ids{"a", "b"}, std::nullopt, [&](const std::optional<std::string>&) { ++calls; });
    g.screen()->add(group);
    group->set_visible(false);
    clickRadio(g, group->getRadios()[1]);
    EXPECT_EQ(checks(group), "--");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(g.take("click_radio"), "");
    group->set_visible(true);
    // Showing the group again must reach its radios too, since each carries its own visible flag.
    for (auto& radio : group->getRadios()) EXPECT_TRUE(radio->visible);
    // The same click that was ignored before now selects, which shows that hiding was what stopped
    // it and not a missed position.
    clickRadio(g, group->getRadios()[1]);
    EXPECT_EQ(checks(group), "-x");
}

// The selection setters and the per-radio active flags by name, as a layout or script reaches them.
TEST(FlxUIRadioGroup, SelectionSettersAndActiveFlagsAnswerByName) {
    ListsGame g;
    auto group = rt::make<FlxUIRadioGroup>(0, 0, Ids{"a", "b", "c"});
    // Looks the method up by its name and calls it with one dynamic argument, so the conversions
    // from and to dynamic values are exercised along with the setter.
    auto call = [&](const char* name, rt::Dynamic arg) { return group->getFieldByName(name).fn()->call({arg}); };
    EXPECT_EQ(call("set_selectedIndex", 2).asInt(), 2);
    EXPECT_EQ(group->get_selectedId().value_or(""), "c");
    EXPECT_EQ(call("set_selectedId", std::string("b")).str(), "b");
    EXPECT_EQ(group->get_selectedIndex(), 1);
    group->setRadioActive(1, false);
    rt::Dynamic flags = group->getFieldByName("_list_active");
    ASSERT_TRUE(flags.arr());
    ASSERT_EQ(flags.arr()->size(), 3u);
    EXPECT_FALSE((*flags.arr())[1].asBool());
    EXPECT_TRUE((*flags.arr())[2].asBool());
    // Writing the field replaces the whole list as given: two flags are stored although the group
    // has three radios.
    group->setFieldByName("_list_active", rt::Dynamic(std::make_shared<rt::Array>(rt::Array{false, true})));
    EXPECT_EQ(group->_list_active, (std::vector<bool>{false, true}));
}
