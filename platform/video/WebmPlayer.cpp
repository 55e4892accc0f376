/*
 * Turns enter-frame ticks into decoded pictures and answers sound requests from the audio decoded
 * alongside them. stepVideoFrame steps the demuxer, which calls back into decodeVideoFrame,
 * drawing into the bitmap, and outputAudioFrame, filling a queue that generateSound reads by video
 * time. Both sides measure time from startTime, so whatever moves it shifts pictures and sound
 * together. fuck must set up the decoders before play; stop lets go of the bitmap and sound, and
 * play makes them again.
 */
#include "platform/video/WebmPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/Lib.h"
#include "platform/events/SampleDataEvent.h"
#include "platform/video/WebmEvent.h"

namespace platform::video {

void WebmPlayer::construct() {
    Bitmap::construct(nullptr, display::PixelSnapping::AUTO, false);
    videoFrame_ = [this](double time, std::span<const std::uint8_t> data) { decodeVideoFrame(time, data); };
    audioBlock_ = [this](double time, std::span<const std::uint8_t> data) { outputAudioFrame(time, data); };
}

WebmPlayer::~WebmPlayer() = default;

double WebmPlayer::now() {
    rt::Int timer = Lib::getTimer();
    return timer <= 0 ? 0 : timer / 1000.0;
}

void WebmPlayer::announce(const char* type, bool plainEvent) {
    if (plainEvent)
        dispatchEvent(rt::make<events::Event>(type));
    else
        dispatchEvent(rt::make<WebmEvent>(type));
}

void WebmPlayer::listenForFrames(bool on) {
    // Repeated calls change nothing, so a second play cannot attach a second listener and step the
    // video twice per frame.
    if (on == listening_) return;
    listening_ = on;
    auto listener = events::EventListener::bindRaw(this, &WebmPlayer::onSpriteEnterFrame);
    if (on)
        addEventListener(events::Event::ENTER_FRAME, listener);
    else
        removeEventListener(events::Event::ENTER_FRAME, listener);
}

void WebmPlayer::makeBitmap() {
    set_bitmapData(rt::make<display::BitmapData>(rt::num::toInt(info_.width), rt::num::toInt(info_.height), false, 0u));
}

void WebmPlayer::fuck(const rt::Ref<WebmIo>& io, bool withSound) {
    wasHitOnce = false;
    soundEnabled = withSound;
    // One block of silence shared by all players, made by the first one opened.
    if (!BLANK_BYTES) {
        BLANK_BYTES = rt::make<utils::ByteArray>();
        BLANK_BYTES->data.assign(std::size_t(BYTES_PER_SAMPLE), 0);
    }
    pixelSnapping = display::PixelSnapping::AUTO;
    smoothing = true;
    // The demuxer is handed only io->io, so the player holds on to io itself for as long as it
    // reads from it.
    source_ = io;
    vpxDecoder = rt::make<VpxDecoder>();
    webmDecoder = hx_webm_decoder_create(io ? io->io : nullptr, soundEnabled);
    info_ = hx_webm_decoder_get_info(webmDecoder);
    // Sizes become whole and not negative: 639.7 gives 639 and -2 gives 0. With 0.0 as the first
    // argument, max also turns NaN into 0.
    info_.width = std::max(0.0, std::trunc(info_.width));
    info_.height = std::max(0.0, std::trunc(info_.height));
    makeBitmap();
    frameRate = info_.frameRate;
    duration = info_.duration;
    if (soundEnabled) {
        outputSound = rt::make<utils::ByteArray>();
        outputSound->bigEndian = false;
        queueStart_ = 0;
    }
}

void WebmPlayer::play() {
    if (playing) return;
    // Video time zero is now, wherever the stream stands; going back to the first picture is the
    // work of restart.
    startTime = now();
    // After a stop the bitmap was let go of: a new one at the stream's size.
    if (!get_bitmapData()) makeBitmap();
    // The sound's channel starts with the first pictures, once their audio is queued.
    if (soundEnabled) {
        sound = rt::make<sound::Sound>();
        sound->addEventListener(events::SampleDataEvent::SAMPLE_DATA, events::EventListener::bindRaw(this, &WebmPlayer::generateSound));
    }
    listenForFrames(true);
    // Set before the announcement, so a listener that calls play again returns at once.
    playing = true;
    announce(WebmEvent::PLAY);
}

void WebmPlayer::startSoundChannel() {
    // A stream without a sound track would only ever be given silence.
    if (!soundEnabled || !sound || soundChannel || !playing || !info_.audio) return;
    // generateSound places its requests by soundStart_, so it is set before the sound is asked to
    // play.
    soundStart_ = now();
    soundChannel = sound->play(0, 0, soundTransform_);
}

void WebmPlayer::stopSoundChannel() {
    if (!soundChannel) return;
    soundChannel->stop();
    soundChannel = nullptr;
}

void WebmPlayer::set_soundTransform(const rt::Ref<sound::SoundTransform>& transform) {
    soundTransform_ = transform;
    // A null transform is kept for the next channel but leaves the running one as it is.
    if (soundChannel && transform) soundChannel->set_soundTransform(transform);
}

rt::Int WebmPlayer::problems() const {
    rt::Int found = 0;
    if (!webmDemuxerError(webmDecoder).empty()) found |= STREAM;
    if (vpxDecoder && vpxRefusedFrames(vpxDecoder->context) > 0) found |= PICTURES;
    if (soundEnabled && !webmAudioProblem(webmDecoder).empty()) found |= SOUND;
    return found;
}

std::string WebmPlayer::problem(rt::Int kind) const {
    // kind must be a single bit. A mask such as 3 passes this test when either problem was met,
    // but matches none of the cases below and gives "".
    if (!(problems() & kind)) return "";
    if (kind == STREAM) return webmDemuxerError(webmDecoder);
    if (kind == PICTURES) return "its pictures do not decode (" + vpxRefusal(vpxDecoder->context) + ")";
    if (kind == SOUND) return webmAudioProblem(webmDecoder);
    return "";
}

void WebmPlayer::stop(bool quiet) {
    if (!playing) return;
    if (soundEnabled && sound) sound->close();
    playing = false;
    // Listeners to "stop" still find the bitmap and the sound attached; dispose lets go of them
    // afterwards.
    if (!quiet) announce(WebmEvent::STOP);
    dispose();
}

void WebmPlayer::dispose() {
    listenForFrames(false);
    if (sound) {
        sound->removeEventListener(events::SampleDataEvent::SAMPLE_DATA, events::EventListener::bindRaw(this, &WebmPlayer::generateSound));
        sound = nullptr;
    }
    if (soundChannel) {
        soundChannel->stop();
        soundChannel = nullptr;
    }
    // Let go of, not disposed: a sprite may still show these pixels.
    set_bitmapData(nullptr);
}

void WebmPlayer::restart() {
    // Like a quiet stop, but the bitmap stays: the picture goes on in the same pixels.
    if (playing) {
        if (soundEnabled && sound) sound->close();
        playing = false;
        // Held here because dispose sets the player's bitmap to null, and play would then make a
        // new one that sprites showing the old pixels would not follow.
        auto bitmap = get_bitmapData();
        dispose();
        set_bitmapData(bitmap);
    }
    // With the last picture's time back at 0, the first step after the rewind decodes as soon as
    // time has passed. Left at the old time, the video would stand still until the clock caught up
    // with it.
    renderedCount = 0;
    lastDecodedVideoFrame = 0;
    // The audio queued belongs to the times before the rewind.
    if (outputSound) outputSound->data.clear();
    queueStart_ = 0;
    hx_webm_decoder_restart(webmDecoder);
    announce(WebmEvent::RESTART, true);
    play();
}

void WebmPlayer::changePlaying(bool value) {
    if (!value) {
        // The counters are set aside for the resume. The enter-frame listener stays attached, and
        // its steps return early while playing is false.
        renderedCount2 = renderedCount;
        lastDecodedVideoFrame2 = lastDecodedVideoFrame;
        renderedCount = 0;
        lastDecodedVideoFrame = 0;
        playing = false;
        // The sound pauses with the pictures; a resume starts it again at their time.
        stopSoundChannel();
        return;
    }
    renderedCount = renderedCount2;
    lastDecodedVideoFrame = lastDecodedVideoFrame2;
    // Moves time zero so that the pause takes up no video time. Paused at 5 s and resumed at
    // program time 42 s, startTime becomes 37 and the elapsed time goes on from 5.
    startTime = now() - fkingElapsed;
    playing = true;
    announce(WebmEvent::PLAY);
}

void WebmPlayer::removePause() {
    renderedCount2 = 0;
    lastDecodedVideoFrame2 = 0;
}

double WebmPlayer::getElapsedTime() { return now() - startTime; }

double WebmPlayer::elapsedTimeDiff() { return now() - startTime - fkingElapsed; }

void WebmPlayer::onSpriteEnterFrame(const rt::Ref<events::Event>&) {
    skippedSteps = 0;
    stepVideoFrame();
}

void WebmPlayer::stepVideoFrame() {
    if (!playing) return;
    rt::Int before = renderedCount;
    wasHitOnce = true;
    double elapsed = now() - startTime;
    fkingElapsed = elapsed;
    // Steps that bring only audio do not end the loop; the first picture does. With the last
    // picture at 1.00 s and 1.03 s elapsed, it steps until the next picture is out, even one timed
    // 1.04. At 1.50 s elapsed it still takes just one, and the rest wait for later frames.
    while (hx_webm_decoder_has_more(webmDecoder) && elapsed > lastDecodedVideoFrame) {
        lastRequestedVideoFrame = elapsed;
        hx_webm_decoder_step(webmDecoder, videoFrame_, audioBlock_);
        if (renderedCount > before) break;
    }
    if (renderedCount > before) startSoundChannel();
    // Checked after the loop, so the step that uses up the stream also ends playback, with
    // "complete" going out before "stop".
    if (!hx_webm_decoder_has_more(webmDecoder)) {
        announce(WebmEvent::COMPLETE);
        stop(false);
    }
}

void WebmPlayer::decodeVideoFrame(double time, std::span<const std::uint8_t> data) {
    if (playing) {
        // Counted and timed before decoding, so data that yields no picture still ends the loop in
        // stepVideoFrame and moves the video on.
        ++renderedCount;
        lastDecodedVideoFrame = time;
        vpxDecoder->decode(data);
    }
    vpxDecoder->getAndRenderFrame(get_bitmapData());
}

void WebmPlayer::outputAudioFrame(double time, std::span<const std::uint8_t> data) {
    if (!soundEnabled || !outputSound) return;
    constexpr std::size_t FRAME = 8;
    auto& queue = outputSound->data;
    // The block's start in whole frames: 0.02 s is frame 882. The frame after the last one queued
    // is end, so at == end means the block follows on directly.
    auto at = std::int64_t(std::llround(time * 44100.0));
    std::int64_t end = queueStart_ + std::int64_t(queue.size() / FRAME);
    if (queue.empty()) {
        queueStart_ = at;
    } else if (at != end) {
        // A gap the stream left is silence; anything else starts the queue afresh.
        if (at > end && at - end <= std::int64_t(MOST_QUEUED_FRAMES)) {
            // With a queue covering frames 1000 to 1499, a block at 1600 first adds 100 silent
            // frames, or 800 bytes. The limit on the gap keeps a jump in the stream's times from
            // growing the queue without bound.
            queue.resize(queue.size() + std::size_t(at - end) * FRAME, 0);
        } else {
            queue.clear();
            queueStart_ = at;
        }
    }
    outputSound->position = outputSound->get_length();
    // Written at the end of the queue, hence the move of position before it. Trailing bytes short
    // of a whole frame are left out (20 bytes give 16), as the queue's length must stay a multiple
    // of 8 for the frame counts.
    outputSound->writeRaw(data.data(), data.size() / FRAME * FRAME);
    outputSound->position = 0;
    // Audio piles up only while no sound takes it: the oldest goes.
    if (queue.size() / FRAME > MOST_QUEUED_FRAMES) dropQueued(queue.size() / FRAME - MOST_QUEUED_FRAMES);
}

void WebmPlayer::dropQueued(std::size_t frames) {
    auto& queue = outputSound->data;
    std::size_t bytes = std::min(queue.size(), frames * 8);
    queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(bytes));
    // Advances by the frames really removed: dropping 500 from a queue of 300 moves the start by
    // 300. The start and the length thus keep describing the same stretch of video time.
    queueStart_ += std::int64_t(bytes / 8);
    outputSound->position = 0;
}

