/*
 * Checks how tooltip descriptions in layout XML turn into TooltipData and styles. Some tests hand
 * a single element straight to _loadTooltipData; others start a whole screen through
 * LaidOutScreen, so that the layout's default entry travels through the state into its tooltip
 * manager. Later elements are then merged with that default, and the last test covers the merging
 * function alone. Values the XML leaves out are either absent or marked with -1, and the checks
 * tell these apart from a real zero.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUITooltip.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "tests/engine_uistate/UIStateSupport.h"
#include "tests/support/GameHarness.h"

using uistate::RecordingUIState;
using zazovu::FlxG;
using zazovu::ui::FlxUI;
using zazovu::ui::FlxUITooltip;

namespace {

// parse gives the document node, so the element itself is its first child.
rt::Ref<rt::Xml> element(const std::string& text) { return rt::Xml::parse(text)->firstElement(); }

// A running UI screen whose layout document is the given text.
struct LaidOutScreen {
    // Members are built in this order and destroyed in reverse, so the asset library exists before
    // the harness starts and outlives both it and the state.
    uistate::TextAssets assets;
    enginegame::GameHarness harness;
    rt::Ref<RecordingUIState> state = rt::make<RecordingUIState>();
    explicit LaidOutScreen(const std::string& layout) {
        // The text and the id must be in place before the switch, because the state looks for its
        // layout while it is being created. The id "screen" leads to assets/xml/screen.xml. The
        // frame after the switch lets the new state take over before a test looks at it.
        assets.library->texts["assets/xml/screen.xml"] = layout;
        state->_xml_id = std::string("screen");
        harness.frame(10);
        FlxG::switchState(state);
        harness.frame(10);
    }
};

const char* const defaultTooltipLayout =
    "<data><default id='tooltip' background='0xFF336699' border='2' border_color='0xFF00FF00' pad_all='4'>"
    "<title size='12' color='0xFF112233'/><body width='150'/></default></data>";

}  // namespace

TEST(TooltipData, ATooltipWithOnlyATextIsATitleWithTheLoadersInitialStyle) {
    enginegame::GameHarness harness;
    auto ui = rt::make<FlxUI>();
    ui->load(nullptr);
    auto data = ui->_loadTooltipData(element("<tooltip text='Hi'/>"));
    // The "?" fallbacks tell a missing text from an empty one: the body is present and empty.
    EXPECT_EQ(data->title.value_or("?"), "Hi");
    EXPECT_EQ(data->body.value_or("?"), "");
    EXPECT_FALSE(data->anchor);
    auto& style = *data->style;
    // -1 stands for a width or border that the element did not give. styleFix treats negative
    // widths as missing, so the real defaults can still be filled in later.
    EXPECT_EQ(style.titleWidth.value_or(0), -1);
    EXPECT_EQ(style.borderSize.value_or(0), -1);
    EXPECT_FALSE(style.background);
    EXPECT_FALSE(style.borderColor);
    EXPECT_TRUE(style.autoSizeHorizontal.value_or(false) && style.autoSizeVertical.value_or(false));
    // The fallback of -1 makes sure the paddings are really set to 0 and not just absent.
    for (auto padding : {style.leftPadding, style.rightPadding, style.topPadding, style.bottomPadding}) EXPECT_EQ(padding.value_or(-1), 0);
    ASSERT_TRUE(style.titleFormat);
    EXPECT_EQ(style.titleFormat->format->color.value_or(0), static_cast<rt::Int>(0xFF000000u)) << "tooltip texts are black by default";
}

TEST(TooltipData, ChildrenAnchorsAndPaddingsAreRead) {
    enginegame::GameHarness harness;
    auto ui = rt::make<FlxUI>();
    ui->load(nullptr);
    // The tooltip's own x and y become the anchor's offsets, 5 and -2, while x on the body child
    // moves only the body text. A RAW: path is taken as written, with .png added.
    auto data = ui->_loadTooltipData(element(
        "<tooltip pad_all='-1' pad_left='3' arrow='RAW:ui/arrow' x='5' y='-2'><title text='Name' width='80'/><body text='Long text' x='2'/>"
        "<anchor x='left' y='bottom' x-flush='right' y-flush='top'/></tooltip>"));
    EXPECT_EQ(data->title.value_or(""), "Name");
    EXPECT_EQ(data->body.value_or(""), "Long text");
    EXPECT_EQ(data->style->titleWidth.value_or(0), 80);
    EXPECT_EQ(data->style->bodyOffset->x, 2);
    EXPECT_EQ(data->style->leftPadding.value_or(0), 3) << "a pad_all of -1 is absent";
    EXPECT_EQ(data->style->rightPadding.value_or(-1), 0);
    EXPECT_EQ(data->style->arrow.value_or(""), "ui/arrow.png");
    // Stops here when no anchor was read, since the lines below go through the pointer.
    ASSERT_TRUE(data->anchor);
    EXPECT_EQ(data->anchor->x->side.value_or(""), "left");
    EXPECT_EQ(data->anchor->y->side.value_or(""), "bottom");
    EXPECT_EQ(data->anchor->x->flush.value_or(""), "right");
    EXPECT_EQ(data->anchor->x->offset, 5);
    EXPECT_EQ(data->anchor->y->offset, -2);
}

// The attributes are followed from the layout text into the manager: border='2' gives a border
// size of 2, pad_all='4' sets the top padding, and the title child's size and colour end up in the
// title format.
TEST(TooltipData, TheLayoutsDefaultTooltipBecomesTheManagersDefaultStyle) {
    LaidOutScreen screen(defaultTooltipLayout);
    auto manager = screen.state->tooltips;
    ASSERT_TRUE(manager);
    auto style = manager->defaultStyle;
    EXPECT_EQ(style->background.value_or(0), static_cast<rt::Int>(0xFF336699u));
    EXPECT_EQ(style->borderSize.value_or(0), 2);
    EXPECT_EQ(style->borderColor.value_or(0), static_cast<rt::Int>(0xFF00FF00u));
    EXPECT_EQ(style->topPadding.value_or(0), 4);
    EXPECT_EQ(style->bodyWidth.value_or(0), 150);
    ASSERT_TRUE(style->titleFormat);
    EXPECT_EQ(style->titleFormat->get_size(), 12);
    EXPECT_EQ(style->titleFormat->format->color.value_or(0), static_cast<rt::Int>(0xFF112233u));
    EXPECT_EQ(manager->tooltip->style, style) << "the panel takes the default style";

    // Every tooltip the layout reads is merged with the default, attributes over it.
    auto data = screen.state->_ui->_loadTooltipData(element("<tooltip text='Hi' pad_left='1' border='3'/>"));
    EXPECT_EQ(data->title.value_or(""), "Hi");
    EXPECT_EQ(data->style->background.value_or(0), static_cast<rt::Int>(0xFF336699u));
    EXPECT_EQ(data->style->borderSize.value_or(0), 3);
    EXPECT_EQ(data->style->leftPadding.value_or(0), 4) << "the default's pad_all wins over pad_left";
    EXPECT_EQ(data->style->titleFormat->get_size(), 12) << "the default's title child is merged into the element";
}

// An empty layout leaves the manager with the values styleFix supplies, such as a border of 1.
TEST(TooltipData, WithoutADefaultTooltipTheManagerKeepsThePanelsCompletedStyle) {
    LaidOutScreen screen("<data/>");
    auto style = screen.state->tooltips->defaultStyle;
    EXPECT_EQ(style->background.value_or(0), FlxUITooltip::DEFAULT_BACKGROUND);
    EXPECT_EQ(style->borderSize.value_or(0), 1);
}

TEST(TooltipData, ConsolidateDataPutsTheElementOverACopyOfTheDefinition) {
    auto definition = element("<def id='d' a='1' b='2'><title size='9'/><x/></def>");
    auto data = element("<tooltip id='Tip' b='3'><title color='red'/><y/></tooltip>");
    // The result starts as a copy of the definition: a='1' survives, and b='3' from the element
    // replaces 2. The name is the element's id in lower case, "Tip" becoming "tip".
    auto merged = FlxUI::consolidateData(data, definition, true);
    EXPECT_EQ(merged->nodeName(), "tooltip");
    EXPECT_EQ(merged->get("a").value_or(""), "1");
    EXPECT_EQ(merged->get("b").value_or(""), "3");
    EXPECT_EQ(merged->get("name").value_or(""), "tip");
    auto titles = merged->elementsNamed("title");
    ASSERT_EQ(titles.size(), 1u) << "a lone child of the same name is combined";
    EXPECT_EQ(titles.front()->get("size").value_or(""), "9");
    EXPECT_EQ(titles.front()->get("color").value_or(""), "red");
    EXPECT_EQ(merged->elements().front()->nodeName(), "y") << "other children go in front";
    EXPECT_EQ(definition->get("b").value_or(""), "2") << "the definition is not changed";
    EXPECT_FALSE(definition->exists("name"));
    // With one side missing there is nothing to merge, and the other node itself comes back, not a
    // copy; changing that result changes the input.
    EXPECT_EQ(FlxUI::consolidateData(nullptr, definition), definition);
    EXPECT_EQ(FlxUI::consolidateData(data, nullptr), data);
}
