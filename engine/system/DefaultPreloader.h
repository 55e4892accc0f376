#pragma once
#include "platform/display/Sprite.h"

namespace platform::events {
class Event;
}

namespace zazovu::system {

// A loading screen's side of the handshake with the display's preloader wrapper: it reports
// progress to its hooks, keeps the wrapper's "complete" from removing it, and says when it is
// done by dispatching "unload" on itself.
class DefaultPreloader : public platform::display::Sprite {
    RT_CLASS(DefaultPreloader)
public:
    void construct();

    virtual void onInit() {}
    // Dispatches "unload", which tells the wrapper to take the screen away.
    virtual void onLoaded();
    virtual void onUpdate(rt::Int, rt::Int) {}

    void onAddedToStage(const rt::Ref<platform::events::Event>& event);
    void onProgress(const rt::Ref<platform::events::Event>& event);
    // Prevents the wrapper's own unloading, then reports loading as finished.
    void onComplete(const rt::Ref<platform::events::Event>& event);
};

}  // namespace zazovu::system
