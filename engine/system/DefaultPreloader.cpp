#include "engine/system/DefaultPreloader.h"

#include "platform/events/Event.h"
#include "platform/events/EventListener.h"
#include "platform/events/ProgressEvent.h"

namespace zazovu::system {

using platform::events::Event;
using platform::events::EventListener;

// The listeners are on the screen's own dispatcher, so they hold it by a raw link: a strong
// one would keep the screen alive through itself.
void DefaultPreloader::construct() {
    Sprite::construct();
    addEventListener(Event::ADDED_TO_STAGE, EventListener::bindRaw(this, &DefaultPreloader::onAddedToStage));
}

void DefaultPreloader::onAddedToStage(const rt::Ref<Event>&) {
    removeEventListener(Event::ADDED_TO_STAGE, EventListener::bindRaw(this, &DefaultPreloader::onAddedToStage));
    onInit();
    // The application's own bytes are all there: nothing is streamed in before it runs.
    onUpdate(0, 0);
    addEventListener(platform::events::ProgressEvent::PROGRESS, EventListener::bindRaw(this, &DefaultPreloader::onProgress));
    addEventListener(Event::COMPLETE, EventListener::bindRaw(this, &DefaultPreloader::onComplete));
}

void DefaultPreloader::onProgress(const rt::Ref<Event>& event) {
    auto progress = rt::cast<platform::events::ProgressEvent>(event);
    if (!progress) return;
    onUpdate(rt::num::toInt(progress->bytesLoaded), rt::num::toInt(progress->bytesTotal));
}

void DefaultPreloader::onComplete(const rt::Ref<Event>& event) {
    if (event) event->preventDefault();
    removeEventListener(platform::events::ProgressEvent::PROGRESS, EventListener::bindRaw(this, &DefaultPreloader::onProgress));
    removeEventListener(Event::COMPLETE, EventListener::bindRaw(this, &DefaultPreloader::onComplete));
    onLoaded();
}

void DefaultPreloader::onLoaded() { dispatchEvent(rt::make<Event>(Event::UNLOAD, false, false)); }

}  // namespace zazovu::system

using zazovu::system::DefaultPreloader;

RT_REGISTER(zazovu::system::DefaultPreloader, "zazovu.system.DefaultPreloader", platform::display::Sprite) {
    RT_METHOD(c, onInit);
    RT_METHOD(c, onLoaded);
    RT_METHOD(c, onUpdate);
    RT_METHOD(c, onAddedToStage);
    RT_METHOD(c, onProgress);
    RT_METHOD(c, onComplete);
}
