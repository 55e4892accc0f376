/*
 * Builds tab menus from name and label records or from ready-made buttons, then checks sorting,
 * layout, selection and drawing order. A page belongs to a tab by having the same name, so
 * selecting a tab marks it as toggled and shows the page of that name while the others are hidden.
 * Tabs are sorted by name, and an index always refers to that sorted order and not to the order
 * given. Selection can come from a click, an index or an id, and in these tests only a click sends
 * an event. The helpers turn tabs and pages into short strings, so one comparison covers the whole
 * state.
 */
#include <gtest/gtest.h>

#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIGroup.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUIText.h"
#include "platform/geom/Rectangle.h"
#include "tests/engine_uilists/ListsSupport.h"

using liststest::ListsGame;
using zazovu::ui::FlxUIButton;
using zazovu::ui::FlxUIGroup;
using zazovu::ui::FlxUITabMenu;
using zazovu::ui::FlxUITypedButton;

namespace {
// Keeps the entries in the order given, so tests can pass unsorted names and leave the sorting to
// the menu.
rt::Ref<rt::Array> names(std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto list = std::make_shared<rt::Array>();
    for (auto [name, label] : entries)
        list->push_back(rt::Dynamic::record({{"name", rt::Dynamic(std::string(name))}, {"label", rt::Dynamic(std::string(label))}}));
    return list;
}

// The name is what ties the page to a tab. The button gives the page some content.
rt::Ref<FlxUIGroup> page(const std::string& name) {
    auto group = rt::make<FlxUIGroup>();
    group->name = name;
    group->add(rt::make<FlxUIButton>(10, 10, std::string("on ") + name));
    return group;
}

// Lists the tabs in the menu's own order with a star after each toggled one, so "a,b*,c" means
// that b alone is selected.
std::string tabOrder(const rt::Ref<FlxUITabMenu>& menu) {
    std::string text;
    for (auto& tab : *menu->_tabs) text += (text.empty() ? "" : ",") + tab->name.value_or("null") + (tab->toggled ? "*" : "");
    return text;
}

// Counts a group only when it is both visible and active, because a page must be drawn and updated
// to be in use.
std::string visibleGroups(const rt::Ref<FlxUITabMenu>& menu) {
    std::string text;
    for (auto& group : *menu->_tab_groups)
        if (group->visible && group->active) text += (text.empty() ? "" : ",") + group->name.value_or("null");
    return text;
}
}  // namespace

TEST(FlxUITabMenu, TabsBuiltFromNamesAreWhiteToggleButtonsSortedByNameOverAFlatBack) {
    ListsGame g;
    // The two nulls stand for the back and the tab buttons, so the menu has to make both itself.
    // The default back measures 200 by 200.
    auto menu = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"sound", "Sound"}, {"art", "Art"}, {"chart", "Chart"}}));
    ASSERT_EQ(menu->get_numTabs(), 3);
    EXPECT_EQ(tabOrder(menu), "art,chart,sound");
    // Without any group nothing is selected, which reads as index -1 and an empty id.
    EXPECT_EQ(menu->get_selected_tab(), -1);
    EXPECT_EQ(menu->get_selected_tab_id(), "");
    ASSERT_TRUE(std::dynamic_pointer_cast<zazovu::ui::FlxUI9SliceSprite>(menu->getBack()));
    EXPECT_DOUBLE_EQ(menu->getBack()->get_width(), 200);
    EXPECT_DOUBLE_EQ(menu->getBack()->get_height(), 200);
    auto first = menu->getFirstTab();
    EXPECT_DOUBLE_EQ(menu->getBack()->y, first->y + first->get_height() - 2) << "the back overlaps the tab row by 2 pixels";
    // Holds the running sum of the widths: without spacing each tab starts exactly where the one
    // before it ends.
    double x = 0;
    for (auto& tab : *menu->_tabs) {
        EXPECT_TRUE(tab->has_toggle) << *tab->name;
        EXPECT_DOUBLE_EQ(tab->x, x) << *tab->name;
        x += tab->get_width();
        auto label = rt::cast<FlxUIButton>(tab)->getUIText();
        ASSERT_TRUE(label);
        // The mask drops the alpha byte, so only red, green and blue are compared.
        EXPECT_EQ(label->color & 0xFFFFFF, 0xFFFFFF) << *tab->name;
        EXPECT_EQ(tab->up_toggle_color.value_or(0), 0xFFFFFF) << *tab->name;
    }
}

