#pragma once
// The application's window: its place, size, title and full-screen state, its GL drawing
// surface, its stage, and the native focus, resize and close events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppEvent.h"
#include "platform/app/WindowAttributes.h"
#include "platform/display/Stage.h"
#include "runtime/Reflect.h"

namespace platform::gl {
class GlFramebuffer;
class GlStageRenderer;
}

namespace platform::app {

class Application;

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

    Window();
    ~Window() override;
    // Opens the native window and its GL context; fails with the reason when either cannot be made.
    void construct(Application* application, const WindowAttributes& attributes);

    Application* application() const { return application_; }
    rt::Ref<display::Stage> get_stage() const { return stage_; }
    const std::string& get_title() const { return title_; }
    std::string set_title(const std::string& title);
    rt::Int get_x() const { return x_; }
    rt::Int get_y() const { return y_; }
    rt::Int set_x(rt::Int x);
    rt::Int set_y(rt::Int y);
    void move(rt::Int x, rt::Int y);
    rt::Int get_width() const { return width_; }
    rt::Int get_height() const { return height_; }
    // Resizes at once and stores the size; the stage's "resize" follows with the native event.
    void resize(rt::Int width, rt::Int height);
    bool get_fullscreen() const { return fullscreen_; }
    bool set_fullscreen(bool fullscreen);
    bool get_focused() const { return focused_; }
    bool get_hidden() const { return hidden_; }
    // The current mode of the screen showing the window.
    DisplayMode display() const;
    // A message box (on standard error in a headless run).
    void alert(const std::string& message = "", const std::string& title = "");
    // A message box on the current application's window, or on standard error without one.
    static void alertOnCurrent(const std::string& message, const std::string& title);
    // Where message boxes go instead while a sink is installed (tests, which must never block
    // on a box); answers the previous sink. Null restores the boxes.
    using AlertSink = std::function<void(const std::string& message, const std::string& title)>;
    static AlertSink setAlertSink(AlertSink sink);
    void close();
    bool closed() const { return native_ == nullptr; }

    // ---- driven by the native loop; tests call them to simulate the window system ----
    void handleFocusChange(bool focused);
    void handleResize(rt::Int width, rt::Int height);
    void handleMove(rt::Int x, rt::Int y);
    void handleFullscreenChange(bool fullscreen);

    // Draws the stage and shows it.
    void render(bool present = true);
    // The last drawn picture, RGBA rows from the top.
    std::vector<std::uint8_t> readPixels(int& width, int& height);
    // The stage drawn afresh and read back: an opaque bitmap of the stage's size (the drawable
    // scaled down to it on high-density screens). Null when the window is closed.
    rt::Ref<display::BitmapData> captureStage();
    std::uint32_t nativeId() const { return nativeId_; }
    // The largest texture side the GL driver accepts, asked of the context on each call; 0
    // when the window is closed or the driver gives no answer.
    rt::Int maxTextureSize();

private:
    void applyDisplayState(display::StageDisplayState state);
    // Binds where the stage is drawn: the window's own surface, or the headless target when
    // the offscreen surface no longer has the window's size.
    void bindDrawTarget(int drawableWidth, int drawableHeight);

    Application* application_ = nullptr;
    void* native_ = nullptr;     // SDL_Window
    void* glContext_ = nullptr;  // SDL_GLContext
    std::uint32_t nativeId_ = 0;
    std::unique_ptr<gl::GlStageRenderer> renderer_;
    rt::Ref<display::Stage> stage_;
    std::string title_;
    rt::Int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool hidden_ = false;
    bool rendering_ = false;
    // SDL's offscreen driver makes its EGL surface once, at the size the window opened with,
    // and keeps it through resizes; after one the stage is drawn into a framebuffer of the
    // window's size instead, and read back from there.
    bool offscreenDriver_ = false;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    std::unique_ptr<gl::GlFramebuffer> headlessTarget_;
};

}  // namespace platform::app
