#include "engine/system/frontEnds/SoundFrontEnd.h"

namespace zazovu::system::frontEnds {

void SoundFrontEnd::construct() { list = rt::make<group::FlxGroup>(); }

void SoundFrontEnd::update(rt::Float elapsed) {
    if (music && music->active) music->update(elapsed);
    if (list && list->active) list->update(elapsed);
}

bool SoundFrontEnd::isPersistent(const rt::Ref<FlxBasic>& sound) {
    return sound && sound->getFieldByName("persist").asBool();
}

void SoundFrontEnd::destroy(bool forceDestroy) {
    if (music && (forceDestroy || !isPersistent(music))) {
        music->destroy();
        music = nullptr;
    }
    if (!list || !list->members) return;
    for (size_t i = 0; i < list->members->size(); ++i) {
        auto sound = (*list->members)[i];
        if (sound && (forceDestroy || !isPersistent(sound))) {
            sound->destroy();
            list->remove(sound);
        }
    }
}

// Sounds that pause with the window come with the sound classes.
void SoundFrontEnd::onFocus() {}

void SoundFrontEnd::onFocusLost() {}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::SoundFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::SoundFrontEnd, "zazovu.system.frontEnds.SoundFrontEnd", rt::Object) {
    RT_FIELD(c, music);
    RT_FIELD(c, list);
    RT_FIELD(c, muted);
    RT_FIELD(c, volume);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
}