TEST(FlxUITabMenu, TheFirstGroupSelectsTheFirstTabAndOnlyTheSelectedTabsGroupShows) {
    ListsGame g;
    auto menu = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"b", "B"}, {"a", "A"}, {"c", "C"}}));
    // Page b is added first, yet the selection goes to tab a, because it follows the sorted tabs
    // and not the page that was added. No page shows until one named "a" arrives.
    menu->addGroup(page("b"));
    EXPECT_EQ(menu->get_selected_tab_id(), "a") << "the first tab in name order";
    EXPECT_EQ(visibleGroups(menu), "") << "no group is named like the selected tab yet";
    auto a = page("a");
    menu->addGroup(a);
    EXPECT_EQ(visibleGroups(menu), "a");
    EXPECT_DOUBLE_EQ(a->y, menu->getBack()->y) << "a group's top lines up with the back's";
    double ay = a->y;
    // A second add of the same page must neither list it twice nor shift it down again, which the
    // unchanged y shows.
    menu->addGroup(a);
    EXPECT_EQ(menu->_tab_groups->size(), 2u) << "a member is not added twice";
    EXPECT_DOUBLE_EQ(a->y, ay);
    menu->set_selected_tab_id("b");
    EXPECT_EQ(tabOrder(menu), "a,b*,c");
    EXPECT_EQ(visibleGroups(menu), "b");
    // Tab b was given first but has index 1, since the index counts in name order.
    EXPECT_EQ(menu->get_selected_tab(), 1);
    EXPECT_EQ(g.take("tab"), "") << "selecting in code sends no click";
}

TEST(FlxUITabMenu, SelectingWhatNoTabHasLeavesNothingToggled) {
    ListsGame g;
    auto menu = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"a", "A"}, {"b", "B"}}));
    menu->addGroup(page("a"));
    // No tab is called "x". The page exists so that an id without a tab can still show something.
    menu->addGroup(page("x"));
    struct Case {
        const char* how;
        std::function<void()> select;
        const char* shown;
    };
    for (auto& c : std::vector<Case>{{"index -1", [&] { menu->set_selected_tab(-1); }, ""},
                                     {"index past the end", [&] { menu->set_selected_tab(2); }, ""},
                                     {"unknown id", [&] { menu->showTabId("x"); }, "x"}}) {
        // Every case starts from a selected first tab with its page showing, so there is something
        // to clear.
        menu->showTabInt(0);
        c.select();
        EXPECT_EQ(tabOrder(menu), "a,b") << c.how;
        EXPECT_EQ(menu->get_selected_tab(), -1) << c.how;
        // Looking up an id without a tab leaves the selected id empty instead of keeping the
        // requested one, even while the page of that name shows.
        EXPECT_EQ(menu->get_selected_tab_id(), "") << c.how;
        EXPECT_EQ(visibleGroups(menu), c.shown) << c.how << ": a group of that name still shows";
    }
}

