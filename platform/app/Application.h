#pragma once
// The running application: its metadata, its window, the preloader, and the native loop
// that turns window-system events and the frame clock into stage events.
#include <memory>
#include <optional>
#include <string>

#include "platform/app/AppEvent.h"
#include "platform/app/GameControllers.h"
#include "platform/app/InputScript.h"
#include "platform/app/RunOptions.h"
#include "platform/app/Window.h"
#include "platform/assets/Preloader.h"
#include "runtime/Reflect.h"

namespace platform::app {

class NativeWindow;
}
namespace platform::events {
class KeyboardEvent;
}
namespace platform::app {

class Application : public rt::Object {
    RT_CLASS(Application)
public:
    // "build", "company", "file", "name", "packageName", "version", as the entry sets them.
    rt::Ref<rt::StringMap> meta = std::make_shared<rt::StringMap>();
    // Loads the asset libraries; the loop advances it once per frame.
    rt::Ref<assets::Preloader> preloader;
    // Taken from System::runOptions() when the application is made; tests may change them
    // before the window is created.
    RunOptions options;
    // The loop ended with this code.
    AppEvent<rt::Int> onExit;

    // The application being run, or null.
    static Application* current();

    ~Application() override;
    // Becomes the current application. Under --fixed-step the clock becomes a ManualClock.
    void construct();

    rt::Ref<Window> get_window() const;
    // Opens the window (the only one: a second call fails). Chooses the headless video
    // driver for --headless, or when there is no display to show a window on.
    rt::Ref<Window> createWindow(const WindowAttributes& attributes);

    // Runs frames until quit; returns the exit code. Writes --screenshot after the last frame.
    // A failure that escapes a listener and that no "uncaughtError" listener cancels ends
    // the loop by propagating out of exec.
    rt::Int exec();
    // One native frame: waits for the frame's moment on the clock, delivers window-system
    // and scripted input, advances the preloader, sends "enterFrame" and draws the stage.
    void stepFrame();
    void quit(rt::Int code = 0);
    bool running() const { return running_; }
    bool quitRequested() const { return quitRequested_; }
    rt::Int frameCount() const { return frameCount_; }
    bool headless() const { return options.headless; }
    // Writes the stage as it is now to a PNG file; fails naming the file when that fails.
    void writeScreenshot(const std::string& path);

    // ---- input as the window system delivers it; tests call these to simulate it ----
    void deliverKey(bool down, rt::Int keyCode, rt::Int charCode, rt::Int location);
    // button: 0 left, 1 middle, 2 right.
    void deliverMouseButton(rt::Int button, bool down, double x, double y);
    void deliverMouseMove(double x, double y);
    void deliverMouseWheel(rt::Int delta);
    void deliverMouseLeave();
    // phase: 0 begin, 1 move, 2 end; x and y in stage pixels.
    void deliverTouch(std::int64_t finger, rt::Int phase, double x, double y, double pressure);

private:
    // A pointer event of `type` at stage point (x, y), sent to the object under it; moving
    // onto another object first sends "mouseOut" to the old one and "mouseOver" to the new.
    void sendPointerEvent(const char* type, double x, double y, rt::Int delta = 0);
    void pumpEvents();
    void runScriptedActions();
    // Runs `work`; a failure escaping it is offered to the root as "uncaughtError" first.
    template <class F>
    void guarded(F&& work);

    static inline Application* current_ = nullptr;
    rt::Ref<NativeWindow> window_;
    std::optional<InputScript> script_;
    bool firstFrameDone_ = false;
    bool running_ = false;
    bool quitRequested_ = false;
    rt::Int exitCode_ = 0;
    rt::Int frameCount_ = 0;
    // Frame moments are counted from an anchor, so that a fixed clock lands on exact
    // multiples of the period (12 frames at 120 per second are 100 ms, not 99.999…).
    double anchorAt_ = -1;
    double anchorRate_ = 0;
    std::int64_t framesSinceAnchor_ = 0;
    bool videoStarted_ = false;
    GameControllers controllers_;
    bool shift_ = false, control_ = false, alt_ = false, leftButton_ = false;
    std::optional<std::int64_t> primaryFinger_;
    // The last key event sent, sent again for the next key when no listener kept it.
    rt::Ref<events::KeyboardEvent> keyEvent_;
    rt::WeakRef<display::DisplayObject> hovered_;
};

}  // namespace platform::app
