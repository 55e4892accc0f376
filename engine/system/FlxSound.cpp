/*
 * Drives one platform sound from loading through playback to teardown. Loading resets the object,
 * stores the new sound and finishes in init; play, resume, looping and seeking all open the
 * channel through startSound. While a channel exists, update copies its position to _time, derives
 * the proximity factor and pushes the combined volume out through updateTransform. An ending,
 * reported by the channel or found by passing endTime, reaches stopped, which runs the callback
 * and then loops or cleans up. Group and fade live outside this cycle: reset keeps them, destroy
 * ends them.
 */
#include "engine/system/FlxSound.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSoundGroup.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/NumTween.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/assets/Assets.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/log/Trace.h"
#include "platform/net/URLRequest.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundTransform.h"

namespace zazovu::system {

using platform::events::Event;
using platform::events::EventListener;
using platform::sound::Sound;
using platform::sound::SoundChannel;
using platform::sound::SoundTransform;

namespace {

// Sent by the channel when playback ends, whereas LOAD_COMPLETE comes from the sound when its
// stream has arrived.
const std::string SOUND_COMPLETE = "soundComplete";
const std::string LOAD_COMPLETE = "complete";
const std::string LOAD_ERROR = "ioError";
const std::string ID3 = "id3";

// The stream listeners of one sound compare equal to every listener made with the same
// sound and key, so a one-shot listener can take itself (and its partner) off.
EventListener streamListener(const Sound* sound, const char* key, std::function<void(const rt::Ref<Event>&)> call = {}) {
    // Removal needs only the identity, so callers that take a listener off pass no function and
    // get an empty one.
    if (!call) call = [](const rt::Ref<Event>&) {};
    return EventListener::withIdentity(std::move(call), sound, key);
}

}  // namespace

// reset comes last: it makes the transform and leaves exists false, so play refuses the sound
// until init has run.
void FlxSound::construct() {
    _volumeAdjust = 1;
    _length = 0;
    _time = 0;
    loopTime = 0;
    _alreadyPaused = false;
    FlxBasic::construct();
    reset();
}

// Accepts the asset in three forms, tried in turn. An id known neither as SOUND nor as MUSIC
// leaves _sound null; init still runs, the length is 0 and a later play starts nothing.
rt::Ref<FlxSound> FlxSound::loadEmbedded(const rt::Dynamic& embeddedSound, bool newLooped, bool newAutoDestroy, Callback newOnComplete) {
    if (embeddedSound.isNull()) return self<FlxSound>();
    cleanup(true);
    if (auto sound = embeddedSound.as<Sound>()) {
        _sound = sound;
    } else if (auto soundClass = embeddedSound.classValue()) {
        _sound = rt::cast<Sound>(soundClass->create());
    } else if (embeddedSound.isString()) {
        const std::string& id = embeddedSound.str();
        if (platform::assets::Assets::exists(id, "SOUND") || platform::assets::Assets::exists(id, "MUSIC"))
            _sound = rt::cast<Sound>(platform::assets::Assets::getSound(id));
    }
    init(newLooped, newAutoDestroy, std::move(newOnComplete));
    return self<FlxSound>();
}

rt::Ref<FlxSound> FlxSound::loadStream(const std::string& soundURL, bool newLooped, bool newAutoDestroy, Callback newOnComplete,
                                       LoadCallback onLoad) {
    // Detaches the previous sound first, so what a pending earlier load still delivers no longer
    // matches _sound.
    cleanup(true);
    _sound = rt::make<Sound>();
    _sound->addEventListener(ID3, id3Listener());
    // The listeners go on before load is called, so an early result cannot be missed.
    listenForStream(_sound, soundURL, std::move(onLoad));
    _sound->load(rt::make<platform::net::URLRequest>(soundURL));
    init(newLooped, newAutoDestroy, std::move(newOnComplete));
    return self<FlxSound>();
}

void FlxSound::listenForStream(const rt::Ref<Sound>& sound, const std::string& url, LoadCallback onLoad) {
    rt::WeakRef<FlxSound> weakSelf = self<FlxSound>();
    // Kept only as a key for matching listeners and never dereferenced, so the lambda does not
    // hold the sound.
    const Sound* identity = sound.get();
    // Whichever of the two arrives first takes both off: a stream ends loaded or failed, once.
    auto finish = [weakSelf, identity, onLoad, url](const rt::Ref<Event>& event, bool loaded) {
        if (auto target = event->target) {
            target->removeEventListener(LOAD_COMPLETE, streamListener(identity, "streamLoaded"));
            target->removeEventListener(LOAD_ERROR, streamListener(identity, "streamFailed"));
        }
        auto sound = weakSelf.lock();
        // A load begun later has replaced _sound by now; the outdated stream then changes no
        // length and its onLoad is not called.
        if (!sound || !sound->_sound || static_cast<const void*>(event->target.get()) != static_cast<const void*>(sound->_sound.get()))
            return;
        if (loaded) {
            // init took the length before the stream had arrived, so it is read again here.
            sound->_length = sound->_sound->get_length();
        } else {
            auto error = rt::cast<platform::events::IOErrorEvent>(event);
            platform::log::trace("cannot load sound stream \"" + url + "\": " + (error ? error->text : event->type));
        }
        // Called last, so the callback already sees the updated length.
        if (onLoad) onLoad(loaded);
    };
    sound->addEventListener(LOAD_COMPLETE, streamListener(identity, "streamLoaded", [finish](const rt::Ref<Event>& e) { finish(e, true); }),
                            false, 0, true);
    sound->addEventListener(LOAD_ERROR, streamListener(identity, "streamFailed", [finish](const rt::Ref<Event>& e) { finish(e, false); }),
                            false, 0, true);
}

// Setting exists is what lets play accept the sound. endTime starts as the full length, but play
// replaces it with its own argument: after a load of length 5000, a plain play() leaves it empty,
// meaning no early end.
void FlxSound::init(bool newLooped, bool newAutoDestroy, Callback newOnComplete) {
    looped = newLooped;
    autoDestroy = newAutoDestroy;
    updateTransform();
    set_exists(true);
    onComplete = std::move(newOnComplete);
    _length = _sound ? _sound->get_length() : 0;
    endTime = _length;
}

rt::Ref<FlxSound> FlxSound::play(bool forceRestart, rt::Float startTime, std::optional<rt::Float> newEndTime) {
    auto keep = self<FlxSound>();
    if (!exists) return keep;
    if (forceRestart) {
        // Also clears _paused, so a forced restart begins at startTime and not at the paused
        // position.
        cleanup(false, true);
    } else if (_channel) {
        // Already playing: startTime and newEndTime are both ignored.
        return keep;
    }
    // A paused sound resumes where it was, whatever start time was asked for.
    startSound(_paused ? _time : startTime);
    endTime = newEndTime;
    return keep;
}

// Without a channel nothing changes, so a stopped sound is never marked as paused. The position
// must be read before cleanup drops the channel, and cleanup is told to keep it for resume.
rt::Ref<FlxSound> FlxSound::pause() {
    if (!_channel) return self<FlxSound>();
    _time = _channel->get_position();
    _paused = true;
    cleanup(false, false);
    return self<FlxSound>();
}

// startSound clears _paused, so a second resume does nothing. Unlike play, this keeps the endTime
// already set.
rt::Ref<FlxSound> FlxSound::resume() {
    if (_paused) startSound(_time);
    return self<FlxSound>();
}

rt::Ref<FlxSound> FlxSound::stop() {
    auto keep = self<FlxSound>();
    // With autoDestroy this ends in reset, which unloads the content; otherwise the sound stays
    // loaded and rewound.
    cleanup(autoDestroy, true);
    return keep;
}

void FlxSound::removeChannel() {
    if (!_channel) return;
    // Taken off before the stop, so ending a channel by hand cannot run stopped and its callback.
    _channel->removeEventListener(SOUND_COMPLETE, stoppedListener());
    _channel->stop();
    _channel = nullptr;
}

const EventListener& FlxSound::stoppedListener() {
    // Bound weakly because the listener is stored in the sound itself; a strong binding would keep
    // the sound alive forever. Adding and removing use this same listener, so they match.
    if (!stoppedListener_) stoppedListener_ = EventListener::bindWeak(self<FlxSound>(), &FlxSound::stopped);
    return stoppedListener_;
}

const EventListener& FlxSound::id3Listener() {
    if (!id3Listener_) id3Listener_ = EventListener::bindWeak(self<FlxSound>(), &FlxSound::gotID3);
    return id3Listener_;
}

// With destroySound the whole content goes through reset and resetPosition has no effect.
// Otherwise only the channel and updates end, and the position survives if resetPosition is false,
// as pause needs.
void FlxSound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        reset();
        return;
    }
    removeChannel();
    set_active(false);
    if (resetPosition) {
        _time = 0;
        _paused = false;
    }
}

