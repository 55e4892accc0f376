// The bar's value, range, percent, callbacks and parent.
#include <cmath>

#include "BarTestSupport.h"
#include "runtime/Failure.h"
#include "tests/support/Failures.h"

using bartest::FlxBar;
using bartest::FlxBarFillDirection;
using bartest::Holder;
using bartest::inEachMode;
using bartest::Meter;
using bartest::RenderMode;

namespace {

using BarValue = bartest::BarTest;
using BarParent = bartest::BarTest;
using BarLifecycle = bartest::BarTest;
using BarByName = bartest::BarTest;

// A default bar that counts its callbacks.
struct CountedBar {
    rt::Ref<FlxBar> bar = rt::make<FlxBar>();
    int empties = 0, fills = 0;
    CountedBar() {
        // Both lambdas hold the address of this object, so a CountedBar has to stay where it was
        // built: a copy would share the bar while the counts kept going to the original.
        bar->setCallbacks([this] { ++empties; }, [this] { ++fills; });
    }
};

}  // namespace

// set_value stores the clamped number but returns what it was given, so 150 comes back as 150
// while the field holds 100. Callers that need the stored number have to read value.
TEST_F(BarValue, ClampsFiresTheEndItLandsOnAndAnswersTheArgument) {
    inEachMode([](RenderMode) {
        CountedBar counted;
        auto& bar = *counted.bar;
        EXPECT_EQ(bar.get_value(), 0);
        EXPECT_EQ(bar.get_percent(), 0);
        EXPECT_EQ(bar.set_value(150), 150);
        EXPECT_EQ(bar.value, 100);
        EXPECT_EQ(counted.fills, 1);
        EXPECT_EQ(bar.set_value(-5), -5);
        EXPECT_EQ(bar.value, 0);
        EXPECT_EQ(counted.empties, 1);
        bar.set_value(0);
        EXPECT_EQ(counted.empties, 2) << "no edge detection: every write on min fires";
        EXPECT_TRUE(bar.alive) << "killOnEmpty is off";
        // NaN compares false against both limits, so it is neither clamped nor taken for an end.
        // The total stays at two empties plus one fill.
        bar.set_value(std::nan(""));
        EXPECT_TRUE(std::isnan(bar.value));
        EXPECT_EQ(counted.empties + counted.fills, 3);

        bar.setCallbacks(nullptr, nullptr, true);  // keeps both callbacks, kills on empty
        bar.set_value(100);
        EXPECT_EQ(counted.fills, 2);
        // Clamping comes first: -1 becomes 0, which is the minimum, so the empty callback fires
        // and the kill then clears both alive and exists.
        bar.set_value(-1);
        EXPECT_EQ(counted.empties, 3);
        EXPECT_FALSE(bar.alive);
        EXPECT_FALSE(bar.exists);
    });
}

// The range check has to come before any write. A failed call must leave min, max, range and value
// as they were, both for equal limits and for swapped ones.
TEST_F(BarValue, AnEmptyOrReversedRangeIsRefusedAndChangesNothing) {
    CountedBar counted;
    auto& bar = *counted.bar;
    bar.set_value(40);
    for (auto [lo, hi] : {std::pair{5.0, 5.0}, std::pair{10.0, 5.0}}) {
        // The captures copy lo and hi under their own names because not every compiler lets a
        // lambda capture structured bindings directly.
        EXPECT_EQ(testsupport::failureOf([&, lo = lo, hi = hi] { bar.setRange(lo, hi); }),
                  "FlxBar: max cannot be less than or equal to min")
            << lo << ", " << hi;
        EXPECT_EQ(bar.min, 0);
        EXPECT_EQ(bar.max, 100);
        EXPECT_EQ(bar.range, 100);
        EXPECT_EQ(bar.value, 40);
    }
    bar.set_value(7);
    // Narrowing the range clamps the current value as a write would: 7 becomes 2, the new maximum,
    // and that fires the fill callback. Neither 40 nor 7 reached an end before, so the single fill
    // comes from setRange.
    bar.setRange(0, 2);
    EXPECT_EQ(bar.value, 2);
    EXPECT_EQ(counted.fills, 1);
    // pct is the amount of value in one percent, here 2 / 100 = 0.02. pxPerPercent depends on the
    // bar's 100 pixel length, so the new range leaves it at 1.
    EXPECT_EQ(bar.pct, 0.02);
    EXPECT_EQ(bar.pxPerPercent, 1);
}

