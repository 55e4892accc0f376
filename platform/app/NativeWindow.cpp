#include "platform/app/NativeWindow.h"

#include <SDL2/SDL.h>

#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/gl/GlDriver.h"
#include "platform/gl/GlFramebuffer.h"
#include "platform/gl/GlStageRenderer.h"
#include "platform/ui/Gamepad.h"
#include "runtime/Failure.h"

namespace platform::app {

namespace {

SDL_Window* sdl(void* native) { return static_cast<SDL_Window*>(native); }

// The kinds of context tried, in order. A desktop context first: Mesa's software rasteriser
// draws whole quads (GL_QUADS) along a fast path that triangles never take. ES 3 next, which
// repeats textures of any size (bitmap fills with repeat need it on true ES drivers), then ES 2.
struct ContextKind {
    bool desktop;
    int majorVersion;
};
constexpr ContextKind contextKinds[] = {{true, 2}, {false, 3}, {false, 2}};

// The surface has no depth or stencil planes whatever the attributes ask: nothing the display
// list draws tests depth, the renderer makes a stencil of its own where a clip needs one, and a
// surface with either plane keeps the software rasteriser off its fast path for every draw.
void setContextAttributes(const RenderContextAttributes& context, const ContextKind& kind, bool minimal) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.desktop ? SDL_GL_CONTEXT_PROFILE_COMPATIBILITY : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.majorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.desktop ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    if (minimal) return;
    if (context.antialiasing > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, context.antialiasing);
    }
}

}  // namespace

NativeWindow::NativeWindow() = default;
NativeWindow::~NativeWindow() { close(); }