// Expects any earlier channel to be removed already, since _channel is simply overwritten. With no
// sound loaded it returns before touching _time or _paused.
void FlxSound::startSound(rt::Float startTime) {
    if (!_sound) return;
    _time = startTime;
    _paused = false;
    _channel = _sound->play(startTime, 0, _transform);
    if (_channel) {
        _channel->addEventListener(SOUND_COMPLETE, stoppedListener());
        set_active(true);
    } else {
        // No channel to be had: the sound drops out of updates and can be recycled.
        set_exists(false);
        set_active(false);
    }
}

void FlxSound::stopped(const rt::Ref<Event>&) {
    // The callback may destroy the sound and drop the last reference to it elsewhere.
    auto keep = self<FlxSound>();
    if (onComplete) onComplete();
    // Read after the callback, so onComplete can still switch looping on or off.
    if (looped) {
        cleanup(false, true);
        // A callback that destroyed the sound left exists false, which ends the loop. endTime is
        // untouched by a restart: with loopTime 1000 and endTime 4000, each later lap runs from
        // 1000 to 4000.
        if (exists) startSound(loopTime);
    } else {
        cleanup(autoDestroy, true);
    }
}

// A paused sound resumes at its old position, since play prefers _time then. The earlier fade is
// cancelled so that two tweens never drive the volume together.
rt::Ref<FlxSound> FlxSound::fadeIn(rt::Float duration, rt::Float from, rt::Float to,
                                   std::function<void(rt::Ref<tweens::FlxTween>)> onFadeComplete) {
    if (!_channel && exists) play();
    if (fadeTween) fadeTween->cancel();
    fadeTween = tweens::FlxTween::num(from, to, duration, fadeOptions(std::move(onFadeComplete)), fadeStep());
    return self<FlxSound>();
}