// The percent is computed in double precision in the order (value - min) / range * 100.
TEST_F(BarValue, PercentIsTheFlooredShareOfTheRange) {
    struct Case {
        double value, percent;
    };
    auto bar = rt::make<FlxBar>();
    // 29 and 57 pin the order of the arithmetic: 0.29 * 100 comes out just under 29 in double
    // precision and floors to 28, and 0.57 * 100 likewise floors to 56. Multiplying before
    // dividing would give 29 and 57.
    for (auto c : {Case{0, 0}, Case{50, 50}, Case{99.99, 99}, Case{100, 100}, Case{29, 28}, Case{57, 56}}) {
        bar->set_value(c.value);
        EXPECT_EQ(bar->get_percent(), c.percent) << c.value;
        EXPECT_EQ(bar->getFieldByName("percent", true).asFloat(), c.percent) << c.value;
    }
    bar->setFieldByName("value", 150, false);  // past max only by a direct write
    EXPECT_EQ(bar->value, 150);
    // The percent is capped when read, so a value beyond max still answers 100 and not 150.
    EXPECT_EQ(bar->get_percent(), 100);

    // The range runs from 10 to 20, so 50 percent is 10 + 0.5 * 10 = 15. A minimum other than 0
    // shows whether it is added back.
    auto ranged = rt::make<FlxBar>(0, 0, std::nullopt, 100, 10, nullptr, "", 10, 20);
    ranged->set_percent(50);
    EXPECT_EQ(ranged->value, 15);
    // A percent outside 0 to 100, or NaN, is dropped and not clamped: 101 leaves 15 in place
    // instead of moving the value to 20.
    for (double ignored : {101.0, -1.0, std::nan("")}) {
        ranged->set_percent(ignored);
        EXPECT_EQ(ranged->value, 15) << ignored;
    }
    for (rt::Int divisions : {0, -3}) {
        ranged->set_numDivisions(divisions);
        EXPECT_EQ(ranged->numDivisions, 100) << divisions;
    }
}

TEST_F(BarValue, DebugTextListsTheRangeThenTheValue) {
    auto bar = rt::make<FlxBar>();
    bar->set_value(25);
    // The "%" entry is the value of one percent, not the current percent, which is why it shows 1
    // while the bar stands at 25.
    EXPECT_EQ(bar->toString(), "(min: 0 | max: 100 | range: 100 | %: 1 | px/%: 1 | value: 25)");
}

TEST_F(BarParent, TheVariableIsPulledByNameEveryFrame) {
    inEachMode([](RenderMode) {
        auto holder = rt::make<Holder>();
        holder->health = 1.5;
        auto bar = rt::make<FlxBar>(0, 0, FlxBarFillDirection::RIGHT_TO_LEFT, 100, 10, holder, "health", 0, 2);
        EXPECT_EQ(bar->value, 0) << "the constructor does not read the variable";
        bar->update(0);
        EXPECT_EQ(bar->value, 1.5);
        EXPECT_EQ(bar->get_percent(), 75);

        int fills = 0;
        bar->setCallbacks(nullptr, [&] { ++fills; });
        holder->health = 2.5;
        // The holder's 2.5 never equals the stored, clamped 2, so each update sees a difference
        // and writes again. Each of those writes lands on max and fires the callback.
        for (int frame = 0; frame < 3; ++frame) bar->update(1 / 60.0);
        EXPECT_EQ(bar->value, 2);
        EXPECT_EQ(fills, 3) << "out of range, so written and clamped every frame";

        // Read with property access: a getter runs.
        holder->level = 0.5;
        bar->setParent(holder, "level");
        EXPECT_EQ(bar->value, 0.5) << "setParent reads at once";
        // The count shows that get_level ran, which a plain read of the field would have skipped.
        EXPECT_GT(holder->levelReads, 0);

        // A variable the parent lacks reads null, which counts as 0.
        bar->setParent(holder, "nothing");
        EXPECT_EQ(bar->value, 0);
        bar->update(0);
        EXPECT_EQ(bar->value, 0);
    });
}

