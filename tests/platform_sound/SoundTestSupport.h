#pragma once
// A virtual mixer on a clock the test moves, and helpers to record a dispatcher's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "tests/platform_sound/OggFixture.h"

namespace soundtest {

using platform::sound::Sound;
using platform::sound::SoundChannel;
using platform::sound::SoundMixer;
using platform::sound::SoundOutputKind;
using platform::sound::SoundTransform;

class VirtualMixerTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::app::ManualClock> clock = std::make_shared<platform::app::ManualClock>(1000);

    void SetUp() override {
        platform::Lib::setClock(clock);
        SoundMixer::restart(SoundOutputKind::Virtual);
    }
    void TearDown() override {
        SoundMixer::restart();
        platform::Lib::setClock(nullptr);
    }
    // Moves the clock, then runs the mixer's between-frames step.
    void advance(double ms) {
        clock->advance(ms);
        SoundMixer::update();
    }
};

// Event types in the order they arrived, with the text of error events.
struct EventLog {
    std::vector<std::string> types;
    std::string errorText;

    void listen(platform::events::EventDispatcher& target, std::initializer_list<const char*> kinds) {
        for (const char* kind : kinds) {
            target.addEventListener(kind, platform::events::EventListener([this](const rt::Ref<platform::events::Event>& event) {
                                        types.push_back(event->type);
                                        if (auto error = std::dynamic_pointer_cast<platform::events::IOErrorEvent>(event))
                                            errorText = error->text;
                                    }));
        }
    }
};

// A sound of `ms` milliseconds of a 441 Hz sine (whose peaks land on whole samples) at 44.1 kHz.
inline rt::Ref<Sound> sineSound(double ms, float amplitude = 0.5f, int channels = 2) {
    auto frames = static_cast<std::int64_t>(ms * 44.1);
    return Sound::fromSamples(soundfixture::sine(441, frames, channels, 44100, amplitude), channels, 44100);
}

}  // namespace soundtest
