/*
 * Checks the option objects behind the options menu: the line each one shows, what a press or a
 * left or right step stores, and the limits it keeps. Options read and write the bound save, and
 * some also act on live state such as Main's watermark flag, the frame-rate cap, the counter or
 * the Conductor. Most on/off options behave alike and are checked from one table, while those with
 * modes, ranges or side effects have tests of their own. Settings are stored before an option is
 * built where the test is about its first line, as that line is computed at construction.
 */
#include <gtest/gtest.h>

#include <functional>

#include "OptionsTestSupport.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "platform/display/FPS.h"
#include "platform/display/Stage.h"
#include "source/app/SaveData.h"
#include "source/options/OptionCategory.h"
#include "source/options/Options.h"
#include "source/options/VeskEngineData.h"
#include "source/song/Conductor.h"
#include "source/startup/Main.h"
#include "tests/support/Failures.h"

using optionstest::SaveFixture;

namespace {

// An option whose line is the saved "probe" text, to see what construction reads.
class ProbeOption : public Option {
public:
    bool press() override { return false; }
    std::string updateDisplay() override { return "probe: " + SaveData::field("probe").toString(); }
};

// The base answers nothing.
class BareOption : public Option {
public:
    std::string updateDisplay() override { return "bare"; }
};

// One row for each plain on/off option: how to build it, the save field it flips, and its line in
// either state.
struct Toggle {
    const char* name;
    std::function<rt::Ref<Option>()> make;
    const char* key;
    const char* onText;
    const char* offText;
};

// Returns a factory and not an option, because an option computes its line from the save when it
// is built. The fixed description lets a test check that the constructor passes it on.
template <class T>
std::function<rt::Ref<Option>()> maker() {
    return [] { return rt::make<T>("described"); };
}

const std::vector<Toggle>& toggles() {
    // Built once and shared between tests. It holds factories only, so no option outlives the save
    // it was built on.
    static const std::vector<Toggle> table = {
        {"AccuracyOption", maker<AccuracyOption>(), "accuracyDisplay", "Accuracy on", "Accuracy off"},
        {"FPSOption", maker<FPSOption>(), "fps", "FPS Counter on", "FPS Counter off"},
        {"GhostTapOption", maker<GhostTapOption>(), "ghost", "Ghost Tapping", "No Ghost Tapping"},
        {"CamZoomOption", maker<CamZoomOption>(), "camzoom", "Camera Zoom on", "Camera Zoom off"},
        {"CpuStrums", maker<CpuStrums>(), "cpuStrums", "Light CPU Strums", "CPU Strums stay static"},
        {"ShowInput", maker<ShowInput>(), "inputShow", "Extended Score Info", "Minimalized Info"},
        {"DistractionsAndEffectsOption", maker<DistractionsAndEffectsOption>(), "distractions", "Distractions on", "Distractions off"},
        {"DownscrollOption", maker<DownscrollOption>(), "downscroll", "Downscroll", "Upscroll"},
        {"FlashingLightsOption", maker<FlashingLightsOption>(), "flashing", "Flashing Lights on", "Flashing Lights off"},
        {"ScoreScreen", maker<ScoreScreen>(), "scoreScreen", "Show Score Screen", "No Score Screen"},
        {"SongPositionOption", maker<SongPositionOption>(), "songPosition", "Song Position on", "Song Position off"},
        {"WatermarkOption", maker<WatermarkOption>(), "watermark", "Watermarks on", "Watermarks off"},
        {"BotPlay", maker<BotPlay>(), "botplay", "BotPlay on", "BotPlay off"},
        {"NPSDisplayOption", maker<NPSDisplayOption>(), "npsDisplay", "NPS Display on", "NPS Display off"},
        {"Optimization", maker<Optimization>(), "optimize", "Optimization ON", "Optimization OFF"},
        {"ResetButtonOption", maker<ResetButtonOption>(), "resetButton", "Reset Button on", "Reset Button off"},
        {"RainbowFPSOption", maker<RainbowFPSOption>(), "fpsRain", "FPS Rainbow on", "FPS Rainbow off"},
    };
    return table;
}

}  // namespace

TEST_F(SaveFixture, LineTextIsComputedFromTheSettingsAtConstruction) {
    setSaved("probe", "first");
    auto option = rt::make<ProbeOption>();
    EXPECT_EQ(option->getDisplay(), "probe: first");
    EXPECT_EQ(option->getDescription(), "");
    EXPECT_FALSE(option->getAccept());
    setSaved("probe", "second");
    EXPECT_EQ(option->getDisplay(), "probe: first");  // kept until the option recomputes it
}

