// The console's completion pop-up: its size, the filter and the ranking of the names, moving
// the selection with the keys, choosing and closing, and rows that cut long names.
#include <gtest/gtest.h>

#include "engine/system/debug/completion/CompletionList.h"
#include "tests/engine_debug/DebugGame.h"

using zazovu::system::debug::completion::CompletionList;

namespace {

// Codes passed to the fixture's key() helper as if typed on the stage.
constexpr rt::Int ENTER = 13, ESCAPE = 27, UP = 38, DOWN = 40;

struct Completion : debugtest::DebugGame {
    rt::Ref<CompletionList> list;
    void SetUp() override {
        DebugGame::SetUp();
        list = rt::make<CompletionList>(8);
        debugger->addChild(list);
    }
    // The list goes while the game it is attached to is still up. A test that destroys the list
    // itself makes this a second destroy, so the list has to tolerate being destroyed twice.
    void TearDown() override {
        list->destroy();
        DebugGame::TearDown();
    }
    static rt::List<std::string> names(std::initializer_list<std::string> items) { return rt::newList<std::string>(items); }
    // Gives all names that pass the filter, while rows() gives the labels of the visible entries,
    // which may be fewer or padded with empty ones.
    std::vector<std::string> shown() const { return *list->items; }
    std::vector<std::string> rows() const {
        std::vector<std::string> labels;
        for (auto& entry : *list->entries) labels.push_back(entry->label->get_text());
        return labels;
    }
};

}  // namespace

TEST_F(Completion, ItsSizeComesFromItsRows) {
    EXPECT_FALSE(list->visible);
    // Eight rows share 160 pixels, so each is 20 high. setY takes the position of the bottom edge:
    // 400 - 160 puts the top at 240.
    EXPECT_EQ(list->actualHeight, 160);
    EXPECT_EQ(list->scrollBar->x, 150);
    EXPECT_EQ(list->scrollBar->get_width(), 5);
    EXPECT_EQ(list->scrollBar->get_height(), 160);
    list->setY(400);
    EXPECT_EQ(list->y, 240);
}

TEST_F(Completion, TheFilterKeepsNamesContainingItAndRanksPrefixesFirst) {
    list->show(10, names({"alpha", "beta", "alphabet"}));
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(list->x, 10);
    // Matching ignores case: "ALP" keeps both names containing "alp" and drops beta.
    list->set_filter(std::string("ALP"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"alpha", "alphabet"}));

    list->show(10, names({"xpos", "_position", "pos", "repost", "position", "Position"}));
    list->set_filter(std::string("pos"));
    // Names rank 2 for a plain prefix, 1 for a prefix after leading underscores and 0 otherwise,
    // keeping their given order within a rank. Ranking does respect case, so "Position" passes the
    // filter but ranks 0 and comes last.
    EXPECT_EQ(shown(), (std::vector<std::string>{"pos", "position", "_position", "xpos", "repost", "Position"}));
    EXPECT_EQ(CompletionList::startsWithExt("x", "x"), 2);
    EXPECT_EQ(CompletionList::startsWithExt("_x", "x"), 1);
    EXPECT_EQ(CompletionList::startsWithExt("ax", "x"), 0);
    EXPECT_EQ(CompletionList::startsWithExt("__x", "_x"), 0) << "the underscores go from the name, not the filter";
}

TEST_F(Completion, TheKeysMoveTheSelectionAndTheRowsFollow) {
    auto many = rt::newList<std::string>();
    for (int i = 0; i < 20; ++i) many->push_back("item" + std::to_string(100 + i));
    list->show(0, many);
    // Up at the first name stays there; the selection does not wrap round to the end.
    key("keyDown", UP);
    EXPECT_EQ(list->selectedIndex, 0);
    EXPECT_EQ(list->lowerVisibleIndex, 0);
    // The eighth step selects index 8, one beyond the rows showing 0 to 7, so the window moves by
    // one to 1 to 8 and the selection sits in the last row.
    for (int i = 0; i < 8; ++i) key("keyDown", DOWN);
    EXPECT_EQ(list->selectedIndex, 8);
    EXPECT_EQ(list->lowerVisibleIndex, 1);
    EXPECT_EQ(list->upperVisibleIndex, 8);
    EXPECT_EQ(rows().front(), "item101");
    EXPECT_TRUE((*list->entries)[7]->selected);

    list->show(0, names({"a1", "a2", "a3"}));
    list->set_filter(std::string("a"));
    for (int i = 0; i < 5; ++i) key("keyDown", DOWN);
    // Five steps down stop at the last of three names. The upper visible index still counts rows,
    // not names, so it stays at 7.
    EXPECT_EQ(list->selectedIndex, 2);
    EXPECT_EQ(list->upperVisibleIndex, 7);
    EXPECT_EQ(rows()[3], "") << "rows past the names are empty";
}

