#pragma once
// Plays one WebM file into its bitmap data. It paces itself on "enterFrame" (which reaches it
// whether or not it is on a stage) against the program timer: each frame it decodes at most
// until one new picture is out, and only once the elapsed time has passed the last picture's
// time, so a slow display makes the video lag rather than drop pictures. It announces "play",
// "stop" and "complete" as WebmEvents and "restart" as a plain event.
//
// Its bitmap data lives as long as anything shows it: stopping lets go of it without
// disposing it, and a restart rewinds into the same bitmap.
#include <span>

#include "platform/display/Bitmap.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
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
    void outputAudioFrame(double time, std::span<const std::uint8_t> data);
    // Answers one request of the sound: the queued audio first, then silence, 32768 bytes in all.
    void generateSound(const rt::Ref<events::Event>& event);

    // The program timer in seconds; 0 while it reads 0 or less.
    static double now();

private:
    void announce(const char* type, bool plainEvent = false);
    void listenForFrames(bool on);
    // An opaque bitmap of the stream's size, black.
    void makeBitmap();

    rt::Ref<WebmIo> source_;
    WebmInfo info_;
    VideoFrameCallback videoFrame_;
    AudioBlockCallback audioBlock_;
    bool listening_ = false;
};

}  // namespace platform::video