// Starts from the current volume, so it can take over from a half-finished fade. Nothing here
// stops the sound when the fade ends; that is left to onFadeComplete.
rt::Ref<FlxSound> FlxSound::fadeOut(rt::Float duration, rt::Float to, std::function<void(rt::Ref<tweens::FlxTween>)> onFadeComplete) {
    if (fadeTween) fadeTween->cancel();
    fadeTween = tweens::FlxTween::num(_volume, to, duration, fadeOptions(std::move(onFadeComplete)), fadeStep());
    return self<FlxSound>();
}

void FlxSound::volumeTween(rt::Float value) { set_volume(value); }

tweens::TweenOptions FlxSound::fadeOptions(TweenCallback onFadeComplete) {
    tweens::TweenOptions options;
    options.onComplete = std::move(onFadeComplete);
    return options;
}

std::function<void(rt::Float)> FlxSound::fadeStep() {
    rt::WeakRef<FlxSound> weakSelf = self<FlxSound>();
    return [weakSelf](rt::Float value) {
        if (auto sound = weakSelf.lock()) sound->volumeTween(value);
    };
}

// Only stores the settings; the next update with a channel applies them. Loading clears them
// through reset, so call this after the load.
rt::Ref<FlxSound> FlxSound::proximity(rt::Float newX, rt::Float newY, const rt::Ref<FlxObject>& targetObject, rt::Float radius, bool pan) {
    x = newX;
    y = newY;
    _target = targetObject;
    _radius = radius;
    _proximityPan = pan;
    return self<FlxSound>();
}

void FlxSound::setPosition(rt::Float newX, rt::Float newY) {
    x = newX;
    y = newY;
}

void FlxSound::updateTransform() {
    if (!_transform) return;
    auto& front = FlxG::sound;
    rt::Float mute = front && front->muted ? 0 : 1;
    rt::Float global = front ? front->volume : 1;
    auto group = get_group();
    rt::Float groupVolume = group ? group->volume : 1;
    // A missing front end or group counts as 1. For example global 0.5, group 0.8, own volume 0.5
    // and no proximity loss give 0.2; any factor of 0 silences the sound.
    _transform->volume = mute * global * groupVolume * _volume * _volumeAdjust;
    if (_channel) _channel->set_soundTransform(_transform);
}

void FlxSound::onFocusLost() {
    // Saved before pause sets _paused, so onFocus leaves alone a sound that was paused on purpose.
    // A stopped sound is not paused here, so resume finds nothing to do.
    _alreadyPaused = _paused;
    pause();
}