TEST_F(BarParent, TrackingFollowsThePositionFromTheNextUpdate) {
    auto holder = rt::make<Holder>();
    holder->setPosition(100, 50);
    holder->scrollFactor->set(0.5, 0.25);
    auto bar = rt::make<FlxBar>();
    // The two halves of tracking happen at different times: the scroll factor is taken over here,
    // while the position waits for update, giving 100 + 5 = 105 and 50 - 3 = 47.
    bar->setParent(holder, "health", true, 5, -3);
    EXPECT_FALSE(bar->fixedPosition);
    EXPECT_EQ(bar->x, 0) << "moves only at the next update";
    EXPECT_EQ(bar->scrollFactor->x, 0.5);
    EXPECT_EQ(bar->scrollFactor->y, 0.25);
    bar->update(0);
    EXPECT_EQ(bar->x, 105);
    EXPECT_EQ(bar->y, 47);

    auto offset = bar->positionOffset;
    bar->stopTrackingParent(10, 20);
    EXPECT_TRUE(bar->fixedPosition);
    EXPECT_EQ(bar->x, 10);
    EXPECT_EQ(bar->y, 20);
    EXPECT_EQ(bar->positionOffset, offset) << "kept";
    holder->setPosition(0, 0);
    bar->update(0);
    // The holder now stands at 0, 0, so an update that still tracked it would have moved the bar
    // to the kept offset, 5, -3.
    EXPECT_EQ(bar->x, 10);

    // A new track gives the old point back to its pool, which (last in, first out) hands
    // the same point out again for the new offset.
    bar->trackParent(1, 2);
    EXPECT_EQ(bar->positionOffset, offset);
    EXPECT_FALSE(offset->_inPool);
    EXPECT_EQ(bar->positionOffset->x, 1);
    EXPECT_EQ(bar->positionOffset->y, 2);

    // A parent with no scroll factor leaves the bar's alone.
    auto meter = rt::make<Meter>();
    meter->health = 40;
    auto other = rt::make<FlxBar>();
    other->scrollFactor->set(0.3, 0.7);
    other->setParent(meter, "health", true);
    EXPECT_EQ(other->value, 40);
    EXPECT_EQ(other->scrollFactor->x, 0.3);
    EXPECT_EQ(other->scrollFactor->y, 0.7);
}

TEST_F(BarLifecycle, DestroyReleasesThePicturesAndLateWritesAreHarmless) {
    inEachMode([](RenderMode mode) {
        auto holder = rt::make<Holder>();
        auto bar = rt::make<FlxBar>();
        bar->setParent(holder, "health", true);
        // These references are taken before destroy clears the bar's own fields, so that the point
        // and the picture can still be inspected afterwards.
        auto offset = bar->positionOffset;
        auto empty = bar->_emptyBar;
        bar->destroy();
        EXPECT_TRUE(offset->_inPool);
        EXPECT_EQ(bar->positionOffset, nullptr);
        EXPECT_EQ(bar->parent, nullptr);
        EXPECT_EQ(bar->_filledBarRect, nullptr);
        // What has to be released depends on the mode: blit rendering disposes of the composed
        // bitmap, while tile rendering drops the clip rectangle and the front frame.
        if (mode == RenderMode::Blit) {
            ASSERT_TRUE(empty);
            EXPECT_TRUE(empty->disposed());
            EXPECT_EQ(bar->_emptyBar, nullptr);
        } else {
            EXPECT_EQ(bar->_filledFlxRect, nullptr);
            EXPECT_EQ(bar->_frontFrame, nullptr);
        }
        // A callback that destroys its bar (a state switch) is followed by the redraw.
        auto other = rt::make<FlxBar>();
        other->setCallbacks(nullptr, [&] { other->destroy(); });
        // 100 is the maximum, so the callback destroys the bar while set_value is still running.
        // The rest of set_value then has to work with the released members, and the value written
        // stays readable.
        other->set_value(100);
        EXPECT_EQ(other->value, 100);
    });
}

TEST_F(BarByName, MembersListInDeclaredOrderAndDirectionsAreNamed) {
    auto bar = rt::make<FlxBar>();
    std::vector<std::string> names;
    bar->listFieldNames(names);
    // The slice needs at least six names, and it fixes the order in which the first six are
    // listed, not just their presence.
    std::vector<std::string> own(names.begin(), names.begin() + 6);
    EXPECT_EQ(own, (std::vector<std::string>{"fixedPosition", "pxPerPercent", "positionOffset", "killOnEmpty", "percent", "value"}));
    bar->setFieldByName("value", 30);
    EXPECT_EQ(bar->get_percent(), 30);
    bar->setFieldByName("fillDirection", rt::Dynamic(std::string("VERTICAL_INSIDE_OUT")));
    EXPECT_EQ(bar->fillDirection, FlxBarFillDirection::VERTICAL_INSIDE_OUT);
    // Writing the direction by name also has to refresh this derived flag, or the bar would go on
    // filling along its old axis.
    EXPECT_FALSE(bar->_fillHorizontal);
    auto info = rt::EnumInfo::byName("zazovu.ui.FlxBarFillDirection");
    ASSERT_TRUE(info);
    // Indexes count from 0, so 5 is the sixth of the eight directions. Reordering the enum changes
    // this number.
    EXPECT_EQ(info->indexOf("HORIZONTAL_OUTSIDE_IN"), 5);
    EXPECT_EQ(info->constructors().size(), 8u);
    auto made = rt::ClassInfo::byName("zazovu.ui.FlxBar")->create();
    ASSERT_TRUE(rt::cast<FlxBar>(made));
    EXPECT_EQ(rt::cast<FlxBar>(made)->barWidth, 100);
}
