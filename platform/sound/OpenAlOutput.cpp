#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/sound/MixerCore.h"

namespace platform::sound {

namespace {

// Plays the mix through one streaming OpenAL source, refilled from a thread of its own so a
// slow frame does not starve it. A few small buffers keep the delay of a volume change short.
class OpenAlOutput : public MixerOutput {
public:
    static constexpr int BUFFERS = 4;
    static constexpr std::int64_t BUFFER_FRAMES = 512;

    explicit OpenAlOutput(MixerCore& core) : core_(core) {}

    bool open(const std::string& name, std::string& error) {
        device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
        if (!device_) {
            error = "cannot open the sound device" + (name.empty() ? std::string() : " \"" + name + "\"");
            return false;
        }
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            error = "cannot create a sound context";
            return false;
        }
        alGetError();
        alGenSources(1, &source_);
        alGenBuffers(BUFFERS, buffers_);
        if (alGetError() != AL_NO_ERROR) {
            error = "cannot create sound buffers";
            return false;
        }
        alSourcef(source_, AL_GAIN, 1.0f);
        if (alIsExtensionPresent("AL_SOFT_source_latency"))
            getOffsetLatency_ = reinterpret_cast<LPALGETSOURCEI64VSOFT>(alGetProcAddress("alGetSourcei64vSOFT"));
        // The mix is already placed left and right: play it as it is.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        {
            std::lock_guard guard(core_.lock);
            for (ALuint buffer : buffers_) fill(buffer);
            alSourceQueueBuffers(source_, BUFFERS, buffers_);
            alSourcePlay(source_);
        }
        generated_ = true;
        running_ = true;
        thread_ = std::thread([this] { feed(); });
        return true;
    }

    ~OpenAlOutput() override {
        running_ = false;
        if (thread_.joinable()) thread_.join();
        if (generated_) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            alDeleteSources(1, &source_);
            alDeleteBuffers(BUFFERS, buffers_);
        }
        if (context_) {
            if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
    }

    SoundOutputKind kind() const override { return SoundOutputKind::OpenAL; }

    std::int64_t played() override {
        observe();
        // The device moves its offset a whole period at a time (some 20 ms): between moves,
        // the real time since the last move says how far it has got, up to one period.
        double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - observedAt_).count();
        auto ahead = static_cast<std::int64_t>(std::min(since * SoundMixer::RATE, static_cast<double>(MAX_AHEAD)));
        std::int64_t estimate = std::min(observed_ + (observedRunning_ ? ahead : 0), queued_);
        // Never let the clock run backwards.
        lastPlayed_ = std::max(lastPlayed_, estimate);
        return lastPlayed_;
    }

private:
    static constexpr std::int64_t MAX_AHEAD = 2048;

    // With the lock held: reads the device's offset, noting when it last moved.
    void observe() {
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        std::int64_t played;
        if (state == AL_STOPPED) {
            played = queued_;  // ran out: everything queued was played
        } else if (state != AL_PLAYING) {
            played = unqueued_;
        } else if (getOffsetLatency_) {
            // What is heard lags the mix by the device's own latency.
            ALint64SOFT values[2] = {0, 0};
            getOffsetLatency_(source_, AL_SAMPLE_OFFSET_LATENCY_SOFT, values);
            auto latency = static_cast<std::int64_t>(static_cast<double>(values[1]) * SoundMixer::RATE / 1e9);
            played = unqueued_ + std::max<std::int64_t>(0, (values[0] >> 32) - latency);
        } else {
            ALint offset = 0;
            alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
            played = unqueued_ + offset;
        }
        observedRunning_ = state == AL_PLAYING;
        if (played != observed_) {
            observed_ = played;
            observedAt_ = std::chrono::steady_clock::now();
        }
    }

    // With the lock held.
    void fill(ALuint buffer) {
        core_.mixLocked(mix_, BUFFER_FRAMES);
        for (std::int64_t i = 0; i < BUFFER_FRAMES * 2; ++i) {
            float v = std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f;
            samples_[i] = static_cast<ALshort>(std::lrint(v));
        }
        alBufferData(buffer, AL_FORMAT_STEREO16, samples_, static_cast<ALsizei>(sizeof(samples_)), SoundMixer::RATE);
        queued_ += BUFFER_FRAMES;
    }

    void feed() {
        while (running_) {
            {
                std::lock_guard guard(core_.lock);
                ALint processed = 0, state = 0;
                alGetSourcei(source_, AL_SOURCE_STATE, &state);
                alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
                for (ALint i = 0; i < processed; ++i) {
                    ALuint buffer = 0;
                    alSourceUnqueueBuffers(source_, 1, &buffer);
                    unqueued_ += BUFFER_FRAMES;
                    fill(buffer);
                    alSourceQueueBuffers(source_, 1, &buffer);
                }
                if (state != AL_PLAYING) alSourcePlay(source_);  // ran dry: start again
                observe();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    MixerCore& core_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    ALuint buffers_[BUFFERS] = {};
    bool generated_ = false;
    std::atomic<bool> running_{false};
    std::thread thread_;
    LPALGETSOURCEI64VSOFT getOffsetLatency_ = nullptr;
    // Guarded by the mixer's lock.
    std::int64_t unqueued_ = 0, queued_ = 0, lastPlayed_ = 0, observed_ = 0;
    bool observedRunning_ = false;
    std::chrono::steady_clock::time_point observedAt_ = std::chrono::steady_clock::now();
    float mix_[BUFFER_FRAMES * 2] = {};
    ALshort samples_[BUFFER_FRAMES * 2] = {};
};

}  // namespace

std::unique_ptr<MixerOutput> openOpenAlOutput(MixerCore& core, const std::string& device, std::string& error) {
    auto output = std::make_unique<OpenAlOutput>(core);
    if (!output->open(device, error)) return nullptr;
    return output;
}

}  // namespace platform::sound