void FlxSound::onFocus() {
    if (!_alreadyPaused) resume();
}

void FlxSound::gotID3(const rt::Ref<Event>&) {
    if (!_sound) return;
    if (auto id3 = _sound->get_id3()) {
        name = id3->songName;
        artist = id3->artist;
    }
    // The tags are taken once; the listener goes even if the event brought none.
    _sound->removeEventListener(ID3, id3Listener());
}

void FlxSound::update(rt::Float) {
    if (!_channel) return;
    // stopped may run a callback that drops the last outside reference.
    auto keep = self<FlxSound>();
    _time = _channel->get_position();
    rt::Float factor = 1;
    if (_target) {
        auto targetPosition = _target->getPosition();
        rt::Float distance = targetPosition->distanceTo(math::FlxPoint::weak(x, y)) / _radius;
        targetPosition->put();
        // Falls linearly from 1 at the target to 0 at the radius and beyond: distance 150 with
        // radius 200 gives 0.25.
        factor = 1 - std::min<rt::Float>(1, std::max<rt::Float>(0, distance));
        // A sound left of its target pans left: x 100 against a target at 200 with radius 200
        // gives -0.5.
        if (_proximityPan) _transform->pan = std::min<rt::Float>(1, std::max<rt::Float>(-1, (x - _target->x) / _radius));
    }
    _volumeAdjust = factor;
    updateTransform();
    rt::Float applied = _transform ? _transform->volume : 0;
    // Dividing by the applied volume makes the amplitude independent of loudness settings: a peak
    // of 0.2 at volume 0.4 reads 0.5. A muted sound would divide by zero, so it reads 0.
    if (applied > 0 && _channel) {
        amplitudeLeft = _channel->get_leftPeak() / applied;
        amplitudeRight = _channel->get_rightPeak() / applied;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitudeLeft = amplitudeRight = amplitude = 0;
    }
    // Checked once per update, so playback can run slightly past endTime.
    if (endTime && _time >= *endTime) stopped();
}

void FlxSound::destroy() {
    // The group holds its sounds, so leaving it may drop the last reference before release has
    // run.
    auto keep = self<FlxSound>();
    // A fade or a group outliving the sound would otherwise keep reaching it.
    if (fadeTween) {
        fadeTween->cancel();
        fadeTween = nullptr;
    }
    if (auto group = get_group()) group->remove(keep);
    release();
}

void FlxSound::release() {
    // Cleared first, so an updateTransform arriving during the teardown returns at once.
    _transform = nullptr;
    set_exists(false);
    set_active(false);
    _target = nullptr;
    name.reset();
    artist.reset();
    removeChannel();
    if (_sound) {
        _sound->removeEventListener(ID3, id3Listener());
        _sound = nullptr;
    }
    onComplete = nullptr;
    FlxBasic::destroy();
}

// The sound, transform and callback stay loaded; only the channel and position are given up.
void FlxSound::kill() {
    FlxBasic::kill();
    cleanup(false, true);
}

void FlxSound::reset() {
    // The destroy of the sound's content only: the group and the fade stay. A transform no
    // channel or other holder shares any more is put back to its defaults and kept.
    rt::Ref<SoundTransform> kept = std::move(_transform);
    // The transform was moved aside beforehand because release would drop it. _length is not
    // cleared here; init takes it from the next sound.
    release();
    x = y = 0;
    _time = 0;
    _paused = false;
    _volume = 1;
    _volumeAdjust = 1;
    looped = false;
    loopTime = 0;
    endTime = 0.0;
    _target = nullptr;
    _radius = 0;
    _proximityPan = false;
    set_visible(false);
    amplitude = amplitudeLeft = amplitudeRight = 0;
    autoDestroy = false;
    if (!_transform && kept && kept.use_count() == 1) {
        _transform = std::move(kept);
        _transform->volume = 1;
    }
    if (!_transform) _transform = rt::make<SoundTransform>();
    _transform->pan = 0;
}

std::string FlxSound::toString() {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString({LabelValuePair::weak("playing", get_playing()), LabelValuePair::weak("time", _time),
                                                LabelValuePair::weak("length", _length), LabelValuePair::weak("volume", _volume)});
}

