/*
 * Checks which widgets a FlxUIList shows, where it places them and what its previous and next
 * buttons count. The tests build a few buttons 20 high, give the list a viewport and read the
 * result back through shown(), which turns the visible widgets into index@y text. A width or
 * height of 0 sets no limit on that side. The ListsGame comes first in every test, before any
 * widget or list is made.
 */
#include <gtest/gtest.h>

#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIList.h"
#include "engine/ui/FlxUIText.h"
#include "tests/engine_uilists/ListsSupport.h"

using liststest::ListsGame;
using zazovu::ui::FlxUIButton;
using zazovu::ui::FlxUIList;

namespace {
// Five 80 × 20 buttons.
rt::List<rt::Ref<zazovu::FlxSprite>> widgets(int count = 5) {
    auto list = rt::newList<rt::Ref<zazovu::FlxSprite>>();
    for (int i = 0; i < count; ++i) list->push_back(rt::make<FlxUIButton>(0, 0, std::to_string(i)));
    return list;
}

// The indices of the shown widgets with their y relative to the list, as "0@0 1@25".
std::string shown(const rt::Ref<FlxUIList>& list, const rt::List<rt::Ref<zazovu::FlxSprite>>& items) {
    std::string text;
    // Walks the items handed in rather than the list's members, so the previous and next buttons
    // stay out of the text and the indices stay those of the full set.
    for (size_t i = 0; i < items->size(); ++i) {
        auto& w = (*items)[i];
        if (!w->visible) continue;
        EXPECT_TRUE(w->active) << i;
        text += (text.empty() ? "" : " ") + std::to_string(i) + "@" + std::to_string(int(w->y - list->y));
    }
    return text;
}

std::string countOn(const rt::Ref<zazovu::FlxSprite>& button) {
    auto text = rt::cast<FlxUIButton>(button)->getUIText();
    return text ? text->text : "no label";
}
}  // namespace

TEST(FlxUIList, AVerticalWindowShowsWhatFitsAndCountsTheRest) {
    ListsGame g;
    auto items = widgets();
    // With 5 between them the widgets would end at 20, 45 and 70, so a viewport 50 high holds two
    // and leaves 3 for the next button.
    auto list = rt::make<FlxUIList>(100, 100, items, 0, 50, FlxUIList::DEFAULT_MORE, FlxUIList::STACK_VERTICAL, 5);
    EXPECT_EQ(shown(list, items), "0@0 1@25");
    EXPECT_EQ(list->amountPrevious, 0);
    EXPECT_EQ(list->amountNext, 3);
    EXPECT_TRUE(list->hasThis(list->nextButton));
    EXPECT_FALSE(list->hasThis(list->prevButton));
    EXPECT_EQ(countOn(list->nextButton), "3 more...");
    EXPECT_DOUBLE_EQ(list->nextButton->y, 100 + 50 + 2) << "under the viewport";
    EXPECT_DOUBLE_EQ(list->nextButton->x, 100);
    EXPECT_DOUBLE_EQ(list->get_height(), 50) << "the viewport, not the members' extent";
}

TEST(FlxUIList, TheNextButtonScrollsByOneWidget) {
    ListsGame g;
    auto items = widgets();
    auto list = rt::make<FlxUIList>(100, 100, items, 0, 50, FlxUIList::DEFAULT_MORE, FlxUIList::STACK_VERTICAL, 5);
    // The click arrives as stage input, so the list has to be on the screen to be updated and
    // react to it.
    g.screen()->add(list);
    auto next = list->nextButton;
    g.click(next->x + next->get_width() / 2, next->y + next->get_height() / 2);
    EXPECT_EQ(list->scrollIndex, 1);
    // One step on, widget 0 lies before the window, 1 and 2 fill it, and 3 and 4 lie after it:
    // hence 1 and 2 on the two labels.
    EXPECT_EQ(shown(list, items), "1@0 2@25");
    EXPECT_TRUE(list->hasThis(list->prevButton));
    EXPECT_EQ(countOn(list->prevButton), "1 more...");
    EXPECT_EQ(countOn(list->nextButton), "2 more...");
    auto prev = list->prevButton;
    EXPECT_DOUBLE_EQ(prev->y, 100 - prev->get_height() - 2) << "over the viewport";
    g.click(prev->x + prev->get_width() / 2, prev->y + prev->get_height() / 2);
    EXPECT_EQ(list->scrollIndex, 0);
    EXPECT_FALSE(list->hasThis(list->prevButton));
}

