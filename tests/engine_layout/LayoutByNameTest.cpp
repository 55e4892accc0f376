// Modes switched by a by-name write of `currMode`, and element loaders called by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUITabMenu.h"
#include "tests/engine_layout/LayoutSupport.h"

using layouttest::LayoutGame;

namespace {

rt::Dynamic callByName(const rt::Ref<rt::Object>& object, const char* name, std::vector<rt::Dynamic> args) {
    rt::Dynamic f = object->getFieldByName(name);
    if (!f.fn()) throw std::runtime_error(std::string("not a method: ") + name);
    return f.fn()->call(args);
}

rt::Dynamic element(const std::string& text) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(rt::Xml::parse(text)->firstElement())); }

}  // namespace

// The first default mode is on once the document has loaded, although stored modes have left it.
TEST(FlxUILayoutByName, WritingCurrentModeByNameSwitchesTheMode) {
    LayoutGame g;
    auto ui = g.load(R"(<data>
      <region name="a"/><region name="b"/><region name="c"/>
      <mode name="one" is_default="true"><show name="a"/><hide name="b,c"/></mode>
      <mode name="two"><show name="a,b"/><hide name="c" active="false"/></mode>
      <mode name="late" is_default="true"><hide name="a"/></mode>
    </data>)");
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
    auto field = callByName(ui, "_loadInputText", {element(R"(<input_text text="typed" width="70"/>)")}).as<zazovu::ui::FlxUIInputText>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text, "typed");
    auto menu = callByName(ui, "_loadTabMenu", {element(R"(<tab_menu width="100" height="50"><tab name="x" label="X"/></tab_menu>)")})
                    .as<zazovu::ui::FlxUITabMenu>();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->get_numTabs(), 1);
    callByName(ui, "_loadCursor", {element(R"(<cursor><list ids="r"/></cursor>)")});
    ASSERT_TRUE(ui->cursorLists);
    ASSERT_EQ(ui->cursorLists->size(), 1u);
    EXPECT_EQ((*ui->cursorLists)[0]->at(0), ui->getAsset("r"));
}