TEST_F(Completion, EnterReportsTheSelectionAndClosingShowsEveryNameAgain) {
    std::vector<std::string> heard;
    list->completed = [&](const std::optional<std::string>& name) { heard.push_back("completed " + name.value_or("null")); };
    list->selectionChanged = [&](const std::optional<std::string>& name) { heard.push_back("selected " + name.value_or("null")); };
    list->closed = [&] { heard.push_back("closed"); };
    list->show(0, names({"beta", "alpha", "alphabet"}));
    list->set_filter(std::string("al"));
    key("keyDown", DOWN);
    // Drops what showing, filtering and moving have reported, so that only the effects of Enter
    // are compared.
    heard.clear();
    key("keyDown", ENTER);
    // The choice is reported before the list closes. Closing then removes the filter, which brings
    // back all three names with the first selected, hence "selected beta" ahead of "closed".
    EXPECT_EQ(heard, (std::vector<std::string>{"completed alphabet", "selected beta", "closed"}));
    EXPECT_FALSE(list->visible);
    EXPECT_FALSE(list->filter);
    EXPECT_EQ(shown(), (std::vector<std::string>{"beta", "alpha", "alphabet"}));
    EXPECT_EQ(list->selectedIndex, 0);
    heard.clear();
    key("keyDown", ENTER);
    EXPECT_TRUE(heard.empty()) << "a hidden list ignores the keys";
    list->show(0, names({"x"}));
    key("keyDown", ESCAPE);
    EXPECT_EQ(heard.back(), "closed");
}

TEST_F(Completion, AFilterWithoutCandidatesClosesTheListOnceAndTheBarWaits) {
    list->show(0, names({}));
    list->set_filter(std::string("zz"));
    int closed = 0;
    // Attached after the filter is set, so the count covers the explicit close alone. Removing the
    // filter leads back into close, and the nested call must not report a second time.
    list->closed = [&] { ++closed; };
    list->close();  // no candidates, a filter: closing comes round to closing again
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(list->filter);
    EXPECT_TRUE(list->items->empty());
    double handle = list->scrollBar->handle->y;
    list->scrollBar->updateHandle(0, 0, 8);
    EXPECT_EQ(list->scrollBar->handle->y, handle) << "no items: nothing to show";
    list->scrollBar->updateHandle(16, 40, 8);
    // The handle takes the visible share of the 160-pixel bar: 160 * 8 / 40 = 32. Its position
    // follows the first visible index: 160 * 16 / 40 = 64.
    EXPECT_EQ(list->scrollBar->handle->get_height(), 32);
    EXPECT_EQ(list->scrollBar->handle->y, 64);
}

TEST_F(Completion, ALongNameIsCutToTheRowAndTheRowStaysCut) {
    auto& row = (*list->entries)[0];
    row->setItem(std::string(60, 'W'));
    EXPECT_EQ(row->label->get_width(), 150);
    EXPECT_EQ(row->label->get_autoSize(), platform::text::TextFieldAutoSize::NONE);
    // A short name must not make the label shrink to its text: once cut, the row keeps its fixed
    // width of 150.
    row->setItem("a");
    EXPECT_EQ(row->label->get_width(), 150);
}

TEST_F(Completion, DestroyTakesTheKeyListenerOffTheStage) {
    // Two names are needed here: with just one, the selection would stay at 0 even if the key
    // still arrived.
    list->show(0, names({"a", "b"}));
    list->destroy();
    key("keyDown", DOWN);
    EXPECT_EQ(list->selectedIndex, 0) << "the stage's keys reach the list no more";
}
