/*
 * Checks how start-up fills the save record with defaults and applies it to the running program.
 * Tests store values with setSaved(), run VeskEngineData::initSave(), then read back both the
 * record and the places it feeds: the conductor's hit window, the watermark flag, the stage frame
 * rate and the FPS counter. The frame cap gets the closest look, since its range is used by the
 * save repair, the refresh-rate choice and Main.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SaveFixture.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "platform/display/FPS.h"
#include "runtime/Json.h"
#include "source/controls/KeyBinds.h"
#include "source/options/VeskEngineData.h"
#include "source/song/Conductor.h"
#include "source/startup/Main.h"

using zazovu::FlxG;

namespace {

// initSave() writes to static state outside the save, so the conductor and the watermark flag are
// put back before and after each test. Otherwise a stored watermark of false would carry over into
// the next one.
struct SettingsFixture : chartest::SaveFixture {
    void SetUp() override {
        SaveFixture::SetUp();
        resetConductor();
        Main::watermarks = true;
    }
    void TearDown() override {
        resetConductor();
        Main::watermarks = true;
        SaveFixture::TearDown();
    }
    // The whole record as text, so that two states can be compared at once.
    std::string record() { return rt::Json::stringify(FlxG::save->data); }
};

}  // namespace

TEST_F(SettingsFixture, EmptyRecordGetsEveryDefaultWithItsType) {
    struct Case {
        const char* key;
        rt::Dynamic value;
    };
    const Case cases[] = {
        {"newInput", true},      {"downscroll", false}, {"dfjk", false},       {"accuracyDisplay", true}, {"offset", 0},
        {"songPosition", false}, {"fps", false},        {"changedHit", false}, {"changedHitX", -1},       {"changedHitY", -1},
        {"fpsRain", false},      {"fpsCap", 120},       {"scrollSpeed", 1},    {"npsDisplay", false},     {"frames", 10},
        {"accuracyMod", 1},      {"watermark", true},   {"ghost", true},       {"distractions", true},    {"flashing", true},
        {"resetButton", false},  {"botplay", false},    {"cpuStrums", false},  {"strumline", false},      {"customStrumLine", 0},
        {"camzoom", true},       {"scoreScreen", true}, {"inputShow", false},  {"optimize", false},
    };
    // A value other than the default, so that the 10 found later must come from initSave().
    Conductor::setSafeFrames(3);
    VeskEngineData::initSave();
    for (const Case& c : cases) {
        rt::Dynamic value = saved(c.key);
        EXPECT_EQ(value, c.value) << c.key;
        // The kind is checked apart from the value, because a number stored where a switch
        // belongs, such as 0 for false, would be read differently later.
        EXPECT_EQ(value.isBool(), c.value.isBool()) << c.key;
        EXPECT_EQ(value.isInt(), c.value.isInt()) << c.key;
    }
    // Comparing sizes catches a default that is written but not listed in the table above.
    EXPECT_EQ(FlxG::save->data.rec()->size(), std::size(cases) + KeyBinds::binds().size());  // the binds are filled too
    EXPECT_EQ(saved("upBind"), rt::Dynamic("W"));
    EXPECT_EQ(Conductor::safeFrames, 10);
    // Ten frames at 60 per second are 166.67 ms, and the fraction is dropped.
    EXPECT_EQ(Conductor::safeZoneOffset, 166);
    EXPECT_TRUE(Main::watermarks);
    // The default cap must reach the stage as well as the record.
    EXPECT_EQ(stage->get_frameRate(), 120);
}

TEST_F(SettingsFixture, StoredValuesStayAndASecondRunChangesNothing) {
    setSaved("downscroll", true);
    setSaved("watermark", false);
    setSaved("ghost", false);
    setSaved("frames", 5.5);
    setSaved("offset", "oops");     // a value of another type is its readers' business
    setSaved("changedHit", false);  // the coordinates are written only with the switch
    VeskEngineData::initSave();
    EXPECT_EQ(saved("downscroll"), rt::Dynamic(true));
    EXPECT_EQ(saved("watermark"), rt::Dynamic(false));
    EXPECT_EQ(saved("ghost"), rt::Dynamic(false));
    EXPECT_EQ(saved("offset"), rt::Dynamic("oops"));
    // changedHit was already stored, so its two coordinates are not filled in, unlike in an empty
    // record.
    EXPECT_FALSE(FlxG::save->data.rec()->has("changedHitX"));
    EXPECT_FALSE(FlxG::save->data.rec()->has("changedHitY"));
    EXPECT_FALSE(Main::watermarks);
    // The stored 5.5 becomes a whole number of frames on its way to the conductor.
    EXPECT_EQ(Conductor::safeFrames, 5);
    std::string first = record();
    VeskEngineData::initSave();
    EXPECT_EQ(record(), first);
}

// The cap option and the start-up repair share one range, so a cap the option allows is kept.
TEST_F(SettingsFixture, SavedCapIsKeptInsideTheSharedRange) {
    struct Case {
        rt::Dynamic stored;
        rt::Dynamic kept;
        double frameRate;
    };
    // Numbers outside 50 to 290 move to the nearer end: 300 becomes 290 and 0 becomes 50. NaN,
    // text and a boolean give no usable number and become 120. A cap inside the range keeps its
    // value and its kind, so the float 130 stays a float.
    const Case cases[] = {
        {290, 290, 290},
        {285, 285, 285},
        {60, 60, 60},
        {rt::Dynamic::strictFloat(130.0), rt::Dynamic::strictFloat(130.0), 130},
        {300, 290, 290},
        {50, 50, 50},
        {59, 59, 59},
        {0, 50, 50},
        {rt::Dynamic::strictFloat(NAN), 120, 120},
        {"fast", 120, 120},
        {true, 120, 120},
    };
    for (const Case& c : cases) {
        // Each round overwrites the repaired cap of the round before; the other settings stay as
        // the first run filled them.
        setSaved("fpsCap", c.stored);
        VeskEngineData::initSave();
        rt::Dynamic after = saved("fpsCap");
        EXPECT_EQ(after, c.kept) << c.stored.toString();
        EXPECT_EQ(after.isFloat(), c.kept.isFloat()) << c.stored.toString();
        EXPECT_EQ(stage->get_frameRate(), c.frameRate) << c.stored.toString();
    }
}

TEST(VeskEngineData, CapRangeAndRefreshRate) {
    struct Case {
        double cap, clamped;
    };
    // Fractions inside the range survive, as 144.5 does. NaN is neither below 50 nor above 290, so
    // comparing with the limits cannot catch it and it has its own result, 120.
    for (auto c :
         {Case{290, 290}, Case{291, 290}, Case{50, 50}, Case{49, 50}, Case{0, 50}, Case{-5, 50}, Case{144.5, 144.5}, Case{NAN, 120}})
        EXPECT_EQ(VeskEngineData::clampFPSCap(c.cap), c.clamped) << c.cap;
    struct Rate {
        rt::Int reported, cap;
    };
    // Zero or a negative rate means unknown and counts as 60. Known rates go through the same
    // limits as the cap: 30 becomes 50 and 360 becomes 290.
    for (auto r : {Rate{0, 60}, Rate{-1, 60}, Rate{144, 144}, Rate{30, 50}, Rate{50, 50}, Rate{360, 290}, Rate{75, 75}})
        EXPECT_EQ(VeskEngineData::capFromRefreshRate(r.reported), r.cap) << r.reported;
    // No application window in a unit test: the rate is unknown.
    EXPECT_EQ(VeskEngineData::displayRefreshRate(), 60);
}

TEST_F(SettingsFixture, MainClampsTheStageRate) {
    for (double cap : {0.0, -3.0, 1000.0}) {
        // The setter applies the limits itself, so callers may pass raw values: 0 and -3 end at
        // 50, 1000 at 290.
        Main::setFPSCap(cap);
        EXPECT_EQ(stage->get_frameRate(), VeskEngineData::clampFPSCap(cap)) << cap;
    }
}

// The counter is first set from the engine's default save; the game's own save, bound later by
// the title screen, decides in the end.
TEST_F(SettingsFixture, CounterFollowsTheGameSaveOnceBound) {
    auto main = rt::make<Main>();
    platform::Lib::current()->addChild(main);
    ASSERT_TRUE(main->fpsCounter);
    EXPECT_FALSE(main->fpsCounter->visible);
    // Stands in for the later binding: a new save object takes the place of the one Main started
    // with.
    FlxG::save = rt::make<zazovu::util::FlxSave>();
    FlxG::save->bind("charstest", "tunevale");
    setSaved("fps", true);
    VeskEngineData::initSave();
    // initSave() reaches the counter of the Main that is already running, so the setting takes
    // effect in both directions without rebuilding it.
    EXPECT_TRUE(main->fpsCounter->visible);
    setSaved("fps", false);
    VeskEngineData::initSave();
    EXPECT_FALSE(main->fpsCounter->visible);
    // Building Main started the engine, so its state is destroyed and the engine shut down before
    // the next test.
    if (FlxG::get_state()) FlxG::get_state()->destroy();
    FlxG::shutdown();
}
