// Modes switched by a by-name write of `currMode`, element loaders and the value language called by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUITabMenu.h"
#include "tests/engine_layout/LayoutSupport.h"

using layouttest::LayoutGame;

namespace {

// Calls the layout loader's members by name, with dynamic arguments, as code without the C++ types
// would. callByName fetches the member from the object, throws with its name if it is not
// callable, and passes on just the arguments it was given, so a short list exercises the defaults.
// elementValue supplies the XML elements that many of these members take. Each test loads a small
// document into a LayoutGame and then compares the dynamic results with plain values or with the
// typed state of the same FlxUI.
rt::Dynamic callByName(const rt::Ref<rt::Object>& object, const char* name, std::vector<rt::Dynamic> args) {
    rt::Dynamic f = object->getFieldByName(name);
    if (!f.fn()) throw std::runtime_error(std::string("not a method: ") + name);
    return f.fn()->call(args);
}

// parse returns the document, so firstElement() is needed to get the root element the loaders
// expect. The cast to rt::Object gives the base type a dynamic value is made from.
rt::Dynamic elementValue(const std::string& text) {
    return rt::Dynamic(std::static_pointer_cast<rt::Object>(rt::Xml::parse(text)->firstElement()));
}

}  // namespace

// The first default mode is on once the document has loaded, although stored modes have left it.
TEST(FlxUILayoutByName, WritingCurrentModeByNameSwitchesTheMode) {
    LayoutGame g;
    // Two modes are marked as default. If "late" were applied as well, region "a" would be hidden
    // and the first check would read "---" instead of "a--".
    auto ui = g.load(R"(<data>
      <region name="a"/><region name="b"/><region name="c"/>
      <mode name="one" is_default="true"><show name="a"/><hide name="b,c"/></mode>
      <mode name="two"><show name="a,b"/><hide name="c" active="false"/></mode>
      <mode name="late" is_default="true"><hide name="a"/></mode>
    </data>)");
    // Gives one character per region in the order a, b, c: its letter when visible and a dash when
    // hidden, so "ab-" means that only c is hidden.
    auto visible = [&] {
        std::string out;
        for (const char* id : {"a", "b", "c"}) out += ui->getAsset(id)->visible ? id : "-";
        return out;
    };
    EXPECT_EQ(ui->getFieldByName("currMode").str(), "one");
    EXPECT_EQ(visible(), "a--");
    ui->setFieldByName("currMode", rt::Dynamic(std::string("two")));
    EXPECT_EQ(ui->get_currMode(), "two");
    EXPECT_EQ(visible(), "ab-");
    // The hide element of mode "two" carries active="false", so it clears the region's active flag
    // as well as its visibility.
    EXPECT_FALSE(ui->getAsset("c")->active);
    // A mode no one declared only changes the name; switching back applies "one" again.
    ui->setFieldByName("currMode", rt::Dynamic(std::string("none")));
    EXPECT_EQ(ui->get_currMode(), "none");
    EXPECT_EQ(visible(), "ab-");
    ui->setFieldByName("currMode", rt::Dynamic(std::string("one")));
    EXPECT_EQ(visible(), "a--");
}

TEST(FlxUILayoutByName, ElementLoadersAnswerByName) {
    LayoutGame g;
    auto ui = g.load(R"(<data><region name="r"/></data>)");
    auto field =
        callByName(ui, "_loadInputText", {elementValue(R"(<input_text text="typed" width="70"/>)")}).as<zazovu::ui::FlxUIInputText>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text, "typed");
    auto menu = callByName(ui, "_loadTabMenu", {elementValue(R"(<tab_menu width="100" height="50"><tab name="x" label="X"/></tab_menu>)")})
                    .as<zazovu::ui::FlxUITabMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->get_numTabs(), 1);
    // The cursor loader leaves its result in ui->cursorLists, so the checks look there and not at
    // the returned value. The id "r" is resolved to the region loaded at the top.
    callByName(ui, "_loadCursor", {elementValue(R"(<cursor><list ids="r"/></cursor>)")});
    ASSERT_TRUE(ui->cursorLists);
    ASSERT_EQ(ui->cursorLists->size(), 1u);
    EXPECT_EQ((*ui->cursorLists)[0]->at(0), ui->getAsset("r"));
}

