#include "source/options/VeskEngineData.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "source/app/GameDisplay.h"
#include "source/app/SaveData.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "source/song/Conductor.h"

using zazovu::FlxG;

namespace {
bool unset(const char* key) { return SaveData::field(key).isNull(); }
}  // namespace

const std::vector<VeskEngineData::Setting>& VeskEngineData::settings() {
    static const std::vector<Setting> table = {
        {"newInput", true, 1},
        {"downscroll", true, 0},
        {"dfjk", true, 0},
        {"accuracyDisplay", true, 1},
        {"offset", false, 0},
        {"songPosition", true, 0},
        {"fps", true, 0},
        {"changedHit", true, 0},
        {"fpsRain", true, 0},
        {"fpsCap", false, FPS_CAP_DEFAULT},
        {"scrollSpeed", false, 1},
        {"npsDisplay", true, 0},
        {"frames", false, 10},
        {"accuracyMod", false, 1},
        {"watermark", true, 1},
        {"ghost", true, 1},
        {"distractions", true, 1},
        {"flashing", true, 1},
        {"resetButton", true, 0},
        {"botplay", true, 0},
        {"cpuStrums", true, 0},
        {"strumline", true, 0},
        {"customStrumLine", false, 0},
        {"camzoom", true, 1},
        {"scoreScreen", true, 1},
        {"inputShow", true, 0},
        {"optimize", true, 0},
    };
    return table;
}

rt::Int VeskEngineData::capFromRefreshRate(rt::Int reported) {
    return static_cast<rt::Int>(clampFPSCap(reported > 0 ? reported : UNKNOWN_REFRESH_RATE));
}

rt::Int VeskEngineData::displayRefreshRate() {
    auto* application = platform::app::Application::current();
    auto window = application ? application->get_window() : nullptr;
    rt::Int rate = window ? window->display().refreshRate : 0;
    return rate > 0 ? rate : UNKNOWN_REFRESH_RATE;
}

void VeskEngineData::initSave() {
    for (const Setting& setting : settings()) {
        if (!unset(setting.key)) continue;
        // The judgement place is defaulted with its switch: its coordinates are written only here.
        if (std::string_view(setting.key) == "changedHit") {
            SaveData::setField("changedHitX", -1);
            SaveData::setField("changedHitY", -1);
        }
        SaveData::setField(setting.key, setting.fallback());
    }

    // A cap out of range is brought back into it (a non-number becomes the default); an in-range
    // cap, an integer or a float, is left as stored.
    rt::Dynamic stored = SaveData::field("fpsCap");
    rt::Float cap = stored.isNumber() ? stored.asFloat() : NAN;
    rt::Float kept = clampFPSCap(cap);
    if (!(kept == cap)) SaveData::setField("fpsCap", static_cast<rt::Int>(kept));

    // Gamepad mode when a pad is connected (the one that connected last).
    KeyBinds::gamepad = FlxG::gamepads && FlxG::gamepads->lastActive != nullptr;

    Conductor::recalculateTimings();

    // Binds repaired by keyCheck reach the controls at their next reload.
    if (PlayerSettings::player1 && PlayerSettings::player1->controls) PlayerSettings::player1->controls->loadKeyBinds();
    KeyBinds::keyCheck();

    GameDisplay::watermarks = SaveData::flag("watermark");
    // The counter was first set from the engine's default save; this is the game's own.
    GameDisplay::showCounter(SaveData::flag("fps"));
    GameDisplay::setFPSCap(SaveData::field("fpsCap").asFloat());
}

RT_REGISTER(VeskEngineData, "VeskEngineData", rt::Object) { RT_STATIC_METHOD(c, initSave); }