TEST(OptionModel, BaseOperationsFailWithStub) {
    auto option = rt::make<BareOption>();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // Each call has to fail with the stub message; an operation that quietly returned would give a
    // different result.
    for (const auto& c : std::vector<Case>{{"getValue", [&] { option->getValue(); }},
                                           {"press", [&] { option->press(); }},
                                           {"left", [&] { option->left(); }},
                                           {"right", [&] { option->right(); }}})
        EXPECT_EQ(testsupport::failureOf(c.call), "stub!") << c.name;
}

TEST(OptionModel, CategoryKeepsItsListAndRemovesTheFirstOccurrenceOnly) {
    auto a = rt::make<BareOption>(), b = rt::make<BareOption>(), d = rt::make<BareOption>();
    auto list = std::make_shared<std::vector<rt::Ref<Option>>>(std::vector<rt::Ref<Option>>{a, b, a});
    auto category = rt::make<OptionCategory>("Gameplay", list);
    EXPECT_EQ(category->getName(), "Gameplay");
    // Compares the shared pointers, so a copy with equal contents would fail. Later additions
    // through the category therefore show in the caller's list too.
    EXPECT_EQ(category->getOptions(), list);  // the list itself
    category->addOption(d);
    category->removeOption(a);
    // The list goes from a, b, a to a, b, a, d and then loses its first a, which leaves b, a, d.
    EXPECT_EQ(*category->getOptions(), (std::vector<rt::Ref<Option>>{b, a, d}));
    category->removeOption(rt::make<BareOption>());  // not a member: nothing changes
    EXPECT_EQ(category->getOptions()->size(), 3u);
}

TEST_F(SaveFixture, TogglesFlipTheirSettingAndLine) {
    // Each option is pressed twice, so the setting is seen to go both ways and to end where it
    // began. Apart from the watermark, an unset field counts as off.
    for (const auto& t : toggles()) {
        auto option = t.make();
        EXPECT_EQ(option->getDescription(), "described") << t.name;
        EXPECT_FALSE(option->getAccept()) << t.name;
        bool startsOn = std::string(t.name) == "WatermarkOption";  // follows Main.watermarks
        EXPECT_EQ(option->getDisplay(), startsOn ? t.onText : t.offText) << t.name;
        EXPECT_TRUE(option->press()) << t.name;
        EXPECT_EQ(saved(t.key), rt::Dynamic(!startsOn)) << t.name;
        EXPECT_EQ(option->getDisplay(), startsOn ? t.offText : t.onText) << t.name;
        EXPECT_TRUE(option->press()) << t.name;
        EXPECT_EQ(saved(t.key), rt::Dynamic(startsOn)) << t.name;
        EXPECT_EQ(option->getDisplay(), startsOn ? t.onText : t.offText) << t.name;
    }
}

TEST_F(SaveFixture, WatermarkSwitchFollowsTheLiveFlagNotTheRecord) {
    // The record and the live flag disagree on purpose. The line follows the flag, and the press
    // turns the flag from false to true and stores that; flipping the record instead would have
    // stored false.
    setSaved("watermark", true);
    Main::watermarks = false;
    auto option = rt::make<WatermarkOption>("");
    EXPECT_EQ(option->getDisplay(), "Watermarks off");
    option->press();
    EXPECT_TRUE(Main::watermarks);
    EXPECT_EQ(saved("watermark"), rt::Dynamic(true));
    EXPECT_EQ(option->getDisplay(), "Watermarks on");
}

TEST_F(SaveFixture, BotPlaySwitchTracesItsNewState) {
    // Must exist before the first press, so that both traces are caught.
    optionstest::TraceCapture traces;
    auto option = rt::make<BotPlay>("");
    option->press();
    option->press();
    EXPECT_TRUE(traces.has("BotPlay : true"));
    EXPECT_TRUE(traces.has("BotPlay : false"));
}

// An unset mode shows as Complex, the same as a stored 1, while 0 is Accurate. The first press
// therefore stores 1 without changing the line, and only the second one visibly switches.
TEST_F(SaveFixture, AccuracyModeStartsComplexAndAlternates) {
    auto option = rt::make<AccuracyDOption>("");
    EXPECT_EQ(option->getDisplay(), "Accuracy Mode: Complex");
    struct Step {
        rt::Int stored;
        const char* line;
    };
    for (auto s : {Step{1, "Accuracy Mode: Complex"}, Step{0, "Accuracy Mode: Accurate"}, Step{1, "Accuracy Mode: Complex"}}) {
        EXPECT_TRUE(option->press());
        EXPECT_EQ(saved("accuracyMod"), rt::Dynamic(s.stored)) << s.line;
        EXPECT_EQ(option->getDisplay(), s.line);
    }
}

