// The composite widget elements: input texts, steppers, drop-downs, radio groups, tab menus,
// and the cursor lists and tooltips they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FlxSubState.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUIList.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "engine/ui/FlxUIRegion.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/TooltipStyle.h"
#include "platform/display/PictureBudget.h"
#include "runtime/Failure.h"
#include "tests/engine_layout/LayoutSupport.h"
#include "tests/support/TraceCapture.h"

using layouttest::LayoutGame;
using layouttest::loadOne;
using zazovu::FlxSprite;
using zazovu::ui::FlxInputText;
using zazovu::ui::FlxUI;
using zazovu::ui::FlxUIInputText;
using zazovu::ui::FlxUINumericStepper;

namespace {

// Builds composite widgets from short XML documents and checks the widget state that the loader
// leaves behind. Single elements go through loadOne under the name "w"; documents with definitions
// or several widgets are loaded whole, and their parts are fetched with getAsset and cast to the
// concrete type. failureOf returns the message of an rt::Failure raised while loading, or an empty
// string when the element loads; other exceptions pass through it. Tooltips do not stay with the
// widget but go to the manager of the game's screen, which the tests inspect separately.
std::string failureOf(LayoutGame& g, const std::string& element) {
    try {
        g.load("<data>" + element + "</data>");
    } catch (const rt::Failure& failure) {
        return failure.message();
    }
    return "";
}

}  // namespace

TEST(FlxUILayoutComposites, InputTextAttributes) {
    LayoutGame g;
    // An element with nothing but a name shows the defaults: 100 wide, size 8, transparent
    // background, no case or character restriction.
    auto plain = loadOne<FlxUIInputText>(g, R"(<input_text name="w"/>)");
    ASSERT_TRUE(plain);
    EXPECT_DOUBLE_EQ(plain->get_fieldWidth(), 100);
    EXPECT_EQ(plain->text, "");
    EXPECT_EQ(plain->get_size(), 8);
    EXPECT_EQ(plain->backgroundColor, 0);
    EXPECT_EQ(plain->forceCase, FlxInputText::ALL_CASES);
    EXPECT_EQ(plain->filterMode, FlxInputText::NO_FILTER);
    EXPECT_FALSE(plain->get_passwordMode());
    // Kept for the last check of this test, where height="0" must leave the field as tall as it is
    // here.
    rt::Float ownHeight = plain->get_height();

    struct Case {
        const char* attributes;
        rt::Int forceCase, filter;
    };
    // Keywords are matched without regard to case, as "UPPER" and "Only_Alpha" show. An unknown
    // word such as "caps" or "digits" is no error and leaves the field unrestricted.
    for (const auto& c : {Case{R"(force_case="UPPER")", FlxInputText::UPPER_CASE, FlxInputText::NO_FILTER},
                          Case{R"(force_case="lower_case")", FlxInputText::LOWER_CASE, FlxInputText::NO_FILTER},
                          Case{R"(force_case="caps")", FlxInputText::ALL_CASES, FlxInputText::NO_FILTER},
                          Case{R"(filter="Only_Alpha")", FlxInputText::ALL_CASES, FlxInputText::ONLY_ALPHA},
                          Case{R"(filter="alpha_numeric")", FlxInputText::ALL_CASES, FlxInputText::ONLY_ALPHANUMERIC},
                          Case{R"(filter="NUM")", FlxInputText::ALL_CASES, FlxInputText::ONLY_NUMERIC},
                          Case{R"(filter="digits")", FlxInputText::ALL_CASES, FlxInputText::NO_FILTER}}) {
        auto field = loadOne<FlxUIInputText>(g, std::string("<input_text name=\"w\" ") + c.attributes + "/>");
        ASSERT_TRUE(field) << c.attributes;
        EXPECT_EQ(field->forceCase, c.forceCase) << c.attributes;
        EXPECT_EQ(field->filterMode, c.filter) << c.attributes;
    }

    struct Failing {
        const char* attributes;
        const char* attribute;
    };
    // Single-letter values are refused with a failure instead of falling back as unknown words do,
    // and the message names the attribute at fault.
    for (const auto& c : {Failing{R"(force_case="L")", "force_case"}, Failing{R"(force_case="u")", "force_case"},
                          Failing{R"(filter="a_n")", "filter"}, Failing{R"(filter="N")", "filter"}}) {
        EXPECT_EQ(failureOf(g, std::string("<input_text name=\"w\" ") + c.attributes + "/>"),
                  std::string("FlxUI._loadInputText(): 1 letter values have been deprecated (") + c.attribute + " attribute).")
            << c.attributes;
    }

    auto styled = loadOne<FlxUIInputText>(
        g,
        R"(<input_text name="w" text="Name" width="80" size="12" color="0xff112233" background="0xFF445566" password_mode="true" height="40">
               <param type="string" value="p"/></input_text>)");
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->text, "Name");
    EXPECT_DOUBLE_EQ(styled->get_fieldWidth(), 80);
    EXPECT_EQ(styled->get_size(), 12);
    // The mask drops the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(styled->color & 0xFFFFFF, 0x112233);
    // The background keeps its alpha byte. The cast is needed because 0xFF445566 is too large for
    // a signed 32-bit number.
    EXPECT_EQ(static_cast<uint32_t>(styled->backgroundColor), 0xFF445566u);
    EXPECT_TRUE(styled->get_passwordMode());
    EXPECT_DOUBLE_EQ(styled->get_height(), 40);
    ASSERT_TRUE(styled->params);
    EXPECT_EQ((*styled->params)[0].str(), "p");

    // An unreadable background is transparent black; a height below 1 leaves the field's own.
    auto lax = loadOne<FlxUIInputText>(g, R"(<input_text name="w" background="nonsense" height="0"/>)");
    ASSERT_TRUE(lax);
    EXPECT_EQ(lax->backgroundColor, 0);
    EXPECT_DOUBLE_EQ(lax->get_height(), ownHeight);
}

