#pragma once
// A volume factor shared by a set of sounds, which can also be paused and resumed together.
// Membership and a sound's `group` stay in step: each side's change goes through the other.
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::system {

class FlxSound;

class FlxSoundGroup : public rt::Object {
    RT_CLASS(FlxSoundGroup)
public:
    // In the order they joined; each at most once.
    rt::List<rt::Ref<FlxSound>> sounds;
    // Not clamped: applied volumes may exceed 1.
    rt::Float volume = 1;

    void construct(rt::Float volume = 1);

    // False when the sound already is a member.
    bool add(const rt::Ref<FlxSound>& sound);
    // False when the sound is not a member.
    bool remove(const rt::Ref<FlxSound>& sound);
    void pause();
    void resume();
    // Every member takes the new volume at once.
    rt::Float set_volume(rt::Float value);

    bool contains(const FlxSound* sound) const;

private:
    void erase(const FlxSound* sound);
};

}  // namespace zazovu::system
