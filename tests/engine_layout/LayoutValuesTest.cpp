/*
 * Checks how FlxUI turns attribute text into numbers, positions, limits and parameter lists. Value
 * and placement tests load a layout first, because references such as back.right need registered
 * widgets and percentages need the 1280 by 720 stage. Rounding, compass words and parameters go
 * through static functions that need just a parsed element or plain values. Most tests run a table
 * of cases, and the failing case is named in the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI.h"
#include "tests/engine_layout/LayoutSupport.h"

using layouttest::LayoutGame;
using zazovu::ui::FlxUI;

namespace {
// Here "back" covers x 100 to 500 and y 200 to 300, and "footer" begins at y 450; the expected
// numbers below follow from these edges.
const char* kBackAndFooter = R"(<data>
  <region name="back" x="100" y="200" width="400" height="100"/>
  <region name="footer" y="450" width="10" height="10"/>
</data>)";
}

TEST(FlxUILayoutValues, ValuesEvaluateNumbersPercentagesPointsReferencesFormulasAndStretches) {
    LayoutGame g;
    auto ui = g.load(kBackAndFooter);
    // Set by hand, and different for each axis, so that a mix-up shows: 2pt is 4 for a width,
    // while 12pt is 18 for a height.
    ui->_pointX = 2;
    ui->_pointY = 1.5;
    struct Case {
        const char* target;
        const char* text;
        double expected;
    };
    // The 7 passed below is the fallback, returned for "junk", for a stretch with an unknown end
    // and for points on "x", which has no point size here. A stretch measures the gap between its
    // ends: from 300 to 450 gives 150, and from 3.5 to 100 gives 96.5, rounded to 97.
    for (auto c :
         {Case{"w", "back.width-10", 390}, Case{"w", "back.right", 500}, Case{"w", "back.center", 300}, Case{"w", "back.centerx", 0},
          Case{"w", "10+back.width", 410}, Case{"w", "back.width+2pt", 404}, Case{"h", "12pt", 18}, Case{"w", "back.width+0", 400},
          Case{"w", "back.width+0.0", 0}, Case{"w", "nothing.width", -1}, Case{"w", "stretch:nothing,back", 7},
          Case{"w", "stretch:3.5,100", 97}, Case{"h", "stretch:back,footer", 150}, Case{"w", "50%", 640}, Case{"h", "100%", 720},
          Case{"w", "asset:back", 100}, Case{"w", "25", 25}, Case{"w", "junk", 7}, Case{"x", "12pt", 7}})
        EXPECT_DOUBLE_EQ(ui->_getDataSize(c.target, c.text, 7), c.expected) << c.target << " " << c.text;
}

TEST(FlxUILayoutValues, RoundingWordsAndOutOfRangeValuesGiveDefinedWholeNumbers) {
    using R = FlxUI::Rounding;
    struct Case {
        double value;
        R round;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round upward, so -2.5 becomes -2. Results are held within the 32-bit integer range,
    // with infinities and 1e12 going to its ends and NaN becoming 0; without rounding the fraction
    // stays.
    for (auto c : {Case{2.5, R::Round, 3}, Case{-2.5, R::Round, -2}, Case{-2.1, R::Floor, -3}, Case{2.1, R::Ceil, 3},
                   Case{2.7, R::None, 2.7}, Case{std::nan(""), R::Floor, 0}, Case{inf, R::Ceil, 2147483647.0},
                   Case{-inf, R::Round, -2147483648.0}, Case{1e12, R::Floor, 2147483647.0}})
        EXPECT_DOUBLE_EQ(FlxUI::doRound(c.value, c.round), c.expected) << c.value;
    struct Word {
        const char* word;
        R expected;
    };
    // Several spellings share one rounding, and a word that is not known means none rather than an
    // error.
    for (auto w :
         {Word{"ceiling", R::Ceil}, Word{"true", R::Round}, Word{"-1", R::Floor}, Word{"up", R::Ceil}, Word{"sideways", R::None}}) {
        auto node = rt::Xml::parse(std::string("<a round=\"") + w.word + "\"/>")->firstElement();
        EXPECT_EQ(FlxUI::getRound(node), w.expected) << w.word;
    }
}

TEST(FlxUILayoutValues, PlacementAnchorsCentresAndOffsets) {
    LayoutGame g;
    auto ui = g.load(R"(<data>
      <region name="back" x="100" y="200" width="400" height="100"/>
      <region name="a" width="50" height="20"><anchor x="back.left" x-flush="right"/></region>
      <region name="b" width="50" height="20" x="5"><anchor x="back.left" x-flush="right"/></region>
      <region name="c" width="50" height="20" center_on="back"/>
      <region name="d" width="50" height="20" y="7"><anchor y="back.bottom" y-flush="bottom"/></region>
      <region name="e" width="50" height="20"><anchor x="100"/></region>
      <region name="f" width="40" height="20" center_x="true"/>
    </data>)");
    struct Case {
        const char* id;
        double x, y;
    };
    // With a right flush the widget's right edge meets the anchor: a lands at 100 - 50 = 50, and b
    // adds its own x of 5. For d the bottom edge meets 300, so 280 plus its y of 7. Centring c on
    // "back" gives 300 - 25 and 250 - 10. Without a flush, e is not moved.
    for (auto c : {Case{"a", 50, 0}, Case{"b", 55, 0}, Case{"c", 275, 240}, Case{"d", 0, 287}, Case{"e", 0, 0}, Case{"f", 620, 0}}) {
        auto w = ui->getAsset(c.id);
        ASSERT_TRUE(w) << c.id;
        EXPECT_DOUBLE_EQ(w->x, c.x) << c.id;
        EXPECT_DOUBLE_EQ(w->y, c.y) << c.id;
    }
}

TEST(FlxUILayoutValues, SizeLimitsTakeOneKindOfChildAndTurnZeroMaximaIntoInfinity) {
    LayoutGame g;
    auto ui = g.load(kBackAndFooter);
    // An exact size sets both limits: 400 * 0.25 = 100. The height, not given, gets 0 as minimum
    // and infinity as maximum.
    auto exact = ui->calcMaxMinSize(rt::Xml::parse(R"(<a><exact_size width="back.width*0.25"/></a>)")->firstElement());
    EXPECT_DOUBLE_EQ(exact.field("min_width").asFloat(), 100);
    EXPECT_DOUBLE_EQ(exact.field("max_width").asFloat(), 100);
    EXPECT_DOUBLE_EQ(exact.field("min_height").asFloat(), 0);
    EXPECT_TRUE(std::isinf(exact.field("max_height").asFloat()));
    // Only one kind of child counts: min_size is taken and the max_size of 20 is ignored, so the
    // limits cannot contradict each other.
    auto minFirst = ui->calcMaxMinSize(rt::Xml::parse(R"(<a><min_size width="30"/><max_size width="20"/></a>)")->firstElement());
    EXPECT_DOUBLE_EQ(minFirst.field("min_width").asFloat(), 30);
    EXPECT_TRUE(std::isinf(minFirst.field("max_width").asFloat()));
    EXPECT_TRUE(ui->calcMaxMinSize(rt::Xml::parse("<a/>")->firstElement()).isNull());
}

TEST(FlxUILayoutValues, CompassWords) {
    struct Case {
        const char* word;
        double x, y;
    };
    // x runs from 0 at the left to 1 at the right, y from 0 at the top to 1 at the bottom. Case
    // does not matter, and "l" differs from "w" in that it means the top and not the middle.
    for (auto c : {Case{"sw", 0, 1}, Case{"w", 0, 0.5}, Case{"l", 0, 0}, Case{"C", 0.5, 0.5}, Case{"lr", 1, 1}, Case{"n", 0.5, 0}}) {
        auto node = rt::Xml::parse(std::string("<a resize_point=\"") + c.word + "\"/>")->firstElement();
        auto p = FlxUI::_loadCompass(node);
        EXPECT_DOUBLE_EQ(p->x, c.x) << c.word;
        EXPECT_DOUBLE_EQ(p->y, c.y) << c.word;
    }
    auto none = FlxUI::_loadCompass(rt::Xml::parse("<a/>")->firstElement());
    EXPECT_DOUBLE_EQ(none->x + none->y, 0);
}

TEST(FlxUILayoutValues, ParametersAreConvertedAndStablySortedBySortNumber) {
    auto node = rt::Xml::parse(R"(<a>
      <param type="int" value="3" sort="2"/><param type="bool" value="TRUE"/><param type="string" value="x" sort="0"/>
      <param type="Text" value="kept"/><param type="int"/><param type="int" value="abc" sort="5"/></a>)")
                    ->firstElement();
    auto params = FlxUI::getParams(node);
    ASSERT_TRUE(params);
    // Six are written and five come back: the int without a value is dropped, while the unreadable
    // "abc" keeps its place as null.
    ASSERT_EQ(params->size(), 5u);
    // Parameters without a sort number come before sort 0 and keep their document order among
    // themselves; then follow 0, 2 and 5.
    EXPECT_EQ((*params)[0].asBool(), true);
    EXPECT_EQ((*params)[1].str(), "kept");
    EXPECT_EQ((*params)[2].str(), "x");
    EXPECT_EQ((*params)[3].asInt(), 3);
    EXPECT_TRUE((*params)[4].isNull());
    EXPECT_FALSE(FlxUI::getParams(rt::Xml::parse("<a/>")->firstElement()));
    // Unlike a bad int, a bad colour throws.
    auto bad = rt::Xml::parse(R"(<a><param type="color" value="nocolour"/></a>)")->firstElement();
    try {
        FlxUI::getParams(bad);
        ADD_FAILURE() << "an unreadable colour must fail";
    } catch (const rt::Failure& failure) {
        EXPECT_EQ(failure.message(), "U.parseHex() unable to parse hex String nocolour");
    }
}
