#pragma once
// One sound or song under engine control: a platform sound, the one channel it
// plays on, and the transform carrying that channel's volume and pan; around them the
// effective volume (own × group × global × mute × proximity), looping from a loop point, an
// end time, fades, focus pausing and the position clock `time`.
#include <functional>
#include <optional>
#include <string>

#include "engine/FlxBasic.h"
#include "platform/events/EventListener.h"
#include "runtime/Dynamic.h"

namespace platform::events {
class Event;
}
namespace platform::sound {
class Sound;
class SoundChannel;
class SoundTransform;
}  // namespace platform::sound

namespace zazovu {
class FlxObject;
namespace tweens {
class FlxTween;
struct TweenOptions;
}  // namespace tweens
}  // namespace zazovu

namespace zazovu::system {

class FlxSoundGroup;

class FlxSound : public FlxBasic {
    RT_CLASS(FlxSound)
public:
    using Callback = std::function<void()>;
    // Told whether a stream loaded (false: it failed, and the sound stays without length).
    using LoadCallback = std::function<void(bool)>;
    using TweenCallback = std::function<void(rt::Ref<tweens::FlxTween>)>;

    rt::Float x = 0;
    rt::Float y = 0;
    // Spared by the front end's non-forced destroy (every state switch); reset leaves it.
    bool persist = false;
    std::optional<std::string> name;
    std::optional<std::string> artist;
    rt::Float amplitude = 0;
    rt::Float amplitudeLeft = 0;
    rt::Float amplitudeRight = 0;
    bool autoDestroy = false;
    // Called first on every completion; it may destroy or kill the sound.
    Callback onComplete;
    bool looped = false;
    rt::Float loopTime = 0;
    std::optional<rt::Float> endTime = 0.0;
    rt::Ref<tweens::FlxTween> fadeTween;
    rt::Ref<platform::sound::Sound> _sound;
    // Set exactly while the sound plays.
    rt::Ref<platform::sound::SoundChannel> _channel;
    // Null only between destroy and the next reset.
    rt::Ref<platform::sound::SoundTransform> _transform;
    bool _paused = false;
    rt::Float _volume = 1;
    rt::Float _time = 0;
    rt::Float _length = 0;
    rt::Float _volumeAdjust = 1;
    rt::Ref<FlxObject> _target;
    rt::Float _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;

    void construct();

    // The asset is a platform Sound, a sound class value or an asset id; null changes nothing.
    rt::Ref<FlxSound> loadEmbedded(const rt::Dynamic& embeddedSound, bool looped = false, bool autoDestroy = false,
                                   Callback onComplete = {});
    // Loads in the background; onLoad is told true once the sound is there, false when it
    // cannot be loaded.
    rt::Ref<FlxSound> loadStream(const std::string& soundURL, bool looped = false, bool autoDestroy = false, Callback onComplete = {},
                                 LoadCallback onLoad = {});
    void init(bool looped = false, bool autoDestroy = false, Callback onComplete = {});

    rt::Ref<FlxSound> play(bool forceRestart = false, rt::Float startTime = 0, std::optional<rt::Float> endTime = std::nullopt);
    rt::Ref<FlxSound> pause();
    rt::Ref<FlxSound> resume();
    rt::Ref<FlxSound> stop();
    void cleanup(bool destroySound, bool resetPosition = true);
    void startSound(rt::Float startTime);
    void stopped(const rt::Ref<platform::events::Event>& event = nullptr);

    rt::Ref<FlxSound> fadeIn(rt::Float duration = 1, rt::Float from = 0, rt::Float to = 1, TweenCallback onComplete = {});
    rt::Ref<FlxSound> fadeOut(rt::Float duration = 1, rt::Float to = 0, TweenCallback onComplete = {});
    void volumeTween(rt::Float value);

    rt::Ref<FlxSound> proximity(rt::Float x, rt::Float y, const rt::Ref<FlxObject>& targetObject, rt::Float radius, bool pan = true);
    void setPosition(rt::Float x = 0, rt::Float y = 0);

    // Does nothing once destroyed: a late fade step or group change must not reach a
    // sound without a transform.
    void updateTransform();
    rt::Float getActualVolume() const { return _volume * _volumeAdjust; }

    void onFocusLost();
    void onFocus();
    void gotID3(const rt::Ref<platform::events::Event>& event);

    void update(rt::Float elapsed) override;
    // Also cancels a running fade and leaves the group.
    void destroy() override;
    void kill() override;
    void reset();
    std::string toString() override;

    rt::Float get_time() const { return _time; }
    rt::Float set_time(rt::Float time);
    rt::Float get_length() const { return _length; }
    rt::Float get_volume() const { return _volume; }
    rt::Float set_volume(rt::Float volume);
    rt::Float get_pan() const;
    rt::Float set_pan(rt::Float pan);
    bool get_playing() const { return _channel != nullptr; }
    rt::Ref<FlxSoundGroup> get_group() const { return _group.lock(); }
    rt::Ref<FlxSoundGroup> set_group(const rt::Ref<FlxSoundGroup>& group);

private:
    // The group holds its sounds; the sound only points back.
    rt::WeakRef<FlxSoundGroup> _group;
    // The stream's one-shot "complete" and "ioError" listeners.
    void listenForStream(const rt::Ref<platform::sound::Sound>& sound, const std::string& url, LoadCallback onLoad);
    void removeChannel();
    // The fades' tween function; the tween does not keep the sound alive.
    std::function<void(rt::Float)> fadeStep();
    static tweens::TweenOptions fadeOptions(TweenCallback onFadeComplete);
    // What destroy clears, without leaving the group or ending the fade (reset runs it).
    void release();
    // The sound's own completion and tag listeners, bound once: binding spells the method into
    // a key and a function, which every play and stop would otherwise make anew.
    const platform::events::EventListener& stoppedListener();
    const platform::events::EventListener& id3Listener();
    platform::events::EventListener stoppedListener_, id3Listener_;
};

}  // namespace zazovu::system
