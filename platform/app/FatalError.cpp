/*
 * Turns a caught exception into text and shows that text to the user. Standard error is written
 * and flushed before the message box is tried, so the text is already out while the box waits for
 * its click. The box depends on the run options, the current application and the environment.
 */
#include "platform/app/FatalError.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/app/NativeWindow.h"
#include "platform/system/System.h"
#include "runtime/Failure.h"

namespace platform::app {

bool FatalError::canShowMessageBox() {
    // The switch is checked too: the application may already be gone when its failure is reported.
    if (system::System::runOptions().headless) return false;
    if (auto* application = Application::current(); application && application->headless()) return false;
    // Unset and empty count alike, here and for the displays below: an empty CI lets the box
    // through, while CI=false still suppresses it.
    const char* ci = std::getenv("CI");
    if (ci && *ci) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void FatalError::report(const std::string& text) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    std::fflush(stderr);
    if (!canShowMessageBox()) return;
    SDL_Window* parent = nullptr;
    if (auto* application = Application::current()) {
        // With no open window the parent stays null, which SDL accepts for a box of its own.
        auto window = rt::cast<NativeWindow>(application->get_window());
        if (window && !window->closed()) parent = SDL_GetWindowFromID(window->nativeId());
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), parent);
}

std::string FatalError::textOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const rt::Failure& f) {
        return f.message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "null";
    }
}

}  // namespace platform::app