TEST(FlxUITabMenu, ClickingATabSelectsItAndReportsItsNameAndParams) {
    ListsGame g;
    auto menu = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"one", "One"}, {"two", "Two"}}));
    // Moves the menu away from the origin. The click below reads the tab's position after this, so
    // it still lands on the tab.
    menu->set_x(100);
    menu->set_y(100);
    menu->addGroup(page("one"));
    menu->addGroup(page("two"));
    g.screen()->add(menu);
    auto two = menu->getTab(std::string("two"));
    // Params belong to the single tab and follow its name in brackets in the event text.
    two->params = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(std::string("p2"))});
    g.click(two->x + 10, two->y + 10);
    EXPECT_EQ(g.take("tab"), "tab_menu_click=two(p2)");
    EXPECT_EQ(menu->get_selected_tab_id(), "two");
    EXPECT_EQ(visibleGroups(menu), "two");
    // The selected tab is drawn in front of the back, the other behind it.
    auto members = menu->get_members();
    // Gives a sprite's place in the member list. Members are drawn in list order, so a lower index
    // lies further back.
    auto indexOf = [&](const rt::Ref<zazovu::FlxSprite>& s) { return std::find(members->begin(), members->end(), s) - members->begin(); };
    EXPECT_LT(indexOf(menu->getTab(std::string("one"))), indexOf(menu->getBack()));
    EXPECT_GT(indexOf(two), indexOf(menu->getBack()));

    // Turning this off silences the event only. The click below still goes through the normal
    // selection.
    menu->broadcastToFlxUI = false;
    auto one = menu->getTab(std::string("one"));
    g.click(one->x + 10, one->y + 10);
    EXPECT_EQ(g.take("tab"), "") << "not broadcasting: no event";
    EXPECT_EQ(menu->get_selected_tab_id(), "one") << "but the click still selects";
}

TEST(FlxUITabMenu, StretchedTabsShareTheWidthAndTheFirstTakeTheSparePixels) {
    ListsGame g;
    auto menu = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}}), nullptr, true);
    // The first tab's height serves as the pattern for the others, so 24 is set before the tabs
    // are distributed. The width of 80 is replaced by the shared width.
    menu->getFirstTab()->resize(80, 24);
    // Four tabs in 301 pixels get 75 each with one pixel left over, which goes to the first: 76 +
    // 75 + 75 + 75 = 301. The positions follow as 0, 76, 151 and 226.
    menu->distributeTabs(301);
    std::vector<double> widths, xs;
    for (auto& tab : *menu->_tabs) {
        widths.push_back(tab->get_width());
        xs.push_back(tab->x);
        EXPECT_DOUBLE_EQ(tab->get_height(), 24) << *tab->name << ": every tab takes the first one's height";
    }
    // The button keeps whole-pixel skins of the fractional widths it is given.
    EXPECT_EQ(widths, (std::vector<double>{76, 75, 75, 75}));
    EXPECT_EQ(xs, (std::vector<double>{0, 76, 151, 226}));
}

TEST(FlxUITabMenu, ResizingSizesTheBackBelowTheTabs) {
    ListsGame g;
    auto menu = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"a", "A"}, {"b", "B"}}), nullptr, true);
    double tabHeight = menu->getFirstTab()->get_height();
    menu->resize(300, 400);
    EXPECT_DOUBLE_EQ(menu->getBack()->get_width(), 300);
    // The back gets what the tab row leaves of the 400. As it starts 2 pixels up under the tabs,
    // the whole menu ends at 398 and not at 400.
    EXPECT_DOUBLE_EQ(menu->getBack()->get_height(), 400 - tabHeight);
    EXPECT_DOUBLE_EQ(menu->get_height(), 398);
    EXPECT_DOUBLE_EQ(menu->get_width(), 300);
    // Stretching was switched on in the constructor, so the two tabs split the new width into 150
    // each.
    EXPECT_DOUBLE_EQ(menu->getFirstTab()->get_width(), 150);
}

