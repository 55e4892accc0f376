#pragma once
// The engine's static facade: the one game object, the screen size, the frame's time
// settings, the render mode, the collision world and the shared services.
//
// Plain values start with their program-start values. The objects of the facade (front
// ends, save, random generator, world bounds, scale mode) are made by FlxG::boot(), which
// the program entry and FlxGame call; it is idempotent, so code used without a game
// (tests) may call it too.
#include <functional>
#include <string>

#include "engine/FlxBasic.h"
#include "engine/FlxRenderMethod.h"
#include "runtime/Dynamic.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace platform::display {
class DisplayObject;
class Stage;
}  // namespace platform::display

namespace zazovu {

class FlxGame;
class FlxState;
class FlxCamera;
class FlxObject;
class FlxSprite;

namespace math {
class FlxRect;
class FlxRandom;
}  // namespace math
namespace util {
class FlxSave;
}
namespace input {
class FlxSwipe;
namespace keyboard {
class FlxKeyboard;
}
namespace mouse {
class FlxMouse;
}
namespace touch {
class FlxTouchManager;
}
namespace gamepad {
class FlxGamepadManager;
}
}  // namespace input
namespace system {
class FlxVersion;
namespace scaleModes {
class BaseScaleMode;
}
namespace frontEnds {
class InputFrontEnd;
class ConsoleFrontEnd;
class LogFrontEnd;
class BitmapLogFrontEnd;
class WatchFrontEnd;
class DebuggerFrontEnd;
class BitmapFrontEnd;
class CameraFrontEnd;
class SignalFrontEnd;
class PluginFrontEnd;
class VCRFrontEnd;
class SoundFrontEnd;
}  // namespace frontEnds
}  // namespace system

// The facade is never instantiated; it derives from Object only to carry its statics by name.
class FlxG : public rt::Object {
    RT_CLASS(FlxG)
public:
    // Given at program start (objects made by boot(), in this order).
    static inline rt::Float timeScale = 1.0;
    static inline bool autoPause = true;
    static inline bool fixedTimestep = true;
    static inline rt::Int worldDivisions = 6;
    static inline rt::Float elapsed = 0;
    static inline rt::Float maxElapsed = 0.1;
    static inline rt::Ref<system::FlxVersion> VERSION;
    static inline rt::Ref<system::scaleModes::BaseScaleMode> scaleMode;
    static inline rt::Ref<math::FlxRect> worldBounds;
    static inline rt::Ref<util::FlxSave> save;
    static inline rt::Ref<math::FlxRandom> random;
    static inline rt::List<rt::Ref<input::FlxSwipe>> swipes;
    static inline rt::Ref<system::frontEnds::InputFrontEnd> inputs;
    static inline rt::Ref<system::frontEnds::ConsoleFrontEnd> console;
    static inline rt::Ref<system::frontEnds::LogFrontEnd> log;
    static inline rt::Ref<system::frontEnds::BitmapLogFrontEnd> bitmapLog;
    static inline rt::Ref<system::frontEnds::WatchFrontEnd> watch;
    static inline rt::Ref<system::frontEnds::DebuggerFrontEnd> debugger;
    static inline rt::Ref<system::frontEnds::BitmapFrontEnd> bitmap;
    static inline rt::Ref<system::frontEnds::CameraFrontEnd> cameras;
    static inline rt::Float initialZoom = 0;
    static inline rt::Int initialWidth = 0;
    static inline rt::Int initialHeight = 0;
    static inline rt::Ref<system::frontEnds::SignalFrontEnd> signals;

    // Set later.
    static inline rt::Ref<FlxGame> game;
    static inline rt::Int width = 0;
    static inline rt::Int height = 0;
    static inline FlxRenderMethod renderMethod = FlxRenderMethod::BLITTING;
    static inline bool renderBlit = false;
    static inline bool renderTile = false;
    static inline rt::Ref<input::keyboard::FlxKeyboard> keys;
    static inline rt::Ref<input::mouse::FlxMouse> mouse;
    static inline rt::Ref<input::touch::FlxTouchManager> touches;
    static inline rt::Ref<input::gamepad::FlxGamepadManager> gamepads;
    static inline rt::Ref<system::frontEnds::PluginFrontEnd> plugins;
    static inline rt::Ref<system::frontEnds::VCRFrontEnd> vcr;
    static inline rt::Ref<system::frontEnds::SoundFrontEnd> sound;
    static inline rt::Ref<FlxCamera> camera;
    static inline rt::Int updateFramerate = 0;
    static inline rt::Int drawFramerate = 0;

    // Makes the program-start objects once, in the order of the table above.
    static void boot();
    // Clears every static back to its program-start value (tests run many games in one process).
    static void shutdown();

    static void init(const rt::Ref<FlxGame>& game, rt::Int width, rt::Int height, rt::Float zoom);
    static void reset();
    static void initRenderMethod();
    // The render context type of the stage's window ("opengl", "opengles", "webgl", or other);
    // empty while the game has no window.
    static std::string renderContextType();
    // Tile rendering for the GL context types ("opengl", "opengles", "webgl"), blitting otherwise.
    static FlxRenderMethod renderMethodFor(const std::string& contextType);

    static rt::Int set_updateFramerate(rt::Int framerate);
    static rt::Int set_drawFramerate(rt::Int framerate);

    static void switchState(const rt::Ref<FlxState>& nextState);
    static void resetState();
    static void resetGame();

    using NotifyCallback = std::function<void(rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;
    using ProcessCallback = std::function<bool(rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;
    static bool overlap(rt::Ref<FlxBasic> objectOrGroup1 = nullptr, rt::Ref<FlxBasic> objectOrGroup2 = nullptr,
                        NotifyCallback notifyCallback = {}, ProcessCallback processCallback = {});
    static bool collide(rt::Ref<FlxBasic> objectOrGroup1 = nullptr, rt::Ref<FlxBasic> objectOrGroup2 = nullptr,
                        NotifyCallback notifyCallback = {});
    // Pixel-exact overlap of two sprites' current frames; only fully opaque pixels count by default.
    static bool pixelPerfectOverlap(rt::Ref<FlxSprite> sprite1, rt::Ref<FlxSprite> sprite2, rt::Int alphaTolerance = 255,
                                    rt::Ref<FlxCamera> camera = nullptr);

    static rt::Ref<platform::display::DisplayObject> addChildBelowMouse(const rt::Ref<platform::display::DisplayObject>& child,
                                                                        rt::Int indexModifier = 0);
    static rt::Ref<platform::display::DisplayObject> removeChild(const rt::Ref<platform::display::DisplayObject>& child);
    static rt::Dynamic addPostProcess(const rt::Dynamic& postProcess) { return postProcess; }
    static void removePostProcess(const rt::Dynamic&) {}
    static void resizeGame(rt::Int width, rt::Int height);
    static void resizeWindow(rt::Int width, rt::Int height);
    static bool get_fullscreen();
    static bool set_fullscreen(bool value);
    // Addresses without an "http://" or "https://" scheme (in any letter case) get "http://".
    static void openURL(std::string url, std::string target = "");

    static rt::Ref<input::mouse::FlxMouse> set_mouse(const rt::Ref<input::mouse::FlxMouse>& newMouse);
    static rt::Ref<system::scaleModes::BaseScaleMode> set_scaleMode(const rt::Ref<system::scaleModes::BaseScaleMode>& mode);

    static rt::Ref<platform::display::Stage> get_stage();
    static rt::Ref<FlxState> get_state();
    static bool get_onMobile() { return false; }
};

}  // namespace zazovu
