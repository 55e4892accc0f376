/*
 * Works a drop-down menu through simulated clicks and through its setters, and checks its choice,
 * its layout and what it tells the outside. A choice can be seen in three places: the header text,
 * the callback's recorded ids and the events the screen heard. Clicking an entry touches all
 * three, while choosing in code changes the header and stays silent. Positions rest on a header 20
 * high and rows of 20, and an entry has to be shown by opening the list before it can be clicked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/StrNameLabel.h"
#include "tests/engine_uiinput/InputSupport.h"

using uiinputtest::InputGame;
using zazovu::ui::FlxUIButton;
using zazovu::ui::FlxUIDropDownMenu;
using zazovu::ui::FlxUIDropDownMenuDropDirection;
using zazovu::ui::StrNameLabel;

namespace {

// Ids are the positions as text, so the entries "red" and "green" get the ids "0" and "1".
FlxUIDropDownMenu::DataList entries(const std::vector<std::string>& names) { return FlxUIDropDownMenu::makeStrIdLabelArray(names, true); }

// A menu placed on the game's screen together with the ids its callback received. The callback
// keeps a pointer to this struct, so a Menu must not be copied or moved while its widget lives.
struct Menu {
    rt::Ref<FlxUIDropDownMenu> menu;
    std::vector<std::string> calls;
    Menu(InputGame& g, const std::vector<std::string>& names, rt::Float x = 100, rt::Float y = 100) {
        menu = rt::make<FlxUIDropDownMenu>(x, y, entries(names), [this](const std::string& id) { calls.push_back(id); });
        g.screen()->add(menu);
    }
    bool open() const { return menu->dropPanel->visible; }
    std::string headerText() const { return menu->header->text->text; }
};

// The menu's own events among what the screen heard: its header button reports as any button does.
std::string menuEvents(InputGame& g) {
    // Takes what was heard as words parted by single spaces, so a second call does not see the
    // same events again.
    std::string heard = g.take(), out;
    size_t at = 0;
    while (at < heard.size()) {
        size_t end = heard.find(' ', at);
        std::string word = heard.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (word.rfind("click_dropdown", 0) == 0) out += (out.empty() ? "" : " ") + word;
        // The last word has no space after it. Going on would set at to npos + 1, which wraps to 0
        // and starts the text over without end.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// The point lies 30 right of and 10 below the menu's corner, halfway down the 20 high header.
void clickHeader(InputGame& g, const Menu& m) { g.click(m.menu->x + 30, m.menu->y + 10); }
// The index must belong to an existing entry, as a missing one gives a null button. The position
// is read at the time of the click, so it follows the direction the list opened in.
void clickEntry(InputGame& g, const Menu& m, rt::Int index) {
    auto button = m.menu->getBtnByIndex(index);
    g.click(button->x + 20, button->y + button->get_height() / 2);
}

}  // namespace

TEST(FlxUIDropDownMenu, EntryListsFromNames) {
    struct Case {
        bool useIndexIds;
        std::vector<std::string> ids;
    };
    // Without index ids the names serve as ids too; with them "a" and "b" become "0" and "1". The
    // labels are the names in both cases.
    for (const auto& c : {Case{false, {"a", "b"}}, Case{true, {"0", "1"}}}) {
        auto list = FlxUIDropDownMenu::makeStrIdLabelArray({"a", "b"}, c.useIndexIds);
        ASSERT_EQ(list.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(list[i]->name, c.ids[i]) << c.useIndexIds;
            EXPECT_EQ(list[i]->label, i == 0 ? "a" : "b");
        }
    }
}

TEST(FlxUIDropDownMenu, ANewMenuShowsItsFirstEntryClosed) {
    InputGame g;
    Menu m(g, {"red", "green", "blue"});
    EXPECT_EQ(m.headerText(), "red");
    EXPECT_EQ(m.menu->get_selectedId(), "0");
    EXPECT_EQ(m.menu->get_selectedLabel(), "red");
    EXPECT_FALSE(m.open());
    for (rt::Int i = 0; i < 3; ++i) EXPECT_FALSE(m.menu->getBtnByIndex(i)->visible) << i;
    auto entry = m.menu->getBtnByIndex(0);
    EXPECT_DOUBLE_EQ(entry->x, 101) << "1 pixel inside the panel";
    EXPECT_DOUBLE_EQ(entry->get_width(), 118) << "2 pixels narrower than the header";
    EXPECT_DOUBLE_EQ(entry->get_height(), 19) << "1 pixel less high than a row";
    EXPECT_DOUBLE_EQ(m.menu->dropPanel->y, 120) << "the list opens below the header";
    // Three rows of 20.
    EXPECT_DOUBLE_EQ(m.menu->dropPanel->get_height(), 60);
    // Indices past either end give null instead of failing.
    EXPECT_FALSE(m.menu->getBtnByIndex(3));
    EXPECT_FALSE(m.menu->getBtnByIndex(-1));
}

TEST(FlxUIDropDownMenu, TheHeaderTogglesTheListAndAClickOutsideClosesIt) {
    InputGame g;
    Menu m(g, {"red", "green", "blue"});
    clickHeader(g, m);
    EXPECT_TRUE(m.open());
    EXPECT_TRUE(m.menu->getBtnByIndex(2)->visible);
    clickHeader(g, m);
    EXPECT_FALSE(m.open());
    clickHeader(g, m);
    // Far from the menu, whose header and open list cover x 100 to 220 and y 100 to 180.
    g.click(700, 500);
    EXPECT_FALSE(m.open()) << "a click outside the menu closes it";
    EXPECT_TRUE(m.calls.empty());
    EXPECT_EQ(menuEvents(g), "");
}

TEST(FlxUIDropDownMenu, ClickingAnEntryChoosesItThenCallsBackThenReports) {
    InputGame g;
    Menu m(g, {"red", "green", "blue"});
    std::string heardDuringCallback;
    // Replaces the callback set by Menu with one that also takes what the screen has heard so far,
    // which shows whether the event came before or after it.
    m.menu->callback = [&](const std::string& id) {
        m.calls.push_back(id);
        heardDuringCallback = g.take();
    };
    auto params = std::make_shared<rt::Array>();
    params->push_back(rt::Dynamic(std::string("colour")));
    m.menu->set_params(params);
    clickHeader(g, m);
    // Discards what the header click reported, so the callback finds nothing older than the entry
    // click.
    g.take();
    clickEntry(g, m, 2);
    EXPECT_EQ(m.menu->get_selectedId(), "2");
    EXPECT_EQ(m.menu->get_selectedLabel(), "blue");
    EXPECT_EQ(m.headerText(), "blue");
    EXPECT_FALSE(m.open());
    EXPECT_EQ(m.calls, (std::vector<std::string>{"2"}));
    EXPECT_EQ(heardDuringCallback.find("click_dropdown"), std::string::npos) << "the callback runs before the event";
    // Looks at the screen's lists directly, before menuEvents takes them. Both lists grow
    // together, so the event's index also finds its params, compared here as the same array
    // object.
    auto screen = g.screen();
    auto at = std::find(screen->heard.begin(), screen->heard.end(), "click_dropdown:2");
    ASSERT_NE(at, screen->heard.end());
    EXPECT_EQ(screen->heardParams[static_cast<size_t>(at - screen->heard.begin())], params);
    EXPECT_EQ(menuEvents(g), "click_dropdown:2") << "entry buttons send no events of their own";

    // Turning the broadcast off silences the event alone; the callback runs a second time.
    m.menu->broadcastToFlxUI = false;
    clickHeader(g, m);
    clickEntry(g, m, 1);
    EXPECT_EQ(m.calls.size(), 2u);
    EXPECT_EQ(menuEvents(g), "");
}

TEST(FlxUIDropDownMenu, ChoosingInCodeSendsNothingAndUnknownChoicesKeepTheOldOne) {
    InputGame g;
    Menu m(g, {"red", "green", "blue"});
    m.menu->set_selectedLabel(std::string("green"));
    EXPECT_EQ(m.menu->get_selectedId(), "1");
    EXPECT_EQ(m.headerText(), "green");
    // No entry has this label, so the choice and the header both stay at green.
    m.menu->set_selectedLabel(std::string("purple"));
    EXPECT_EQ(m.menu->get_selectedLabel(), "green");
    EXPECT_EQ(m.headerText(), "green");
    m.menu->set_selectedId(std::string("9"));
    EXPECT_EQ(m.menu->get_selectedId(), "1");
    // A marker in the header: if setting the id already chosen rewrote the text, "green" would
    // come back.
    m.menu->header->text->set_text("typed over");
    m.menu->set_selectedId(std::string("1"));
    EXPECT_EQ(m.headerText(), "typed over") << "the current id changes nothing";
    m.menu->selectSomething(std::string("2"), std::string("blue"));
    EXPECT_EQ(m.menu->get_selectedId(), "2");
    EXPECT_TRUE(m.calls.empty());
    EXPECT_EQ(g.take(), "");
}

// The automatic direction turns on a single pixel: 640 + 80 = 720 still fits, 641 + 80 = 721 does
// not and the list goes up. A fixed direction ignores the room, even at y 10 or 700.
TEST(FlxUIDropDownMenu, TheDirectionFollowsTheRoomBelow) {
    InputGame g;
    struct Case {
        rt::Float y;
        FlxUIDropDownMenuDropDirection direction;
        bool up;
    };
    // Three rows of 20 below a header of 20: it fits while y + 80 <= 720.
    const std::vector<Case> cases = {
        {640, FlxUIDropDownMenuDropDirection::Automatic, false},
        {641, FlxUIDropDownMenuDropDirection::Automatic, true},
        {10, FlxUIDropDownMenuDropDirection::Up, true},
        {700, FlxUIDropDownMenuDropDirection::Down, false},
    };
    for (const auto& c : cases) {
        Menu m(g, {"a", "b", "c"}, 100, c.y);
        m.menu->set_dropDirection(c.direction);
        EXPECT_EQ(m.menu->dropsUp(), c.up) << c.y;
        // Going up, the panel ends where the header starts: 641 - 60 = 581. Going down, it starts
        // at the header's lower edge: 640 + 20 = 660.
        EXPECT_DOUBLE_EQ(m.menu->dropPanel->y, c.up ? c.y - 60 : c.y + 20) << c.y;
        // Rows run downward in both directions, so the second is 20 below the panel's top.
        EXPECT_DOUBLE_EQ(m.menu->getBtnByIndex(1)->y, m.menu->dropPanel->y + 20) << c.y;
    }
}

// Buttons are dropped or appended to match the new count, and the choice returns to the first
// entry each time.
TEST(FlxUIDropDownMenu, NewDataReplacesTheEntries) {
    InputGame g;
    Menu m(g, {"a", "b", "c", "d"});
    // Held from before the change, since afterwards index 3 has no button to ask for.
    auto surplus = m.menu->getBtnByIndex(3);
    m.menu->setData(entries({"x", "y"}));
    EXPECT_EQ(m.menu->list->size(), 2u);
    EXPECT_FALSE(surplus->exists) << "the surplus buttons are destroyed";
    EXPECT_FALSE(m.menu->hasThis(surplus));
    EXPECT_EQ(m.menu->get_selectedLabel(), "x");
    EXPECT_DOUBLE_EQ(m.menu->dropPanel->get_height(), 40);

    m.menu->setData(entries({"p", "q", "r"}));
    EXPECT_EQ(m.menu->list->size(), 3u);
    // The list is closed, so a button appended to it must start hidden.
    EXPECT_FALSE(m.menu->getBtnByIndex(2)->visible);
    EXPECT_EQ(m.menu->get_selectedLabel(), "p");
    clickHeader(g, m);
    clickEntry(g, m, 2);
    EXPECT_EQ(m.calls, (std::vector<std::string>{"2"})) << "an appended button answers to its own index";
    EXPECT_EQ(menuEvents(g), "click_dropdown:2");
}

// With no entries the id and label are null and the header is blank, yet the header still opens
// the list. Replacing two entries by none ends in the same state, without keeping the old choice.
TEST(FlxUIDropDownMenu, AnEmptyListChoosesNothing) {
    InputGame g;
    Menu m(g, {});
    EXPECT_FALSE(m.menu->get_selectedId());
    EXPECT_FALSE(m.menu->get_selectedLabel());
    EXPECT_EQ(m.headerText(), "");
    clickHeader(g, m);
    EXPECT_TRUE(m.open());

    Menu filled(g, {"a", "b"}, 400, 100);
    filled.menu->setData(entries({}));
    EXPECT_FALSE(filled.menu->get_selectedId()) << "no entry is left to be chosen";
    EXPECT_EQ(filled.headerText(), "");
    EXPECT_TRUE(filled.menu->list->empty());
}

TEST(FlxUIDropDownMenu, HidingKeepsTheListAsItWas) {
    InputGame g;
    Menu m(g, {"a", "b"});
    clickHeader(g, m);
    // Hiding the widget hides its parts but keeps the open state, so showing it again brings the
    // list back with its entries.
    m.menu->set_visible(false);
    EXPECT_FALSE(m.menu->header->visible);
    m.menu->set_visible(true);
    EXPECT_TRUE(m.open());
    EXPECT_TRUE(m.menu->getBtnByIndex(1)->visible);
}

TEST(FlxUIDropDownMenu, LabelsChangeByIdOrIndex) {
    InputGame g;
    Menu m(g, {"a", "b"});
    m.menu->changeLabelById("1", "bee");
    m.menu->changeLabelByIndex(0, "ay");
    // Index -1 and id "7" match no entry; both calls are ignored and the other labels stay.
    m.menu->changeLabelByIndex(-1, "none");
    m.menu->changeLabelById("7", "none");
    EXPECT_EQ(m.menu->getBtnByIndex(0)->getUIText()->text, "ay");
    // The id survives a change of label, so the button is still found under "1".
    EXPECT_EQ(m.menu->getBtnById("1")->getUIText()->text, "bee");
    EXPECT_FALSE(m.menu->getBtnById("7"));
}

TEST(FlxUIDropDownMenu, AnOpenListSilencesTheScreensOtherClickables) {
    InputGame g;
    // Both menus go into the screen's UI root, through which the open one reaches the other.
    auto root = g.screen()->_ui;
    ASSERT_TRUE(root);
    auto menu = rt::make<FlxUIDropDownMenu>(100, 100, entries({"a", "b"}));
    auto other = rt::make<FlxUIDropDownMenu>(400, 100, entries({"c"}));
    root->add(menu);
    root->add(other);
    // Opening sets skipButtonUpdate on the other menu, so a click on the list cannot also work a
    // widget under it; closing lifts it again.
    menu->showList(true);
    EXPECT_TRUE(other->skipButtonUpdate);
    EXPECT_FALSE(menu->skipButtonUpdate) << "the open menu itself is spared";
    menu->showList(false);
    EXPECT_FALSE(other->skipButtonUpdate);
}

TEST(FlxUIDropDownMenu, WritesByNameRunTheSettersAndCheckTheClass) {
    InputGame g;
    Menu m(g, {"a", "b"});
    // The header follows, which shows that the write went through the setter and not straight into
    // a field.
    m.menu->setFieldByName("selectedLabel", rt::Dynamic(std::string("b")));
    EXPECT_EQ(m.headerText(), "b");
    EXPECT_EQ(m.menu->getFieldByName("selectedId").str(), "1");
    // Writes back the value just read, so the direction has to survive the trip through a dynamic
    // value.
    m.menu->setFieldByName("dropDirection", m.menu->getFieldByName("dropDirection"));
    m.menu->setFieldByName("header", rt::Dynamic(rt::make<zazovu::FlxSprite>()));
    EXPECT_FALSE(m.menu->header) << "a sprite that is no header is stored as null";
}