void WebmPlayer::generateSound(const rt::Ref<events::Event>& event) {
    auto request = std::dynamic_pointer_cast<events::SampleDataEvent>(event);
    if (!request) return;
    if (!request->data) request->data = rt::make<utils::ByteArray>();
    auto& out = *request->data;
    const std::int64_t wanted = BYTES_PER_SAMPLE / 8;
    std::int64_t silence = wanted, taken = 0, from = 0;
    if (playing && outputSound) {
        // The video times the request is heard at and the present, in frames. A time between
        // two frames takes the earlier one, as a sound started between two frames of the mix
        // does, so the video's audio lies on the same frames as a song started with it. The
        // audio given stays queued until the present passes it, so that a pause, which drops
        // what the sound was given ahead, loses none of it.
        auto frameOf = [](double seconds) { return std::int64_t(std::floor(seconds * 44100.0 + 1e-6)); };
        // With startTime 10, soundStart_ 10.05 and position 4096, the request is heard at video
        // frame 2205 + 4096 = 6301. The small amount added in frameOf keeps a sum that lands just
        // under a whole frame from being floored to the one before.
        std::int64_t at = frameOf(soundStart_ + request->position / 44100.0 - startTime);
        std::int64_t present = frameOf(now() - startTime);
        std::int64_t keepFrom = std::min(at, present);
        if (keepFrom > queueStart_) dropQueued(std::size_t(keepFrom - queueStart_));
        auto queued = std::int64_t(outputSound->data.size() / 8);
        // Splits the 4096 frames wanted into silence before the queue, queued audio, and silence
        // after it. For a request at 6301 and a queue of 2000 frames starting at 7000, that is 699
        // silent, 2000 taken and 1397 silent. A request past the queue's end makes queued - from
        // negative, which the clamp turns into 0.
        silence = std::clamp<std::int64_t>(queueStart_ - at, 0, wanted);
        from = std::max<std::int64_t>(at - queueStart_, 0);
        taken = std::clamp<std::int64_t>(queued - from, 0, wanted - silence);
    }
    // The three parts add up to the full 32768 bytes in every case, and neither silence is longer
    // than BLANK_BYTES. While paused, the whole answer is this first part.
    if (silence > 0) out.writeRaw(BLANK_BYTES->data.data(), std::size_t(silence) * 8);
    if (taken > 0) out.writeRaw(outputSound->data.data() + from * 8, std::size_t(taken) * 8);
    if (std::int64_t rest = wanted - silence - taken; rest > 0) out.writeRaw(BLANK_BYTES->data.data(), std::size_t(rest) * 8);
}

}  // namespace platform::video