// A member reached by name with trailing arguments left out (or null) takes their defaults:
// the compass reads "resize_point", an x with no default starts from 0 on the width axis.
TEST(FlxUILayoutByName, TheValueLanguageAnswersByNameWithItsDefaults) {
    LayoutGame g;
    auto ui = g.load(R"(<data><region name="back" x="10" y="20" width="200" height="100"/></data>)");
    // A compass direction becomes a fraction of the width and the height: "SE" is the right end
    // and the bottom, (1, 1), while "n" is the middle of the top edge, (0.5, 0).
    auto point = callByName(ui, "_loadCompass", {elementValue(R"(<sprite resize_point="SE"/>)")}).as<zazovu::math::FlxPoint>();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 1);
    EXPECT_EQ(point->y, 1);
    // The attribute name must be passed here, because without it the loader would look for
    // resize_point, which this element does not have.
    point = callByName(ui, "_loadCompass", {elementValue(R"(<sprite anchor_point="n"/>)"), rt::Dynamic(std::string("anchor_point"))})
                .as<zazovu::math::FlxPoint>();
    EXPECT_EQ(point->x, 0.5);
    EXPECT_EQ(point->y, 0);
    // Half of the 1280 pixel wide screen is 640, which also shows that the axis left out is the
    // width.
    EXPECT_EQ(callByName(ui, "_loadX", {elementValue(R"(<sprite x="50%"/>)")}).asFloat(), 640);
    EXPECT_EQ(callByName(ui, "_loadX", {elementValue("<sprite/>"), rt::Dynamic()}).asFloat(), 0);
    EXPECT_EQ(callByName(ui, "_loadScale", {elementValue("<sprite/>")}).asFloat(), 1);
    // The right edge is the region's x plus its width: 10 + 200 = 210.
    EXPECT_EQ(callByName(ui, "_getDataSize", {rt::Dynamic(std::string("w")), rt::Dynamic(std::string("back.right"))}).asFloat(), 210);
    // An element without a colour gives opaque white; the cast brings the unsigned literal to the
    // signed type that asInt() returns.
    EXPECT_EQ(callByName(ui, "_loadColor", {elementValue("<sprite/>")}).asInt(), static_cast<rt::Int>(0xFFFFFFFFu));
    EXPECT_EQ(callByName(ui, "getRound", {elementValue(R"(<sprite round="up"/>)")}).enumValue()->constructor, "Ceil");
    // The rounding value from getRound is handed straight to doRound, so the two must agree on its
    // type; 2.5 goes to 3.
    EXPECT_EQ(
        callByName(ui, "doRound", {rt::Dynamic(2.5), callByName(ui, "getRound", {elementValue(R"(<sprite round="round"/>)")})}).asFloat(),
        3);
    // Without a size limit in the element the answer is null and not an empty record, so a caller
    // has to test for null before reading fields.
    EXPECT_TRUE(callByName(ui, "calcMaxMinSize", {elementValue("<sprite/>")}).isNull());
    auto limits = callByName(ui, "calcMaxMinSize", {elementValue(R"(<sprite><min_size width="5"/></sprite>)")});
    ASSERT_TRUE(limits.isRecord());
    EXPECT_EQ(limits.field("min_width").asFloat(), 5);
}

// The records and lists these members answer carry the names the loader reads back.
TEST(FlxUILayoutByName, ConditionsAndFormulasAnswerAsNamedRecordsAndLists) {
    LayoutGame g;
    auto ui = g.load("<data/>");
    // The two-character operator has to be recognised as a whole: splitting "level>=3" at ">"
    // alone would leave "=3" as the value. The value stays text.
    auto condition = callByName(ui, "parseVarValue", {rt::Dynamic(std::string("level>=3"))});
    ASSERT_TRUE(condition.isRecord());
    EXPECT_EQ(condition.field("variable").str(), "level");
    EXPECT_EQ(condition.field("op").str(), ">=");
    EXPECT_EQ(condition.field("value").str(), "3");
    // Two operators in one condition make it unreadable, and the answer is null.
    EXPECT_TRUE(callByName(ui, "parseVarValue", {rt::Dynamic(std::string("a=b=c"))}).isNull());
    // The formula is split into left operand, operator, number and a flag. For "back.width-10pt"
    // the "pt" ending is taken off the number, leaving 10, and the flag is true.
    auto operation = callByName(ui, "_getOperation", {rt::Dynamic(std::string("back.width-10pt"))});
    ASSERT_TRUE(operation.arr());
    ASSERT_EQ(operation.arr()->size(), 4u);
    EXPECT_EQ((*operation.arr())[0].str(), "back.width");
    EXPECT_EQ((*operation.arr())[1].str(), "-");
    EXPECT_EQ((*operation.arr())[2].asFloat(), 10);
    EXPECT_TRUE((*operation.arr())[3].asBool());
    // This one is a static member, so it is looked up on the class and needs no FlxUI instance.
    // With no sub-state open, the leaf is the current state itself.
    rt::Dynamic leaf = zazovu::ui::FlxUI::staticClass().getStaticByName("getLeafUIState").fn()->call({});
    EXPECT_EQ(leaf.object(), std::dynamic_pointer_cast<rt::Object>(zazovu::FlxG::get_state()));
}