TEST(FlxUILayoutComposites, StepperAttributesAndParts) {
    LayoutGame g;
    // One row holds the attributes and the complete state expected from them, so a row that sets
    // nothing also pins down the defaults, such as a range of 0 to 10 and a step of 1.
    struct Case {
        const char* attributes;
        rt::Float step, value, min, max;
        rt::Int decimals, stack;
        bool percent;
    };
    // "stack" is read first and "stacking" only when "stack" is empty: stack="" with stacking="V"
    // is vertical, and stack="vert" wins over stacking="h". A word that is neither, such as
    // "diagonal", gives horizontal.
    const rt::Int H = FlxUINumericStepper::STACK_HORIZONTAL, V = FlxUINumericStepper::STACK_VERTICAL;
    for (const auto& c :
         {Case{"", 1, 0, 0, 10, 0, H, false},
          Case{R"(step="0.5" value="2" min="-4" max="4" decimals="2" percent="true")", 0.5, 2, -4, 4, 2, H, true},
          Case{R"(stack="" stacking="V")", 1, 0, 0, 10, 0, V, false}, Case{R"(stack="vert" stacking="h")", 1, 0, 0, 10, 0, V, false},
          Case{R"(stack="diagonal")", 1, 0, 0, 10, 0, H, false}}) {
        auto stepper = loadOne<FlxUINumericStepper>(g, std::string("<num_stepper name=\"w\" ") + c.attributes + "/>");
        ASSERT_TRUE(stepper) << c.attributes;
        EXPECT_DOUBLE_EQ(stepper->stepSize, c.step) << c.attributes;
        EXPECT_DOUBLE_EQ(stepper->value, c.value) << c.attributes;
        EXPECT_DOUBLE_EQ(stepper->min, c.min) << c.attributes;
        EXPECT_DOUBLE_EQ(stepper->max, c.max) << c.attributes;
        EXPECT_EQ(stepper->decimals, c.decimals) << c.attributes;
        EXPECT_EQ(stepper->stack, c.stack) << c.attributes;
        EXPECT_EQ(stepper->isPercent, c.percent) << c.attributes;
        // Without param children the list is null and not empty, so code that reads params must
        // test it first.
        EXPECT_FALSE(stepper->params) << c.attributes;
    }
    // These element names are further spellings of num_stepper and must build the same widget.
    for (const char* name : {"numeric_stepper", "numstepper"})
        EXPECT_TRUE(loadOne<FlxUINumericStepper>(g, std::string("<") + name + " name=\"w\"/>")) << name;

    // The first text, plus and minus children are the stepper's own parts.
    auto built = loadOne<FlxUINumericStepper>(g, R"(<num_stepper name="w" value="3">
        <text width="60" size="14"/><text width="10"/>
        <plus label="up" width="30" height="12"/><minus label="down" width="34" height="12"/>
        <param type="int" value="5"/></num_stepper>)");
    ASSERT_TRUE(built);
    ASSERT_TRUE(built->text_field);
    // The second text element is 10 wide, so a width of 60 proves that the first one was taken.
    EXPECT_DOUBLE_EQ(built->text_field->get_fieldWidth(), 60);
    EXPECT_EQ(built->text_field->get_size(), 14);
    // The text element gives no text of its own; the field shows the stepper's value.
    EXPECT_EQ(built->text_field->text, "3");
    // The casts are needed to reach getUIText(), through which the labels are checked.
    auto plus = std::dynamic_pointer_cast<zazovu::ui::FlxUIButton>(built->button_plus);
    auto minus = std::dynamic_pointer_cast<zazovu::ui::FlxUIButton>(built->button_minus);
    ASSERT_TRUE(plus && minus);
    ASSERT_TRUE(plus->getUIText() && minus->getUIText());
    EXPECT_EQ(plus->getUIText()->text, "up");
    EXPECT_EQ(minus->getUIText()->text, "down");
    ASSERT_TRUE(built->params);
    EXPECT_EQ((*built->params)[0].asInt(), 5);
}

