#pragma once
// The engine's sound service (FlxG.sound): the one music, a recycling list of every other
// sound it hands out, the two default groups, the global volume and mute with their keys,
// the link to the volume tray, and the saved volume and mute.
#include <functional>
#include <optional>
#include <string>

#include "engine/group/FlxTypedGroup.h"
#include "runtime/Dynamic.h"
#include "runtime/List.h"

namespace zazovu::system {
class FlxSound;
class FlxSoundGroup;
}  // namespace zazovu::system

namespace zazovu::system::frontEnds {

class SoundFrontEnd : public rt::Object {
    RT_CLASS(SoundFrontEnd)
public:
    using KeyList = rt::List<rt::Int>;
    using Callback = std::function<void()>;
    using LoadCallback = std::function<void(bool)>;

    // Made by the first playMusic and reused afterwards; persistent, and not in `list`.
    rt::Ref<FlxSound> music;
    bool muted = false;
    // Told the effective global volume (0 when muted) on every change through set_volume or toggleMuted.
    std::function<void(rt::Float)> volumeHandler;
    // A null list acts on nothing.
    KeyList volumeUpKeys;
    KeyList volumeDownKeys;
    KeyList muteKeys;
    bool soundTrayEnabled = true;
    rt::Ref<FlxSoundGroup> defaultMusicGroup;
    rt::Ref<FlxSoundGroup> defaultSoundGroup;
    rt::Ref<group::FlxTypedGroup<FlxSound>> list;
    rt::Float volume = 1;

    void construct();

    void playMusic(const rt::Dynamic& music, rt::Float volume = 1, bool looped = true, const rt::Ref<FlxSoundGroup>& group = nullptr);
    // Null when neither an asset nor a URL is given.
    rt::Ref<FlxSound> load(const rt::Dynamic& embeddedSound = nullptr, rt::Float volume = 1, bool looped = false,
                           const rt::Ref<FlxSoundGroup>& group = nullptr, bool autoDestroy = false, bool autoPlay = false,
                           std::optional<std::string> url = std::nullopt, Callback onComplete = {}, LoadCallback onLoad = {});
    rt::Ref<FlxSound> play(const rt::Dynamic& embeddedSound, rt::Float volume = 1, bool looped = false,
                           const rt::Ref<FlxSoundGroup>& group = nullptr, bool autoDestroy = true, Callback onComplete = {});
    // Plays once loaded, then calls onLoad; null for a null URL.
    rt::Ref<FlxSound> stream(std::optional<std::string> url, rt::Float volume = 1, bool looped = false,
                             const rt::Ref<FlxSoundGroup>& group = nullptr, bool autoDestroy = true, Callback onComplete = {},
                             LoadCallback onLoad = {});
    // The platform sound of a sound or music asset id, or null.
    rt::Ref<rt::Object> cache(const std::string& embeddedSound);
    void cacheAll();
    rt::Ref<FlxSound> loadHelper(const rt::Ref<FlxSound>& sound, rt::Float volume, const rt::Ref<FlxSoundGroup>& group,
                                 bool autoPlay = false);
    // Takes the sound out of both default groups and destroys it; it stays in `list`, reusable.
    void destroySound(const rt::Ref<FlxSound>& sound);

    // Clamped to [0, 1]; playing sounds take it up at their next update.
    rt::Float set_volume(rt::Float value);
    void toggleMuted();
    // Unmutes and moves the volume by the amount, rounded to the nearest tenth so that steps
    // land exactly on the tray's bars (ten steps down from 1 reach 0).
    void changeVolume(rt::Float amount);
    void showSoundTray();
    void loadSavedPrefs();

    virtual void update(rt::Float elapsed);
    void pause();
    void resume();
    virtual void onFocusLost();
    virtual void onFocus();
    // The sounds not marked persistent, or with force all of them and the music.
    virtual void destroy(bool forceDestroy = false);

private:
    rt::Ref<FlxSound> recycleSound();
    static bool anyReleased(const KeyList& keys);
};

}  // namespace zazovu::system::frontEnds
