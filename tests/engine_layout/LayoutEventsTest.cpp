// Widgets built from a layout document, driven by stage mouse and key events: what they report
// reaches the owning screen's getEvent with the widget's name and the element's parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITypedButton.h"
#include "engine/ui/IFlxUIWidget.h"
#include "tests/engine_layout/LayoutSupport.h"

using layouttest::LayoutGame;
using zazovu::FlxSprite;
using zazovu::ui::FlxUI;

namespace {

// The names "A" and "L" are written in upper case on purpose: the tests below find these entries
// as "a" and by lower-case ids.
const char* const document = R"(<data>
  <button name="ok" x="10" y="10" width="80" height="20" label="OK"><param type="string" value="go"/><param type="int" value="7"/></button>
  <checkbox name="agree" x="10" y="60" label="Agree"><param type="string" value="terms"/></checkbox>
  <input_text name="who" x="10" y="100" width="120"><param type="string" value="field"/></input_text>
  <num_stepper name="count" x="10" y="140" step="2" value="3" max="9"><param type="string" value="steps"/></num_stepper>
  <dropdown name="fruit" x="400" y="10"><data name="A" label="Apple"/><data name="b" label="Banana"/></dropdown>
  <radio_group name="size" x="10" y="200"><radio name="s" label="Small"/><radio name="L" label="Large"/><param type="string" value="sizes"/></radio_group>
  <tab_menu name="pages" x="600" y="300" width="300" height="200"><tab name="one" label="One"/><tab name="two" label="Two"/>
    <group name="two"><button name="inpage" x="10" y="10" width="60" height="20" label="P"><param type="string" value="paged"/></button></group></tab_menu>
</data>)";

// "name sender data [params]" for every heard event whose name is among the wanted ones; the
// sender shown by its widget name.
std::vector<std::string> heardOf(LayoutGame& g, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (auto& e : g.screen()->heard) {
        // Other events, such as those a widget sends beside the one under test, are dropped, so
        // the expected lists hold just the named kinds.
        if (std::find(wanted.begin(), wanted.end(), e.name) == wanted.end()) continue;
        std::string sender = "?";
        // The cast gives null for a sender that is no widget, or no object at all, and the line
        // then shows "?"; a widget without a name shows "(none)".
        if (auto widget = dynamic_cast<zazovu::ui::IFlxUIWidget*>(e.sender.object().get())) sender = widget->get_name().value_or("(none)");
        std::string line = e.name + " " + sender + " " + layouttest::describe(e.data);
        // The text is empty just when the event came with a null parameter list; an empty list
        // would show as "[]".
        if (!e.paramsText.empty()) line += " " + e.paramsText;
        out.push_back(line);
    }
    // Clears every event, wanted or not, so each call covers what came since the last one. Asking
    // for a second event name after the same click would find nothing, so pass all names in one
    // call.
    g.screen()->heard.clear();
    return out;
}

struct Loaded {
    LayoutGame g;
    rt::Ref<FlxUI> ui;
    // The container has to be on the screen before it can be driven by input. Loading itself sends
    // events to the screen, so the record is cleared last and a test starts with an empty one.
    Loaded() {
        ui = g.load(document);
        g.screen()->add(ui);
        g.frame(20);
        g.screen()->heard.clear();
    }
    // Null when the widget is of another type than T, so tests assert the result before they use
    // it.
    template <class T>
    rt::Ref<T> get(const std::string& name) {
        return std::dynamic_pointer_cast<T>(ui->getAsset(name));
    }
    // A negative offset means the middle of that axis, and each axis is chosen separately. The
    // button "ok" at 10,10, sized 80 by 20, is clicked at 50,20. The thing's x and y are used as
    // stage positions with no parent offset added, also for parts nested in a widget.
    template <class T>
    void clickOn(const rt::Ref<T>& thing, double dx = -1, double dy = -1) {
        g.click(thing->x + (dx < 0 ? thing->get_width() / 2 : dx), thing->y + (dy < 0 ? thing->get_height() / 2 : dy));
    }
};

}  // namespace

