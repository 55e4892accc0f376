#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/log/Trace.h"
#include "platform/sound/MixerCore.h"
#include "platform/sound/SoundChannel.h"
#include "platform/system/System.h"

namespace platform::sound {

namespace {

std::unique_ptr<MixerCore>& instance() {
    static std::unique_ptr<MixerCore> core;
    return core;
}

// No device: mixes on the main thread as far as the application's clock has moved, so a
// song always plays and its position always advances, exactly with a fixed-step clock.
class VirtualOutput : public MixerOutput {
public:
    explicit VirtualOutput(MixerCore& core) : core_(core) { anchor(); }
    SoundOutputKind kind() const override { return SoundOutputKind::Virtual; }

    void pump() override {
        auto clock = Lib::clock();
        if (clock.get() != clock_) anchor();  // a new clock continues from the frames mixed so far
        // Every sample that begins before the present moment is mixed, so a position reads the
        // clock's whole milliseconds. A hair of tolerance keeps whole frames on paper whole.
        double due = (clock->nowMs() - epochMs_) * SoundMixer::RATE / 1000.0 - 1e-6;
        auto target = static_cast<std::int64_t>(std::ceil(due));
        std::lock_guard guard(core_.lock);
        lead_ = core_.mixed >= target ? static_cast<double>(core_.mixed) - due : static_cast<double>(target) - due;
        if (lead_ < 1e-6) lead_ = 0;
        while (core_.mixed < target) {
            std::int64_t n = std::min<std::int64_t>(MixerCore::BLOCK, target - core_.mixed);
            core_.mixLocked(block_, n);
        }
    }
    std::int64_t played() override { return core_.mixed; }
    double lead() override { return lead_; }

private:
    void anchor() {
        auto clock = Lib::clock();
        clock_ = clock.get();
        std::int64_t mixed;
        {
            std::lock_guard guard(core_.lock);
            mixed = core_.mixed;
        }
        epochMs_ = clock->nowMs() - static_cast<double>(mixed) * 1000.0 / SoundMixer::RATE;
    }
    MixerCore& core_;
    const app::Clock* clock_ = nullptr;
    double epochMs_ = 0;
    double lead_ = 0;  // guarded by the mixer's lock
    float block_[MixerCore::BLOCK * 2];
};

bool wantsVirtualOutput() {
    const char* forced = std::getenv("TUNEVALE_SOUND_OUTPUT");
    if (forced && std::string(forced) == "null") return true;
    const auto& options = app::Application::current() ? app::Application::current()->options : system::System::runOptions();
    return options.fixedStep || options.nullSound;
}

}  // namespace

std::unique_ptr<MixerOutput> makeVirtualOutput(MixerCore& core) { return std::make_unique<VirtualOutput>(core); }

MixerCore& MixerCore::get() {
    auto& core = instance();
    if (!core) {
        core = std::make_unique<MixerCore>();
        core->resting.reserve(MixerCore::RESTING);
        if (const char* record = std::getenv("TUNEVALE_MIX_RECORD"); record && *record) {
            core->recorder = std::make_unique<MixRecorder>(record);
            if (!core->recorder->ok()) {
                log::trace(std::string("cannot write the mix to \"") + record + "\"");
                core->recorder.reset();
            }
        }
        auto kind = forcedKind();
        if (!kind) kind = wantsVirtualOutput() ? SoundOutputKind::Virtual : SoundOutputKind::OpenAL;
        if (*kind == SoundOutputKind::OpenAL) {
            std::string error;
            core->output = openOpenAlOutput(*core, forcedDevice(), error);
            if (!core->output) log::trace("no sound device (" + error + "): sounds play on the virtual output");
        }
        if (!core->output) core->output = makeVirtualOutput(*core);
    }
    return *core;
}

MixerCore* MixerCore::running() { return instance().get(); }

void MixerCore::stop() {
    auto& core = instance();
    if (!core) return;
    // The output's thread goes first; the channels then let go of their voices.
    core->output.reset();
    auto live = std::move(core->live);
    core.reset();
    for (auto& channel : live) channel->detach();
}

std::optional<SoundOutputKind>& MixerCore::forcedKind() {
    static std::optional<SoundOutputKind> kind;
    return kind;
}

std::string& MixerCore::forcedDevice() {
    static std::string device;
    return device;
}

MixerCore::~MixerCore() { output.reset(); }

void MixerCore::mixLocked(float* out, std::int64_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (auto& voice : voices) {
        if (voice->stopping)
            mixFading(*voice, out, frames);
        else
            voice->mixInto(out, mixed, frames);
    }
    if (recorder) recorder->write(out, frames);
    mixed += frames;
}

void MixerCore::mixFading(Voice& voice, float* out, std::int64_t frames) {
    std::int64_t n = std::min(frames, voice.fadeLeft);
    if (n <= 0) return;
    std::fill(fadeScratch_.begin(), fadeScratch_.begin() + n * 2, 0.0f);
    voice.mixInto(fadeScratch_.data(), mixed, n);
    // A straight line from the level the voice had down to nothing, one step a frame.
    for (std::int64_t i = 0; i < n; ++i) {
        float gain = static_cast<float>(voice.fadeLeft - i) / static_cast<float>(FADE);
        out[i * 2] += fadeScratch_[static_cast<size_t>(i * 2)] * gain;
        out[i * 2 + 1] += fadeScratch_[static_cast<size_t>(i * 2 + 1)] * gain;
    }
    voice.fadeLeft -= n;
}

void MixerCore::stopVoice(const std::shared_ptr<Voice>& voice) {
    {
        std::lock_guard guard(lock);
        // A silent voice (volume 0) has nothing to fade: it leaves at once, its channel free
        // for the next playing (a channel made ahead is played silently and stopped).
        if (!voice->ended && (voice->gainLeft != 0 || voice->gainRight != 0)) {
            voice->stopping = true;
            voice->fadeLeft = FADE;
            fading.push_back(voice);
            return;
        }
        std::erase(voices, voice);
    }
    // Out of the voice list the output mixes, the voice is its channel's alone.
    voice->rest();
}

void MixerCore::dropFaded() {
    if (fading.empty()) return;
    std::vector<std::shared_ptr<Voice>>::iterator faded;
    {
        std::lock_guard guard(lock);
        // The faded ones (and those whose data ran out meanwhile) to the end, out of the mix.
        faded = std::partition(fading.begin(), fading.end(),
                               [](const std::shared_ptr<Voice>& voice) { return voice->fadeLeft > 0 && !voice->ended; });
        for (auto at = faded; at != fading.end(); ++at) std::erase(voices, *at);
    }
    for (auto at = faded; at != fading.end(); ++at) (*at)->rest();
    fading.erase(faded, fading.end());
}

std::int64_t MixerCore::playedNow() {
    output->pump();
    std::lock_guard guard(lock);
    return output->played();
}

void SoundMixer::update() {
    auto* core = MixerCore::running();
    if (!core) return;
    std::int64_t played = core->playedNow();
    core->dropFaded();
    // Channels heard to their end leave the mixer before any listener runs, so a listener
    // that plays again finds a consistent mixer. The kept storage is taken out for the step,
    // since a listener may shut the mixer down.
    auto finished = std::move(core->finishing);
    auto spare = std::move(core->completeEvent);
    finished.clear();
    {
        std::lock_guard guard(core->lock);
        for (auto& channel : core->live)
            if (channel->heardToEnd(played)) finished.push_back(channel);
    }
    for (auto& channel : finished) channel->finish();
    // Sounds without a source are asked for what they play next, now that the mix is up to the
    // clock; their listeners may stop channels, so the fed ones are taken out first.
    auto feeding = std::move(core->feeding);
    feeding.clear();
    for (auto& channel : core->live)
        if (channel->fed()) feeding.push_back(channel);
    for (auto& channel : feeding) channel->askForSamples();
    feeding.clear();
    core = MixerCore::running();
    if (!core) return;
    core->feeding = std::move(feeding);
    auto posted = std::move(core->posted);
    core->posted.clear();
    for (auto& channel : finished) channel->dispatchComplete(spare);
    for (auto& work : posted) work();
    finished.clear();
    core = MixerCore::running();
    if (!core) return;
    core->finishing = std::move(finished);
    core->completeEvent = std::move(spare);
    // A resting channel nobody holds is out of reach: the listeners left on it go now rather
    // than when it is handed out again.
    for (auto& channel : core->resting)
        if (channel.use_count() == 1) channel->removeAllListeners();
}

SoundOutputKind SoundMixer::outputKind() { return MixerCore::get().output->kind(); }

void SoundMixer::restart(std::optional<SoundOutputKind> kind, const std::string& device) {
    MixerCore::stop();
    MixerCore::forcedKind() = kind;
    MixerCore::forcedDevice() = device;
}

void SoundMixer::shutdown() { MixerCore::stop(); }

void SoundMixer::post(std::function<void()> work) { MixerCore::get().posted.push_back(std::move(work)); }

long long SoundMixer::playedFrames() {
    auto* core = MixerCore::running();
    return core ? core->playedNow() : 0;
}

long long SoundMixer::mixedFrames() {
    auto* core = MixerCore::running();
    if (!core) return 0;
    core->output->pump();
    std::lock_guard guard(core->lock);
    return core->mixed;
}

int SoundMixer::activeChannels() {
    auto* core = MixerCore::running();
    return core ? static_cast<int>(core->live.size()) : 0;
}

}  // namespace platform::sound