TEST_F(SaveFixture, ScrollSpeedStaysWithinOneToFour) {
    auto option = rt::make<ScrollSpeedOption>("");
    EXPECT_TRUE(option->getAccept());
    EXPECT_EQ(option->getDisplay(), "Scroll Speed");
    EXPECT_EQ(option->getValue(), "Current Scroll Speed: 0");  // unset
    setSaved("scrollSpeed", 1);
    // Already at the lower limit, so the step changes nothing.
    option->left();
    EXPECT_EQ(saved("scrollSpeed"), rt::Dynamic(1));
    // Ten steps of 0.1 take 1 to 2, and the line must read 2 with no trace of rounding error.
    for (int i = 0; i < 10; ++i) option->right();
    EXPECT_EQ(option->getValue(), "Current Scroll Speed: 2");
    setSaved("scrollSpeed", 4);
    // The upper limit holds in the same way: right stays at 4, and one step left gives 3.9.
    option->right();
    EXPECT_EQ(saved("scrollSpeed"), rt::Dynamic(4));
    option->left();
    EXPECT_EQ(option->getValue(), "Current Scroll Speed: 3.9");
}

TEST_F(SaveFixture, FrameRateCapStepsInsideTheKeptRangeAndAppliesAtOnce) {
    auto option = rt::make<FPSCapOption>("");
    EXPECT_TRUE(option->getAccept());
    EXPECT_EQ(option->getDisplay(), "FPS Cap");
    rt::Int refresh = FPSCapOption::refreshRate();
    EXPECT_GE(refresh, 60);  // a headless display reports no rate: it counts as 60
    struct Case {
        rt::Dynamic start;
        bool right;
        rt::Int stored;
    };
    // A step is 10 and the top is 290, so 285 to the right stops at 290, and 295 is brought to 290
    // by either direction. Going down, 60 still gives 50, but a step left from 50 or from below it
    // jumps to the refresh rate. The last case shows that a cap stored as a floating-point number
    // comes back as a whole one.
    for (auto c : {Case{120, true, 130}, Case{120, false, 110}, Case{290, true, 290}, Case{285, true, 290}, Case{295, false, 290},
                   Case{295, true, 290}, Case{70, false, 60}, Case{60, false, 50}, Case{50, false, refresh}, Case{30, false, refresh},
                   Case{rt::Dynamic(130.0), true, 140}}) {
        setSaved("fpsCap", c.start);
        if (c.right)
            option->right();
        else
            option->left();
        EXPECT_EQ(saved("fpsCap"), rt::Dynamic(c.stored)) << c.start.toString() << (c.right ? " right" : " left");
        // The stored value is not enough: the cap in force has to change with it.
        EXPECT_EQ(Main::getFPSCap(), c.stored) << c.start.toString();
    }
}

// The start-up repair keeps every cap the option can reach, at both ends of the range.
TEST_F(SaveFixture, EveryCapTheOptionReachesSurvivesTheStartUpRepair) {
    auto option = rt::make<FPSCapOption>("");
    setSaved("fpsCap", 120);
    for (bool up : {true, false}) {
        // Thirty steps each way are more than enough: 17 go from 120 up to 290, and 24 from there
        // down to 50. The rest hold at the top, or run on through the jump to the refresh rate.
        for (int i = 0; i < 30; ++i) {
            up ? option->right() : option->left();
            rt::Dynamic chosen = saved("fpsCap");
            // The repair runs after each single step, on the value just chosen, so a cap that it
            // would reject shows up at once.
            VeskEngineData::initSave();
            EXPECT_EQ(saved("fpsCap"), chosen) << chosen.toString();
        }
    }
}

TEST_F(SaveFixture, FrameRateCapLineMarksTheRefreshRate) {
    auto option = rt::make<FPSCapOption>("");
    // Taken from the option itself, because the rate depends on the display the test runs on.
    setSaved("fpsCap", FPSCapOption::refreshRate());
    EXPECT_EQ(option->getValue(), "Current FPS Cap: " + std::to_string(FPSCapOption::refreshRate()) + "Hz (Refresh Rate)");
    setSaved("fpsCap", 250);
    EXPECT_EQ(option->getValue(), "Current FPS Cap: 250");
}

