#include "platform/video/WebmPlayer.h"

#include <algorithm>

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
    if (plainEvent) dispatchEvent(rt::make<events::Event>(type));
    else dispatchEvent(rt::make<WebmEvent>(type));
}

void WebmPlayer::listenForFrames(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto listener = events::EventListener::bindRaw(this, &WebmPlayer::onSpriteEnterFrame);
    if (on) addEventListener(events::Event::ENTER_FRAME, listener);
    else removeEventListener(events::Event::ENTER_FRAME, listener);
}

void WebmPlayer::makeBitmap() {
    set_bitmapData(rt::make<display::BitmapData>(rt::num::toInt(info_.width), rt::num::toInt(info_.height), false, 0u));
}

void WebmPlayer::fuck(const rt::Ref<WebmIo>& io, bool withSound) {
    wasHitOnce = false;
    soundEnabled = withSound;
    if (!BLANK_BYTES) {
        BLANK_BYTES = rt::make<utils::ByteArray>();
        BLANK_BYTES->data.assign(std::size_t(BYTES_PER_SAMPLE), 0);
    }
    pixelSnapping = display::PixelSnapping::AUTO;
    smoothing = true;
    source_ = io;
    vpxDecoder = rt::make<VpxDecoder>();
    webmDecoder = hx_webm_decoder_create(io ? io->io : nullptr, soundEnabled);
    info_ = hx_webm_decoder_get_info(webmDecoder);
    info_.width = std::max(0.0, std::trunc(info_.width));
    info_.height = std::max(0.0, std::trunc(info_.height));
    makeBitmap();
    frameRate = info_.frameRate;
    duration = info_.duration;
    if (soundEnabled) {
        outputSound = rt::make<utils::ByteArray>();
        outputSound->bigEndian = false;
    }
}

void WebmPlayer::play() {
    if (playing) return;
    startTime = now();
    // After a stop the bitmap was let go of: a new one at the stream's size.
    if (!get_bitmapData()) makeBitmap();
    if (soundEnabled) {
        sound = rt::make<sound::Sound>();
        sound->addEventListener(events::SampleDataEvent::SAMPLE_DATA, events::EventListener::bindRaw(this, &WebmPlayer::generateSound));
        soundChannel = sound->play();
    }
    listenForFrames(true);
    playing = true;
    announce(WebmEvent::PLAY);
}

void WebmPlayer::stop(bool quiet) {
    if (!playing) return;
    if (soundEnabled && sound) sound->close();
    playing = false;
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
        auto bitmap = get_bitmapData();
        dispose();
        set_bitmapData(bitmap);
    }
    renderedCount = 0;
    lastDecodedVideoFrame = 0;
    hx_webm_decoder_restart(webmDecoder);
    announce(WebmEvent::RESTART, true);
    play();
}

void WebmPlayer::changePlaying(bool value) {
    if (!value) {
        renderedCount2 = renderedCount;
        lastDecodedVideoFrame2 = lastDecodedVideoFrame;
        renderedCount = 0;
        lastDecodedVideoFrame = 0;
        playing = false;
        return;
    }
    renderedCount = renderedCount2;
    lastDecodedVideoFrame = lastDecodedVideoFrame2;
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
    while (hx_webm_decoder_has_more(webmDecoder) && elapsed > lastDecodedVideoFrame) {
        lastRequestedVideoFrame = elapsed;
        hx_webm_decoder_step(webmDecoder, videoFrame_, audioBlock_);
        if (renderedCount > before) break;
    }
    if (!hx_webm_decoder_has_more(webmDecoder)) {
        announce(WebmEvent::COMPLETE);
        stop(false);
    }
}

void WebmPlayer::decodeVideoFrame(double time, std::span<const std::uint8_t> data) {
    if (playing) {
        ++renderedCount;
        lastDecodedVideoFrame = time;
        vpxDecoder->decode(data);
    }
    vpxDecoder->getAndRenderFrame(get_bitmapData());
}

void WebmPlayer::outputAudioFrame(double, std::span<const std::uint8_t> data) {
    if (!soundEnabled || !outputSound) return;
    outputSound->position = outputSound->get_length();
    outputSound->writeRaw(data.data(), data.size());
    outputSound->position = 0;
}

void WebmPlayer::generateSound(const rt::Ref<events::Event>& event) {
    auto request = std::dynamic_pointer_cast<events::SampleDataEvent>(event);
    if (!request) return;
    if (!request->data) request->data = rt::make<utils::ByteArray>();
    auto& out = *request->data;
    std::size_t queued = outputSound ? outputSound->data.size() : 0;
    std::size_t taken = std::min<std::size_t>(queued, std::size_t(BYTES_PER_SAMPLE));
    // The queued audio first, then the silence that fills the request: audio padded at the
    // front would arrive late and in pieces.
    if (taken > 0) {
        out.writeRaw(outputSound->data.data(), taken);
        if (taken == queued) outputSound->data.clear();
        else outputSound->data.erase(outputSound->data.begin(), outputSound->data.begin() + std::ptrdiff_t(taken));
        outputSound->position = 0;
    }
    if (taken < std::size_t(BYTES_PER_SAMPLE)) out.writeRaw(BLANK_BYTES->data.data(), std::size_t(BYTES_PER_SAMPLE) - taken);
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
    c.staticProperty("BYTES_PER_SAMPLE", static_cast<rt::Int*>(nullptr), +[] { return WebmPlayer::BYTES_PER_SAMPLE; }, nullptr);
    RT_STATIC(c, BLANK_BYTES);
    c.staticProperty("SKIP_STEP_LIMIT", static_cast<rt::Int*>(nullptr), +[] { return WebmPlayer::SKIP_STEP_LIMIT; }, nullptr);
}
