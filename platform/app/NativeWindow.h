#pragma once
// The window system's side of the application's window: the native window and its GL
// context, the renderer that draws the stage into it, and the calls the native loop makes.
// Only the platform layer (and its tests and benchmarks) sees this; the layers above see the
// Window it is.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/Window.h"
#include "platform/app/WindowAttributes.h"

namespace platform::gl {
class GlFramebuffer;
class GlStageRenderer;
}  // namespace platform::gl

namespace platform::app {

class Application;

// By name it is the Window it extends: it registers no class of its own.
class NativeWindow final : public Window {
public:
    NativeWindow();
    ~NativeWindow() override;
    // Opens the native window and its GL context; fails with the reason when either cannot be made.
    void construct(Application* application, const WindowAttributes& attributes);

    Application* application() const { return application_; }
    std::string set_title(const std::string& title) override;
    void move(rt::Int x, rt::Int y) override;
    void resize(rt::Int width, rt::Int height) override;
    bool set_fullscreen(bool fullscreen) override;
    DisplayMode display() const override;
    void alert(const std::string& message = "", const std::string& title = "") override;
    void close() override;
    bool closed() const override { return native_ == nullptr; }
    rt::Int maxTextureSize() override;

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
    bool rendering_ = false;
    // SDL's offscreen driver makes its EGL surface once, at the size the window opened with,
    // and keeps it through resizes; after one the stage is drawn into a framebuffer of the
    // window's size instead, and read back from there.
    bool offscreenDriver_ = false;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    std::unique_ptr<gl::GlFramebuffer> headlessTarget_;
};

}  // namespace platform::app