TEST_F(SaveFixture, SafeFramesHoldAtTheirLimitsAndSizeTheWindow) {
    auto option = rt::make<Judgement>("");
    EXPECT_TRUE(option->getAccept());
    EXPECT_TRUE(option->press());
    // The expected lines fit one rule. The total is the frame count at 60 frames a second, cut to
    // whole milliseconds, so 10 gives 166, 1 gives 16 and 20 gives 333. The first three windows
    // are 45, 90 and 135 scaled by the total over 166 and rounded; at 20 frames 90 becomes 180.5
    // and shows as 181.
    EXPECT_EQ(option->getValue(), "Safe Frames: 10 - SIK: 45ms GD: 90ms BD: 135ms SHT: 166ms TOTAL: 166ms");
    // Twelve steps down from 10 would pass zero, but the count holds at 1.
    for (int i = 0; i < 12; ++i) option->left();
    EXPECT_EQ(saved("frames"), rt::Dynamic(1));
    EXPECT_EQ(option->getValue(), "Safe Frames: 1 - SIK: 4ms GD: 9ms BD: 13ms SHT: 16ms TOTAL: 16ms");
    // Twenty-five steps up from 1 would reach 26, but the count holds at 20.
    for (int i = 0; i < 25; ++i) option->right();
    EXPECT_EQ(saved("frames"), rt::Dynamic(20));
    EXPECT_EQ(Conductor::safeZoneOffset, 333);
    EXPECT_EQ(option->getValue(), "Safe Frames: 20 - SIK: 90ms GD: 181ms BD: 271ms SHT: 333ms TOTAL: 333ms");
}

// Every setting the catalogue changes, changed, flushed, and read back by the next run's save.
TEST_F(SaveFixture, EveryChangedSettingSurvivesARestart) {
    for (const auto& t : toggles()) t.make()->press();
    rt::make<AccuracyDOption>("")->press();
    // A second option object carries on from the first one's stored 1 and leaves 0. That value is
    // the one worth checking, since an unset mode looks like 1.
    rt::make<AccuracyDOption>("")->press();
    setSaved("scrollSpeed", 1);
    // A new option for each step, so the speed has to travel through the save: five steps of 0.1
    // from 1 give the 1.5 read below.
    for (int i = 0; i < 5; ++i) rt::make<ScrollSpeedOption>("")->right();
    setSaved("fpsCap", 120);
    rt::make<FPSCapOption>("")->right();
    rt::make<Judgement>("")->left();
    ASSERT_TRUE(zazovu::FlxG::save->flush());

    // Drops the cached objects and binds a new save, so the checks below see only what the flush
    // wrote.
    reloadFromDisk();
    for (const auto& t : toggles()) {
        bool startsOn = std::string(t.name) == "WatermarkOption";
        EXPECT_EQ(saved(t.key), rt::Dynamic(!startsOn)) << t.name;
    }
    EXPECT_EQ(saved("accuracyMod"), rt::Dynamic(0));
    EXPECT_EQ(rt::make<ScrollSpeedOption>("")->getValue(), "Current Scroll Speed: 1.5");
    EXPECT_EQ(saved("fpsCap"), rt::Dynamic(130));
    EXPECT_EQ(saved("frames"), rt::Dynamic(9));
}

TEST_F(SaveFixture, CounterSwitchesActOnTheCounterAtOnce) {
    // The counter switches act on the counter that Main owns, so this test builds a real Main and
    // puts it on the display root.
    auto main = rt::make<Main>();
    platform::Lib::current()->addChild(main);
    ASSERT_TRUE(main->fpsCounter);
    bindSave();  // the game binds its own save after the engine's
    auto counter = rt::make<FPSOption>("");
    counter->press();
    EXPECT_TRUE(main->fpsCounter->visible);
    counter->press();
    EXPECT_FALSE(main->fpsCounter->visible);

    auto rainbow = rt::make<RainbowFPSOption>("");
    for (bool on : {true, false}) {
        // The tint is set before both presses, because turning the rainbow off must restore white
        // just as turning it on does.
        main->changeFPSColor(0x123456);  // as the colour cycle leaves it
        rainbow->press();
        EXPECT_EQ(saved("fpsRain"), rt::Dynamic(on));
        EXPECT_EQ(static_cast<uint32_t>(main->fpsCounter->textColor), 0xFFFFFFFFu) << on;
    }
    // Main may have started a game of its own. Its state is destroyed before the engine shuts
    // down, and both happen before the fixture ends the save.
    if (main->game && main->game->_state) main->game->_state->destroy();
    zazovu::FlxG::shutdown();
}