rt::Float FlxSound::set_time(rt::Float time) {
    if (_channel) {
        // The old channel has to go before startSound replaces it, or it would play on beside the
        // new one.
        cleanup(false, true);
        startSound(time);
    }
    // For a paused sound this is the whole effect, and resume starts from here. A stopped one
    // still starts at the time given to play.
    _time = time;
    return time;
}

rt::Float FlxSound::set_volume(rt::Float volume) {
    // Returns the clamped value, which may differ from the one passed: 1.5 becomes 1.
    _volume = std::min<rt::Float>(1, std::max<rt::Float>(0, volume));
    updateTransform();
    return _volume;
}

rt::Float FlxSound::get_pan() const { return _transform ? _transform->pan : 0; }

// A playing channel is handed the new pan at the next updateTransform. With proximity panning on,
// update overwrites it.
rt::Float FlxSound::set_pan(rt::Float pan) {
    if (_transform) _transform->pan = pan;
    return pan;
}

rt::Ref<FlxSoundGroup> FlxSound::set_group(const rt::Ref<FlxSoundGroup>& group) {
    auto oldGroup = get_group();
    if (oldGroup != group) {
        auto keep = self<FlxSound>();
        // Stored before either group is told, so a call coming back already finds the new group
        // and stops.
        _group = group;
        // Each side's change calls back into the other; the comparison above ends it.
        if (oldGroup) oldGroup->remove(keep);
        if (group) group->add(keep);
        updateTransform();
    }
    return group;
}

}  // namespace zazovu::system

using zazovu::system::FlxSound;
using zazovu::system::FlxSoundGroup;

RT_REGISTER(zazovu::system::FlxSound, "zazovu.system.FlxSound", zazovu::FlxBasic) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, persist);
    RT_FIELD(c, name);
    RT_FIELD(c, artist);
    RT_FIELD(c, amplitude);
    RT_FIELD(c, amplitudeLeft);
    RT_FIELD(c, amplitudeRight);
    RT_FIELD(c, autoDestroy);
    RT_FIELD(c, onComplete);
    // Goes through accessors because the member is a weak pointer and a write must also update
    // both groups.
    c.fieldBy(
        "group", [](FlxSound& s) { return rt::toDynamic(s.get_group()); },
        [](FlxSound& s, const rt::Dynamic& v) { s.set_group(v.as<FlxSoundGroup>()); });
    RT_FIELD(c, looped);
    RT_FIELD(c, loopTime);
    RT_FIELD(c, endTime);
    RT_FIELD(c, fadeTween);
    RT_FIELD(c, _sound);
    RT_FIELD(c, _channel);
    RT_FIELD(c, _transform);
    RT_FIELD(c, _paused);
    RT_FIELD(c, _volume);
    RT_FIELD(c, _time);
    RT_FIELD(c, _length);
    RT_FIELD(c, _volumeAdjust);
    RT_FIELD(c, _target);
    RT_FIELD(c, _radius);
    RT_FIELD(c, _proximityPan);
    RT_FIELD(c, _alreadyPaused);
    // Writing this runs set_time, which restarts a playing channel; the plain _time field above
    // only changes the number.
    RT_COMPUTED(c, time);
    RT_COMPUTED_GET(c, length);
    RT_COMPUTED(c, volume);
    RT_COMPUTED(c, pan);
    RT_COMPUTED_GET(c, playing);
    RT_METHOD(c, loadEmbedded);
    RT_METHOD(c, loadStream);
    RT_METHOD(c, init);
    RT_METHOD(c, play);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
    RT_METHOD(c, stop);
    RT_METHOD(c, cleanup);
    RT_METHOD(c, startSound);
    RT_METHOD(c, stopped);
    RT_METHOD(c, fadeIn);
    RT_METHOD(c, fadeOut);
    RT_METHOD(c, volumeTween);
    RT_METHOD(c, proximity);
    RT_METHOD(c, setPosition);
    RT_METHOD(c, set_group);
    RT_METHOD(c, updateTransform);
    RT_METHOD(c, getActualVolume);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, gotID3);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, kill);
    RT_METHOD(c, reset);
    RT_METHOD(c, toString);
    RT_METHOD(c, get_time);
    RT_METHOD(c, set_time);
    RT_METHOD(c, get_length);
    RT_METHOD(c, get_volume);
    RT_METHOD(c, set_volume);
    RT_METHOD(c, get_pan);
    RT_METHOD(c, set_pan);
    RT_METHOD(c, get_playing);
}