TEST(FlxUILayoutComposites, DropDownItemsAndHeaderParts) {
    LayoutGame g;
    using zazovu::ui::FlxUIDropDownMenu;
    // The asset child has no effect here, since the data children already supply the items. That
    // is why the list has two entries and "ignored" finds no button.
    auto withData = loadOne<FlxUIDropDownMenu>(g, R"(<dropdown name="w">
        <data name="Foo" label="First Thing"/><data name="bar" label="Bar"/><asset def="item" name="ignored"/></dropdown>)");
    ASSERT_TRUE(withData);
    ASSERT_TRUE(withData->list);
    ASSERT_EQ(withData->list->size(), 2u);
    // Item names are lower-cased to make ids, so "Foo" is selected as "foo" while its label keeps
    // its capitals. The first item is selected without being asked for.
    EXPECT_EQ(withData->get_selectedId(), "foo");
    EXPECT_EQ(withData->get_selectedLabel(), "First Thing");
    EXPECT_TRUE(withData->getBtnById("bar"));
    EXPECT_FALSE(withData->getBtnById("ignored"));

    auto empty = loadOne<FlxUIDropDownMenu>(g, R"(<pulldown_menu name="w"/>)");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->get_selectedId());
    // Either form of "no items" is accepted, a null list or an empty one.
    EXPECT_TRUE(!empty->list || empty->list->empty());

    // Ready-made items come from definitions; a missing definition is skipped.
    auto ui = g.load(R"(<data>
        <definition name="item" label="From Def" width="90" height="20"/>
        <definition name="caption" text="Given" width="80"/>
        <dropdown name="w" label_def="caption" back_def="nowhere"><asset def="item" name="One"/><asset def="absent" name="two"/><asset def="item" id="three"/></dropdown>
        <dropdown name="v" label="Pick" label_def="caption"><data name="x" label="X"/></dropdown></data>)");
    auto fromAssets = std::dynamic_pointer_cast<FlxUIDropDownMenu>(ui->getAsset("w"));
    ASSERT_TRUE(fromAssets);
    ASSERT_TRUE(fromAssets->list);
    // Three assets are given, but "absent" names no definition, so two items remain. The unknown
    // back_def does not stop the menu from being built either.
    ASSERT_EQ(fromAssets->list->size(), 2u);
    // The item is named after the asset element and not after its definition, which both items
    // share; again the name is lower-cased.
    EXPECT_EQ((*fromAssets->list)[0]->name, "one");
    // An asset may carry "id" in place of "name".
    EXPECT_EQ((*fromAssets->list)[1]->name, "three");
    ASSERT_TRUE(fromAssets->header && fromAssets->header->text);
    // The width of 80 comes from the "caption" definition, which shows that the header text was
    // built from it.
    EXPECT_DOUBLE_EQ(fromAssets->header->text->get_fieldWidth(), 80);
    auto relabelled = std::dynamic_pointer_cast<FlxUIDropDownMenu>(ui->getAsset("v"));
    ASSERT_TRUE(relabelled && relabelled->header && relabelled->header->text);
    // A label given on the drop-down itself does not displace the definition: the header text
    // still has its width of 80.
    EXPECT_DOUBLE_EQ(relabelled->header->text->get_fieldWidth(), 80);
}

