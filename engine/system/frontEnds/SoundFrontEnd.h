#pragma once
#include "engine/group/FlxGroup.h"

namespace zazovu::system::frontEnds {

// Music and sounds (FlxG.sound). Until the sound classes exist, music and the sounds of
// the default group are any engine objects; a sound whose "persist" field is true survives
// a state switch.
class SoundFrontEnd : public rt::Object {
    RT_CLASS(SoundFrontEnd)
public:
    rt::Ref<FlxBasic> music;
    rt::Ref<group::FlxGroup> list;
    bool muted = false;
    rt::Float volume = 1;

    void construct();

    virtual void update(rt::Float elapsed);
    // Destroys the music and each sound of the default group; without forceDestroy only
    // those not marked persistent.
    virtual void destroy(bool forceDestroy = false);
    virtual void onFocus();
    virtual void onFocusLost();

    static bool isPersistent(const rt::Ref<FlxBasic>& sound);
};

}  // namespace zazovu::system::frontEnds
