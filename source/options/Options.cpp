/*
 * Implements the lines of the options screen as small objects that work directly on saved settings
 * and keep little beyond their text. Construction runs the base construct first, which clears the
 * description and the value flag, and then fills in what differs. A press changes a setting or
 * opens a screen, and its result tells the caller whether to retype the line. Left and right step
 * a value, store it and, for the frame-rate cap and the safe frames, apply it to the running game.
 * Text is computed from the setting or live static, so a store must come before the text is
 * rebuilt.
 */
#include "source/options/Options.h"

#include "engine/FlxG.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "source/app/GameDisplay.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/controls/Controls.h"
#include "source/options/KeyBindMenu.h"
#include "source/options/VeskEngineData.h"
#include "source/play/PlayScreen.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"
#include "source/song/Highscore.h"
#include "source/song/Song.h"
#include "source/util/HelperFunctions.h"

using zazovu::FlxG;

namespace {

// The name carries its own trailing space: "Accuracy " with true gives "Accuracy on".
std::string onOff(const char* name, bool on) { return std::string(name) + (on ? "on" : "off"); }

}  // namespace

// ---- switches ---------------------------------------------------------------------------------

bool ToggleOption::isOn() const { return SaveData::flag(key()); }
void ToggleOption::store(bool on) { SaveData::setField(key(), on); }

// The order matters: updateDisplay asks isOn again, so the new state must be stored before the
// text is rebuilt. With "ghost" on, a press stores false, and the line then reads "No Ghost
// Tapping". A subclass adds its side effect in toggled, which runs once the state is already
// stored.
bool ToggleOption::press() {
    bool on = !isOn();
    store(on);
    toggled(on);
    display = updateDisplay();
    return true;
}

