#pragma once
// The display side of preloading: shows a loading screen while the application's preloader
// works, forwards its progress as "progress" events, and lets the screen decide when it is
// done: it may cancel the "complete" event and later send "unload" itself.
#include "platform/app/AppEvent.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

class Preloader : public rt::Object {
    RT_CLASS(Preloader)
public:
    // Both the loading and the screen are done.
    app::AppEvent<> onComplete;

    // The screen (may be null) is added to Lib.current at once.
    void construct(const rt::Ref<DisplayObject>& display = nullptr);
    // Loading progress, passed to the screen as a "progress" event.
    void update(rt::Int loaded, rt::Int total);
    // Loading has finished: the screen gets a cancelable "complete"; unless it cancels it,
    // it is unloaded at once.
    void start();
    bool get_ready() const { return ready_; }
    rt::Ref<DisplayObject> get_display() const { return display_; }

private:
    void onUnload(const rt::Ref<events::Event>& event);
    rt::Ref<DisplayObject> display_;
    bool ready_ = false;
};

}  // namespace platform::display
