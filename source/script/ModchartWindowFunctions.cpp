// The modchart functions of the game's window and screen. Without a window (a run with no
// application) the setters do nothing and the getters give 0.
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "source/script/ModchartState.h"
#include "source/script/ScriptArguments.h"

namespace {

// Null when there is no application, and also when the application has no window, so callers need
// just one test.
rt::Ref<platform::app::Window> window() {
    auto* application = platform::app::Application::current();
    return application ? application->get_window() : nullptr;
}

// Calls the reader only when a window exists and holds a reference to it meanwhile. The fallback
// is an rt::Int, so a script gets the number 0 and not nil.
template <class Read>
rt::Dynamic fromWindow(Read read) {
    auto w = window();
    return rt::Dynamic(w ? read(*w) : rt::Int(0));
}

}  // namespace

void registerWindowFunctions(ModchartState& host) {
    addScriptFunction(host, "setWindowPos", [](ModchartState&, const ScriptArguments& a) {
        // The arguments are read inside the branch, so without a window even a number the game
        // cannot use raises no script error.
        if (auto w = window()) {
            w->set_x(a.integer(0));
            w->set_y(a.integer(1));
        }
        return rt::Dynamic();
    });
    addScriptFunction(host, "getWindowX",
                      [](ModchartState&, const ScriptArguments&) { return fromWindow([](auto& w) { return w.get_x(); }); });
    addScriptFunction(host, "getWindowY",
                      [](ModchartState&, const ScriptArguments&) { return fromWindow([](auto& w) { return w.get_y(); }); });
    addScriptFunction(host, "resizeWindow", [](ModchartState&, const ScriptArguments& a) {
        if (auto w = window()) w->resize(a.integer(0), a.integer(1));
        return rt::Dynamic();
    });
    // The size of the display, not of the window: a window 1280 wide on a display 1920 wide gives
    // 1920 here and 1280 from getWindowWidth.
    addScriptFunction(host, "getScreenWidth",
                      [](ModchartState&, const ScriptArguments&) { return fromWindow([](auto& w) { return w.display().width; }); });
    addScriptFunction(host, "getScreenHeight",
                      [](ModchartState&, const ScriptArguments&) { return fromWindow([](auto& w) { return w.display().height; }); });
    addScriptFunction(host, "getWindowWidth",
                      [](ModchartState&, const ScriptArguments&) { return fromWindow([](auto& w) { return w.get_width(); }); });
    addScriptFunction(host, "getWindowHeight",
                      [](ModchartState&, const ScriptArguments&) { return fromWindow([](auto& w) { return w.get_height(); }); });
}
