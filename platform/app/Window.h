#pragma once
// The application's window as the engine and the game see it: its place, size, title and
// full-screen state, its stage, its render context and the native focus, resize and close
// events. The window system's side (the native window, its GL surface and renderer, and the
// calls the native loop makes) is platform/app/NativeWindow.h; a window without one (closed,
// or made by name) keeps and reports its state and draws nothing.
#include <functional>
#include <string>

#include "platform/app/AppEvent.h"
#include "platform/display/Stage.h"
#include "runtime/Reflect.h"

namespace platform::app {

// The render context the window draws with, as the engine asks about it.
struct WindowContext {
    // "opengl" for a desktop GL context, "opengles" for a GL ES one; "software" when the run
    // asked for the blit path. The version is the context's major version.
    std::string type;
    std::string version;
};

// A display mode of the screen showing the window.
struct DisplayMode {
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int refreshRate = 0;
};

class Window : public rt::Object {
    RT_CLASS(Window)
public:
    WindowContext context;
    AppEvent<> onFocusIn;
    AppEvent<> onFocusOut;
    AppEvent<rt::Int, rt::Int> onResize;
    AppEvent<rt::Int, rt::Int> onMove;
    AppEvent<bool> onFullscreen;
    AppEvent<> onClose;

    rt::Ref<display::Stage> get_stage() const { return stage_; }
    const std::string& get_title() const { return title_; }
    virtual std::string set_title(const std::string& title);
    rt::Int get_x() const { return x_; }
    rt::Int get_y() const { return y_; }
    rt::Int set_x(rt::Int x);
    rt::Int set_y(rt::Int y);
    virtual void move(rt::Int x, rt::Int y);
    rt::Int get_width() const { return width_; }
    rt::Int get_height() const { return height_; }
    // Resizes at once and stores the size; the stage's "resize" follows with the native event.
    virtual void resize(rt::Int width, rt::Int height);
    bool get_fullscreen() const { return fullscreen_; }
    // Without a native window the state changes as asked ("fullScreen" on the stage included).
    virtual bool set_fullscreen(bool fullscreen);
    bool get_focused() const { return focused_; }
    bool get_hidden() const { return hidden_; }
    // The current mode of the screen showing the window (all 0 without one).
    virtual DisplayMode display() const;
    // A message box (on standard error in a headless run, or without a native window).
    virtual void alert(const std::string& message = "", const std::string& title = "");
    // A message box on the current application's window, or on standard error without one;
    // to the sink instead while one is installed.
    static void alertOnCurrent(const std::string& message, const std::string& title);
    // Where alertOnCurrent's boxes go instead (tests, which must never block on a box);
    // answers the previous sink. Null restores the boxes.
    using AlertSink = std::function<void(const std::string& message, const std::string& title)>;
    static AlertSink setAlertSink(AlertSink sink);
    virtual void close() {}
    virtual bool closed() const { return true; }
    // The largest texture side the GL driver accepts, asked of the context on each call; 0
    // when the window is closed or the driver gives no answer.
    virtual rt::Int maxTextureSize() { return 0; }

protected:
    rt::Ref<display::Stage> stage_;
    std::string title_;
    rt::Int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool hidden_ = false;
};

}  // namespace platform::app
