#pragma once
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

namespace platform::app {
class Application;
}
namespace platform::display {
class Stage;
}

// The program's entry: registers the asset libraries and fonts, opens the one window,
// shows the engine's preloader while the libraries load, then starts the game.
class ApplicationMain : public rt::Object {
    RT_CLASS(ApplicationMain)
public:
    static constexpr const char* FILE_NAME = "Wendo's Zodave in Tunevale'";
    static constexpr const char* COMPANY = "lanternfoxy99";
    static constexpr const char* PACKAGE_NAME = "net.lanternfoxy99.tunevale";
    // The date a fixed-step run starts at (2026-01-01 00:00 UTC), in milliseconds since 1970.
    static constexpr double FIXED_STEP_EPOCH_MS = 1767225600000.0;

    // The application of the current run (tests look at its window and metadata).
    static inline rt::Ref<platform::app::Application> application;

    static void main();
    // Runs the application to its end and returns the native loop's exit code.
    static rt::Int create(const rt::Dynamic& config = {});
    // Everything create does before the loop: the application, its window and the libraries'
    // load under way. Tests and benchmarks run the frames of the game it returns one by one.
    static rt::Ref<platform::app::Application> prepare(const rt::Dynamic& config = {});
    static void start(const rt::Ref<platform::display::Stage>& stage);
    // --trace-screens: a line on standard output at each frame whose screens differ from the
    // last frame's (another screen, or a sub-screen opened or closed).
    static void traceScreens(const rt::Ref<platform::display::Stage>& stage);
};

// The process entry: runs ApplicationMain::main with the process arguments. A failure that
// escapes is shown captioned "Error" (on standard error in a headless run) and gives -1.
int applicationMain(int argc, char** argv);
