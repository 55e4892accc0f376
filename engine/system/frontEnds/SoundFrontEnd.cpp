/*
 * Hands out sounds and holds the global volume and mute. Effects and streams come from a recycling
 * list, get their asset or URL, their volume and a group, and are then played, while the music is
 * one separate object that every bulk operation treats beside the list. update drives both and
 * then turns released keys into volume changes, which reach the volume handler and the tray.
 * construct must run first, since the list and the default groups are used without a null test in
 * several places.
 */
#include "engine/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSoundGroup.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"
#include "platform/assets/Assets.h"

namespace zazovu::system::frontEnds {

namespace {

SoundFrontEnd::KeyList keyList(std::initializer_list<rt::Int> codes) {
    auto keys = rt::newList<rt::Int>();
    keys->assign(codes);
    return keys;
}

bool isSoundAsset(const std::string& id) {
    return platform::assets::Assets::exists(id, "SOUND") || platform::assets::Assets::exists(id, "MUSIC");
}

// The argument order also settles a NaN: the comparison inside max fails and leaves 0.
rt::Float clampVolume(rt::Float value) { return std::min<rt::Float>(1, std::max<rt::Float>(0, value)); }

}  // namespace

void SoundFrontEnd::construct() {
    // No handler is set at this point, so this just stores the starting volume.
    set_volume(1);
    list = rt::make<group::FlxTypedGroup<FlxSound>>();
    defaultSoundGroup = rt::make<FlxSoundGroup>();
    defaultMusicGroup = rt::make<FlxSoundGroup>();
    soundTrayEnabled = true;
    muteKeys = keyList({48, 96});
    volumeDownKeys = keyList({189, 109});
    volumeUpKeys = keyList({187, 107});
    muted = false;
    // Comes last so that a saved volume and mute replace the defaults set above.
    loadSavedPrefs();
}

// The one music object is reused: an active track is stopped before the new asset is loaded into
// it. It is marked persistent each time, so destroy without force leaves it alone.
void SoundFrontEnd::playMusic(const rt::Dynamic& musicAsset, rt::Float newVolume, bool looped, const rt::Ref<FlxSoundGroup>& group) {
    if (!music) {
        music = rt::make<FlxSound>();
    } else if (music->active) {
        music->stop();
    }
    music->loadEmbedded(musicAsset, looped);
    music->set_volume(newVolume);
    music->persist = true;
    music->set_group(group ? group : defaultMusicGroup);
    music->play();
}

rt::Ref<FlxSound> SoundFrontEnd::recycleSound() { return list->recycle(&FlxSound::staticClass()); }

rt::Ref<FlxSound> SoundFrontEnd::load(const rt::Dynamic& embeddedSound, rt::Float newVolume, bool looped,
                                      const rt::Ref<FlxSoundGroup>& group, bool autoDestroy, bool autoPlay, std::optional<std::string> url,
                                      Callback onComplete, LoadCallback onLoad) {
    // An asset wins when both are given; the URL is used only if the asset is null.
    if (embeddedSound.isNull() && !url) return nullptr;
    auto sound = recycleSound();
    if (!embeddedSound.isNull()) {
        sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
        loadHelper(sound, newVolume, group, autoPlay);
        // Reports success only, and after any automatic play has started; without a platform sound
        // the callback is not called.
        if (onLoad && sound->_sound) onLoad(true);
    } else {
        LoadCallback loadCallback = onLoad;
        if (autoPlay) {
            // A weak reference, so that the stored callback does not keep the sound alive. If the
            // sound is gone when loading ends, play is skipped but onLoad is still told.
            rt::WeakRef<FlxSound> weakSound = sound;
            loadCallback = [weakSound, onLoad](bool loaded) {
                if (loaded)
                    if (auto s = weakSound.lock()) s->play();
                if (onLoad) onLoad(loaded);
            };
        }
        sound->loadStream(*url, looped, autoDestroy, std::move(onComplete), std::move(loadCallback));
        // autoPlay is left out here because the wrapped callback starts the sound once the stream
        // has loaded.
        loadHelper(sound, newVolume, group);
    }
    return sound;
}

rt::Ref<FlxSound> SoundFrontEnd::play(const rt::Dynamic& embeddedSound, rt::Float newVolume, bool looped,
                                      const rt::Ref<FlxSoundGroup>& group, bool autoDestroy, Callback onComplete) {
    rt::Dynamic asset = embeddedSound;
    // A string is treated as an asset id and swapped for its platform sound; other values are
    // passed on as they are.
    if (asset.isString()) {
        // A missing id is kept rather than dropped: loading it still empties the recycled
        // sound, which would otherwise play whatever a killed sound held before.
        if (auto cached = cache(asset.str())) asset = rt::Dynamic(cached);
    }
    auto sound = recycleSound();
    sound->loadEmbedded(asset, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(newVolume);
    sound->play();
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

rt::Ref<FlxSound> SoundFrontEnd::stream(std::optional<std::string> url, rt::Float newVolume, bool looped,
                                        const rt::Ref<FlxSoundGroup>& group, bool autoDestroy, Callback onComplete, LoadCallback onLoad) {
    if (!url) return nullptr;
    // The null asset sends load down its URL branch, and the true asks it to play once loaded.
    return load(nullptr, newVolume, looped, group, autoDestroy, true, std::move(url), std::move(onComplete), std::move(onLoad));
}

// Checks the id under both asset kinds first, so an unknown id gives null without asking for the
// sound.
rt::Ref<rt::Object> SoundFrontEnd::cache(const std::string& embeddedSound) {
    if (!isSoundAsset(embeddedSound)) return nullptr;
    return platform::assets::Assets::getSound(embeddedSound, true);
}

void SoundFrontEnd::cacheAll() {
    for (auto& id : platform::assets::Assets::list(platform::assets::AssetType::SOUND)) cache(id);
}

rt::Ref<FlxSound> SoundFrontEnd::loadHelper(const rt::Ref<FlxSound>& sound, rt::Float newVolume, const rt::Ref<FlxSoundGroup>& group,
                                            bool autoPlay) {
    sound->set_volume(newVolume);
    if (autoPlay) sound->play();
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

// Both groups are asked to remove the sound, as its current group is not looked up.
void SoundFrontEnd::destroySound(const rt::Ref<FlxSound>& sound) {
    if (!sound) return;
    defaultMusicGroup->remove(sound);
    defaultSoundGroup->remove(sound);
    sound->destroy();
}

// The clamped value is stored even while muted, though the handler hears 0. Setting 1.5 while
// muted passes 0 to the handler and stores 1. The handler runs before the field changes, so
// reading volume inside it gives the old value.
rt::Float SoundFrontEnd::set_volume(rt::Float value) {
    value = clampVolume(value);
    if (volumeHandler) volumeHandler(muted ? 0 : value);
    volume = value;
    return volume;
}

// The stored volume is untouched, so muting at 0.6 sends 0 and unmuting sends 0.6 again.
void SoundFrontEnd::toggleMuted() {
    muted = !muted;
    if (volumeHandler) volumeHandler(muted ? 0 : volume);
    showSoundTray();
}

void SoundFrontEnd::changeVolume(rt::Float amount) {
    // Must precede set_volume, which would otherwise pass 0 to the handler instead of the new
    // volume.
    muted = false;
    // The sum is kept as added: ten steps down from 1 leave a trace above 0 (no bar lit, nothing
    // heard) and the eleventh reaches 0.
    set_volume(volume + amount);
    showSoundTray();
}

void SoundFrontEnd::showSoundTray() {
    if (!FlxG::game || !soundTrayEnabled) return;
    if (auto& tray = FlxG::game->soundTray) tray->show();
}

// Each preference is optional: without a save, a data record or the entry itself, the current
// value stays.
void SoundFrontEnd::loadSavedPrefs() {
    auto& save = FlxG::save;
    if (!save) return;
    auto data = save->data.rec();
    if (!data) return;
    auto savedVolume = data->get("volume");
    if (!savedVolume.isNull()) set_volume(savedVolume.asFloat());
    auto savedMute = data->get("mute");
    if (!savedMute.isNull()) muted = savedMute.asBool();
}

// Reacts to a release, so holding a key down makes one step and not one per frame.
bool SoundFrontEnd::anyReleased(const KeyList& keys) {
    if (!keys || keys->empty() || !FlxG::keys) return false;
    return FlxG::keys->anyJustReleased(*keys);
}

void SoundFrontEnd::update(rt::Float elapsed) {
    // The music is not in the list and needs its own update.
    if (music && music->active) music->update(elapsed);
    if (list && list->active) list->update(elapsed);
    // At most one action is taken per call; mute comes before up, and up before down.
    if (anyReleased(muteKeys)) {
        toggleMuted();
    } else if (anyReleased(volumeUpKeys)) {
        changeVolume(0.1);
    } else if (anyReleased(volumeDownKeys)) {
        changeVolume(-0.1);
    }
}

void SoundFrontEnd::pause() {
    if (music && music->exists && music->active) music->pause();
    if (!list || !list->members) return;
    // A copy is walked, here and in the methods below, so a sound that changes the group during
    // its call cannot disturb the loop.
    auto members = *list->members;
    for (auto& sound : members)
        if (sound && sound->exists && sound->active) sound->pause();
}

void SoundFrontEnd::resume() {
    if (music && music->exists) music->resume();
    if (!list || !list->members) return;
    auto members = *list->members;
    for (auto& sound : members)
        if (sound && sound->exists) sound->resume();
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    if (!list || !list->members) return;
    auto members = *list->members;
    for (auto& sound : members)
        if (sound) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    if (!list || !list->members) return;
    auto members = *list->members;
    for (auto& sound : members)
        if (sound) sound->onFocus();
}

void SoundFrontEnd::destroy(bool forceDestroy) {
    if (music && (forceDestroy || !music->persist)) {
        destroySound(music);
        // Clearing the reference makes the next playMusic create a new music object rather than
        // reuse the destroyed one.
        music = nullptr;
    }
    if (!list || !list->members) return;
    auto members = *list->members;
    for (auto& sound : members)
        if (sound && (forceDestroy || !sound->persist)) destroySound(sound);
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::SoundFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::SoundFrontEnd, "zazovu.system.frontEnds.SoundFrontEnd", rt::Object) {
    RT_FIELD(c, music);
    RT_FIELD(c, muted);
    RT_FIELD(c, volumeHandler);
    RT_FIELD(c, volumeUpKeys);
    RT_FIELD(c, volumeDownKeys);
    RT_FIELD(c, muteKeys);
    RT_FIELD(c, soundTrayEnabled);
    RT_FIELD(c, defaultMusicGroup);
    RT_FIELD(c, defaultSoundGroup);
    RT_FIELD(c, list);
    RT_PROPERTY_SET(c, volume);
    RT_METHOD(c, playMusic);
    RT_METHOD(c, load);
    RT_METHOD(c, play);
    RT_METHOD(c, stream);
    RT_METHOD(c, cache);
    RT_METHOD(c, cacheAll);
    RT_METHOD(c, loadHelper);
    RT_METHOD(c, destroySound);
    RT_METHOD(c, set_volume);
    RT_METHOD(c, toggleMuted);
    RT_METHOD(c, changeVolume);
    RT_METHOD(c, showSoundTray);
    RT_METHOD(c, loadSavedPrefs);
    RT_METHOD(c, update);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, destroy);
}
