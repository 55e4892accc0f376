#include "engine/system/FlxSoundGroup.h"

#include <algorithm>

#include "engine/system/FlxSound.h"

namespace zazovu::system {

void FlxSoundGroup::construct(rt::Float newVolume) {
    sounds = rt::newList<rt::Ref<FlxSound>>();
    set_volume(newVolume);
}

bool FlxSoundGroup::contains(const FlxSound* sound) const {
    return sounds && std::any_of(sounds->begin(), sounds->end(), [&](const rt::Ref<FlxSound>& s) { return s.get() == sound; });
}

void FlxSoundGroup::erase(const FlxSound* sound) {
    if (!sounds) return;
    auto at = std::find_if(sounds->begin(), sounds->end(), [&](const rt::Ref<FlxSound>& s) { return s.get() == sound; });
    if (at != sounds->end()) sounds->erase(at);
}

bool FlxSoundGroup::add(const rt::Ref<FlxSound>& sound) {
    if (!sound || !sounds || contains(sound.get())) return false;
    sounds->push_back(sound);
    // The sound leaves its old group and comes back here, where it is found already listed.
    sound->set_group(self<FlxSoundGroup>());
    return true;
}

bool FlxSoundGroup::remove(const rt::Ref<FlxSound>& sound) {
    if (!sound || !contains(sound.get())) return false;
    // Held across the change: the list may hold the last reference to the sound.
    rt::Ref<FlxSound> keep = sound;
    keep->set_group(nullptr);
    erase(keep.get());
    return true;
}

void FlxSoundGroup::pause() {
    if (!sounds) return;
    // A copy: pausing runs no code that changes membership, but a callback could.
    auto members = *sounds;
    for (auto& sound : members) sound->pause();
}

void FlxSoundGroup::resume() {
    if (!sounds) return;
    auto members = *sounds;
    for (auto& sound : members) sound->resume();
}

rt::Float FlxSoundGroup::set_volume(rt::Float value) {
    volume = value;
    if (sounds)
        for (auto& sound : *sounds) sound->updateTransform();
    return volume;
}

}  // namespace zazovu::system

using zazovu::system::FlxSoundGroup;

RT_REGISTER(zazovu::system::FlxSoundGroup, "zazovu.system.FlxSoundGroup", rt::Object) {
    RT_FIELD(c, sounds);
    RT_PROPERTY_SET(c, volume);
    RT_METHOD(c, add);
    RT_METHOD(c, remove);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
    RT_METHOD(c, set_volume);
}
