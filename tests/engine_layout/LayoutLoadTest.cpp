/*
 * Loads small layout documents into a FlxUI and checks which widgets come out, with which sizes,
 * and what the screen hears. Each test makes its own LayoutGame, whose 1280 by 720 stage is the
 * base for percentages, aspect ratios and window names. Documents used by include and inject must
 * be put in the game's text library before the load that names them. The loaded containers are
 * mostly not added to the screen; they still reach it, because it is their event receiver.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIRegion.h"
#include "engine/ui/U.h"
#include "tests/engine_layout/LayoutSupport.h"

using layouttest::LayoutGame;
using zazovu::ui::FlxUI;
using zazovu::ui::U;

namespace {
// Parsing gives a document node; the loading code works on the root element inside it.
rt::Ref<rt::Xml> element(const std::string& text) { return rt::Xml::parse(text)->firstElement(); }
}  // namespace

// The "screen" asset is registered by the load itself, as the layout names only "r".
TEST(FlxUILayoutLoad, ALoadedRootRegistersTheScreenAndTellsItsScreenOnce) {
    LayoutGame g;
    auto ui = g.load("<data><region name=\"r\"/></data>");
    auto screen = ui->getAsset("screen");
    ASSERT_TRUE(screen);
    EXPECT_DOUBLE_EQ(screen->get_width(), 1280);
    EXPECT_DOUBLE_EQ(screen->get_height(), 720);
    EXPECT_TRUE(ui->_postLoaded);
    // The record was emptied when the game was built, so this one entry comes from the load alone.
    ASSERT_EQ(g.screen()->heard.size(), 1u);
    EXPECT_EQ(g.screen()->heard[0].name, "finish_load");
    EXPECT_EQ(g.screen()->heard[0].sender.object(), std::static_pointer_cast<rt::Object>(ui));
    auto child = ui->createUI(element("<data/>"));
    // False keeps the search inside the child, which has no "screen" of its own; the plain call on
    // the next line goes on to the parent and finds the parent's.
    EXPECT_FALSE(child->getAsset("screen", false));
    EXPECT_EQ(child->getAsset("screen"), screen);
    auto resized = g.load(R"(<data><screen_override x="10" width="640" height="50%"/></data>)");
    EXPECT_DOUBLE_EQ(resized->getAsset("screen")->get_width(), 640);
    // 50% of the 720 high stage is 360.
    EXPECT_DOUBLE_EQ(resized->getAsset("screen")->get_height(), 360);
    EXPECT_DOUBLE_EQ(resized->getAsset("screen")->x, 10);
}

TEST(FlxUILayoutLoad, OwnAttributesBeatTheKindsDefaultWhichBeatsTheNamedDefinition) {
    LayoutGame g;
    auto ui = g.load(R"(<data>
      <definition name="big" width="200" height="30"/>
      <default name="region" width="100"/>
      <definition name="default:sneaky" width="5"/>
      <region name="own" use_def="big" width="50"/>
      <region name="fromdefault" use_def="big"/>
    </data>)");
    // Three widths compete: 50 on the element, 100 from the region default, 200 from "big". The
    // second region has none of its own and takes 100, yet its height of 30 still comes from
    // "big", as attributes are merged one by one.
    EXPECT_DOUBLE_EQ(ui->getAsset("own")->get_width(), 50);
    EXPECT_DOUBLE_EQ(ui->getAsset("fromdefault")->get_width(), 100);
    EXPECT_DOUBLE_EQ(ui->getAsset("fromdefault")->get_height(), 30);
    // Defaults are stored among the definitions under "default:" and the element name, so a
    // definition may not take a name with that prefix.
    EXPECT_FALSE(ui->getDefinition("default:sneaky"));
    EXPECT_TRUE(ui->getDefinition("default:region"));
}

TEST(FlxUILayoutLoad, IncludesLendTheirDefinitionsAndInjectionsSpliceInPlace) {
    LayoutGame g;
    g.document("shared", R"(<data><definition name="a" width="33"/><point_size value="2"/></data>)");
    g.document("parts", R"(<data><region name="p1"/><region name="p2"/></data>)");
    auto ui =
        g.load(R"(<data><include name="shared"/><region name="first"/><inject name="parts"/><region name="last" use_def="a"/></data>)");
    EXPECT_TRUE(ui->getDefinition("a"));
    EXPECT_DOUBLE_EQ(ui->getAsset("last")->get_width(), 33);
    // A single value sets the point size, and it too is taken over from the included document.
    EXPECT_DOUBLE_EQ(ui->_pointX, 2);
    std::vector<std::string> order;
    // Regions are listed by name and other elements by element name, so an inject left behind
    // would show up. The include stays in the data, while the inject is replaced by p1 and p2 at
    // its own place.
    for (auto& e : ui->_data->elements()) order.push_back(e->nodeName() == "region" ? U::xml_name(e) : e->nodeName());
    EXPECT_EQ(order, (std::vector<std::string>{"include", "first", "p1", "p2", "last"}));
}

TEST(FlxUILayoutLoad, MissingOrSelfInjectingDocumentsEndTheLoad) {
    LayoutGame g;
    g.document("loop", R"(<data><region name="inloop"/><inject name="loop"/></data>)");
    // "nowhere" has no document, and "loop" brings in another inject of itself, which would be
    // expanded without end if nothing stopped it. The load must still reach "after".
    auto ui = g.load(R"(<data><inject name="nowhere"/><inject name="loop"/><region name="after"/></data>)");
    EXPECT_TRUE(ui->getAsset("inloop"));
    EXPECT_TRUE(ui->getAsset("after"));
    EXPECT_TRUE(ui->_data->elementsNamed("inject").empty());
}

TEST(FlxUILayoutLoad, UnknownElementsAreAskedOfTheScreenAndBadDocumentsFailClearly) {
    LayoutGame g;
    auto ui = g.load(R"(<data><gizmo name="g"/><region name="r"/></data>)");
    // An element name the loader does not know is passed to the screen as a request. LayoutScreen
    // answers with an empty value, so no widget is registered.
    EXPECT_EQ(g.screen()->requests, (std::vector<std::string>{"ui_get:gizmo"}));
    EXPECT_FALSE(ui->getAsset("g"));
    struct Case {
        const char* document;
        const char* message;
    };
    // Messages are compared in full, so changing their wording in the loader breaks these cases.
    for (auto c :
         {Case{R"(<data><align axis="horizontal"/></data>)", "FlxUI._alignThing(): <objects> node not found!"},
          Case{R"(<data><align axis="diagonal"><objects value="a"/></align></data>)",
               "FlxUI._alignThing(): axis must be \"horizontal\" or \"vertical\"!"},
          Case{R"(<data><sprite color="notacolour" width="4" height="4"/></data>)", "U.parseHex() unable to parse hex String notacolour"},
          Case{R"(<data><text input="true"/></data>)",
               "FlxUI._loadText(): <text> with input has been deprecated. Use <input_text> instead."}}) {
        try {
            g.load(c.document);
            // Reached only when the load did not throw.
            ADD_FAILURE() << c.document;
        } catch (const rt::Failure& failure) {
            EXPECT_EQ(failure.message(), c.message);
        }
    }
}

TEST(FlxUILayoutLoad, ElementsWithoutUsableSizesBuildNothingHarmful) {
    LayoutGame g;
    auto ui = g.load(R"(<data>
      <sprite name="nosize"/>
      <chrome name="flat" height="0"/>
      <tile_test name="zero" tiles_w="0" tiles_h="-3" width="100" height="60"/>
      <tile_test name="plain" width="100" height="60"/>
      <line name="v" axis="v" width="6" height="50"/>
      <line name="thin" axis="v" thickness="4" height="50"/>
    </data>)");
    auto nosize = ui->getAsset("nosize");
    ASSERT_TRUE(nosize);
    // A chrome with height 0 is not built at all, whereas the sprite without a size above is.
    EXPECT_FALSE(ui->getAsset("flat"));
    EXPECT_TRUE(ui->getAsset("zero"));
    // Asked for 100 by 60, the tile test comes out 60 wide, the smaller of the two.
    EXPECT_DOUBLE_EQ(ui->getAsset("plain")->get_width(), 60);
    EXPECT_DOUBLE_EQ(ui->getAsset("v")->get_width(), 6);
    EXPECT_DOUBLE_EQ(ui->getAsset("v")->get_height(), 50);
    // A vertical line takes its breadth from width, or from thickness when width is absent.
    EXPECT_DOUBLE_EQ(ui->getAsset("thin")->get_width(), 4);
}

TEST(FlxUILayoutLoad, PostLoadBetweenAParentAndACodeBuiltChildEnds) {
    LayoutGame g;
    auto parent = g.load("<data/>");
    // The parent is both the child's event receiver and its third constructor argument, and the
    // parent holds the child as an asset. An event handed down and reported back up could
    // therefore circle for ever.
    auto child = rt::make<FlxUI>(nullptr, std::static_pointer_cast<zazovu::ui::IEventGetter>(parent), parent);
    parent->addAsset(child, "child");
    parent->getEvent("post_load", rt::Dynamic(std::static_pointer_cast<rt::Object>(parent)), {});
    size_t postLoads = 0;
    for (auto& heard : g.screen()->heard) postLoads += heard.name == "post_load";
    // One event in, one heard by the screen: the child's echo must not be passed on again.
    EXPECT_EQ(postLoads, 1u);
}

TEST(FlxUILayoutLoad, LoadConditionsOnTheGameScreen) {
    LayoutGame g;
    auto ui = g.load("<data><variable name=\"level\" value=\"5\"/></data>");
    struct Case {
        const char* condition;
        bool holds;
    };
    // The stage ratio is about 1.778. With 1.5 and tolerance_plus 0.3 the upper limit is 1.8 and
    // the condition holds; with 0.2 it is 1.7 and fails. Resolution limits are inclusive:
    // 1920,1080 differs by exactly the 640,360 allowed. The is="false" case turns a failed match
    // into a true result.
    for (auto c :
         {Case{R"(aspect_ratio="1.78" tolerance="0.01")", true}, Case{R"(aspect_ratio="1.33" tolerance="0.1")", false},
          Case{R"(aspect_ratio="1.33" tolerance="0.1" is="false")", true}, Case{R"(aspect_ratio="1.5" tolerance_plus="0.3")", true},
          Case{R"(aspect_ratio="1.5" tolerance_plus="0.2")", false}, Case{R"(aspect_ratio="1.5" tolerance_minus="0.1")", true},
          Case{R"(aspect_ratio="2")", true}, Case{R"(resolution="1280,720")", true}, Case{R"(resolution="1281,720")", false},
          Case{R"(resolution="1920,1080" tolerance="640,360")", true}, Case{R"(variable="noop")", true},
          Case{R"(variable="level>=3" type="int")", true}, Case{R"(variable="level<3" type="int")", false},
          Case{R"(variable="missing==")", true}})
        EXPECT_EQ(ui->_loadTestSub(element(std::string("<load_if ") + c.condition + "/>")), c.holds) << c.condition;
    // The condition works in two places: inside an element it governs that element, and as a block
    // it governs the elements it contains.
    auto blocked = g.load(R"(<data><region name="shown"/><region name="hidden"><load_if resolution="1,1"/></region>
      <load_if resolution="1,1"><region name="inblock"/></load_if></data>)");
    EXPECT_TRUE(blocked->getAsset("shown"));
    EXPECT_FALSE(blocked->getAsset("hidden"));
    EXPECT_FALSE(blocked->getAsset("inblock"));
}

TEST(FlxUILayoutLoad, VariableConditionsParseAtTheFirstOperatorThatSplitsInTwo) {
    struct Case {
        const char* text;
        const char* variable;
        const char* op;
        const char* value;
    };
    // The order of operators matters. "a!==b" also splits in two at "==", giving "a!" and "b", so
    // "!==" has to be tried earlier; likewise ">=" before "=".
    for (auto c : {Case{"level>=3", "level", ">=", "3"}, Case{"level=3", "level", "=", "3"}, Case{"a!==b", "a", "!==", "b"}}) {
        auto parsed = FlxUI::parseVarValue(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->variable, c.variable);
        EXPECT_EQ(parsed->op, c.op);
        EXPECT_EQ(parsed->value, c.value);
    }
    // Splitting at "=" gives three pieces, so no operator fits and the result is null, as for text
    // without an operator.
    EXPECT_FALSE(FlxUI::parseVarValue("a=b=c"));
    EXPECT_FALSE(FlxUI::parseVarValue("plain"));
}

TEST(FlxUILayoutLoad, WindowOverridesApplyToACopyOnly) {
    LayoutGame g;
    auto ui = g.load(R"(<data><region name="r" width="10"><window name="1280,720"><change width="77"/></window>
      <window name="640,480"><change width="5"/></window></region></data>)");
    EXPECT_DOUBLE_EQ(ui->getAsset("r")->get_width(), 77);
    // The override for 1280,720 gave the widget 77, but the stored document keeps 10, so later
    // reads of it start from what was written.
    EXPECT_EQ(*ui->_data->firstElement()->get("width"), "10");
}

TEST(FlxUILayoutLoad, TagsPointSizesAndFailureChecks) {
    LayoutGame g;
    auto ui = g.load(R"(<data><point_size x="2" y="0"/><region name="t" tags="Alpha,b" height="100"/>
      <failure target="t" property="height" compare="&lt;" value="50%"/></data>)");
    EXPECT_DOUBLE_EQ(ui->_pointX, 2);
    // A point size of 0 is replaced by 1.
    EXPECT_DOUBLE_EQ(ui->_pointY, 1);
    for (const char* tag : {"Alpha", "b"}) {
        auto tagged = ui->getAssetsWithTag(tag);
        ASSERT_TRUE(tagged) << tag;
        EXPECT_EQ(tagged->front(), ui->getAsset("t"));
    }
    EXPECT_FALSE(ui->getAssetsWithTag("alpha")) << "tags keep the case they are written in";
    EXPECT_TRUE(ui->failed);
    // The limit is 50% of 720, so 360; the height of 100 lies below it by 260. A met failure
    // condition sets these fields and does not stop the load.
    EXPECT_DOUBLE_EQ(ui->failed_by, 260);
}

TEST(FlxUILayoutLoad, AlignSpreadsWidgetsBetweenTheBoundsAndALoneWidgetStaysDefined) {
    LayoutGame g;
    // (objects, resize, the x and width each widget ends with)
    struct Case {
        const char* objects;
        const char* resize;
        std::vector<double> xs, widths;
    };
    // The bounds run from 100 to 490, a span of 390. Resized, two widgets share 390 less the
    // spacing of 10, so 190 each, at 100 and 300. Unresized, they stay 80 wide and the gap grows
    // to 230, which puts the second at 410. A lone widget has no gaps to divide the spare room by,
    // so it must simply stay at 100.
    for (const auto& c : {Case{"a,b", "true", {100, 300}, {190, 190}}, Case{"a,b", "false", {100, 410}, {80, 80}},
                          Case{"a", "false", {100}, {80}}, Case{"a", "true", {100}, {390}}}) {
        auto ui = g.load(std::string(R"(<data><region name="back" x="100" y="0" width="400" height="50"/>
          <button name="a" label="A"/><button name="b" label="B"/>
          <align axis="horizontal" spacing="10" resize=")") +
                         c.resize + R"("><objects value=")" + c.objects +
                         R"("/><bounds left="back.left" right="back.right-10"/></align></data>)");
        std::vector<double> xs, widths;
        for (const char* id : {"a", "b"}) {
            // Buttons not named in this case's objects are not aligned, so their positions are
            // left out.
            if (std::string(c.objects).find(id) == std::string::npos) continue;
            auto widget = ui->getAsset(id);
            ASSERT_TRUE(widget) << id;
            xs.push_back(widget->x);
            widths.push_back(widget->get_width());
        }
        EXPECT_EQ(xs, c.xs) << c.objects << " resize " << c.resize;
        EXPECT_EQ(widths, c.widths) << c.objects << " resize " << c.resize;
    }
}
