/*
 * Takes a loading screen from its first display to its removal. update and start send it events,
 * and an UNLOAD event, from start or from the screen itself, leads to onUnload, which takes it
 * down. onComplete waits for both start and the unloading, in whichever order they come.
 */
#include "platform/display/Preloader.h"

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/ProgressEvent.h"

namespace platform::display {

void Preloader::construct(const rt::Ref<DisplayObject>& display) {
    display_ = display;
    if (!display_) return;
    display_->addEventListener(events::Event::UNLOAD, events::EventListener::bindRaw(this, &Preloader::onUnload));
    Lib::current()->addChild(display_);
}

void Preloader::update(rt::Int loaded, rt::Int total) {
    if (display_) display_->dispatchEvent(rt::make<events::ProgressEvent>(events::ProgressEvent::PROGRESS, false, false, loaded, total));
}

void Preloader::start() {
    ready_ = true;
    if (!display_) {
        onComplete.dispatch();
        return;
    }
    auto complete = rt::make<events::Event>(events::Event::COMPLETE, false, true);
    // A listener may send UNLOAD while it handles COMPLETE, which clears display_, hence the
    // second test.
    if (display_->dispatchEvent(complete) && display_) display_->dispatchEvent(rt::make<events::Event>(events::Event::UNLOAD));
}

void Preloader::onUnload(const rt::Ref<events::Event>&) {
    if (!display_) return;
    // Keeps a reference for the steps below, which still need the screen.
    auto screen = display_;
    screen->removeEventListener(events::Event::UNLOAD, events::EventListener::bindRaw(this, &Preloader::onUnload));
    // The screen may have been moved to another parent or removed already.
    if (screen->parent() == Lib::current().get()) Lib::current()->removeChild(screen);
    if (auto stage = Lib::current()->get_stage()) stage->set_focus(nullptr);
    display_ = nullptr;
    if (ready_) onComplete.dispatch();
}

}  // namespace platform::display

using platform::display::Preloader;
RT_REGISTER(platform::display::Preloader, "platform.display.Preloader", rt::Object) {
    RT_METHOD(c, update);
    RT_METHOD(c, start);
    RT_COMPUTED_GET(c, ready);
}