TEST(FlxUIList, TheWindowRuleAtItsEdges) {
    ListsGame g;
    struct Case {
        const char* what;
        double width, height;
        int stacking, scroll;
        const char* shown;
        int previous, next;
    };
    // The scroll index is not clamped: -2 and 7 come back as they are in amountPrevious. In the
    // horizontal case 170 holds widgets at x 0 and 80, as a third would end at 240; both read @0
    // because shown() prints y.
    for (auto c : {Case{"no size shows all", 0, 0, FlxUIList::STACK_VERTICAL, 0, "0@0 1@20 2@40 3@60 4@80", 0, 0},
                   Case{"no size from the scroll index", 0, 0, FlxUIList::STACK_VERTICAL, 3, "3@0 4@20", 3, 0},
                   Case{"negative index shows from the first", 0, 45, FlxUIList::STACK_VERTICAL, -2, "0@0 1@20", -2, 3},
                   // Past the end nothing shows, and nothing lies after the window.
                   Case{"past the end", 0, 45, FlxUIList::STACK_VERTICAL, 7, "", 7, 0},
                   Case{"horizontal", 170, 0, FlxUIList::STACK_HORIZONTAL, 1, "1@0 2@0", 1, 2}}) {
        auto items = widgets();
        auto list = rt::make<FlxUIList>(0, 0, items, c.width, c.height, FlxUIList::DEFAULT_MORE, c.stacking);
        // No refreshList call follows, so the setter itself has to apply the window again.
        list->set_scrollIndex(c.scroll);
        EXPECT_EQ(shown(list, items), c.shown) << c.what;
        EXPECT_EQ(list->amountPrevious, c.previous) << c.what;
        EXPECT_EQ(list->amountNext, c.next) << c.what;
        // A negative count brings up no button, so the test is for more than zero and not for
        // nonzero.
        EXPECT_EQ(list->hasThis(list->prevButton), c.previous > 0) << c.what;
        EXPECT_EQ(list->hasThis(list->nextButton), c.next > 0) << c.what;
    }
}

TEST(FlxUIList, AWidgetThatDoesNotFitLetsALaterSmallerOneShow) {
    ListsGame g;
    auto items = widgets(3);
    rt::cast<FlxUIButton>((*items)[1])->resize(80, 40);
    // Widget 1 would span 20 to 60 and is left out without moving the position on, so widget 2
    // takes 20 to 40. The count of what follows starts after the last widget shown, so the skipped
    // one is not in it.
    auto list = rt::make<FlxUIList>(0, 0, items, 0, 45);
    EXPECT_EQ(shown(list, items), "0@0 2@20");
    EXPECT_EQ(list->amountNext, 0);
}

TEST(FlxUIList, MoreStringsAndAddingWithoutARefresh) {
    ListsGame g;
    auto list = rt::make<FlxUIList>(0, 0, nullptr, 0, 30, std::string("<X> of <X>"));
    EXPECT_EQ(list->getMoreString(12), "12 of 12");
    list->set_moreString("more");
    EXPECT_EQ(list->getMoreString(3), "more");
    auto items = widgets(3);
    for (auto& w : *items) list->safeAdd(w);
    for (auto& w : *items) EXPECT_DOUBLE_EQ(w->y, 0);
    EXPECT_EQ(list->amountNext, 0) << "nothing refreshed yet";
    // Only now are the three stacked: the second would end at 40, past the 30 allowed, so two are
    // left over.
    list->refreshList();
    EXPECT_EQ(list->amountNext, 2);
}

TEST(FlxUIList, AHiddenListKeepsEveryWidgetHiddenAndShowingItAppliesTheWindowAgain) {
    ListsGame g;
    auto items = widgets();
    auto list = rt::make<FlxUIList>(0, 0, items, 0, 45);
    list->set_visible(false);
    for (size_t i = 0; i < items->size(); ++i) {
        EXPECT_FALSE((*items)[i]->visible) << i;
        // Active goes off together with visible, so hidden widgets are not updated either.
        EXPECT_FALSE((*items)[i]->active) << i;
    }
    EXPECT_EQ(list->amountNext, 3) << "the counts still follow the window";
    list->set_visible(true);
    EXPECT_EQ(shown(list, items), "0@0 1@20");
}
