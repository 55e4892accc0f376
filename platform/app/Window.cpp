/*
 * Holds the state of a window that has no native side: setters store what was asked, alerts go to
 * standard error and display() reports an all-zero mode. set_x and set_y both go through the
 * virtual move, so an override of move also sees changes of a single coordinate. alertOnCurrent
 * picks one outlet per message: the installed sink, else the current application's window, else
 * standard error.
 */
#include "platform/app/Window.h"

#include <cstdio>

#include "platform/app/Application.h"

namespace platform::app {

std::string Window::set_title(const std::string& title) {
    title_ = title;
    return title_;
}

rt::Int Window::set_x(rt::Int x) {
    move(x, y_);
    return x;
}

rt::Int Window::set_y(rt::Int y) {
    move(x_, y);
    return y;
}

void Window::move(rt::Int x, rt::Int y) {
    x_ = x;
    y_ = y;
}

void Window::resize(rt::Int width, rt::Int height) {
    // One bad side rejects the whole call: resize(800, 0) keeps the old width as well as the old
    // height.
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

bool Window::set_fullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return fullscreen_;
    // Stored before the dispatch, so a listener reading the state gets the new value, and one
    // setting that same value again returns at the check above instead of recursing.
    fullscreen_ = fullscreen;
    onFullscreen.dispatch(fullscreen);
    if (stage_)
        stage_->updateDisplayState(fullscreen ? display::StageDisplayState::FULL_SCREEN_INTERACTIVE : display::StageDisplayState::NORMAL);
    return fullscreen_;
}

DisplayMode Window::display() const { return {}; }

void Window::alert(const std::string& message, const std::string& title) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
}

namespace {
Window::AlertSink& alertSink() {
    static Window::AlertSink sink;
    return sink;
}
}  // namespace

Window::AlertSink Window::setAlertSink(AlertSink sink) {
    AlertSink previous = std::move(alertSink());
    alertSink() = std::move(sink);
    return previous;
}

void Window::alertOnCurrent(const std::string& message, const std::string& title) {
    if (alertSink()) {
        alertSink()(message, title);
        return;
    }
    Application* application = Application::current();
    rt::Ref<Window> window = application ? application->get_window() : nullptr;
    if (window) {
        window->alert(message, title);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
}

}  // namespace platform::app

using platform::app::Window;
RT_REGISTER(platform::app::Window, "platform.app.Window", rt::Object) {
    RT_COMPUTED_GET(c, stage);
    RT_COMPUTED(c, title);
    RT_COMPUTED(c, x);
    RT_COMPUTED(c, y);
    RT_COMPUTED_GET(c, width);
    RT_COMPUTED_GET(c, height);
    RT_COMPUTED(c, fullscreen);
    RT_METHOD(c, resize);
    RT_METHOD(c, move);
    RT_METHOD(c, alert);
    RT_METHOD(c, close);
}