using platform::video::WebmPlayer;
RT_REGISTER(platform::video::WebmPlayer, "platform.video.WebmPlayer", platform::display::Bitmap) {
    RT_FIELD(c, frameRate);
    RT_FIELD(c, duration);
    RT_FIELD(c, vpxDecoder);
    RT_FIELD(c, webmDecoder);
    RT_FIELD(c, outputSound);
    RT_FIELD(c, soundChannel);
    RT_FIELD(c, sound);
    RT_FIELD(c, soundEnabled);
    RT_FIELD(c, skippedSteps);
    RT_FIELD(c, startTime);
    RT_FIELD(c, lastDecodedVideoFrame);
    RT_FIELD(c, lastRequestedVideoFrame);
    RT_FIELD(c, playing);
    RT_FIELD(c, renderedCount);
    RT_FIELD(c, renderedCount2);
    RT_FIELD(c, lastDecodedVideoFrame2);
    RT_FIELD(c, fkingElapsed);
    RT_FIELD(c, wasHitOnce);
    RT_METHOD(c, fuck);
    RT_METHOD(c, play);
    RT_METHOD(c, stop);
    RT_METHOD(c, restart);
    RT_METHOD(c, changePlaying);
    RT_METHOD(c, removePause);
    RT_METHOD(c, dispose);
    RT_METHOD(c, getElapsedTime);
    RT_METHOD(c, elapsedTimeDiff);
    RT_METHOD(c, onSpriteEnterFrame);
    RT_METHOD(c, stepVideoFrame);
    RT_METHOD(c, generateSound);
    RT_METHOD(c, problems);
    RT_METHOD(c, problem);
    // The two constants are read by name through a getter, with null given in the setter's place.
    c.staticProperty(
        "BYTES_PER_SAMPLE", static_cast<rt::Int*>(nullptr), +[] { return WebmPlayer::BYTES_PER_SAMPLE; }, nullptr);
    RT_STATIC(c, BLANK_BYTES);
    c.staticProperty(
        "SKIP_STEP_LIMIT", static_cast<rt::Int*>(nullptr), +[] { return WebmPlayer::SKIP_STEP_LIMIT; }, nullptr);
}