void NativeWindow::construct(Application* application, const WindowAttributes& attributes) {
    application_ = application;
    title_ = attributes.title;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (attributes.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (attributes.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (attributes.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_SHOWN;
    if (attributes.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (attributes.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (attributes.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (attributes.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (attributes.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    int x = attributes.x ? *attributes.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = attributes.y ? *attributes.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int width = attributes.width > 0 ? attributes.width : 1280;
    int height = attributes.height > 0 ? attributes.height : 720;

    // For each kind of context, a surface with everything asked for first, then the plainest
    // one that can draw.
    std::string reason;
    const ContextKind* made = nullptr;
    // Load the driver once and keep its libraries: an attempt the driver refuses (a sample
    // count it lacks) unloads it again, which would strand the caches it made on the way.
    if (SDL_GL_LoadLibrary(nullptr) == 0) {
        gl::GlDriver::keepLoaded();
        SDL_GL_UnloadLibrary();
    }
    for (const ContextKind& kind : contextKinds) {
        for (bool minimal : {false, true}) {
            setContextAttributes(attributes.context, kind, minimal);
            native_ = SDL_CreateWindow(title_.c_str(), x, y, width, height, flags);
            if (!native_) {
                reason = SDL_GetError();
                continue;
            }
            glContext_ = SDL_GL_CreateContext(sdl(native_));
            if (glContext_) break;
            reason = SDL_GetError();
            SDL_DestroyWindow(sdl(native_));
            native_ = nullptr;
        }
        if (native_) {
            made = &kind;
            break;
        }
    }
    if (!native_) rt::fail("cannot open the window with an OpenGL, OpenGL ES 3 or ES 2 context: " + reason);
    SDL_GL_MakeCurrent(sdl(native_), glContext_);
    gl::GlDriver::keepLoaded();
    SDL_GL_SetSwapInterval(attributes.context.vsync ? 1 : 0);
    renderer_ = std::make_unique<gl::GlStageRenderer>();
    headlessTarget_ = std::make_unique<gl::GlFramebuffer>();
    std::string error;
    if (!renderer_->initialize(&error)) {
        close();
        rt::fail("cannot prepare the window's renderer: " + error);
    }
    nativeId_ = SDL_GetWindowID(sdl(native_));
    hidden_ = attributes.hidden;
    fullscreen_ = (SDL_GetWindowFlags(sdl(native_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_GetWindowPosition(sdl(native_), &x, &y);
    SDL_GetWindowSize(sdl(native_), &width, &height);
    x_ = x, y_ = y, width_ = width, height_ = height;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreenDriver_ = driver && std::string(driver) == "offscreen";
    SDL_GL_GetDrawableSize(sdl(native_), &surfaceWidth_, &surfaceHeight_);

    bool blit = application_ && application_->options.blit;
    if (attributes.context.type)
        context.type = *attributes.context.type;
    else
        context.type = blit ? "software" : made->desktop ? "opengl" : "opengles";
    context.version = std::to_string(gl::GlDriver::majorVersion());
    // Where the stage's pictures are drawn from their textures, a picture is uploaded as soon as
    // it is loaded; a blitting stage reads the words in memory every frame and keeps them.
    if (context.type == "opengl" || context.type == "opengles")
        renderer_->makeCurrent = [this] { return native_ && glContext_ && SDL_GL_MakeCurrent(sdl(native_), glContext_) == 0; };

    stage_ = rt::make<display::Stage>(width_, height_, attributes.context.background ? *attributes.context.background : 0xFFFFFF);
    stage_->window = this;
    stage_->set_frameRate(attributes.frameRate ? *attributes.frameRate : 60);
    if (fullscreen_) stage_->updateDisplayState(display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    stage_->requestDisplayState = [this](display::StageDisplayState state) { applyDisplayState(state); };
    stage_->capture = [this] { return captureStage(); };
    if (!Lib::current()->parent()) stage_->addChild(Lib::current());
    // Before any controller is reported to the engine; what the database makes of each string
    // changes nothing here.
    ui::Gamepad::addMappings(ui::builtInGamepadMappings());
}

void NativeWindow::close() {
    if (stage_) {
        stage_->requestDisplayState = nullptr;
        stage_->capture = nullptr;
        stage_->window = nullptr;
        if (Lib::current()->parent() == stage_.get()) stage_->removeChild(Lib::current());
    }
    if (renderer_ && native_ && glContext_) SDL_GL_MakeCurrent(sdl(native_), glContext_);
    headlessTarget_.reset();
    renderer_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    if (native_) SDL_DestroyWindow(sdl(native_));
    native_ = nullptr;
}

std::string NativeWindow::set_title(const std::string& title) {
    Window::set_title(title);
    if (native_) SDL_SetWindowTitle(sdl(native_), title_.c_str());
    return title_;
}

void NativeWindow::move(rt::Int x, rt::Int y) {
    Window::move(x, y);
    if (native_) SDL_SetWindowPosition(sdl(native_), x, y);
}

void NativeWindow::resize(rt::Int width, rt::Int height) {
    if (width < 1 || height < 1) return;
    Window::resize(width, height);
    if (native_) SDL_SetWindowSize(sdl(native_), width, height);
}

bool NativeWindow::set_fullscreen(bool fullscreen) {
    if (native_ && fullscreen != fullscreen_) {
        if (SDL_SetWindowFullscreen(sdl(native_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return fullscreen_;
    }
    return Window::set_fullscreen(fullscreen);
}

void NativeWindow::applyDisplayState(display::StageDisplayState state) {
    bool wanted = state != display::StageDisplayState::NORMAL;
    set_fullscreen(wanted);
    if (fullscreen_ == wanted) stage_->updateDisplayState(state);
}

DisplayMode NativeWindow::display() const {
    DisplayMode mode;
    SDL_DisplayMode sdlMode;
    int index = native_ ? SDL_GetWindowDisplayIndex(sdl(native_)) : 0;
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &sdlMode) == 0) {
        mode.width = sdlMode.w;
        mode.height = sdlMode.h;
        mode.refreshRate = sdlMode.refresh_rate;
    }
    return mode;
}

void NativeWindow::alert(const std::string& message, const std::string& title) {
    if (!application_ || application_->headless() || !native_ ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), sdl(native_)) != 0)
        Window::alert(message, title);
}

void NativeWindow::handleFocusChange(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (focused)
        onFocusIn.dispatch();
    else
        onFocusOut.dispatch();
    if (stage_) stage_->setFocused(focused);
}

void NativeWindow::handleResize(rt::Int width, rt::Int height) {
    width_ = width;
    height_ = height;
    onResize.dispatch(width, height);
    if (stage_) stage_->resizeTo(width, height);
}

void NativeWindow::handleMove(rt::Int x, rt::Int y) {
    x_ = x;
    y_ = y;
    onMove.dispatch(x, y);
}

// What the window system reports is applied as it stands, without asking the window system again.
void NativeWindow::handleFullscreenChange(bool fullscreen) { Window::set_fullscreen(fullscreen); }

void NativeWindow::render(bool present) {
    if (!native_ || !renderer_ || !stage_) return;
    // A capture asked for by something the stage is drawing reads what is there instead.
    if (rendering_) return;
    rendering_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{rendering_};
    SDL_GL_MakeCurrent(sdl(native_), glContext_);
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(sdl(native_), &drawableWidth, &drawableHeight);
    bindDrawTarget(drawableWidth, drawableHeight);
    renderer_->beginFrame(drawableWidth, drawableHeight, stage_->get_stageWidth(), stage_->get_stageHeight());
    stage_->renderFrame(*renderer_);
    renderer_->endFrame();
    if (present) SDL_GL_SwapWindow(sdl(native_));
}

rt::Ref<display::BitmapData> NativeWindow::captureStage() {
    if (!native_ || !renderer_ || !stage_) return nullptr;
    render(false);
    int width = 0, height = 0;
    auto rgba = readPixels(width, height);
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        argb[i] = 0xFF000000u | (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
    }
    auto picture = display::BitmapData::fromPixels(width, height, std::move(argb), false);
    int stageWidth = static_cast<int>(stage_->get_stageWidth()), stageHeight = static_cast<int>(stage_->get_stageHeight());
    if (stageWidth <= 0 || stageHeight <= 0 || (stageWidth == width && stageHeight == height)) return picture;
    auto scaled = rt::make<display::BitmapData>(stageWidth, stageHeight, false, 0xFF000000u);
    auto matrix =
        rt::make<geom::Matrix>(static_cast<double>(stageWidth) / width, 0.0, 0.0, static_cast<double>(stageHeight) / height, 0.0, 0.0);
    scaled->draw(picture, matrix, nullptr, std::nullopt, nullptr, true);
    return scaled;
}

rt::Int NativeWindow::maxTextureSize() {
    if (!native_ || !glContext_) return 0;
    SDL_GL_MakeCurrent(sdl(native_), glContext_);
    return static_cast<rt::Int>(gl::GlDriver::maxTextureSize());
}

std::vector<std::uint8_t> NativeWindow::readPixels(int& width, int& height) {
    if (!native_ || !renderer_) {
        width = height = 0;
        return {};
    }
    SDL_GL_MakeCurrent(sdl(native_), glContext_);
    if (offscreenDriver_ && headlessTarget_) headlessTarget_->bind();
    return renderer_->readPixels(width, height);
}

void NativeWindow::bindDrawTarget(int drawableWidth, int drawableHeight) {
    if (!offscreenDriver_ || !headlessTarget_) return;
    if ((drawableWidth == surfaceWidth_ && drawableHeight == surfaceHeight_) || drawableWidth < 1 || drawableHeight < 1) {
        headlessTarget_->release();
    } else if (!headlessTarget_->hasSize(drawableWidth, drawableHeight)) {
        // Without a target of the new size, the old surface still shows what fits in it.
        headlessTarget_->create(drawableWidth, drawableHeight);
    }
    headlessTarget_->bind();
}

}  // namespace platform::app
