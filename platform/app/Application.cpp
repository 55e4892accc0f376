#include "platform/app/Application.h"
#include "platform/app/MainQueue.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Lib.h"
#include "platform/app/NativeWindow.h"
#include "platform/app/Shutdown.h"
#include "platform/display/BitmapData.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/image/PngWriter.h"
#include "platform/log/Trace.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/StorageFolder.h"
#include "platform/system/System.h"
#include "platform/ui/KeyTable.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Multitouch.h"
#include "platform/ui/SdlKeyMapping.h"
#include "runtime/Failure.h"

namespace platform::app {

namespace {

// The software GL driver frees its per-frame buffers of several megabytes when a frame begins
// and makes them again while it is drawn. By default the C library hands the freed top of the
// heap back to the system at once, so each frame faults those pages in anew; a running game
// keeps them instead. Large blocks come from the heap too, for the same reason.
void keepFreedHeapForNextFrame() {
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        return true;
    }();
    (void)done;
#endif
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Looks, from inside a long script call, for a close of the window that the frame loop has not
// taken yet; what it finds stays queued for the loop.
void lookForWindowClose() {
    SDL_PumpEvents();
    SDL_Event events[64];
    if (SDL_PeepEvents(events, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
        Shutdown::request();
        return;
    }
    int count = SDL_PeepEvents(events, int(std::size(events)), SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) {
            Shutdown::request();
            return;
        }
}

// The termination signals (Shutdown.h).
constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
std::atomic<bool> terminationSignalled{false};

void onTerminationSignal(int number) {
    // Only what is safe in a signal handler: atomic stores, or the default action again.
    if (terminationSignalled.exchange(true)) {
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    Shutdown::request();
}

// A run that asked for a window but gets none says so once, with how to end it: nothing else
// would show that the game is running, and a headless run goes on until it is stopped.
void announceHeadless(const std::string& why) {
    log::trace(why + ": running headless, with no window, until stopped (Ctrl+C; --frames N stops after N frames)");
}

}  // namespace

void Shutdown::installSignalHandlers() {
    static const bool installed = [] {
        struct sigaction action = {};
        action.sa_handler = &onTerminationSignal;
        sigemptyset(&action.sa_mask);
        // A signal arriving in a blocking call (a sleep, a read) lets it go on; the loop looks
        // at the request between frames.
        action.sa_flags = SA_RESTART;
        for (int number : TERMINATION_SIGNALS) sigaction(number, &action, nullptr);
        return true;
    }();
    (void)installed;
}

Application* Application::current() { return current_; }

void Application::construct() {
    options = system::System::runOptions();
    keepFreedHeapForNextFrame();
    preloader = rt::make<assets::Preloader>();
    current_ = this;
    // SIGTERM and its kin end the program the ordinary way, between frames, whatever a script does.
    Shutdown::clear();
    Shutdown::installSignalHandlers();
    if (options.fixedStep) Lib::setClock(std::make_shared<ManualClock>());
    if (!options.saveDir.empty()) storage::setRoot(options.saveDir);
}

Application::~Application() {
    Shutdown::Poll installed = &lookForWindowClose;
    Shutdown::pollWindowClose.compare_exchange_strong(installed, nullptr);
    if (window_) window_->close();
    window_.reset();
    controllers_.stop();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (current_ == this) current_ = nullptr;
}

rt::Ref<Window> Application::get_window() const { return window_; }

rt::Ref<Window> Application::createWindow(const WindowAttributes& attributes) {
    if (window_) rt::fail("the application already has a window");
    // The storage folder is named after the metadata, which the entry sets before this.
    auto metaText = [&](const char* key) {
        auto value = meta->get(key);
        return value.isNull() ? std::string() : value.toString();
    };
    storage::setApplicationNames(metaText("company"), metaText("file"));
    if (!options.headless && !hasDisplay()) {
        options.headless = true;
        announceHeadless("No display (DISPLAY and WAYLAND_DISPLAY are unset)");
    }
    if (options.headless) {
        // Before SDL and OpenAL start: they read these once.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    if (!videoStarted_) {
        // The termination signals are ours (Shutdown), not turned into SDL's quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::string reason = SDL_GetError();
            if (options.headless) rt::fail("cannot start the offscreen video driver: " + reason);
            // No usable screen after all: run headless rather than not at all.
            options.headless = true;
            announceHeadless("The display cannot be opened (" + reason + ")");
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
                rt::fail("cannot start video: " + reason + "; offscreen: " + SDL_GetError());
        }
        videoStarted_ = true;
        // Pads are looked for only with a screen: a headless run plays from keys and scripts.
        if (!options.headless) controllers_.start();
    }
    window_ = rt::make<NativeWindow>(this, attributes);
    Shutdown::pollWindowClose = &lookForWindowClose;
    return window_;
}

rt::Int Application::exec() {
    running_ = true;
    quitRequested_ = false;
    try {
        while (!quitRequested_) stepFrame();
        if (!options.screenshot.empty() && window_ && !window_->closed()) writeScreenshot(options.screenshot);
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    onExit.dispatch(exitCode_);
    return exitCode_;
}

void Application::quit(rt::Int code) {
    quitRequested_ = true;
    exitCode_ = code;
}

template <class F>
void Application::guarded(F&& work) {
    try {
        work();
    } catch (const rt::Failure& failure) {
        auto event = rt::make<events::UncaughtErrorEvent>(events::UncaughtErrorEvent::UNCAUGHT_ERROR, true, true, failure.value());
        if (Lib::current()->dispatchEvent(event)) throw;
    } catch (const std::exception& failure) {
        auto event = rt::make<events::UncaughtErrorEvent>(events::UncaughtErrorEvent::UNCAUGHT_ERROR, true, true,
                                                          rt::Dynamic(std::string(failure.what())));
        if (Lib::current()->dispatchEvent(event)) throw;
    }
}

void Application::stepFrame() {
    auto clock = Lib::clock();
    double rate = window_ ? window_->get_stage()->get_frameRate() : 60;
    double now = clock->nowMs();
    if (anchorAt_ < 0 || rate != anchorRate_) {
        // A new rate counts from the moment of the previous frame.
        anchorAt_ = anchorAt_ < 0 ? now : anchorAt_ + static_cast<double>(framesSinceAnchor_) * 1000.0 / anchorRate_;
        anchorRate_ = rate;
        framesSinceAnchor_ = 0;
    }
    ++framesSinceAnchor_;
    double frameAt = anchorAt_ + static_cast<double>(framesSinceAnchor_) * 1000.0 / rate;
    clock->sleepUntilMs(frameAt);
    // Fallen behind by more than a frame (a slow frame, a debugger): start afresh from now
    // rather than run a burst of frames to catch up.
    if (clock->nowMs() - frameAt > 1000.0 / rate) {
        anchorAt_ = clock->nowMs();
        framesSinceAnchor_ = 0;
    }

    // Once, at the first frame, when the options are final. A broken script is a start-up
    // failure, not a failure of a listener. A fixed-step run has the preloader wait for its
    // worker; otherwise the flag stays as its owner set it.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        if (options.fixedStep) preloader->waitsForWorker = true;
        if (!options.inputScript.empty()) script_ = InputScript::load(options.inputScript);
    }
    ++frameCount_;
    guarded([&] { pumpEvents(); });
    guarded([&] { runScriptedActions(); });
    // Sounds that ended and loads that finished send their events here, between frames.
    guarded([&] { sound::SoundMixer::update(); });
    guarded([&] { preloader->update(); });
    // Replies of worker threads (network requests, loaders) reach their handlers here. A
    // fixed-step run waits for those promised, so each is handled on the same frame every run.
    if (options.fixedStep) MainQueue::waitForPromised();
    guarded([&] { MainQueue::drain(); });
    if (window_ && !window_->closed()) {
        guarded([&] { window_->get_stage()->dispatchEnterFrame(); });
        window_->render(true);
    }
    if (options.frames && frameCount_ >= *options.frames) quit(0);
    if (Shutdown::requested()) quit(0);
}

void Application::writeScreenshot(const std::string& path) {
    if (!window_ || window_->closed()) rt::fail("cannot write screenshot \"" + path + "\": there is no window");
    auto shot = window_->captureStage();
    if (!shot) rt::fail("cannot write screenshot \"" + path + "\": the stage could not be read back");
    int width = shot->get_width(), height = shot->get_height();
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
        std::uint32_t p = shot->pixels()[i];
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    std::string error;
    if (!image::writePng(path, width, height, rgba.data(), &error)) rt::fail("cannot write screenshot: " + error);
}

void Application::runScriptedActions() {
    if (!script_ || !window_) return;
    for (auto& action : script_->actionsAt(frameCount_)) {
        switch (action.kind) {
            case ScriptedAction::Kind::KeyDown:
            case ScriptedAction::Kind::KeyUp: {
                bool down = action.kind == ScriptedAction::Kind::KeyDown;
                bool capsLock = false;
                rt::Int charCode = ui::KeyTable::charCodeFor(action.key, shift_, capsLock);
                deliverKey(down, action.key.keyCode, charCode, action.key.location);
                break;
            }
            case ScriptedAction::Kind::Deactivate:
                window_->handleFocusChange(false);
                break;
            case ScriptedAction::Kind::Activate:
                window_->handleFocusChange(true);
                break;
            case ScriptedAction::Kind::Resize:
                window_->resize(action.a, action.b);
                break;
            case ScriptedAction::Kind::MouseMove:
                deliverMouseMove(action.a, action.b);
                break;
            case ScriptedAction::Kind::MouseDown:
                deliverMouseButton(0, true, action.a, action.b);
                break;
            case ScriptedAction::Kind::MouseUp:
                deliverMouseButton(0, false, action.a, action.b);
                break;
        }
    }
}

void Application::deliverKey(bool down, rt::Int keyCode, rt::Int charCode, rt::Int location) {
    if (!window_) return;
    if (keyCode == ui::Keyboard::SHIFT) shift_ = down;
    if (keyCode == ui::Keyboard::CONTROL) control_ = down;
    if (keyCode == ui::Keyboard::ALT) alt_ = down;
    auto stage = window_->get_stage();
    rt::Ref<events::EventDispatcher> target = stage;
    if (auto focus = stage->get_focus(); focus && focus->stageRaw() == stage.get()) target = focus;
    target->dispatchEvent(events::KeyboardEvent::reused(keyEvent_, down ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP,
                                                        true, false, charCode, keyCode, location, control_, alt_, shift_));
}

void Application::sendPointerEvent(const char* type, double x, double y, rt::Int delta) {
    auto stage = window_->get_stage();
    stage->setMousePosition(x, y);
    auto target = stage->pointerTargetAt(x, y);
    auto make = [&](const char* eventType, const rt::Ref<display::DisplayObject>& at, const rt::Ref<display::DisplayObject>& related) {
        display::Affine toLocal = at->concatenatedTransform().inverted();
        auto event = rt::make<events::MouseEvent>(eventType, true, false, toLocal.mapX(x, y), toLocal.mapY(x, y), related, control_, alt_,
                                                  shift_, leftButton_, delta);
        event->stageX = x;
        event->stageY = y;
        return event;
    };
    auto previous = hovered_.lock();
    if (previous != target) {
        hovered_ = target;
        if (previous && previous->stageRaw() == stage.get()) previous->dispatchEvent(make(events::MouseEvent::MOUSE_OUT, previous, target));
        target->dispatchEvent(make(events::MouseEvent::MOUSE_OVER, target, previous));
    }
    auto event = make(type, target, nullptr);
    event->clickCount = std::string(type) == events::MouseEvent::MOUSE_MOVE ? 0 : 1;
    target->dispatchEvent(event);
}

void Application::deliverMouseMove(double x, double y) {
    if (!window_) return;
    sendPointerEvent(events::MouseEvent::MOUSE_MOVE, x, y);
}

void Application::deliverMouseButton(rt::Int button, bool down, double x, double y) {
    if (!window_) return;
    static const char* downTypes[] = {events::MouseEvent::MOUSE_DOWN, events::MouseEvent::MIDDLE_MOUSE_DOWN,
                                      events::MouseEvent::RIGHT_MOUSE_DOWN};
    static const char* upTypes[] = {events::MouseEvent::MOUSE_UP, events::MouseEvent::MIDDLE_MOUSE_UP, events::MouseEvent::RIGHT_MOUSE_UP};
    if (button < 0 || button > 2) return;
    bool wasDown = leftButton_;
    if (button == 0) leftButton_ = down;
    sendPointerEvent(down ? downTypes[button] : upTypes[button], x, y);
    if (button == 0 && !down && wasDown) sendPointerEvent(events::MouseEvent::CLICK, x, y);
}

void Application::deliverMouseWheel(rt::Int delta) {
    if (!window_ || delta == 0) return;
    auto stage = window_->get_stage();
    sendPointerEvent(events::MouseEvent::MOUSE_WHEEL, stage->get_stageMouseX(), stage->get_stageMouseY(), delta);
}

void Application::deliverMouseLeave() {
    if (!window_) return;
    if (auto previous = hovered_.lock(); previous && previous.get() != window_->get_stage().get())
        previous->dispatchEvent(rt::make<events::MouseEvent>(events::MouseEvent::MOUSE_OUT));
    hovered_.reset();
    window_->get_stage()->dispatchEvent(rt::make<events::Event>(events::MouseEvent::MOUSE_LEAVE));
}

void Application::deliverTouch(std::int64_t finger, rt::Int phase, double x, double y, double pressure) {
    if (!window_ || ui::Multitouch::inputMode != ui::MultitouchInputMode::TOUCH_POINT) return;
    static const char* types[] = {events::TouchEvent::TOUCH_BEGIN, events::TouchEvent::TOUCH_MOVE, events::TouchEvent::TOUCH_END};
    if (phase < 0 || phase > 2) return;
    if (phase == 0 && !primaryFinger_) primaryFinger_ = finger;
    bool primary = primaryFinger_ && *primaryFinger_ == finger;
    auto event = rt::make<events::TouchEvent>(types[phase], true, false, static_cast<rt::Int>(finger & 0x7fffffff), primary, x, y);
    event->stageX = x;
    event->stageY = y;
    event->pressure = pressure;
    if (phase == 2 && primary) primaryFinger_.reset();
    window_->get_stage()->dispatchEvent(event);
}

void Application::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The rest of the frame runs no script: the program is ending.
                Shutdown::request();
                quit(0);
                break;
            case SDL_WINDOWEVENT: {
                if (!window_ || event.window.windowID != window_->nativeId()) break;
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        window_->handleFocusChange(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        window_->handleFocusChange(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        window_->handleResize(event.window.data1, event.window.data2);
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        window_->handleMove(event.window.data1, event.window.data2);
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        deliverMouseLeave();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        window_->onClose.dispatch();
                        Shutdown::request();
                        quit(0);
                        break;
                    default:
                        break;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat arrives as further key-downs, as the engine expects.
                auto mapped = ui::SdlKeyMapping::map(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
                SDL_Keymod mod = static_cast<SDL_Keymod>(event.key.keysym.mod);
                shift_ = (mod & KMOD_SHIFT) != 0;
                control_ = (mod & KMOD_CTRL) != 0;
                alt_ = (mod & KMOD_ALT) != 0;
                if (mapped.keyCode != 0 || mapped.charCode != 0)
                    deliverKey(event.type == SDL_KEYDOWN, mapped.keyCode, mapped.charCode, mapped.location);
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) deliverMouseMove(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                rt::Int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                                 : event.button.button == SDL_BUTTON_MIDDLE ? 1
                                 : event.button.button == SDL_BUTTON_RIGHT  ? 2
                                                                            : -1;
                deliverMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
                break;
            }
            case SDL_MOUSEWHEEL: {
                rt::Int delta = event.wheel.y;
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
                deliverMouseWheel(delta);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!window_) break;
                auto stage = window_->get_stage();
                rt::Int phase = event.type == SDL_FINGERDOWN ? 0 : event.type == SDL_FINGERMOTION ? 1 : 2;
                deliverTouch(event.tfinger.fingerId, phase, event.tfinger.x * stage->get_stageWidth(),
                             event.tfinger.y * stage->get_stageHeight(), event.tfinger.pressure);
                break;
            }
            default:
                controllers_.handle(event);
                break;
        }
    }
}

}  // namespace platform::app

using platform::app::Application;
RT_REGISTER(platform::app::Application, "platform.app.Application", rt::Object) {
    RT_FIELD(c, meta);
    RT_FIELD(c, preloader);
    RT_COMPUTED_GET(c, window);
    RT_METHOD(c, exec);
    RT_METHOD(c, quit);
}