// Defines a switch that does nothing beyond storing its state. The line argument is an expression
// pasted into lineFor, so it can use that function's parameter on. The description is assigned
// after the base construct because that call resets it to empty.
#define TUNEVALE_TOGGLE(Name, settingKey, line)               \
    void Name::construct(const std::string& desc) {           \
        ToggleOption::construct();                            \
        description = desc;                                   \
    }                                                         \
    const char* Name::key() const { return settingKey; }      \
    std::string Name::lineFor(bool on) const { return line; } \
    RT_REGISTER(Name, #Name, Option) {}

TUNEVALE_TOGGLE(AccuracyOption, "accuracyDisplay", onOff("Accuracy ", on))
TUNEVALE_TOGGLE(GhostTapOption, "ghost", on ? "Ghost Tapping" : "No Ghost Tapping")
TUNEVALE_TOGGLE(CamZoomOption, "camzoom", onOff("Camera Zoom ", on))
TUNEVALE_TOGGLE(CpuStrums, "cpuStrums", on ? "Light CPU Strums" : "CPU Strums stay static")
TUNEVALE_TOGGLE(ShowInput, "inputShow", on ? "Extended Score Info" : "Minimalized Info")
TUNEVALE_TOGGLE(DistractionsAndEffectsOption, "distractions", onOff("Distractions ", on))
TUNEVALE_TOGGLE(DownscrollOption, "downscroll", on ? "Downscroll" : "Upscroll")
TUNEVALE_TOGGLE(FlashingLightsOption, "flashing", onOff("Flashing Lights ", on))
TUNEVALE_TOGGLE(ScoreScreen, "scoreScreen", on ? "Show Score Screen" : "No Score Screen")
TUNEVALE_TOGGLE(SongPositionOption, "songPosition", onOff("Song Position ", on))
TUNEVALE_TOGGLE(NPSDisplayOption, "npsDisplay", onOff("NPS Display ", on))
TUNEVALE_TOGGLE(Optimization, "optimize", std::string("Optimization ") + (on ? "ON" : "OFF"))
TUNEVALE_TOGGLE(ResetButtonOption, "resetButton", onOff("Reset Button ", on))
#undef TUNEVALE_TOGGLE

void FPSOption::construct(const std::string& desc) {
    ToggleOption::construct();
    description = desc;
}
std::string FPSOption::lineFor(bool on) const { return onOff("FPS Counter ", on); }
// The counter follows the switch at once, without waiting for a restart or another screen.
void FPSOption::toggled(bool on) { GameDisplay::showCounter(on); }
RT_REGISTER(FPSOption, "FPSOption", Option) {}

void BotPlay::construct(const std::string& desc) {
    ToggleOption::construct();
    description = desc;
}
std::string BotPlay::lineFor(bool on) const { return onOff("BotPlay ", on); }
void BotPlay::toggled(bool on) { platform::log::trace(std::string("BotPlay : ") + (on ? "true" : "false")); }
RT_REGISTER(BotPlay, "BotPlay", Option) {}

void RainbowFPSOption::construct(const std::string& desc) {
    ToggleOption::construct();
    description = desc;
}
std::string RainbowFPSOption::lineFor(bool on) const { return onOff("FPS Rainbow ", on); }
void RainbowFPSOption::toggled(bool) { GameDisplay::setCounterColor(static_cast<rt::Int>(0xFFFFFFFFu)); }
RT_REGISTER(RainbowFPSOption, "RainbowFPSOption", Option) {}

void WatermarkOption::construct(const std::string& desc) {
    ToggleOption::construct();
    description = desc;
}
std::string WatermarkOption::lineFor(bool on) const { return onOff("Watermarks ", on); }
bool WatermarkOption::isOn() const { return GameDisplay::watermarks; }
// Both copies must change together: isOn reads the live flag, so writing the setting alone would
// leave the line showing the old state, and the next press would store the same value again.
void WatermarkOption::store(bool on) {
    GameDisplay::watermarks = on;
    SaveData::setField("watermark", on);
}
RT_REGISTER(WatermarkOption, "WatermarkOption", Option) {}

// ---- accuracy mode ----------------------------------------------------------------------------

void AccuracyDOption::construct(const std::string& desc) {
    Option::construct();
    description = desc;
}

bool AccuracyDOption::press() {
    // A stored 1 becomes 0 and a stored 0 becomes 1. The line is rebuilt afterwards because
    // updateDisplay reads the setting back.
    SaveData::setField("accuracyMod", SaveData::field("accuracyMod") == rt::Dynamic(1) ? 0 : 1);
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    // Only a stored 0 reads "Accurate"; any other value reads "Complex".
    return std::string("Accuracy Mode: ") + (SaveData::field("accuracyMod") == rt::Dynamic(0) ? "Accurate" : "Complex");
}

RT_REGISTER(AccuracyDOption, "AccuracyDOption", Option) {}

// ---- scroll speed -----------------------------------------------------------------------------

namespace {
// Adds the step first and corrects the result with a second write when it leaves the range 1 to 4.
// From 4, a step of 0.1 stores 4.1 and then 4; from 1, a step of -0.1 stores 0.9 and then 1.
void stepScrollSpeed(double by) {
    double speed = SaveData::field("scrollSpeed").asFloat() + by;
    // Stored unrounded: only the value line rounds.
    SaveData::setField("scrollSpeed", speed);
    if (speed < 1) SaveData::setField("scrollSpeed", 1);
    if (speed > 4) SaveData::setField("scrollSpeed", 4);
}
}  // namespace

void ScrollSpeedOption::construct(const std::string& desc) {
    Option::construct();
    description = desc;
    // Must follow the base construct, which sets the flag to false. While it is true, the options
    // screen sends left and right here and shows getValue in its bottom line.
    acceptValues = true;
}

std::string ScrollSpeedOption::getValue() {
    return "Current Scroll Speed: " + rt::num::format(HelperFunctions::truncateFloat(SaveData::field("scrollSpeed").asFloat(), 1));
}

bool ScrollSpeedOption::left() {
    stepScrollSpeed(-0.1);
    return true;
}

bool ScrollSpeedOption::right() {
    stepScrollSpeed(0.1);
    return true;
}

RT_REGISTER(ScrollSpeedOption, "ScrollSpeedOption", Option) {}

// ---- frame-rate cap ---------------------------------------------------------------------------

namespace {
// A left step from a cap below this one goes to the display's own rate; the steps stay in the
// one range the start-up repair also keeps, so a chosen cap survives a restart.
constexpr rt::Int lowestSteppedCap = 60;
constexpr rt::Int maximumCap = VeskEngineData::FPS_CAP_MAX;

// The limits live in VeskEngineData, so steps in both directions use the same rule.
rt::Int clampedCap(double cap) { return static_cast<rt::Int>(VeskEngineData::clampFPSCap(cap)); }

// Saves the cap and applies it in one place, so the setting and the running game cannot drift
// apart when a step is taken.
void storeCap(rt::Int cap) {
    SaveData::setField("fpsCap", cap);
    GameDisplay::setFPSCap(cap);
}
}  // namespace

void FPSCapOption::construct(const std::string& desc) {
    Option::construct();
    description = desc;
    acceptValues = true;
}

rt::Int FPSCapOption::refreshRate() { return VeskEngineData::displayRefreshRate(); }

std::string FPSCapOption::getValue() {
    rt::Dynamic cap = SaveData::field("fpsCap");
    std::string line = "Current FPS Cap: " + cap.toString();
    // The suffix appears only on an exact match: a cap of 60 on a 60 Hz display reads "Current FPS
    // Cap: 60Hz (Refresh Rate)", while 70 there stays a bare number.
    if (cap.asFloat() == refreshRate()) line += "Hz (Refresh Rate)";
    return line;
}

bool FPSCapOption::left() {
    double cap = SaveData::field("fpsCap").asFloat();
    // Caps outside the stepped range are handled before the subtraction. One above the maximum
    // lands on the maximum itself rather than 10 below its old value, and one under 60 takes the
    // display's rate. An ordinary step turns 90 into 80 before clamping.
    if (cap > maximumCap)
        storeCap(maximumCap);
    else if (cap < lowestSteppedCap)
        storeCap(VeskEngineData::capFromRefreshRate(refreshRate()));
    else
        storeCap(clampedCap(cap - 10));
    return true;
}

bool FPSCapOption::right() {
    double cap = SaveData::field("fpsCap").asFloat();
    // No special cases are needed going up, since the clamp bounds whatever the sum gives.
    storeCap(clampedCap(cap + 10));
    return true;
}

RT_REGISTER(FPSCapOption, "FPSCapOption", Option) {}

// ---- safe frames ------------------------------------------------------------------------------

namespace {
// The sign of the step decides which end the limit stands for: the lower end for a negative step,
// the upper end otherwise. At 20 with a limit of 20, a step up returns without saving anything; at
// 10, a step down stores 9 and recalculates the timings. The recalculation comes last so that it
// works from the new count.
void stepSafeFrames(rt::Int by, rt::Int limit) {
    if (by < 0 ? Conductor::safeFrames <= limit : Conductor::safeFrames >= limit) return;
    Conductor::safeFrames += by;
    SaveData::setField("frames", Conductor::safeFrames);
    Conductor::recalculateTimings();
}

// Formats a window with no decimals, for display only; the timing values themselves are not
// altered.
std::string wholeMs(double ms) { return rt::num::format(HelperFunctions::truncateFloat(ms, 0)); }
}  // namespace

void Judgement::construct(const std::string& desc) {
    Option::construct();
    description = desc;
    acceptValues = true;
}

bool Judgement::left() {
    stepSafeFrames(-1, 1);
    return true;
}

bool Judgement::right() {
    stepSafeFrames(1, 20);
    return true;
}

std::string Judgement::getValue() {
    double ts = Conductor::timeScale;
    // The four named windows scale with timeScale, so at a scale of 1 they read 45, 90, 135 and
    // 166 ms. The total comes from safeZoneOffset instead, which is why the timings must be
    // recalculated before this line is shown after a step.
    return "Safe Frames: " + std::to_string(Conductor::safeFrames) + " - SIK: " + wholeMs(45 * ts) + "ms GD: " + wholeMs(90 * ts) +
           "ms BD: " + wholeMs(135 * ts) + "ms SHT: " + wholeMs(166 * ts) + "ms TOTAL: " + wholeMs(Conductor::safeZoneOffset) + "ms";
}

RT_REGISTER(Judgement, "Judgement", Option) {}

// ---- lines that open another screen -----------------------------------------------------------

namespace {
// The screens these lines lead to are found by name, so a build without one of them shows why
// the line does nothing instead of failing.
bool switchToScreen(const char* className, Option& line) {
    const rt::ClassInfo* info = rt::ClassInfo::byName(className);
    // An unknown name and a class that is not a screen both end as null here, so the one check
    // below covers them.
    auto screen = info ? rt::cast<zazovu::FlxState>(info->create()) : nullptr;
    if (!screen) {
        // The reason goes into the line's own description, which the options screen reads again
        // right after the press.
        line.description = std::string("This screen is not available: ") + className;
        platform::log::trace(line.description);
        return false;
    }
    FlxG::switchState(screen);
    return true;
}
}  // namespace

void DFJKOption::construct(rt::Ref<Controls> givenControls) {
    Option::construct();
    controls = std::move(givenControls);
}

bool DFJKOption::press() {
    // This line is only shown by the options screen, which is then the current state.
    if (auto state = FlxG::get_state()) state->openSubState(rt::make<KeyBindMenu>());
    // False because the line's text is fixed, so there is nothing to retype.
    return false;
}

RT_REGISTER(DFJKOption, "DFJKOption", Option) { RT_FIELD(c, controls); }

void CustomizeGameplay::construct(const std::string& desc) {
    Option::construct();
    description = desc;
}

bool CustomizeGameplay::press() {
    platform::log::trace("switch");
    // The result is not needed: the text stays the same either way, and a failed switch has
    // already explained itself in the description.
    switchToScreen("GameplayCustomizeState", *this);
    return false;
}

RT_REGISTER(CustomizeGameplay, "CustomizeGameplay", Option) {}

void ReplayOption::construct(const std::string& desc) {
    Option::construct();
    description = desc;
}

bool ReplayOption::press() {
    platform::log::trace("switch");
    switchToScreen("LoadReplayState", *this);
    return false;
}

RT_REGISTER(ReplayOption, "ReplayOption", Option) {}

void OffsetMenu::construct(const std::string& desc) {
    Option::construct();
    description = desc;
}

bool OffsetMenu::press() {
    platform::log::trace("switch");
    std::string error;
    // The chart is loaded before any session value is touched, so a failed load leaves the session
    // as it was.
    auto chart = Song::loadFromJson(Highscore::formatSong("Tutorial", 1), "Tutorial", &error);
    if (!chart) {
        // The options screen shows the selected line's description: the player stays there
        // and reads why the test did not start.
        description = "The offset test cannot start: " + error;
        return false;
    }
    // Fills the session before the play screen is made: a single song outside story mode, with
    // offset testing on. Week 0 gives the level name "week0" below.
    PlaySession::SONG = chart;
    PlaySession::isStoryMode = false;
    PlaySession::storyDifficulty = 0;
    PlaySession::storyWeek = 0;
    PlaySession::offsetTesting = true;
    platform::log::trace("CUR WEEK" + std::to_string(PlaySession::storyWeek));
    // What the loading screen does before a play: the week's library is looked in first.
    Paths::currentLevel = "week" + std::to_string(PlaySession::storyWeek);
    FlxG::switchState(PlayScreen::make());
    return false;
}

RT_REGISTER(OffsetMenu, "OffsetMenu", Option) {}