// A part whose definition fails to build (a colour that is no colour) is left out, the menu
// making its own in its place, and the failure is reported with the drop-down it belongs to.
TEST(FlxUILayoutComposites, DropDownPartsThatFailToBuildAreLeftOutAndReported) {
    LayoutGame g;
    using zazovu::ui::FlxUIDropDownMenu;
    // The capture has to exist before the document is loaded, because the failures are reported
    // during loading.
    testsupport::TraceCapture traces;
    // The drop-down is written as "Menu" but stored as "menu". getAsset needs the lower-case form,
    // while the reports quote the name as it stands in the document.
    auto ui = g.load(R"(<data>
        <definition name="item" label="Fine" width="90" height="20"/>
        <definition name="typo" label="Typo" color="nope"/>
        <definition name="caption" text="Given" width="80" color="nope"/>
        <dropdown name="Menu" label_def="caption" button_def="typo"><asset def="item" name="one"/><asset def="typo" name="two"/></dropdown>
        <text name="after" text="still loaded"/></data>)");
    auto menu = std::dynamic_pointer_cast<FlxUIDropDownMenu>(ui->getAsset("menu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->list);
    // Only the item with the bad colour is dropped; its neighbour, built from a sound definition,
    // stays.
    ASSERT_EQ(menu->list->size(), 1u);
    EXPECT_EQ((*menu->list)[0]->name, "one");
    ASSERT_TRUE(menu->header);
    EXPECT_TRUE(menu->header->text && menu->header->button) << "the menu makes the parts left out";
    EXPECT_TRUE(ui->getAsset("after")) << "the rest of the layout loads";
    // Each part that failed has its own report, naming the attribute or the item, the definition
    // used and the reason, so one bad definition used twice is reported twice.
    for (const char* part : {"label_def \"caption\"", "button_def \"typo\"", "item \"two\" (def \"typo\")"})
        EXPECT_TRUE(traces.contains(std::string("layout element <dropdown name=\"Menu\">: its ") + part +
                                    " is left out: U.parseHex() unable to parse hex String nope"))
            << part;

    // A part refused for its picture is not left out: the layout is refused, as for any element.
    try {
        g.load(R"(<data><definition name="huge" width="9000" height="9000"/><dropdown name="d" button_def="huge"/></data>)");
        // Reached only when load returns normally, which would mean that the oversized picture was
        // accepted.
        ADD_FAILURE() << "a 9000 x 9000 button was made";
    } catch (const platform::display::PictureBudgetExceeded& refused) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the message is left open and printed on a mismatch.
        EXPECT_EQ(refused.message().rfind("layout element <dropdown name=\"d\">: a picture of 9000 x 9000 pixels", 0), 0u)
            << refused.message();
    }
}

TEST(FlxUILayoutComposites, RadioGroupsReverseTheirRadiosAndMeetEachWithItsElement) {
    LayoutGame g;
    using zazovu::ui::FlxUIRadioGroup;
    auto ui = g.load(R"(<data>
      <radio_group name="w" radio_width="14" radio_height="12" label_width="120" y_space="30" text_x="3" text_y="-2">
        <radio name="a" label="Alpha"><tooltip text="about a"/></radio><radio id="B" label="Beta"/><radio name="c" label="Gamma"/>
        <button name="prev" x="1" y="2"/><button name="previous" x="5" y="6"/><button name="next" x="7" y="8"/>
        <text size="10" color="0xff223344"/>
      </radio_group>
      <radio_group name="fixed" width="200" height="0"><radio name="only"/></radio_group>
      <radio_group name="zero" width="0"><radio name="only"/></radio_group>
    </data>)");
    auto group = std::dynamic_pointer_cast<FlxUIRadioGroup>(ui->getAsset("w"));
    ASSERT_TRUE(group);
    // The document lists a, B, c. The ids come out reversed and in lower case, and the radio that
    // has only an "id" is included. The labels must be reversed in the same way to stay paired
    // with them.
    EXPECT_EQ(group->_ids, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(group->_labels, (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
    EXPECT_EQ(group->_width, 14);
    EXPECT_EQ(group->_height, 12);
    EXPECT_EQ(group->_label_width, 120);
    EXPECT_DOUBLE_EQ(group->_y_space, 30);
    // The group has radio sizes but no width or height of its own, so its size is not fixed.
    EXPECT_FALSE(group->fixedSize);
    auto radios = group->getRadios();
    ASSERT_EQ(radios.size(), 3u);
    for (auto& radio : radios) {
        EXPECT_DOUBLE_EQ(radio->textX, 3);
        EXPECT_DOUBLE_EQ(radio->textY, -2);
    }
    ASSERT_TRUE(group->activeStyle);
    ASSERT_TRUE(group->activeStyle->font);
    // The text child supplies the style of the labels; the group "zero", which has none, gets no
    // active style at all.
    EXPECT_EQ(group->activeStyle->font->get_size(), 10);

    // The tooltip of radio "a" sits over the button of the check box made for "a".
    auto manager = g.screen()->tooltips;
    ASSERT_TRUE(manager);
    // Only one of the radios carries a tooltip, so exactly one is registered.
    ASSERT_EQ(manager->list.size(), 1u);
    EXPECT_EQ(manager->list[0]->data->title, "about a");
    // Because of the reversal the first radio element ends up at index 2. Pairing elements and
    // radios by the same index would put this tooltip on "c".
    auto radioA = radios[2];
    EXPECT_EQ(group->getId(2), "a");
    // Both sides are compared as rt::Object, so this tests that they are the same button object.
    EXPECT_EQ(manager->list[0]->btn, std::dynamic_pointer_cast<rt::Object>(radioA->button));

    auto fixed = std::dynamic_pointer_cast<FlxUIRadioGroup>(ui->getAsset("fixed"));
    ASSERT_TRUE(fixed);
    // A width above zero is enough to fix the size, even beside height="0"; width="0" counts as
    // not given.
    EXPECT_TRUE(fixed->fixedSize);
    auto zero = std::dynamic_pointer_cast<FlxUIRadioGroup>(ui->getAsset("zero"));
    ASSERT_TRUE(zero);
    EXPECT_FALSE(zero->fixedSize);
    EXPECT_FALSE(zero->activeStyle);
}

TEST(FlxUILayoutComposites, TabMenusTakeTheirTabDefinitionBackgroundAndPages) {
    LayoutGame g;
    using zazovu::ui::FlxUITabMenu;
    // The first menu relies on defaults and the second sets the options, so the two can be
    // compared field by field.
    auto ui = g.load(R"(<data>
      <tab_menu name="plain" width="300" height="200">
        <tab name="b" label="Bee"><tooltip text="second"/></tab><tab name="a" label="Ay"/><tab label="nameless"/>
        <group name="page_a"><region name="inner" width="20" height="10"/></group>
      </tab_menu>
      <definition name="wide_tab" width="70" height="30"/>
      <tab_menu name="sized" width="300" height="200" back_type="Region" spacing="4" tab_x="2" tab_y="3">
        <tab name="one" use_def="wide_tab"/><tab name="two"/>
        <stacking toggled="BACK"/>
      </tab_menu>
    </data>)");
    auto plain = std::dynamic_pointer_cast<FlxUITabMenu>(ui->getAsset("plain"));
    ASSERT_TRUE(plain);
    // Three tab elements are given, but the one without a name is left out.
    ASSERT_EQ(plain->get_numTabs(), 2);
    EXPECT_TRUE(plain->_stretch_tabs);  // the tab definition (the first tab) gives no width
    // The spacing is optional, and an unset value is kept apart from a spacing of 0.
    EXPECT_FALSE(plain->_tab_spacing);
    // The default stacking puts the toggled tab in front and the others at the back.
    EXPECT_EQ(plain->_tab_stacking, (std::vector<std::string>{"front", "back"}));
    EXPECT_FALSE(std::dynamic_pointer_cast<zazovu::ui::FlxUIRegion>(plain->_back));
    EXPECT_EQ(plain->_tabs->at(0)->name, "a");  // sorted by name
    auto tabB = std::dynamic_pointer_cast<zazovu::ui::FlxUIButton>(plain->getTab(std::string("b")));
    ASSERT_TRUE(tabB && tabB->label);
    EXPECT_EQ(tabB->label->color & 0xFFFFFF, 0xFFFFFF);
    // A group becomes a page that is an FlxUI of its own, so the region inside it is looked up on
    // the page and not on the outer layout.
    auto page = std::dynamic_pointer_cast<FlxUI>(plain->getTabGroup(std::string("page_a")));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->getAsset("inner", false));
    auto manager = g.screen()->tooltips;
    ASSERT_TRUE(manager);
    // The first tab stands for all the others, its tooltip included.
    ASSERT_EQ(manager->list.size(), 2u);
    // Tooltips are registered in document order, b before a, although the tabs themselves are
    // sorted by name.
    EXPECT_EQ(manager->list[0]->btn, std::dynamic_pointer_cast<rt::Object>(tabB));
    EXPECT_EQ(manager->list[1]->btn, std::dynamic_pointer_cast<rt::Object>(plain->getTab(std::string("a"))));
    // Tab "a" has no tooltip element of its own; the text "second" was written on "b", the first
    // tab in the document.
    EXPECT_EQ(manager->list[1]->data->title, "second");

    auto sized = std::dynamic_pointer_cast<FlxUITabMenu>(ui->getAsset("sized"));
    ASSERT_TRUE(sized);
    EXPECT_TRUE(std::dynamic_pointer_cast<zazovu::ui::FlxUIRegion>(sized->_back));
    EXPECT_FALSE(sized->_stretch_tabs);  // the last use_def names a definition with a width
    ASSERT_TRUE(sized->_tab_spacing);
    EXPECT_DOUBLE_EQ(*sized->_tab_spacing, 4);
    // Only "toggled" is given. It is lower-cased and replaces the default "front", while the other
    // entry keeps its default "back".
    EXPECT_EQ(sized->_tab_stacking, (std::vector<std::string>{"back", "back"}));
    ASSERT_TRUE(sized->_tab_offset);
    EXPECT_DOUBLE_EQ(sized->_tab_offset->x, 2);
    EXPECT_DOUBLE_EQ(sized->_tab_offset->y, 3);
    // Only "one" names the definition, yet "two" is also 70 wide, because one tab definition
    // serves the whole menu.
    for (const char* name : {"one", "two"}) {
        auto tab = sized->getTab(std::string(name));
        ASSERT_TRUE(tab) << name;
        EXPECT_DOUBLE_EQ(tab->get_width(), 70) << name;
    }
}

TEST(FlxUILayoutComposites, CursorListsFindWidgetsHereThenInTheParent) {
    LayoutGame g;
    // The child is created through the parent, which is what lets its cursor lists fall back on
    // the parent's widgets.
    auto parent = g.load(R"(<data><region name="b"/><region name="a"/></data>)");
    auto child = parent->createUI(rt::Xml::parse(R"(<data><region name="a"/><region name=" b"/>
        <cursor><list ids="a,b"/><list ids="a, b,zz"/><list ids=""/></cursor></data>)")
                                      ->firstElement());
    ASSERT_TRUE(child->cursorLists);
    ASSERT_EQ(child->cursorLists->size(), 3u);
    auto& first = *(*child->cursorLists)[0];
    // "a" exists in both layouts and the child's own wins. "b" is found only in the parent, since
    // the child's region is named " b" with a leading space.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], child->getAsset("a", false));
    EXPECT_EQ(first[1], parent->getAsset("b", false));
    auto& second = *(*child->cursorLists)[1];
    // Ids are split at commas but not trimmed, so "a, b,zz" looks for " b" and finds the child's
    // region. "zz" exists nowhere and is dropped, leaving two entries.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1], child->getAsset(" b", false));
    // An empty ids attribute still produces a list, so the positions of the lists match the list
    // elements.
    EXPECT_TRUE((*child->cursorLists)[2]->empty());
    auto none = g.load(R"(<data><cursor/></data>)");
    // A cursor element without list children leaves the pointer null instead of making an empty
    // collection.
    EXPECT_FALSE(none->cursorLists);
}

TEST(FlxUILayoutComposites, TooltipPaddingsReadTheirOwnAxis) {
    LayoutGame g;
    // Each row holds the padding attributes and the four resulting paddings. The percentages
    // differ by axis, so a side that is read against the wrong one shows up as 72 instead of 128
    // or the reverse.
    struct Case {
        const char* attributes;
        rt::Int left, right, top, bottom;
    };
    // On the 1280 × 720 screen a tenth is 128 across and 72 down.
    for (const auto& c : {Case{R"(pad_left="10%" pad_right="1" pad_top="10%" pad_bottom="2")", 128, 1, 72, 2},
                          Case{R"(pad_all="10%" pad_left="3")", 72, 72, 72, 72}, Case{R"(pad_all="-1" pad_top="5")", 0, 0, 5, 0}}) {
        auto ui = g.load("<data/>");
        // The loader is called directly on an empty layout, so no widget is needed to carry the
        // tooltip.
        auto data = ui->_loadTooltipData(rt::Xml::parse(std::string("<tooltip text=\"t\" ") + c.attributes + "/>")->firstElement());
        ASSERT_TRUE(data && data->style) << c.attributes;
        // In the second row pad_all="10%" is taken from the height, 72, for all four sides and
        // overrides pad_left="3". In the third, pad_all="-1" counts as not given, so pad_top="5"
        // is used and the sides without a value get 0.
        EXPECT_EQ(data->style->leftPadding, c.left) << c.attributes;
        EXPECT_EQ(data->style->rightPadding, c.right) << c.attributes;
        EXPECT_EQ(data->style->topPadding, c.top) << c.attributes;
        EXPECT_EQ(data->style->bottomPadding, c.bottom) << c.attributes;
    }
}

TEST(FlxUILayoutComposites, TooltipsAreRegisteredOnlyWithAnOpenUIScreen) {
    LayoutGame g;
    // The manager belongs to the UI screen, so it is fetched before a sub-state covers that screen
    // and stays the one being counted throughout.
    auto manager = g.screen()->tooltips;
    ASSERT_TRUE(manager);
    const std::string document = R"(<data><button name="b" label="B"><tooltip text="Hi"/></button></data>)";
    size_t before = manager->list.size();
    g.screen()->openSubState(rt::make<zazovu::FlxSubState>());
    // A sub-state is switched in by a frame, not by the call alone; the check after it makes sure
    // that the screen really is covered before the layout is loaded.
    g.frame(20);
    ASSERT_TRUE(g.screen()->subState);
    auto covered = g.load(document);
    EXPECT_TRUE(covered->getAsset("b")) << "the button is built all the same";
    EXPECT_EQ(manager->list.size(), before) << "a plain sub-screen on top has no manager to take it";
    g.screen()->closeSubState();
    // Closing needs a frame in the same way. Loading before it would still meet the covered
    // screen.
    g.frame(20);
    ASSERT_FALSE(g.screen()->subState);
    g.load(document);
    // The count rises by one and not two: the tooltip turned away earlier was not kept for later.
    EXPECT_EQ(manager->list.size(), before + 1) << "with the UI screen on top, it is registered";
}