// Equal names made the old "less" answer true both ways, which a sort may not be given.
TEST(FlxUITabMenu, TabsOfEqualNamesKeepTheirOrderAndAreSelectedTogether) {
    ListsGame g;
    auto tabs = rt::newList<rt::Ref<FlxUITypedButton>>();
    std::vector<std::string> order;
    for (int i = 0; i < 24; ++i) {
        auto tab = rt::make<FlxUIButton>(0, 0, std::to_string(i));
        // Every third tab is called "same", 8 of the 24. The others share the names t0 to t4, so
        // equal names occur among them as well.
        tab->name = i % 3 == 0 ? "same" : "t" + std::to_string(i % 5);
        tabs->push_back(tab);
    }
    // Collected from the given list before the menu is built, so the order is recorded before any
    // sorting.
    std::vector<rt::Ref<FlxUITypedButton>> same;
    for (auto& tab : *tabs)
        if (tab->name == "same") same.push_back(tab);
    auto menu = rt::make<FlxUITabMenu>(nullptr, tabs);
    std::vector<rt::Ref<FlxUITypedButton>> sortedSame;
    for (auto& tab : *menu->_tabs)
        if (tab->name == "same") sortedSame.push_back(tab);
    EXPECT_EQ(sortedSame, same) << "equal names keep the order they were given in";
    // The comparison is a strict less, so neighbours with equal names count as sorted.
    EXPECT_TRUE(std::is_sorted(menu->_tabs->begin(), menu->_tabs->end(), [](auto& a, auto& b) { return a->name < b->name; }));
    menu->showTabId("same");
    for (auto& tab : same) EXPECT_TRUE(tab->toggled);
    // All eight tabs are toggled, but one index can be reported. "same" sorts before "t0", so
    // these tabs fill indexes 0 to 7 and the last of them is the one named.
    EXPECT_EQ((*menu->_tabs)[static_cast<size_t>(menu->get_selected_tab())], same.back()) << "the later index wins";
}

TEST(FlxUITabMenu, ReplacingTheBackKeepsItsPlaceSizeAndDrawOrder) {
    ListsGame g;
    auto menu = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"a", "A"}}));
    // Gives the old back a size other than the default, so the new one has something particular to
    // take over.
    menu->resize(240, 120);
    auto old = menu->getBack();
    // Place and size are copied before the swap, so the comparison does not depend on what happens
    // to the old back afterwards.
    double ox = old->x, oy = old->y, ow = old->get_width(), oh = old->get_height();
    auto members = menu->get_members();
    auto at = std::find(members->begin(), members->end(), old) - members->begin();
    // The new back starts at 0, 0 with a size of 10 by 10, so the matching values below come from
    // replaceBack and not from its own construction.
    auto fresh = rt::make<zazovu::ui::FlxUI9SliceSprite>(0, 0, rt::Dynamic(std::string("zazovu/zazovu-ui/img/chrome.png")),
                                                         rt::make<platform::geom::Rectangle>(0, 0, 10, 10));
    menu->replaceBack(fresh);
    EXPECT_EQ(menu->getBack(), fresh);
    EXPECT_EQ(std::find(members->begin(), members->end(), fresh) - members->begin(), at);
    EXPECT_DOUBLE_EQ(fresh->x, ox);
    EXPECT_DOUBLE_EQ(fresh->y, oy);
    EXPECT_DOUBLE_EQ(fresh->get_width(), ow);
    EXPECT_DOUBLE_EQ(fresh->get_height(), oh);
}

TEST(FlxUITabMenu, SpacingAndAnOffsetMoveTheTabsButNotTheBack) {
    ListsGame g;
    auto plain = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"a", "A"}, {"b", "B"}}));
    // Offset (5, 3), no stretching and a gap of 10. The first tab lands on the offset, and the
    // second at 5 plus the first tab's width plus 10.
    auto spaced = rt::make<FlxUITabMenu>(nullptr, nullptr, names({{"a", "A"}, {"b", "B"}}), zazovu::math::FlxPoint::get(5, 3), false, 10.0);
    auto pa = plain->getTab(std::string("a")), pb = plain->getTab(std::string("b"));
    auto sa = spaced->getTab(std::string("a")), sb = spaced->getTab(std::string("b"));
    EXPECT_DOUBLE_EQ(pb->x, pa->get_width());
    EXPECT_DOUBLE_EQ(sa->x, 5);
    EXPECT_DOUBLE_EQ(sa->y, 3);
    EXPECT_DOUBLE_EQ(sb->x, 5 + sa->get_width() + 10);
    // The menu without offset serves as the measure: 3 pixels of vertical offset move the tabs and
    // leave the back where it was.
    EXPECT_DOUBLE_EQ(spaced->getBack()->y, plain->getBack()->y) << "the back keeps its place";
    EXPECT_DOUBLE_EQ(spaced->getBack()->x, 0);
}
