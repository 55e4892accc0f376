#pragma once
// Plays one WebM file into its bitmap data. It paces itself on "enterFrame" (which reaches it
// whether or not it is on a stage) against the program timer: each frame it decodes at most
// until one new picture is out, and only once the elapsed time has passed the last picture's
// time, so a slow display makes the video lag rather than drop pictures. It announces "play",
// "stop" and "complete" as WebmEvents and "restart" as a plain event.
//
// Its bitmap data lives as long as anything shows it: stopping lets go of it without
// disposing it, and a restart rewinds into the same bitmap.
//
// With sound, the stream's audio plays through a sound without a source whose requests are
// answered by video time, so the audio keeps in step with the pictures: a request's position
// says when its samples are heard, which, less the program time of the video's time zero,
// is the video time they must hold. Audio stays queued until the video's present time has
// passed it, and a request with nothing queued for its time (or while paused) gets silence.
// The sound starts with the first pictures after a play or resume, and stops while paused.
#include <span>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundTransform.h"
#include "platform/utils/ByteArray.h"
#include "platform/video/VpxDecoder.h"
#include "platform/video/WebmExtension.h"
#include "platform/video/WebmIo.h"

namespace platform::video {

class WebmPlayer : public display::Bitmap {
    RT_CLASS(WebmPlayer)
public:
    // Bytes handed to the sound per request, and the silence they start from.
    static constexpr rt::Int BYTES_PER_SAMPLE = 32768;
    static inline rt::Ref<utils::ByteArray> BLANK_BYTES;
    // Extra steps an enter-frame may take without drawing a late picture: 0, skipping is off.
    static constexpr rt::Int SKIP_STEP_LIMIT = 0;

    double frameRate = 0;
    double duration = 0;
    rt::Ref<VpxDecoder> vpxDecoder;
    WebmDemuxerHandle webmDecoder;
    rt::Ref<utils::ByteArray> outputSound;
    rt::Ref<sound::SoundChannel> soundChannel;
    rt::Ref<sound::Sound> sound;
    bool soundEnabled = false;
    rt::Int skippedSteps = 0;
    // Program time (s) of the video's time zero; video times (s) of the last picture decoded
    // while playing and of the last step.
    double startTime = 0;
    double lastDecodedVideoFrame = 0;
    double lastRequestedVideoFrame = 0;
    bool playing = false;
    rt::Int renderedCount = 0;
    rt::Int renderedCount2 = 0;
    double lastDecodedVideoFrame2 = 0;
    double fkingElapsed = 0;
    bool wasHitOnce = false;

    void construct();
    ~WebmPlayer() override;

    // Opens the player on a byte source: a new decoder and demuxer (the previous ones are
    // released) and a new opaque bitmap of the stream's size. Counters and `playing` stay.
    void fuck(const rt::Ref<WebmIo>& io, bool soundEnabled = true);
    void play();
    // Stops, announces "stop" unless quiet, and lets go of its listener, sound and bitmap.
    void stop(bool quiet = false);
    // Back to the first picture, playing, in the same bitmap; announces "restart" then "play".
    void restart();
    // Pauses (false) or resumes (true) without letting go of anything; a resume announces "play".
    void changePlaying(bool value);
    void removePause();
    void dispose();
    double getElapsedTime();
    double elapsedTimeDiff();
    void onSpriteEnterFrame(const rt::Ref<events::Event>& event);
    void stepVideoFrame();
    void decodeVideoFrame(double time, std::span<const std::uint8_t> data);
    // Queues decoded audio (float stereo frames at 44.1 kHz) whose first frame lies at video
    // time `time`; audio that does not follow on from the queue starts it afresh.
    void outputAudioFrame(double time, std::span<const std::uint8_t> data);
    // Answers one request of the sound, 32768 bytes: the queued audio of the video time the
    // request is heard at, silence where there is none; the audio before the video's present
    // time leaves the queue.
    void generateSound(const rt::Ref<events::Event>& event);
    // The volume and pan the sound plays with, applied at once when it is playing.
    void set_soundTransform(const rt::Ref<sound::SoundTransform>& transform);
    // What can go wrong with a stream, each said once by whoever polls `problems`: it stopped
    // (or never started) being read, its pictures do not decode, it plays without its sound.
    enum Problem : rt::Int { STREAM = 1, PICTURES = 2, SOUND = 4 };
    // The problems met so far, as a mask; cheap enough to ask every frame.
    rt::Int problems() const;
    // What one of them is ("" when it has not been met).
    std::string problem(rt::Int kind) const;

    // Frames of audio at most in the queue: what lies further ahead of the sound is dropped.
    static constexpr std::size_t MOST_QUEUED_FRAMES = 44100 * 4;

    // The program timer in seconds; 0 while it reads 0 or less.
    static double now();

private:
    void announce(const char* type, bool plainEvent = false);
    void listenForFrames(bool on);
    // An opaque bitmap of the stream's size, black.
    void makeBitmap();
    // Starts the sound's channel at the video's present time, or stops it.
    void startSoundChannel();
    void stopSoundChannel();
    // Drops `frames` frames from the front of the audio queue.
    void dropQueued(std::size_t frames);

    rt::Ref<WebmIo> source_;
    WebmInfo info_;
    VideoFrameCallback videoFrame_;
    AudioBlockCallback audioBlock_;
    bool listening_ = false;
    // Program time (s) at which the sound channel's position 0 is heard, and the video time
    // (in frames at 44.1 kHz) of the audio queue's first frame.
    double soundStart_ = 0;
    std::int64_t queueStart_ = 0;
    rt::Ref<sound::SoundTransform> soundTransform_;
};

}  // namespace platform::video