TEST(FlxUILayoutEvents, ClicksOnLayoutWidgetsReachTheScreenWithNamesAndParameters) {
    Loaded l;
    l.clickOn(l.get<FlxSprite>("ok"));
    // A button sends no data of its own, hence "-"; its parameters keep document order and their
    // types, the 7 being an int.
    EXPECT_EQ(heardOf(l.g, {"click_button"}), (std::vector<std::string>{"click_button ok - [go,7]"}));

    auto agree = l.get<zazovu::ui::FlxUICheckBox>("agree");
    ASSERT_TRUE(agree);
    l.clickOn(agree->box);
    // The check box adds a record with its new state after the parameters from the layout, printed
    // as checked=true.
    EXPECT_EQ(heardOf(l.g, {"click_check_box"}), (std::vector<std::string>{"click_check_box agree true [terms,checked=true]"}));
    EXPECT_TRUE(agree->checked);

    auto count = l.get<zazovu::ui::FlxUINumericStepper>("count");
    ASSERT_TRUE(count);
    l.clickOn(count->button_plus);
    l.clickOn(count->button_minus);
    l.clickOn(count->button_minus);
    // From 3 with step 2, one plus gives 5 and two minuses give 3 and then 1; each event carries
    // the value after the step.
    EXPECT_EQ(heardOf(l.g, {"click_numeric_stepper"}),
              (std::vector<std::string>{"click_numeric_stepper count 5 [steps]", "click_numeric_stepper count 3 [steps]",
                                        "click_numeric_stepper count 1 [steps]"}));

    auto size = l.get<zazovu::ui::FlxUIRadioGroup>("size");
    ASSERT_TRUE(size);
    // The radios run from the last radio element to the first: "l" (Large) comes first.
    auto radios = size->getRadios();
    ASSERT_EQ(radios.size(), 2u);
    // Index 1 is the radio written first, "s".
    l.clickOn(radios[1]->box);
    EXPECT_EQ(heardOf(l.g, {"click_radio_group"}), (std::vector<std::string>{"click_radio_group size s [sizes]"}));
    EXPECT_EQ(size->get_selectedId(), "s");

    auto pages = l.get<zazovu::ui::FlxUITabMenu>("pages");
    ASSERT_TRUE(pages);
    auto two = pages->getTab(std::string("two"));
    ASSERT_TRUE(two);
    l.clickOn(two);
    // No brackets here: the tab menu sends no parameter list.
    EXPECT_EQ(heardOf(l.g, {"tab_menu_click"}), (std::vector<std::string>{"tab_menu_click pages two"}));
    EXPECT_EQ(pages->get_selected_tab_id(), "two");

    // A page is a container of its own; its widgets report to the screen all the same.
    auto page = std::dynamic_pointer_cast<FlxUI>(pages->getTabGroup(std::string("two")));
    ASSERT_TRUE(page);
    // The tab click above must have shown the page, since the next click has to land on a button
    // inside it.
    ASSERT_TRUE(page->visible);
    // With false the search stays in this container instead of going on to its parent, which
    // proves that the page itself owns the button.
    auto inPage = page->getAsset("inpage", false);
    ASSERT_TRUE(inPage);
    l.clickOn(inPage);
    EXPECT_EQ(heardOf(l.g, {"click_button"}), (std::vector<std::string>{"click_button inpage - [paged]"}));
}

TEST(FlxUILayoutEvents, ADropDownChoiceReachesTheScreenWithTheLowerCasedEntryName) {
    Loaded l;
    auto fruit = l.get<zazovu::ui::FlxUIDropDownMenu>("fruit");
    ASSERT_TRUE(fruit);
    // The first entry is selected from the start, and its name "A" has become "a" while the label
    // keeps its case.
    EXPECT_EQ(fruit->get_selectedId(), "a");
    EXPECT_EQ(fruit->header->text->text, "Apple");
    // The header click opens the list; the entry button can be clicked only after that.
    l.clickOn(fruit->header, 30, 10);
    auto banana = fruit->getBtnById("b");
    ASSERT_TRUE(banana);
    l.clickOn(banana, 20);
    EXPECT_EQ(heardOf(l.g, {"click_dropdown"}), (std::vector<std::string>{"click_dropdown fruit b"}));
    EXPECT_EQ(fruit->header->text->text, "Banana");
}

TEST(FlxUILayoutEvents, TypingIntoALayoutInputTextReportsEachChange) {
    Loaded l;
    auto who = l.get<zazovu::ui::FlxUIInputText>("who");
    ASSERT_TRUE(who);
    l.clickOn(who);
    // Keys are meant for the field that has focus, so a missed click is caught here and not as a
    // puzzling empty event list.
    ASSERT_TRUE(who->hasFocus);
    l.g.key('H', 'h');
    l.g.key('I', 'i');
    // Key code 8 is backspace; it produces no character, so the character code stays 0.
    l.g.key(8);
    l.g.frame(20);
    // Each key gives two events, first the kind of edit and then change_input_text. The text after
    // the edit is both the data and a value record behind the layout's own parameter; that record
    // is replaced each time, not piled up, so every list has two entries.
    EXPECT_EQ(heardOf(l.g, {"change_input_text", "input_input_text", "delete_input_text"}),
              (std::vector<std::string>{"input_input_text who h [field,value=h]", "change_input_text who h [field,value=h]",
                                        "input_input_text who hi [field,value=hi]", "change_input_text who hi [field,value=hi]",
                                        "delete_input_text who h [field,value=h]", "change_input_text who h [field,value=h]"}));
}
